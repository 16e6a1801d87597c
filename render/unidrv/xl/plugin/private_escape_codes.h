// The private escape codes that DrvEscape answers itself, and the retired codes of the private
// range, which answer 0 and never reach Unidrv.
#pragma once

#include "win/types.h"

inline constexpr ULONG PRIVESC_GET_FEATURE_OPTION = 0x1000E;
inline constexpr ULONG PRIVESC_GET_ZERO = 0x10020;
inline constexpr ULONG PRIVESC_OWN_DRAWING_ON = 0x10030;
inline constexpr ULONG PRIVESC_OWN_DRAWING_OFF = 0x10031;
inline constexpr ULONG PRIVESC_SET_SHADING = 0x10032;

struct PrivateEscapeRange {
    ULONG first;
    ULONG last;
};

// PRIVESC_RETIRED: codes of the private range that no longer do anything.
inline constexpr PrivateEscapeRange kRetiredPrivateEscapes[] = {
    {0x10001, 0x10003}, {0x10010, 0x10010}, {0x10013, 0x10013}, {0x10018, 0x1001C}, {0x10026, 0x10026},
    {0x10028, 0x1002C}, {0x1002F, 0x1002F}, {0x10033, 0x10036}, {0x10039, 0x1003A}, {0x1003D, 0x1003E},
    {0x10041, 0x10041}, {0x10056, 0x10057},
};

constexpr bool IsRetiredPrivateEscape(ULONG code)
{
    for (const PrivateEscapeRange& range : kRetiredPrivateEscapes) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}
