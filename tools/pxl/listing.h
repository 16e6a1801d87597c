// The readable listing of a spool file that pxl-list prints, one string per line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "pxl/spool_reader.h"

namespace pxl {

// Lines of the form "<offset, 8 hex digits>  <kind, 8 wide><text>", kinds exit, pjl, header, page,
// op, data, other, end and error; then notes on nesting faults and a closing count line.
std::vector<std::string> ListingLines(const SpoolFile& file);
// `full`: whole arrays and texts, and embedded data in hexadecimal (from `bytes`, the file read),
// instead of cutting them short.
std::vector<std::string> ListingLines(const SpoolFile& file, std::span<const std::uint8_t> bytes, bool full);

// pxl-list [--summary] [--full] FILE: the listing (or the summary) on out, faults on err; FILE "-"
// is read from `in`. Returns 0 for a whole, well-formed job, 1 for a malformed, incomplete or empty
// one, 2 for a usage error or a file that cannot be read.
int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   std::istream& in);
int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace pxl
