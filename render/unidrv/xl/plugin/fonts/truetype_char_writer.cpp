/*
 * Sends single glyphs of a TrueType font to the printer as PCL XL characters.
 * XlDownloadTrueTypeChar makes sure of the font header, locates the glyph through the font's data
 * copy, sends it and then the components it is built from, and finally marks it in the slot. The
 * slot's isDbcs decides the character class, the code, the source of the outlines and the map that
 * is marked. The header step has to come first, since characters are written under the device's
 * currentFontId and need the slot's fontData.
 */
#include "plugin/fonts/truetype_char_writer.h"

#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/font_slots.h"
#include "plugin/fonts/font_stream_writers.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_collection.h"
#include "plugin/fonts/truetype_directory.h"
#include "plugin/fonts/truetype_font_data.h"
#include "plugin/fonts/truetype_font_header_writer.h"
#include "plugin/fonts/truetype_glyphs.h"
#include "plugin/fonts/truetype_tag_list.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr std::size_t kClass0HeaderSize = 6;
constexpr std::size_t kClass1HeaderSize = 10;
// Each piece limit and its header size add up to 32767: 32761 + 6 for class 0 and 32757 + 10 for
// class 1.
constexpr std::size_t kClass0Piece = 32761;
constexpr std::size_t kClass1Piece = 32757;
constexpr WORD kComponentCode = 0xFFFF;

// In PCL XL, attributes precede the operator that uses them, so the name comes before BeginChar,
// and code and size before ReadChar. The size counts header and data and must fit 16 bits;
// SendGlyph keeps to this through GlyphData, whose limit of 65525 bytes plus 10 gives 65535.
void WriteCharacter(PDEVOBJ pdevobj, WORD fontId, WORD code, const BYTE* header, std::size_t headerSize,
                    const BYTE* data, std::size_t length, std::size_t pieceLimit)
{
    const WORD size = static_cast<WORD>(length + headerSize);
    XlWriteFontName(pdevobj, fontId);
    XlWriteOperator(pdevobj, xlop::BeginChar);
    XlWriteAttrUInt16(pdevobj, xlattr::CharCode, code);
    XlWriteAttrUInt16(pdevobj, xlattr::CharDataSize, size);
    XlWriteOperator(pdevobj, xlop::ReadChar);
    XlWriteDataLength(pdevobj, size);
    // Passing the header's own size as the limit sends it in one piece.
    XlWriteFontBytes(pdevobj, header, headerSize, headerSize);
    XlWriteFontBytes(pdevobj, data, length, pieceLimit);
    XlWriteOperator(pdevobj, xlop::EndChar);
}

// Where the glyph's outline data lies: in the copy's glyf table for ordinary fonts, in the glyf
// table of GDI's file for DBCS fonts (whose copy leaves glyf out).
struct GlyphSource {
    const BYTE* glyf = nullptr;
    std::size_t length = 0;
};

bool FindGlyphSource(const void* copy, bool dbcs, FONTOBJ* pfo, GlyphSource& source)
{
    if (!dbcs) {
        const TrueTypeTableSpan glyf = IndexedTable(copy, TrueTypeIndexSlot::Glyf);
        source = GlyphSource{glyf.bytes, glyf.length};
        return glyf.bytes != nullptr;
    }
    // The copy has no outlines to offer here, so the pointer leads into the font file that GDI
    // supplies; nothing is copied and nothing is to be freed.
    TrueTypeFontFile font;
    TrueTypeDirectory directory;
    if (!GetTrueTypeFontFile(pfo, font) || !directory.Open(font.bytes, font.size, font.fontOffset)) {
        return false;
    }
    DWORD length = 0;
    source.glyf = directory.Table(TrueTypeTag("glyf"), length);
    source.length = length;
    return source.glyf != nullptr;
}

// The glyph's data inside the source; null when the location leaves it or the data is too long
// for a character.
const BYTE* GlyphData(const GlyphSource& source, DWORD offset, DWORD length)
{
    if (!RangeFits(offset, length, source.length) || length > kMaxTrueTypeGlyphData) {
        return nullptr;
    }
    return source.glyf + offset;
}

// What stays the same while a glyph and its components are sent. The slot is held by index and
// looked up at each use, as the table may move.
struct CharContext {
    PDEVOBJ pdevobj;
    XlPdev& pdev;
    WORD slotIndex;
    FONTOBJ* pfo;
    const void* copy;
    GlyphSource source;
};

// Sends one glyph as a character of the given code; answers false when its data cannot be read.
// `composite` tells whether it has components.
bool SendGlyph(CharContext& ctx, WORD code, WORD glyph, DWORD offset, DWORD length, bool& composite)
{
    composite = false;
    const BYTE* data = GlyphData(ctx.source, offset, length);
    FontSlot* slot = FontSlotAt(ctx.pdev, ctx.slotIndex);
    if (data == nullptr || slot == nullptr) {
        return false;
    }
    // Counts outline data only, without character headers or names.
    slot->bytesSent += length;
    if (slot->isDbcs == 0) {
        composite = XlWriteTrueTypeGlyph(ctx.pdevobj, ctx.pdev.currentFontId, code, glyph, data, length);
        return true;
    }
    SHORT bearing = 0;
    WORD advance = 0;
    // Missing metrics do not stop the glyph: it is sent with a bearing and an advance of 0.
    if (!ReadGlyphHorizontalMetrics(ctx.copy, glyph, bearing, advance)) {
        bearing = 0;
        advance = 0;
    }
    composite = XlWriteTrueTypeGlyphWithMetrics(ctx.pdevobj, ctx.pdev.currentFontId, code, glyph, bearing, advance,
                                                data, length);
    return true;
}

