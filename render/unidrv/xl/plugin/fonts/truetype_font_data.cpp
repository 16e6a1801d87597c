/*
 * Builds the private copy of a font that a slot keeps, either as the whole file or rebuilt from
 * selected tables. Both layouts finish in BuildTrueTypeTableIndex, which reads the directory of
 * the copy itself, so the index describes what was really copied. IndexedTable then serves tables
 * from that index without searching the directory again. CopyTrueTypeFontData stores the copy in
 * the slot, and later calls reuse it.
 */
#include "plugin/fonts/truetype_font_data.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "plugin/fonts/dbcs_text.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/fonts/truetype_bytes.h"
#include "plugin/fonts/truetype_collection.h"
#include "plugin/fonts/truetype_directory.h"
#include "plugin/fonts/truetype_tag_list.h"

namespace {

// Index offsets and lengths are DWORDs, so the copy must not outgrow them.
constexpr std::size_t kMaxCopySize = std::numeric_limits<DWORD>::max();

// Index tags copied into a rebuilt copy: all of them, or for DBCS fonts those before glyf.
bool IsCopiedTag(DWORD tag, bool dbcs)
{
    // glyf is the last index tag, so counting one less leaves out just that table.
    const std::size_t count = dbcs ? kTrueTypeIndexTags.size() - 1 : kTrueTypeIndexTags.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (kTrueTypeIndexTags[i] == tag) {
            return true;
        }
    }
    return false;
}

void* AllocateCopy(std::size_t fontBytes)
{
    // Subtracting from the limit avoids the wrap that adding the index size to fontBytes could
    // cause.
    if (fontBytes > kMaxCopySize - kTrueTypeIndexSize) {
        return nullptr;
    }
    return std::malloc(kTrueTypeIndexSize + fontBytes);
}

void* CopyWholeFile(const BYTE* file, std::size_t size)
{
    void* copy = AllocateCopy(size);
    if (copy == nullptr) {
        return nullptr;
    }
    // The directory needs no rewriting, since its offsets still count from the start of the font
    // bytes.
    std::memcpy(static_cast<BYTE*>(copy) + kTrueTypeIndexSize, file, size);
    BuildTrueTypeTableIndex(copy, size);
    return copy;
}

void* CopyRebuilt(const BYTE* file, const TrueTypeDirectory& directory, bool dbcs)
{
    // This pass must select and pad tables exactly as the copying loop below does, or the tables
    // would overrun the allocation.
    std::size_t fontBytes = directory.byteLength();
    for (WORD i = 0; i < directory.count(); ++i) {
        const TrueTypeTableRecord record = directory.Record(i);
        if (IsCopiedTag(record.tag, dbcs)) {
            fontBytes += PaddedTableLength(record.length);
        }
    }
    void* copy = AllocateCopy(fontBytes);
    if (copy == nullptr) {
        return nullptr;
    }
    BYTE* font = static_cast<BYTE*>(copy) + kTrueTypeIndexSize;
    // Clearing the block supplies the zero padding after each table.
    std::memset(font, 0, fontBytes);
    std::memcpy(font, file + directory.fontOffset(), directory.byteLength());
    std::size_t next = directory.byteLength();
    for (WORD i = 0; i < directory.count(); ++i) {
        const TrueTypeTableRecord record = directory.Record(i);
        BYTE* entry = font + kOffsetTableSize + kTableRecordSize * i;
        if (!IsCopiedTag(record.tag, dbcs)) {
            // Not in the copy: the record must not point at bytes that are something else here.
            WriteBe32(entry + 8, 0);
            WriteBe32(entry + 12, 0);
            continue;
        }
        std::memcpy(font + next, file + record.offset, record.length);
        // With a directory of 172 bytes, a first table of 54 bytes goes to 172 and, padded to 56,
        // puts the next one at 228.
        WriteBe32(entry + 8, static_cast<DWORD>(next));
        next += PaddedTableLength(record.length);
    }
    BuildTrueTypeTableIndex(copy, fontBytes);
    return copy;
}

}  // namespace

TrueTypeTableSpan IndexedTable(const void* copy, TrueTypeIndexSlot slot)
{
    if (copy == nullptr) {
        return {};
    }
    const TrueTypeIndexEntry& entry = TrueTypeIndex(copy)[static_cast<std::size_t>(slot)];
    // Tables that are present start at 224 or later, so offset 0 can only mean a missing one.
    if (entry.offset == 0) {
        return {};
    }
    return {static_cast<const BYTE*>(copy) + entry.offset, entry.length};
}

void* BuildTrueTypeFontCopy(const BYTE* file, std::size_t size, std::size_t fontOffset, bool dbcs, bool wholeFile)
{
    TrueTypeDirectory directory;
    if (!directory.Open(file, size, fontOffset)) {
        return nullptr;
    }
    // Only a font at offset 0 can be taken whole, because the index is built from a directory at
    // the very start of the font bytes.
    if (wholeFile && !dbcs && fontOffset == 0) {
        return CopyWholeFile(file, size);
    }
    return CopyRebuilt(file, directory, dbcs);
}

void BuildTrueTypeTableIndex(void* copy, std::size_t fontBytes)
{
    TrueTypeIndexEntry* index = TrueTypeIndex(copy);
    // Cleared first, so that an unreadable directory or a missing table leaves entries that
    // IndexedTable reports as empty.
    std::memset(index, 0, kTrueTypeIndexSize);
    const BYTE* font = static_cast<const BYTE*>(copy) + kTrueTypeIndexSize;
    TrueTypeDirectory directory;
    if (!directory.Open(font, fontBytes, 0)) {
        return;
    }
    index[0].offset = static_cast<DWORD>(kTrueTypeIndexSize);
    index[0].length = static_cast<DWORD>(directory.byteLength());
    for (std::size_t i = 0; i < kTrueTypeIndexTags.size(); ++i) {
        TrueTypeTableRecord record;
        // Tables left out of a rebuilt copy have length 0 in its directory and so get no entry.
        if (!directory.Find(kTrueTypeIndexTags[i], record) || record.length == 0) {
            continue;
        }
        TrueTypeIndexEntry& entry = index[i + 1];
        entry.tag = record.tag;
        entry.checksum = record.checksum;
        // Turns an offset in the font bytes into one in the copy: 172 becomes 396.
        entry.offset = static_cast<DWORD>(record.offset + kTrueTypeIndexSize);
        entry.length = record.length;
    }
}

void* CopyTrueTypeFontData(FontSlot& slot, FONTOBJ* pfo)
{
    // A stored copy is returned without looking at pfo, so it must be freed and cleared before the
    // slot serves another font.
    if (slot.fontData != nullptr) {
        return slot.fontData;
    }
    TrueTypeFontFile font;
    if (!GetTrueTypeFontFile(pfo, font)) {
        return nullptr;
    }
    // Asking for the whole file is only a preference: DBCS fonts and collection members at another
    // offset are still rebuilt. A null result is stored as well, so the next call tries again.
    slot.fontData = BuildTrueTypeFontCopy(font.bytes, font.size, font.fontOffset, IsDbcsFont(pfo), true);
    return slot.fontData;
}
