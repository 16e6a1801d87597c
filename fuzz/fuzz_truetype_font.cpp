// Arbitrary bytes as the TrueType file of a font that a job draws with: the table directory of a
// plain file or a collection member, the family-name match, the Windows character map, loca and
// glyf with composite glyphs, the horizontal metrics, the data copy with its index and the PCL XL
// header directory built from it; and then, when the stand-in engine opens the bytes as a font,
// a whole download of glyphs (as TrueType outlines, DBCS or not, or as bitmaps) on an enabled
// device. Every span the readers hand out must lie inside the bytes they were given.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_char_writer.h"
#include "plugin/fonts/truetype_cmap.h"
#include "plugin/fonts/truetype_collection.h"
#include "plugin/fonts/truetype_directory.h"
#include "plugin/fonts/truetype_download_check.h"
#include "plugin/fonts/truetype_font_data.h"
#include "plugin/fonts/truetype_glyphs.h"
#include "plugin/fonts/truetype_header_directory.h"
#include "plugin/fonts/truetype_tag_list.h"
#include "standin/gdi_fonts.h"

namespace {

// The font copy arrives as a bare void pointer that has to go back through free, so a plain
// unique_ptr with delete would not do. Holding it this way also releases it on each early return
// of DataCopy.
struct CopyDeleter {
    void operator()(void* copy) const { std::free(copy); }
};
using Copy = std::unique_ptr<void, CopyDeleter>;

constexpr const char16_t* kFamilies[] = {u"Quill", u"DejaVu Sans", u""};

// Record offsets count from the start of the file, not from fontOffset, so the spans are checked
// against the whole size even for a collection member. When Open refuses the bytes, there is
// nothing further to ask.
void Directory(const BYTE* file, std::size_t size, std::size_t fontOffset)
{
    TrueTypeDirectory directory;
    if (!directory.Open(file, size, fontOffset)) {
        return;
    }
    fuzz::Check(RangeFits(fontOffset, directory.byteLength(), size));
    for (WORD i = 0; i < directory.count(); ++i) {
        const TrueTypeTableRecord record = directory.Record(i);
        fuzz::Check(RangeFits(record.offset, record.length, size));
    }
    for (DWORD tag : kTrueTypeIndexTags) {
        DWORD length = 0;
        // A null result only means that the font lacks this table. The pointer comparison comes
        // first because the difference is cast to an unsigned type, where a table before the file
        // would turn into a huge offset.
        if (const BYTE* table = directory.Table(tag, length)) {
            fuzz::Check(table >= file && RangeFits(static_cast<std::size_t>(table - file), length, size));
        }
    }
    DWORD cmapLength = 0;
    const BYTE* cmap = directory.Table(TrueTypeTag("cmap"), cmapLength);
    TrueTypeCmapSubtable subtable;
    if (cmap != nullptr && FindWindowsCmapSubtable(cmap, cmapLength, subtable)) {
        // The subtable's offset is relative to the cmap table, hence the comparison with
        // cmapLength and not with the file size.
        fuzz::Check(subtable.offset < cmapLength);
        // The codes sit on the edges of the ranges: 0xFF and 0x100 around one byte, 0xFFFF and
        // 0x10000 around 16 bits, and 0xF041, which is 0x41 moved to the private use area. The
        // answers are not compared, as a code without a glyph is a valid outcome.
        for (ULONG code : {0u, 0x20u, 0x41u, 0xFFu, 0x100u, 0x3042u, 0xF041u, 0xFFFFu, 0x10000u}) {
            WORD glyph = 0;
            MapCodeThroughCmap(cmap, cmapLength, subtable, code, true, glyph);
            MapCodeThroughCmap(cmap, cmapLength, subtable, code, false, glyph);
        }
        for (WORD glyph : {0, 1, 2, 3, 0xFFFF}) {
            WORD code = 0;
            FindCodeForGlyph(cmap, cmapLength, subtable, glyph, code);
        }
    }
}

// The index comes from the input and may lie beyond the font's last glyph; a length of 0 then ends
// the outline part, while the metrics and the character lookup are still asked.
void Glyph(const void* copy, ULONG glyph)
{
    const TrueTypeTableSpan glyf = IndexedTable(copy, TrueTypeIndexSlot::Glyf);
    DWORD offset = 0;
    const DWORD length = GetGlyphDataLocation(copy, glyph, &offset, 0, nullptr);
    if (length != 0 && glyf.bytes != nullptr) {
        // The location is relative to the glyf table, so it must fit that table before a pointer
        // into it is formed.
        fuzz::Check(RangeFits(offset, length, glyf.length));
        const BYTE* data = glyf.bytes + offset;
        if (IsCompositeGlyph(data, length)) {
            CompositeGlyphComponents components(data, length);
            WORD component = 0;
            // The walk ends when Next finds no further component, or after 4096 of them. Component
            // indices are not followed, so a glyph that names itself cannot cause recursion here.
            for (int i = 0; i < 4096 && components.Next(component); ++i) {
            }
        }
    }
    SHORT leftSideBearing = 0;
    WORD advanceWidth = 0;
    ReadGlyphHorizontalMetrics(copy, static_cast<WORD>(glyph), leftSideBearing, advanceWidth);
    // Here the same number serves as a character code instead of a glyph index.
    ULONG mapped = 0;
    MapCharToGlyphIndex(copy, glyph, nullptr, &mapped);
}

// The readers called here get the copy without its length, so they depend on what the builder
// stored in it. A null copy means that the builder took nothing from these bytes.
void DataCopy(const BYTE* file, std::size_t size, std::size_t fontOffset, bool dbcs, bool wholeFile,
              const std::vector<ULONG>& glyphs)
{
    Copy copy(BuildTrueTypeFontCopy(file, size, fontOffset, dbcs, wholeFile));
    if (copy == nullptr) {
        return;
    }
    for (std::size_t slot = 0; slot < kTrueTypeIndexEntryCount; ++slot) {
        IndexedTable(copy.get(), static_cast<TrueTypeIndexSlot>(slot));
    }
    for (ULONG glyph : glyphs) {
        Glyph(copy.get(), glyph);
    }
    BYTE header[kXlFontHeaderSize];
    // The parts are collected only after the header directory was built with a nonzero result.
    if (BuildTrueTypeHeaderDirectory(header, copy.get(), dbcs) != 0) {
        std::array<TrueTypeTableSpan, 8> parts;
        const std::size_t count = TrueTypeHeaderParts(copy.get(), dbcs, parts);
        // The count has to be checked before the loop below indexes the array with it.
        fuzz::Check(count <= parts.size());
        TrueTypeHeaderSegmentSize(parts, count);
        for (std::size_t i = 0; i < count; ++i) {
            // The checksum walks through the part's bytes, so a wrong span is actually read and
            // not just handed over.
            TrueTypeTableChecksum(parts[i].bytes, parts[i].length);
        }
    }
}

// The bytes as the stand-in engine's font, downloaded glyph by glyph into a device's page.
void Download(const std::vector<BYTE>& file, FuzzedDataProvider& input, const std::vector<ULONG>& glyphs)
{
    fuzz::FileRoot& root = fuzz::FileRoot::Get();
    // The engine opens a font by its path, so the bytes go to a file first. The drive path here
    // and the host path in request.file must name the same file.
    root.Write(u"C:\\Fonts\\fuzz.ttf", file.data(), file.size());
    standin::GdiFontRequest request;
    request.file = root.path() / "C" / "Fonts" / "fuzz.ttf";
    request.emHeight = input.ConsumeIntegralInRange<LONG>(1, 400);
    constexpr FLONG kSimulations[] = {0, FO_SIM_BOLD, FO_SIM_ITALIC, FO_SIM_BOLD | FO_SIM_ITALIC};
    request.simulations = kSimulations[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSimulations) - 1)];
    std::string error;
    std::unique_ptr<standin::GdiFont> font = standin::GdiFont::Open(request, error);
    if (font == nullptr) {
        // A refused font must come with a message.
        fuzz::Check(!error.empty());
        root.Clear();
        return;
    }
    const BYTE format = input.ConsumeIntegralInRange<BYTE>(0, 3);
    const bool dbcs = input.ConsumeBool();
    const bool symbol = input.ConsumeBool();
    if (dbcs) {
        // The character set is changed before the device sees the font.
        font->Metrics()->jWinCharSet = SHIFTJIS_CHARSET;
    }
    {
        // The device lives in its own block so that it is gone before the font whose FONTOBJ it
        // was given.
        fuzz::Device device;
        fuzz::Check(device.enabled());
        // Format 0 gives bitmaps, 1 graphics, and both 2 and 3 TrueType, so half of the range goes
        // to outlines.
        device.Select("TrueTypeFormat", format == 0 ? "BITMAP" : format == 1 ? "GRAPHICS" : "TRUETYPE");
        XlPdev& pdev = device.pdev();
        pdev.pageNumber = 1;
        pdev.resolutionDpi = 600;
        FONTOBJ* pfo = font->get();
        UseTrueTypeOutlineDownload(device.devobj(), pfo);
        IsTrueTypeAsGraphics(device.devobj());
        std::vector<ULONG> values;
        for (ULONG glyph : glyphs) {
            ULONG value = 0;
            if (XlDownloadGlyph(device.devobj(), pfo, glyph, static_cast<WCHAR>(glyph), &value, symbol, nullptr)) {
                // Only values of successful downloads are kept, since they are mapped back to
                // character codes below.
                values.push_back(value);
            }
        }
        // These glyphs come from the font's own character lookup, unlike the arbitrary indices
        // above.
        for (char32_t c : {U'A', U'z', U' ', U'\x3042'}) {
            ULONG value = 0;
            XlDownloadGlyph(device.devobj(), pfo, font->GlyphFor(c), static_cast<WCHAR>(c), &value, symbol, nullptr);
        }
        if (!values.empty()) {
            // One byte of code per value: both arrays must have the length passed as the count.
            std::vector<BYTE> codes(values.size());
            XlMapGlyphsToCharCodes(device.devobj(), codes.data(), values.data(), static_cast<ULONG>(values.size()), pfo);
        }
        SelectCurrentFont(device.devobj(), pfo);
    }
    font.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 18)) {
        return 0;
    }
    FuzzedDataProvider input(data, size);
    const char16_t* family = kFamilies[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kFamilies) - 1)];
    std::vector<ULONG> glyphs;
    const int glyphCount = input.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < glyphCount; ++i) {
        glyphs.push_back(input.ConsumeIntegralInRange<ULONG>(0, 600));
    }
    const bool download = input.ConsumeBool();
    // The settings above come from the end of the input, the font from its start.
    std::vector<BYTE> file = input.ConsumeBytes<BYTE>(input.remaining_bytes() > 8 ? input.remaining_bytes() - 8 : 0);
    // Eight bytes stay behind for Download, which takes six: two for the em height (1 to 400) and
    // one each for simulation, format and the two flags. With eight or fewer left, the file is
    // empty and the readers get length 0.
    const BYTE* bytes = file.data();
    const std::size_t length = file.size();

    // Offset 0 is tried even for a collection, so the readers also meet a collection header where
    // a table directory should be.
    std::vector<std::size_t> offsets = {0};
    IsTrueTypeCollection(bytes, length);
    if (const std::optional<std::size_t> member = FindFontInCollection(bytes, length, family)) {
        fuzz::Check(*member < length);
        offsets.push_back(*member);
    }
    for (std::size_t offset : offsets) {
        FontMatchesFamilyName(bytes, length, offset, family);
        Directory(bytes, length, offset);
        IsDownloadableTrueTypeFont(bytes, length, offset);
        // The whole file is copied only for offset 0, and never together with dbcs.
        DataCopy(bytes, length, offset, false, offset == 0, glyphs);
        DataCopy(bytes, length, offset, false, false, glyphs);
        DataCopy(bytes, length, offset, true, false, glyphs);
    }
    if (download && !file.empty()) {
        Download(file, input, glyphs);
    }
    return 0;
}
