/*
 * Rewrites the offset table and directory at the front of a font's data copy for the tables of the
 * font header, and computes the length of what is to be sent. BuildTrueTypeHeaderDirectory
 * collects the records, assigns offsets, writes them and lowers the length of index entry 0.
 * TrueTypeHeaderParts must follow it with the same dbcs value, since its first part is that
 * shortened directory. Table bytes never move: the new offsets describe places in the sent
 * segment, not in the copy.
 */
#include "plugin/fonts/truetype_header_directory.h"

#include <cstring>

#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_directory.h"
#include "plugin/fonts/truetype_tag_list.h"

namespace {

constexpr std::size_t kMaxpGlyphCountAt = 4;
constexpr BYTE kHeaderStart[6] = {0x00, 0x00, 0x02, 0x75, 0x01, 0x00};

// Index entry of a header tag; 0 for gdir, which the copy never holds.
std::size_t IndexSlotOf(DWORD tag)
{
    // Entry 0 belongs to the directory, so a tag's entry is its list position plus one: head, at
    // position 2, is entry 3.
    for (std::size_t i = 0; i < kTrueTypeIndexTags.size(); ++i) {
        if (kTrueTypeIndexTags[i] == tag) {
            return i + 1;
        }
    }
    return 0;
}

bool IsHeaderPartSlot(std::size_t slot, bool dbcs)
{
    // The range test relies on the header tables standing next to each other in the index, from
    // cvt to prep.
    if (slot < static_cast<std::size_t>(TrueTypeIndexSlot::Cvt) || slot > static_cast<std::size_t>(TrueTypeIndexSlot::Prep)) {
        return false;
    }
    return !dbcs || (slot != static_cast<std::size_t>(TrueTypeIndexSlot::Hhea) &&
                     slot != static_cast<std::size_t>(TrueTypeIndexSlot::Hmtx));
}

}  // namespace

DWORD TrueTypeTableChecksum(const BYTE* bytes, std::size_t length)
{
    // The sum wraps modulo 2^32, as TrueType checksums do. The five bytes 00 00 00 01 80 give 1 +
    // 0x80000000 = 0x80000001.
    DWORD sum = 0;
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        sum += ReadBe32(bytes + i);
    }
    if (i < length) {
        BYTE last[4] = {};
        std::memcpy(last, bytes + i, length - i);
        sum += ReadBe32(last);
    }
    return sum;
}

