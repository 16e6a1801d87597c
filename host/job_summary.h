// The short report of a run: pages, bytes, PJL lines, PCL XL operators per page, and what reached
// the universal driver.
#pragma once

#include <ostream>
#include <string>

#include "job_runner.h"

namespace host {

void WriteJobSummary(std::ostream& out, const std::string& outputName, const JobResult& result);

}  // namespace host
