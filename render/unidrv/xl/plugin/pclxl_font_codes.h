// PCL XL operators of font download by their published names, beside those of pclxl_codes.h.
#pragma once

#include "win/types.h"

namespace xlfontop {
inline constexpr BYTE BeginFontHeader = 0x4F;
inline constexpr BYTE ReadFontHeader = 0x50;
inline constexpr BYTE EndFontHeader = 0x51;
}  // namespace xlfontop
