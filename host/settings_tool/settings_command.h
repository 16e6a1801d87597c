// parvex-settings: writes a printer's and job's settings as a settings document, or takes a
// document back and writes the job (and printer) description that results, in the formats
// parvex-print reads. A bad document or description is reported with its file and fault (exit
// status 1) and nothing is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace host {

// The arguments after the program name. Returns the exit status.
int RunSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text --help prints.
const char* SettingsCommandHelp();

}  // namespace host
