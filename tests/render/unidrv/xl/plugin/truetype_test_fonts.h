// Small TrueType files made for the reader's tests: tables given by tag and bytes are laid out
// behind an offset table and directory (each padded to 4 bytes, checksums 0), and a few tables
// are built from their fields. Collections wrap such fonts with their table offsets moved.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "win/types.h"

namespace fontstest {

using Bytes = std::vector<BYTE>;

// Builds TrueType fonts in memory as big-endian byte vectors, so that a test can choose or damage
// single fields. The Put functions append, while the Set and Get functions work at a given
// position that must already exist. Table builders make the contents, BuildTestFont lays tagged
// tables out behind a directory, and BuildTestCollection joins finished fonts into one file. Sizes
// and offsets are computed ahead of the data they describe, so each builder's first pass must
// advance exactly as its second pass writes.
struct TestTable {
    std::string tag;  // four letters
    Bytes bytes;
};

inline void PutBe16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<BYTE>(value >> 8));
    out.push_back(static_cast<BYTE>(value));
}

inline void PutBe32(Bytes& out, std::uint32_t value)
{
    PutBe16(out, value >> 16);
    PutBe16(out, value & 0xFFFF);
}

inline void SetBe16(Bytes& bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<BYTE>(value >> 8);
    bytes[at + 1] = static_cast<BYTE>(value);
}

inline void SetBe32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    SetBe16(bytes, at, value >> 16);
    SetBe16(bytes, at + 2, value & 0xFFFF);
}

inline unsigned GetBe16(const Bytes& bytes, std::size_t at) { return (unsigned{bytes[at]} << 8) | bytes[at + 1]; }
inline std::uint32_t GetBe32(const Bytes& bytes, std::size_t at)
{
    return (std::uint32_t{GetBe16(bytes, at)} << 16) | GetBe16(bytes, at + 2);
}

inline Bytes BuildTestFont(const std::vector<TestTable>& tables)
{
    Bytes font;
    PutBe32(font, 0x00010000);
    PutBe16(font, static_cast<unsigned>(tables.size()));
    PutBe16(font, 0);
    PutBe16(font, 0);
    PutBe16(font, 0);
    // Table data starts behind the 12-byte header and one 16-byte record for each table: with ten
    // tables, at 12 + 160 = 172.
    std::size_t offset = 12 + 16 * tables.size();
    for (const TestTable& table : tables) {
        for (char c : table.tag) {
            // The tag is not padded or checked; one that is not four letters long would shift the
            // rest of the directory.
            font.push_back(static_cast<BYTE>(c));
        }
        PutBe32(font, 0);
        PutBe32(font, static_cast<std::uint32_t>(offset));
        // The record holds the unpadded length, but the next offset moves on by the padded one: a
        // 54-byte table is recorded as 54 and takes up 56.
        PutBe32(font, static_cast<std::uint32_t>(table.bytes.size()));
        offset += (table.bytes.size() + 3) & ~std::size_t{3};
    }
    for (const TestTable& table : tables) {
        font.insert(font.end(), table.bytes.begin(), table.bytes.end());
        // Must round just as the offsets above did, or the later tables would not lie where the
        // directory says.
        font.resize((font.size() + 3) & ~std::size_t{3}, 0);
    }
    return font;
}

// Where the directory record of the table with the tag starts; 0 when there is none.
inline std::size_t RecordOf(const Bytes& font, const std::string& tag, std::size_t fontOffset = 0)
{
    const unsigned count = GetBe16(font, fontOffset + 4);
    for (unsigned i = 0; i < count; ++i) {
        // For a member of a collection, fontOffset is where that member starts, and the result
        // counts from the start of the file. Records begin at 12 or later, so 0 is free to mean
        // not found.
        const std::size_t at = fontOffset + 12 + 16 * i;
        if (std::string(font.begin() + static_cast<std::ptrdiff_t>(at), font.begin() + static_cast<std::ptrdiff_t>(at + 4)) == tag) {
            return at;
        }
    }
    return 0;
}

inline Bytes HeadTable(unsigned indexToLocFormat)
{
    Bytes head(54, 0);
    SetBe32(head, 0, 0x00010000);
    SetBe32(head, 12, 0x5F0F3CF5);
    SetBe16(head, 18, 2048);
    SetBe16(head, 50, indexToLocFormat);
    return head;
}

