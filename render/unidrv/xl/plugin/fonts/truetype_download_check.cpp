/*
 * Decides whether a font can be downloaded, narrowing from the file to the sizes of single tables.
 * The FONTOBJ form locates the font and settles whether its name must match, then the offset form
 * checks directory, required tables, character map and lengths. The first failing check answers
 * false.
 */
#include "plugin/fonts/truetype_download_check.h"

#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_cmap.h"
#include "plugin/fonts/truetype_collection.h"
#include "plugin/fonts/truetype_directory.h"
#include "plugin/fonts/truetype_tag_list.h"

namespace {

constexpr std::size_t kHeadLength = 54;
constexpr std::size_t kHheaLength = 36;
constexpr std::size_t kMaxpLength = 6;
constexpr std::size_t kIndexToLocFormatAt = 50;

}  // namespace

bool IsDownloadableTrueTypeFont(const BYTE* file, std::size_t size, std::size_t fontOffset)
{
    TrueTypeDirectory directory;
    if (!directory.Open(file, size, fontOffset) || directory.count() == 0) {
        return false;
    }
    for (const DWORD tag : kTrueTypeRequiredTags) {
        TrueTypeTableRecord record;
        if (!directory.Find(tag, record)) {
            return false;
        }
    }
    DWORD cmapLength = 0;
    const BYTE* cmap = directory.Table(TrueTypeTag("cmap"), cmapLength);
    TrueTypeCmapSubtable subtable;
    if (!FindWindowsCmapSubtable(cmap, cmapLength, subtable)) {
        return false;
    }
    DWORD headLength = 0;
    DWORD hheaLength = 0;
    DWORD maxpLength = 0;
    DWORD locaLength = 0;
    const BYTE* head = directory.Table(TrueTypeTag("head"), headLength);
    directory.Table(TrueTypeTag("hhea"), hheaLength);
    const BYTE* maxp = directory.Table(TrueTypeTag("maxp"), maxpLength);
    directory.Table(TrueTypeTag("loca"), locaLength);
    // These lengths guard the reads below: the glyph count ends at byte 6 of maxp and the loca
    // format at byte 52 of head.
    if (headLength < kHeadLength || hheaLength < kHheaLength || maxpLength < kMaxpLength) {
        return false;
    }
    const std::size_t glyphs = ReadBe16(maxp + 4);
    const std::size_t entrySize = ReadBe16(head + kIndexToLocFormatAt) != 0 ? 4 : 2;
    // loca has one entry more than there are glyphs, because the last one marks where the last
    // glyph ends: 100 glyphs need 202 bytes in the short format and 404 in the long one.
    return locaLength >= (glyphs + 1) * entrySize;
}

bool IsDownloadableTrueType(PDEVOBJ, FONTOBJ* pfo)
{
    TrueTypeFontFile font;
    if (!GetTrueTypeFontFile(pfo, font)) {
        return false;
    }
    // A collection member was already chosen by family name, so only plain files of DBCS fonts are
    // compared here.
    if (!IsTrueTypeCollection(font.bytes, font.size) && IsDbcsFont(pfo) &&
        !FontFileMatchesFamilyName(font.bytes, font.size, pfo)) {
        return false;
    }
    return IsDownloadableTrueTypeFont(font.bytes, font.size, font.fontOffset);
}