// The components of a composite glyph, each sent with the component code: for ordinary fonts
// every time, for DBCS fonts once per font (componentsSent). Components that cannot be read are
// left out.
void SendComponents(CharContext& ctx, DWORD offset, DWORD length, int depth)
{
    // The glyph asked for enters at depth 1, so components are followed down to depth 15 and a
    // glyph that contains itself comes to an end.
    if (depth >= kMaxCompositeDepth) {
        return;
    }
    const BYTE* data = GlyphData(ctx.source, offset, length);
    if (data == nullptr) {
        return;
    }
    CompositeGlyphComponents components(data, length);
    WORD component = 0;
    while (components.Next(component)) {
        FontSlot* slot = FontSlotAt(ctx.pdev, ctx.slotIndex);
        if (slot == nullptr) {
            return;
        }
        if (slot->isDbcs != 0) {
            if (IsWordSent(slot->componentsSent, component)) {
                continue;
            }
            // Marked before sending, so a component that leads back to itself is skipped the next
            // time, and one that cannot be read is not tried again.
            MarkWordSent(slot->componentsSent, component);
        }
        DWORD componentOffset = 0;
        // Components are named by glyph number, so no character or string goes along.
        const DWORD componentLength = GetGlyphDataLocation(ctx.copy, component, &componentOffset, 0, nullptr);
        bool composite = false;
        if (componentLength != 0 &&
            SendGlyph(ctx, kComponentCode, component, componentOffset, componentLength, composite) && composite) {
            SendComponents(ctx, componentOffset, componentLength, depth + 1);
        }
    }
}

}  // namespace

// The header's size field counts itself, the glyph number and the data, but not the two leading
// bytes: 100 bytes of outline give 104 here and a CharDataSize of 106.
bool XlWriteTrueTypeGlyph(PDEVOBJ pdevobj, WORD fontId, WORD code, WORD glyph, const BYTE* data, std::size_t length)
{
    BYTE header[kClass0HeaderSize] = {1, 0};
    WriteBe16(header + 2, static_cast<WORD>(length + 4));
    WriteBe16(header + 4, glyph);
    WriteCharacter(pdevobj, fontId, code, header, sizeof header, data, length, kClass0Piece);
    return IsCompositeGlyph(data, length);
}

bool XlWriteTrueTypeGlyphWithMetrics(PDEVOBJ pdevobj, WORD fontId, WORD code, WORD glyph, SHORT leftSideBearing,
                                     WORD advanceWidth, const BYTE* data, std::size_t length)
{
    BYTE header[kClass1HeaderSize] = {1, 1};
    // Size, bearing, advance and glyph number take 2 bytes each, hence 8: 100 bytes of outline
    // give 108 here and a CharDataSize of 110.
    WriteBe16(header + 2, static_cast<WORD>(length + 8));
    WriteBe16(header + 4, static_cast<WORD>(leftSideBearing));
    WriteBe16(header + 6, advanceWidth);
    WriteBe16(header + 8, glyph);
    WriteCharacter(pdevobj, fontId, code, header, sizeof header, data, length, kClass1Piece);
    return IsCompositeGlyph(data, length);
}

bool XlDownloadTrueTypeChar(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex, FONTOBJ* pfo, ULONG glyph,
                            WCHAR character, STROBJ* pstro)
{
    if (FONTOBJ_pifi(pfo) == nullptr || FONTOBJ_pxoGetXform(pfo) == nullptr || glyph > 0xFFFF) {
        return false;
    }
    if (!XlEnsureTrueTypeFontHeader(pdevobj, pdev, slotIndex, pfo)) {
        return false;
    }
    // Looked up only after the header step, since the code below needs the data copy in place.
    FontSlot* slot = FontSlotAt(pdev, slotIndex);
    if (slot == nullptr || slot->fontData == nullptr) {
        return false;
    }
    const bool dbcs = slot->isDbcs != 0;
    const WORD g = static_cast<WORD>(glyph);
    CharContext ctx{pdevobj, pdev, slotIndex, pfo, slot->fontData, {}};
    DWORD offset = 0;
    const DWORD length = GetGlyphDataLocation(ctx.copy, glyph, &offset, character, pstro);
    // Length 0 means a glyph without an outline, such as a space. Nothing is sent, but it is
    // marked below so that it counts as done.
    if (length != 0) {
        bool composite = false;
        // An ordinary glyph's code is its place in its block of 224, moved up by 32: glyph 500
        // gets 500 mod 224 + 32 = 84. Codes thus run from 32 to 255 and fit a byte. DBCS fonts use
        // the glyph number itself. A failure returns before the marking, so the glyph still counts
        // as unsent.
        if (!FindGlyphSource(ctx.copy, dbcs, pfo, ctx.source) ||
            !SendGlyph(ctx, dbcs ? g : static_cast<WORD>(g % 224 + 32), g, offset, length, composite)) {
            return false;
        }
        if (composite) {
            SendComponents(ctx, offset, length, 1);
        }
    }
    slot = FontSlotAt(pdev, slotIndex);
    if (dbcs) {
        MarkWordSent(slot->dbcsSent, g);
    } else {
        MarkCodeSent(*slot, static_cast<BYTE>(g % 224 + 32));
    }
    return true;
}