DWORD BuildTrueTypeHeaderDirectory(BYTE (&header)[kXlFontHeaderSize], void* copy, bool dbcs)
{
    const TrueTypeTableSpan maxp = IndexedTable(copy, TrueTypeIndexSlot::Maxp);
    // Tested before anything is written, so this failure leaves both header and copy as they were.
    if (maxp.bytes == nullptr || maxp.length < kMaxpGlyphCountAt + 2) {
        return 0;
    }
    std::memcpy(header, kHeaderStart, sizeof kHeaderStart);
    // Both sides are big-endian, so the two count bytes are copied without conversion.
    header[6] = maxp.bytes[kMaxpGlyphCountAt];
    header[7] = maxp.bytes[kMaxpGlyphCountAt + 1];

    const DWORD* tags = dbcs ? kTrueTypeDbcsHeaderTags.data() : kTrueTypeHeaderTags.data();
    const std::size_t tagCount = dbcs ? kTrueTypeDbcsHeaderTags.size() : kTrueTypeHeaderTags.size();
    // Sized for the longer list, so it also holds the DBCS one.
    TrueTypeTableRecord records[kTrueTypeHeaderTags.size()];
    std::size_t n = 0;
    for (std::size_t i = 0; i < tagCount; ++i) {
        // The directory still needs a gdir record although no bytes stand behind it; checksum,
        // offset and length stay 0.
        if (tags[i] == kGlyphDirectoryTag) {
            records[n++] = TrueTypeTableRecord{tags[i], 0, 0, 0};
            continue;
        }
        const std::size_t slot = IndexSlotOf(tags[i]);
        const TrueTypeTableSpan table = IndexedTable(copy, static_cast<TrueTypeIndexSlot>(slot));
        // Absent tables get no record, so n can be smaller than the tag list.
        if (table.bytes == nullptr) {
            continue;
        }
        records[n++] = TrueTypeTableRecord{tags[i], TrueTypeTableChecksum(table.bytes, table.length), 0, table.length};
    }

    TrueTypeIndexEntry& directory = TrueTypeIndex(copy)[0];
    const std::size_t directoryLength = kOffsetTableSize + kTableRecordSize * n;
    // The new directory overwrites the old one in place and must not run into what follows. As the
    // length is lowered below, a later call on the same copy has only the reduced room.
    if (directory.offset == 0 || directoryLength > directory.length) {
        return 0;
    }
    // Offsets count from the start of the directory, in tag order, which is also the order of the
    // parts. With 8 records the first table starts at 12 + 16 * 8 = 140; if it has 10 bytes, it
    // takes 12 and the next starts at 152.
    std::size_t offset = directoryLength;
    for (std::size_t i = 0; i < n; ++i) {
        if (records[i].tag == kGlyphDirectoryTag) {
            continue;
        }
        records[i].offset = static_cast<DWORD>(offset);
        offset += PaddedTableLength(records[i].length);
    }

    // These become the directory's binary search fields, built on the largest power of two not
    // above n. For n = 6, power is 4 and selector 2, giving 64, 2 and 96 - 64 = 32.
    WORD power = 1;
    WORD selector = 0;
    while (power * 2u <= n) {
        power = static_cast<WORD>(power * 2);
        ++selector;
    }
    BYTE* font = static_cast<BYTE*>(copy) + directory.offset;
    // Bytes 0 to 3, the font's version, are kept from the original offset table.
    WriteBe16(font + 4, static_cast<WORD>(n));
    WriteBe16(font + 6, static_cast<WORD>(16 * power));
    WriteBe16(font + 8, selector);
    WriteBe16(font + 10, static_cast<WORD>(16 * n - 16 * power));
    for (std::size_t i = 0; i < n; ++i) {
        BYTE* entry = font + kOffsetTableSize + kTableRecordSize * i;
        WriteBe32(entry, records[i].tag);
        WriteBe32(entry + 4, records[i].checksum);
        WriteBe32(entry + 8, records[i].offset);
        WriteBe32(entry + 12, records[i].length);
    }
    // Must happen before TrueTypeHeaderParts, which takes the directory's length from this entry.
    directory.length = static_cast<DWORD>(directoryLength);

    std::array<TrueTypeTableSpan, 8> parts;
    const std::size_t count = TrueTypeHeaderParts(copy, dbcs, parts);
    const std::size_t total = kXlFontHeaderSize + kXlSegmentHeaderSize + std::size_t{TrueTypeHeaderSegmentSize(parts, count)} +
                              kXlNullSegmentSize;
    return total > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(total);
}

DWORD BuildTrueTypeHeaderDirectory(BYTE (&header)[kXlFontHeaderSize], void* copy, FONTOBJ* pfo)
{
    return BuildTrueTypeHeaderDirectory(header, copy, IsDbcsFont(pfo));
}

std::size_t TrueTypeHeaderParts(const void* copy, bool dbcs, std::array<TrueTypeTableSpan, 8>& parts)
{
    std::size_t count = 0;
    const TrueTypeTableSpan directory = IndexedTable(copy, TrueTypeIndexSlot::Directory);
    if (directory.bytes == nullptr) {
        return 0;
    }
    // The directory goes first because the record offsets count from its start. With the seven
    // tables from cvt to prep it fills the array's 8 places at most.
    parts[count++] = directory;
    for (std::size_t slot = 1; slot < kTrueTypeIndexEntryCount; ++slot) {
        if (!IsHeaderPartSlot(slot, dbcs)) {
            continue;
        }
        const TrueTypeTableSpan table = IndexedTable(copy, static_cast<TrueTypeIndexSlot>(slot));
        if (table.bytes != nullptr) {
            parts[count++] = table;
        }
    }
    return count;
}

DWORD TrueTypeHeaderSegmentSize(const std::array<TrueTypeTableSpan, 8>& parts, std::size_t count)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i) {
        size += PaddedTableLength(parts[i].length);
    }
    // Held at the largest DWORD instead of wrapping to a small size that would look valid.
    return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(size);
}
