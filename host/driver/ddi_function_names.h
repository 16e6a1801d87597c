// Names of the DDI entry points by function index, for the host's reports.
#pragma once

#include <string_view>

#include "win/types.h"

namespace host {

// "DrvBitBlt" for 18, and so on; an empty name for an index the table does not know.
std::string_view DdiFunctionName(ULONG index);

}  // namespace host
