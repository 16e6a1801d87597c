// Where a run's bytes go besides the output file (OutputFile): standard output; and the check that
// the bytes read back as a whole job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/job_runner.h"
#include "pxl/spool_reader.h"
#include "win/types.h"

namespace host {

bool WriteStandardOutput(const std::vector<BYTE>& bytes, std::string& error);
// The job's bytes to standard output: from the file it was spooled to, a block at a time, so that
// they are held once (in that file), not in memory; else as the result holds them.
bool WriteStandardOutput(const JobResult& result, std::string& error);

// What a job's bytes read back as, in one pass that keeps no operator: whether they are a whole
// job, and what the summary tells of them.
struct JobReadBack {
    // Empty when the bytes read back as a whole job: well-formed PJL and PCL XL, every page and
    // session closed, nothing out of place. Else what is wrong and where. A job whose DEVMODE asks
    // for its output to be suppressed may write nothing.
    std::string fault;
    std::uint64_t bytes = 0;
    std::size_t pjlLines = 0;
    // The sessions, and the operators of each page from its BeginPage to its EndPage, counted as the
    // job model nests them (a session or page that starts inside a page ends that page; operators
    // outside any session open one).
    std::size_t sessions = 0;
    std::vector<std::size_t> pageOperators;
    std::optional<pxl::ReadError> readError;  // where reading the bytes stopped
};

JobReadBack ReadBackJob(const JobResult& result);

// ReadBackJob(result).fault.
std::string WholeJobFault(const JobResult& result);

}  // namespace host
