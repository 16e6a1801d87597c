/*
 * Sends glyph pictures rendered by GDI to the printer as characters of a PCL XL bitmap font.
 * XlDownloadBitmapChar first has XlDownloadBitmapFontHeader send or confirm the slot's header,
 * then fetches the picture, thickens it if needed, checks its size and writes the character. The
 * two share the slot's flags, byte count and sent codes, and the device's current font id, under
 * which the character is written.
 */
#include "plugin/fonts/bitmap_font_writer.h"

#include <cstring>
#include <vector>

#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/font_slots.h"
#include "plugin/fonts/font_stream_writers.h"
#include "plugin/device/os_minor_version.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/fonts/truetype_bytes.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr WORD kBitmapHeaderLength = 24;
constexpr DWORD kBitmapHeaderBytesSent = 64;
constexpr std::size_t kCharHeaderSize = 10;
constexpr std::size_t kRowPiece = 0x4000;
constexpr LONG kBoldSpread = 2;

// The 8-byte header (format 0, orientation 0, symbol set 629, scaling 254, variety 0, 256
// characters), the BR segment with the resolution twice and the null segment.
void BuildBitmapHeader(BYTE (&bytes)[kBitmapHeaderLength], WORD dpi)
{
    // These 14 bytes, the two 2-byte resolutions and the 6-byte null segment add up to
    // kBitmapHeaderLength, 24; a change to one part must change that constant too.
    static constexpr BYTE kStart[] = {0x00, 0x00, 0x02, 0x75, 0xFE, 0x00, 0x01, 0x00, 'B', 'R', 0x00, 0x00, 0x00, 0x04};
    static constexpr BYTE kNull[] = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
    std::memcpy(bytes, kStart, sizeof kStart);
    WriteBe16(bytes + sizeof kStart, dpi);
    WriteBe16(bytes + sizeof kStart + 2, dpi);
    std::memcpy(bytes + sizeof kStart + 4, kNull, sizeof kNull);
}

// Does not own its rows: they belong to GDI's glyph data or to the vector that Thicken filled, and
// must outlive the picture.
struct GlyphPicture {
    LONG width = 0;
    LONG height = 0;
    const BYTE* rows = nullptr;  // ((width + 7) / 8) bytes a row
};

// Rows are padded to whole bytes, so 13 by 10 pixels take 2 * 10 = 20 bytes. The product is formed
// in 64 bits and capped at the limit, so an oversized picture cannot wrap to a small count. Both
// sides must be non-negative.
DWORD PictureBytes(LONG width, LONG height)
{
    const unsigned long long bytes =
        (static_cast<unsigned long long>(width) + 7) / 8 * static_cast<unsigned long long>(height);
    return bytes >= kMaxBitmapGlyphBytes ? kMaxBitmapGlyphBytes : static_cast<DWORD>(bytes);
}

// The picture OR-ed into one 2 pixels wider and higher at every offset (dx, dy) in 0..2.
void Thicken(const GlyphPicture& from, std::vector<BYTE>& rows, GlyphPicture& to)
{
    to.width = from.width + kBoldSpread;
    to.height = from.height + kBoldSpread;
    // The target row is computed from the widened picture, (width + 2 + 7) / 8: a 7-pixel row of 1
    // byte becomes 9 pixels in 2 bytes. The two strides can therefore differ and must not be
    // mixed.
    const std::size_t toRow = static_cast<std::size_t>(from.width + 9) / 8;
    const std::size_t fromRow = static_cast<std::size_t>(from.width + 7) / 8;
    rows.assign(toRow * static_cast<std::size_t>(to.height), 0);
    for (LONG y = 0; y < from.height; ++y) {
        for (LONG x = 0; x < from.width; ++x) {
            if ((from.rows[static_cast<std::size_t>(y) * fromRow + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) == 0) {
                continue;
            }
            for (LONG dy = 0; dy <= kBoldSpread; ++dy) {
                for (LONG dx = 0; dx <= kBoldSpread; ++dx) {
                    const LONG tx = x + dx;
                    rows[static_cast<std::size_t>(y + dy) * toRow + static_cast<std::size_t>(tx / 8)] |=
                        static_cast<BYTE>(0x80 >> (tx % 8));
                }
            }
        }
    }
    to.rows = rows.data();
}

}  // namespace

