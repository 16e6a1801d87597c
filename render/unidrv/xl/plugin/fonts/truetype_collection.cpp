/*
 * Finds the font inside a TrueType file that belongs to a FONTOBJ by comparing family names. The
 * wanted name comes from the metrics block GDI keeps for the font, the candidates from the
 * big-endian name table in the file. For a collection the members are tried in file order and the
 * first match wins. GetTrueTypeFontFile joins these steps and hands back the file pointer with the
 * chosen offset; no font bytes are copied, so the results are usable only while GDI's file memory
 * is.
 */
#include "plugin/fonts/truetype_collection.h"

#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_directory.h"
#include "plugin/fonts/truetype_tag_list.h"

namespace {

constexpr std::size_t kCollectionHeaderSize = 12;
constexpr std::size_t kNameRecordSize = 12;
constexpr std::size_t kNameHeaderSize = 6;
constexpr WORD kPlatformWindows = 3;
constexpr WORD kEncodingUnicodeBmp = 1;
constexpr WORD kNameIdFamily = 1;

}  // namespace

bool IsTrueTypeCollection(const BYTE* file, std::size_t size)
{
    return file != nullptr && size >= 4 && ReadBe32(file) == kTrueTypeCollectionTag;
}

std::u16string_view FontFamilyName(FONTOBJ* pfo)
{
    const IFIMETRICS* ifi = pfo != nullptr ? FONTOBJ_pifi(pfo) : nullptr;
    // The offset is signed, so zero and negative values are refused before the cast to ULONG could
    // turn them into large positive ones.
    if (ifi == nullptr || ifi->dpwszFamilyName <= 0 || static_cast<ULONG>(ifi->dpwszFamilyName) >= ifi->cjThis) {
        return {};
    }
    const auto* name = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
    // Counts whole characters up to the end of the metrics block, so a name without a terminator
    // stops there instead of running on.
    const std::size_t room = (ifi->cjThis - static_cast<ULONG>(ifi->dpwszFamilyName)) / sizeof(char16_t);
    std::size_t length = 0;
    while (length < room && name[length] != 0) {
        ++length;
    }
    return {name, length};
}

bool FontMatchesFamilyName(const BYTE* file, std::size_t size, std::size_t fontOffset, std::u16string_view family)
{
    TrueTypeDirectory directory;
    if (!directory.Open(file, size, fontOffset)) {
        return false;
    }
    DWORD length = 0;
    const BYTE* name = directory.Table(TrueTypeTag("name"), length);
    if (name == nullptr || length < kNameHeaderSize) {
        return false;
    }
    const WORD count = ReadBe16(name + 2);
    const std::size_t strings = ReadBe16(name + 4);
    // All records are checked at once, which lets the loop read any of them unchecked: 20 records
    // need 6 + 240 = 246 bytes.
    if (!RangeFits(kNameHeaderSize, kNameRecordSize * count, length)) {
        return false;
    }
    const std::size_t familyBytes = family.size() * sizeof(char16_t);
    for (WORD i = 0; i < count; ++i) {
        const BYTE* record = name + kNameHeaderSize + kNameRecordSize * i;
        // The byte length is part of the filter. When looking for "Arial" (10 bytes), a record of
        // 22 bytes is passed over, but a 10-byte record with other text ends the search with
        // false.
        if (ReadBe16(record) != kPlatformWindows || ReadBe16(record + 2) != kEncodingUnicodeBmp ||
            ReadBe16(record + 6) != kNameIdFamily || ReadBe16(record + 8) != familyBytes) {
            continue;
        }
        // String offsets count from the string area, whose own offset counts from the start of the
        // name table.
        const std::size_t at = strings + ReadBe16(record + 10);
        if (!RangeFits(at, familyBytes, length)) {
            return false;
        }
        for (std::size_t c = 0; c < family.size(); ++c) {
            if (ReadBe16(name + at + 2 * c) != static_cast<WORD>(family[c])) {
                return false;
            }
        }
        return true;
    }
    return false;
}

std::optional<std::size_t> FindFontInCollection(const BYTE* file, std::size_t size, std::u16string_view family)
{
    if (!IsTrueTypeCollection(file, size) || size < kCollectionHeaderSize) {
        return std::nullopt;
    }
    const DWORD count = ReadBe32(file + 8);
    // The whole offset array must lie in the file before it is read: 3 members need 12 + 12 = 24
    // bytes.
    if (!RangeFits(kCollectionHeaderSize, std::size_t{4} * count, size)) {
        return std::nullopt;
    }
    for (DWORD i = 0; i < count; ++i) {
        // The offset is not checked here. Opening the directory refuses one that leaves the file,
        // and the search goes on with the next member.
        const std::size_t member = ReadBe32(file + kCollectionHeaderSize + 4 * i);
        if (FontMatchesFamilyName(file, size, member, family)) {
            return member;
        }
    }
    return std::nullopt;
}

const BYTE* FindFontInCollection(const BYTE* file, std::size_t size, FONTOBJ* pfo)
{
    const std::optional<std::size_t> member = FindFontInCollection(file, size, FontFamilyName(pfo));
    return member.has_value() ? file + *member : nullptr;
}

bool FontFileMatchesFamilyName(const BYTE* file, std::size_t size, FONTOBJ* pfo)
{
    return FontMatchesFamilyName(file, size, 0, FontFamilyName(pfo));
}

bool GetTrueTypeFontFile(FONTOBJ* pfo, TrueTypeFontFile& font)
{
    // Reset first, so that a false return leaves null bytes and not an earlier font.
    font = TrueTypeFontFile{};
    if (pfo == nullptr) {
        return false;
    }
    ULONG size = 0;
    const auto* file = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(pfo, &size));
    if (file == nullptr || size == 0) {
        return false;
    }
    // A plain file keeps offset 0 and its family name is not compared here.
    std::size_t fontOffset = 0;
    if (IsTrueTypeCollection(file, size)) {
        const std::optional<std::size_t> member = FindFontInCollection(file, size, FontFamilyName(pfo));
        if (!member.has_value()) {
            return false;
        }
        fontOffset = *member;
    }
    font.bytes = file;
    font.size = size;
    font.fontOffset = fontOffset;
    return true;
}
