// The readable listing of a spool file that pxl-list prints, one string per line.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "pxl/spool_reader.h"

namespace pxl {

// Lines of the form "<offset, 8 hex digits>  <kind, 8 wide><text>", kinds exit, pjl, header, page,
// op, data, other, end and error; then notes on nesting faults and a closing count line.
std::vector<std::string> ListingLines(const SpoolFile& file);

// pxl-list FILE: the listing on out, faults on err. Returns 0 for a well-formed file, 1 for a
// malformed one, 2 for a usage error or a file that cannot be read.
int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace pxl