bool XlDownloadBitmapFontHeader(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex)
{
    FontSlot* slot = FontSlotAt(pdev, slotIndex);
    if (slot == nullptr) {
        return false;
    }
    if (FontHeaderIsCurrent(pdev, *slot)) {
        return true;
    }
    // A slot whose header was already sent writes nothing here; just its last page and the current
    // font are refreshed below.
    if ((slot->flags & kFontHeaderSent) == 0) {
        // A newly sent font holds no characters yet, so codes marked earlier must be forgotten or
        // their glyphs would be skipped.
        std::memset(slot->codeSent, 0, sizeof slot->codeSent);
        BYTE header[kBitmapHeaderLength];
        BuildBitmapHeader(header, static_cast<WORD>(pdev.resolutionDpi));
        XlWriteAttrUByte(pdevobj, xlattr::FontFormat, 0);
        XlWriteFontName(pdevobj, slot->fontId);
        XlWriteOperator(pdevobj, xlop::BeginFontHeader);
        XlWriteAttrUInt16(pdevobj, xlattr::FontHeaderLength, kBitmapHeaderLength);
        XlWriteOperator(pdevobj, xlop::ReadFontHeader);
        XlWriteDataLength(pdevobj, kBitmapHeaderLength);
        XlWriteFontBytes(pdevobj, header, sizeof header, sizeof header);
        XlWriteOperator(pdevobj, xlop::EndFontHeader);
        slot->flags = static_cast<BYTE>(slot->flags | kFontHeaderSent);
        slot->bytesSent = kBitmapHeaderBytesSent;
    }
    slot->lastUsedPage = FontUsePage(pdev);
    pdev.currentFontId = slot->fontId;
    return true;
}

bool XlDownloadBitmapChar(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex, FONTOBJ* pfo, ULONG glyph)
{
    if (FONTOBJ_pifi(pfo) == nullptr || FONTOBJ_pxoGetXform(pfo) == nullptr) {
        return false;
    }
    if (!XlDownloadBitmapFontHeader(pdevobj, pdev, slotIndex)) {
        return false;
    }
    HGLYPH handle = glyph;
    GLYPHDATA* data = nullptr;
    if (FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &handle, reinterpret_cast<PVOID*>(&data)) != 1 || data == nullptr ||
        data->gdf.pgb == nullptr) {
        return false;
    }
    const GLYPHBITS* bits = data->gdf.pgb;
    // Negative sizes must go before PictureBytes, where the cast to unsigned would turn them into
    // huge numbers.
    if (bits->sizlBitmap.cx < 0 || bits->sizlBitmap.cy < 0) {
        return false;
    }
    GlyphPicture picture{bits->sizlBitmap.cx, bits->sizlBitmap.cy, bits->aj};
    // Glyph 300 gives 300 % 224 + 32 = 108. The code does not tell the block, so the caller must
    // pass the slot that belongs to the glyph's block.
    const BYTE code = static_cast<BYTE>(glyph % 224 + 32);
    try {
        // Declared outside the branch because picture.rows points into it until the character has
        // been written.
        std::vector<BYTE> thickRows;
        // Empty pictures are left out: thickening would make them 2 pixels larger each way, and a
        // blank character would be sent where nothing is needed.
        if ((pfo->flFontType & FO_SIM_BOLD) != 0 && IsDbcsFont(pfo) && !HasOsMinorVersion() && picture.width != 0 &&
            picture.height != 0) {
            // Tested on the enlarged size before Thicken allocates its buffer.
            if (PictureBytes(picture.width + kBoldSpread, picture.height + kBoldSpread) >= kMaxBitmapGlyphBytes) {
                return false;
            }
            GlyphPicture thick;
            Thicken(picture, thickRows, thick);
            picture = thick;
        }
        const DWORD total = PictureBytes(picture.width, picture.height);
        if (total >= kMaxBitmapGlyphBytes) {
            return false;
        }
        // Not tested for null: the header call succeeds only after finding a slot at this same
        // index.
        FontSlot* slot = FontSlotAt(pdev, slotIndex);
        if (total != 0) {
            slot->bytesSent += total + kCharHeaderSize;
            BYTE header[kCharHeaderSize] = {0, 0};
            WriteBe16(header + 2, static_cast<WORD>(bits->ptlOrigin.x));
            // GDI counts y downwards and the character header upwards, so an origin of -20 is sent
            // as 20.
            WriteBe16(header + 4, static_cast<WORD>(-bits->ptlOrigin.y));
            WriteBe16(header + 6, static_cast<WORD>(picture.width));
            WriteBe16(header + 8, static_cast<WORD>(picture.height));
            // Cannot overflow: the largest total let through is 65525, and with the 10 header
            // bytes that makes 65535.
            const WORD size = static_cast<WORD>(total + kCharHeaderSize);
            XlWriteFontName(pdevobj, pdev.currentFontId);
            XlWriteOperator(pdevobj, xlop::BeginChar);
            XlWriteAttrUInt16(pdevobj, xlattr::CharCode, code);
            XlWriteAttrUInt16(pdevobj, xlattr::CharDataSize, size);
            XlWriteOperator(pdevobj, xlop::ReadChar);
            XlWriteDataLength(pdevobj, size);
            XlWriteFontBytes(pdevobj, header, sizeof header, sizeof header);
            XlWriteFontBytes(pdevobj, picture.rows, total, kRowPiece);
            XlWriteOperator(pdevobj, xlop::EndChar);
        }
        // Marked at the end, so a glyph that failed on the way is tried again next time.
        MarkCodeSent(*slot, code);
        return true;
    } catch (...) {
        return false;
    }
}
