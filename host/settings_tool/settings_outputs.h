// The files one run of parvex-settings writes (export: --out; import: --job-out and
// --printer-out), written as one: each to a temporary first, then all of them in place, or none
// (see OutputFile). Every output is checked before the run does anything: a folder, a missing
// folder, one file named by two outputs, and an output that is a file the run reads of another
// kind (the settings document, or the other description) are refused.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "output/output_file.h"

namespace host {

class SettingsOutputs {
public:
    // `command` "export" or "import", `options` its options by name (without "--"). False with
    // `error` saying what is wrong; nothing has been written then.
    bool Open(const std::string& command, const std::map<std::string, std::string>& options, std::string& error);

    // Whether the option names an output file (export's --out of "-" is standard output: none).
    bool Has(const std::string& option) const { return files_.count(option) != 0; }
    // The whole text of the output of `option`, to its temporary.
    bool Write(const std::string& option, const std::string& text, std::string& error);
    // Every output in place.
    bool Commit(std::string& error);

private:
    std::map<std::string, std::unique_ptr<OutputFile>> files_;
};

}  // namespace host
