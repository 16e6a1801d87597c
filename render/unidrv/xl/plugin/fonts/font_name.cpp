/*
 * Builds the name in the caller's buffer; the longest, QND-WM65535, takes 12 of its 16 bytes.
 */
#include "plugin/fonts/font_name.h"

#include <cstdio>

std::size_t FormatFontName(WORD fontId, char (&name)[kFontNameCapacity])
{
    const int length = std::snprintf(name, sizeof name, "QND-WM%u", static_cast<unsigned>(fontId));
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}
