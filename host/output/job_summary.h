// The short report of a run: pages, bytes, PJL lines, PCL XL operators per page, and what reached
// the universal driver.
#pragma once

#include <ostream>
#include <string>

#include "output/job_output.h"
#include "run/job_runner.h"

namespace host {

// The summary ends with the calls that the plug-in left to the universal driver, by kind, when
// there are any: this host's universal driver records them and draws nothing.
// `read` is what ReadBackJob found in the job's bytes.
void WriteJobSummary(std::ostream& out, const std::string& outputName, const JobResult& result,
                     const JobReadBack& read);

// --calls: one line per call of the job, "pages[0].calls[2] text: left to the universal driver".
void WriteCallListing(std::ostream& out, const JobResult& result);

}  // namespace host