// The six-byte version 0.5 form, which carries only the glyph count.
inline Bytes MaxpTable(unsigned glyphs)
{
    Bytes maxp;
    PutBe32(maxp, 0x00005000);
    PutBe16(maxp, glyphs);
    return maxp;
}

// The count of long metrics is the last word of the 36-byte table; the other fields apart from the
// version stay 0.
inline Bytes HheaTable(unsigned longMetrics)
{
    Bytes hhea(36, 0);
    SetBe32(hhea, 0, 0x00010000);
    SetBe16(hhea, 34, longMetrics);
    return hhea;
}

// With no glyph list, a code maps to code + delta modulo 65536: start 0x41 with delta -0x40 gives
// glyph 1. With a list, it should hold end - start + 1 entries.
struct Segment {
    unsigned start;
    unsigned end;
    int delta;
    std::vector<unsigned> glyphs;  // empty: idRangeOffset 0; else one glyph per code
};

// A format 4 subtable; the segment ending at 0xFFFF is added.
inline Bytes Format4Subtable(std::vector<Segment> segments)
{
    // Format 4 needs a last segment ending at 0xFFFF; with delta 1 that code wraps to glyph 0. The
    // segments are not sorted, so the caller gives them in rising order of end code.
    segments.push_back(Segment{0xFFFF, 0xFFFF, 1, {}});
    const unsigned count = static_cast<unsigned>(segments.size());
    std::vector<unsigned> glyphArray;
    std::vector<unsigned> rangeOffsets;
    for (unsigned i = 0; i < count; ++i) {
        if (segments[i].glyphs.empty()) {
            rangeOffsets.push_back(0);
            continue;
        }
        // From segment i's idRangeOffset word to its first glyph array entry.
        rangeOffsets.push_back(2 * (count - i) + 2 * static_cast<unsigned>(glyphArray.size()));
        glyphArray.insert(glyphArray.end(), segments[i].glyphs.begin(), segments[i].glyphs.end());
    }
    Bytes sub;
    PutBe16(sub, 4);
    // 14 header bytes, the 2-byte pad between the end and start codes, and four words for each
    // segment. One segment plus the added one gives 16 + 8 * 2 = 32.
    PutBe16(sub, 16 + 8 * count + 2 * static_cast<unsigned>(glyphArray.size()));
    PutBe16(sub, 0);
    PutBe16(sub, 2 * count);
    PutBe16(sub, 0);
    PutBe16(sub, 0);
    PutBe16(sub, 0);
    for (const Segment& s : segments) PutBe16(sub, s.end);
    PutBe16(sub, 0);
    for (const Segment& s : segments) PutBe16(sub, s.start);
    // The mask keeps the 16-bit two's complement of a negative delta: -0x40 becomes 0xFFC0.
    for (const Segment& s : segments) PutBe16(sub, static_cast<unsigned>(s.delta) & 0xFFFF);
    for (unsigned r : rangeOffsets) PutBe16(sub, r);
    for (unsigned g : glyphArray) PutBe16(sub, g);
    return sub;
}

// Six header bytes and 256 one-byte glyphs make the 262. Codes must be below 256; unlisted ones
// map to glyph 0, and a code listed twice keeps the last glyph.
inline Bytes Format0Subtable(const std::vector<std::pair<unsigned, BYTE>>& glyphs)
{
    Bytes sub;
    PutBe16(sub, 0);
    PutBe16(sub, 262);
    PutBe16(sub, 0);
    sub.resize(262, 0);
    for (const auto& [code, glyph] : glyphs) {
        sub[6 + code] = glyph;
    }
    return sub;
}

// A cmap table of (platform, encoding, subtable) records.
inline Bytes CmapTable(const std::vector<std::tuple<unsigned, unsigned, Bytes>>& records)
{
    Bytes cmap;
    PutBe16(cmap, 0);
    PutBe16(cmap, static_cast<unsigned>(records.size()));
    // Subtables follow the records without padding, so a single one starts at 4 + 8 = 12.
    std::size_t offset = 4 + 8 * records.size();
    for (const auto& [platform, encoding, sub] : records) {
        PutBe16(cmap, platform);
        PutBe16(cmap, encoding);
        PutBe32(cmap, static_cast<std::uint32_t>(offset));
        offset += sub.size();
    }
    for (const auto& record : records) {
        const Bytes& sub = std::get<2>(record);
        cmap.insert(cmap.end(), sub.begin(), sub.end());
    }
    return cmap;
}

