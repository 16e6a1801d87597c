/*
 * Writes the parts that font headers and characters have in common through the page buffer's
 * writers. The name goes out as an attribute, while font bytes and padding go out raw.
 */
#include "plugin/fonts/font_stream_writers.h"

#include <algorithm>

#include "plugin/fonts/font_name.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/xl_output_buffer.h"

void XlWriteFontName(PDEVOBJ pdevobj, WORD fontId)
{
    char name[kFontNameCapacity];
    const std::size_t length = FormatFontName(fontId, name);
    XlWriteAttrUByteArray(pdevobj, xlattr::FontName, reinterpret_cast<const BYTE*>(name), length);
}

void XlWriteFontBytes(PDEVOBJ pdevobj, const BYTE* bytes, std::size_t count, std::size_t pieceLimit)
{
    // A limit of 0 would give pieces of no length, and the loop would never advance.
    if (pieceLimit == 0) {
        return;
    }
    for (std::size_t at = 0; at < count;) {
        const std::size_t piece = std::min(pieceLimit, count - at);
        std::size_t written = 0;
        XlBufferWrite(pdevobj, bytes + at, piece, &written);
        at += piece;
    }
}

void XlWriteZeroPadding(PDEVOBJ pdevobj, std::size_t count)
{
    static constexpr BYTE kZeros[3] = {};
    if (count != 0) {
        std::size_t written = 0;
        // The cap keeps the read inside kZeros; padding to a multiple of 4 needs 3 bytes at most.
        XlBufferWrite(pdevobj, kZeros, std::min(count, sizeof kZeros), &written);
    }
}
