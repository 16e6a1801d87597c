// Where a run's bytes go besides the output file (SpoolOutput): the check of the output's folder,
// standard output; and the check that the bytes read back as a whole job.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "job_runner.h"
#include "win/types.h"

namespace host {

// The output's folder must exist (checked before the job runs); `createIt` is for the default
// out/ folder, which is the host's own. False with `error` saying why.
bool PrepareOutputFolder(const std::filesystem::path& file, bool createIt, std::string& error);

bool WriteStandardOutput(const std::vector<BYTE>& bytes, std::string& error);

// Empty when the job's bytes read back as a whole job: well-formed PJL and PCL XL, every page and
// session closed, nothing out of place. Else what is wrong and where. A job whose DEVMODE asks for
// its output to be suppressed may write nothing. One pass over the bytes, keeping no operator.
std::string WholeJobFault(const JobResult& result);

}  // namespace host