struct NameEntry {
    unsigned platform;
    unsigned encoding;
    unsigned language;
    unsigned nameId;
    std::u16string text;  // written as UTF-16 big-endian
};

inline Bytes NameTable(const std::vector<NameEntry>& entries)
{
    Bytes name;
    PutBe16(name, 0);
    PutBe16(name, static_cast<unsigned>(entries.size()));
    // Strings start after the 6-byte header and 12 bytes for each record, at 30 for two entries.
    // The offsets in the records count from there, not from the start of the table.
    PutBe16(name, static_cast<unsigned>(6 + 12 * entries.size()));
    unsigned offset = 0;
    for (const NameEntry& e : entries) {
        PutBe16(name, e.platform);
        PutBe16(name, e.encoding);
        PutBe16(name, e.language);
        PutBe16(name, e.nameId);
        PutBe16(name, static_cast<unsigned>(2 * e.text.size()));
        PutBe16(name, offset);
        offset += static_cast<unsigned>(2 * e.text.size());
    }
    for (const NameEntry& e : entries) {
        for (char16_t c : e.text) {
            PutBe16(name, c);
        }
    }
    return name;
}

inline Bytes FamilyNameTable(const std::u16string& family)
{
    // The Mac record comes first and carries a different name, so a reader that takes the first
    // family name it meets, without checking the platform, gives the wrong answer.
    return NameTable({{1, 0, 0, 1, u"Mac name"}, {3, 1, 0x409, 1, family}});
}

// The nine tables a download needs, around a cmap, with `glyphs` glyphs of short loca entries
// (all empty) and the family name in a name table.
inline std::vector<TestTable> MinimalFontTables(unsigned glyphs = 4, Bytes cmap = {}, std::u16string family = u"Quill")
{
    if (cmap.empty()) {
        // The default maps codes 0x41 to 0x43 to glyphs 1 to 3, which fit the default four glyphs.
        // With a smaller count, pass a matching cmap.
        cmap = CmapTable({{3, 1, Format4Subtable({{0x41, 0x43, -0x40, {}}})}});
    }
    // One entry more than there are glyphs, since a glyph's length is the difference between
    // neighbouring entries; with zeros throughout, each glyph is empty.
    Bytes loca(2 * (glyphs + 1), 0);
    Bytes hmtx(4 * glyphs, 0);
    return {{"OS/2", Bytes(78, 0)}, {"cmap", cmap},          {"glyf", Bytes(4, 0)},
            {"head", HeadTable(0)}, {"hhea", HheaTable(glyphs)}, {"hmtx", hmtx},
            {"loca", loca},         {"maxp", MaxpTable(glyphs)}, {"name", FamilyNameTable(family)},
            {"post", Bytes(32, 0)}};
}

// A collection of the fonts; each member's table offsets are moved by where it lands.
inline Bytes BuildTestCollection(const std::vector<Bytes>& fonts)
{
    Bytes file;
    PutBe32(file, 0x74746366);  // "ttcf"
    PutBe32(file, 0x00010000);
    PutBe32(file, static_cast<std::uint32_t>(fonts.size()));
    std::size_t at = 12 + 4 * fonts.size();
    std::vector<std::size_t> starts;
    for (const Bytes& font : fonts) {
        starts.push_back(at);
        PutBe32(file, static_cast<std::uint32_t>(at));
        at += (font.size() + 3) & ~std::size_t{3};
    }
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        Bytes member = fonts[i];
        const unsigned count = GetBe16(member, 4);
        for (unsigned t = 0; t < count; ++t) {
            const std::size_t record = 12 + 16 * t;
            // Table offsets in a collection count from the start of the file. With two fonts the
            // first starts at 12 + 4 * 2 = 20, so its table at 172 is recorded at 192. The change
            // is made to a copy, and the caller's font stays as it was.
            SetBe32(member, record + 8, GetBe32(member, record + 8) + static_cast<std::uint32_t>(starts[i]));
        }
        file.insert(file.end(), member.begin(), member.end());
        file.resize((file.size() + 3) & ~std::size_t{3}, 0);
    }
    return file;
}

}  // namespace fontstest
