/*
 * Checks a font's table directory once, in Open, and then answers look-ups by reading the
 * big-endian records straight from the file bytes. The members are filled only after every check
 * has passed, so after a failed Open the count is 0 and look-ups find nothing. The object keeps a
 * pointer to the file and no copy, so the file must outlive it.
 */
#include "plugin/fonts/truetype_directory.h"

#include "plugin/fonts/truetype_bytes.h"

bool TrueTypeDirectory::Open(const BYTE* file, std::size_t size, std::size_t fontOffset)
{
    file_ = nullptr;
    count_ = 0;
    if (file == nullptr || !RangeFits(fontOffset, kOffsetTableSize, size)) {
        return false;
    }
    const WORD count = ReadBe16(file + fontOffset + 4);
    const std::size_t directoryLength = kOffsetTableSize + kTableRecordSize * count;
    if (!RangeFits(fontOffset, directoryLength, size)) {
        return false;
    }
    // The end is exclusive: with 10 tables at offset 0 the directory takes 12 + 160 = 172 bytes,
    // and a table may start at 172 but not at 171.
    const std::size_t directoryEnd = fontOffset + directoryLength;
    for (WORD i = 0; i < count; ++i) {
        const BYTE* record = file + fontOffset + kOffsetTableSize + kTableRecordSize * i;
        const std::size_t offset = ReadBe32(record + 8);
        const std::size_t length = ReadBe32(record + 12);
        if (!RangeFits(offset, length, size)) {
            return false;
        }
        // A table written over the directory would change when the directory is rewritten.
        if (length != 0 && offset < directoryEnd && offset + length > fontOffset) {
            return false;
        }
    }
    file_ = file;
    size_ = size;
    fontOffset_ = fontOffset;
    count_ = count;
    return true;
}

TrueTypeTableRecord TrueTypeDirectory::Record(WORD index) const
{
    TrueTypeTableRecord record;
    if (file_ == nullptr || index >= count_) {
        return record;
    }
    const BYTE* at = file_ + fontOffset_ + kOffsetTableSize + kTableRecordSize * index;
    record.tag = ReadBe32(at);
    record.checksum = ReadBe32(at + 4);
    record.offset = ReadBe32(at + 8);
    record.length = ReadBe32(at + 12);
    return record;
}

bool TrueTypeDirectory::Find(DWORD tag, TrueTypeTableRecord& record) const
{
    for (WORD i = 0; i < count_; ++i) {
        const TrueTypeTableRecord candidate = Record(i);
        if (candidate.tag == tag) {
            record = candidate;
            return true;
        }
    }
    return false;
}

const BYTE* TrueTypeDirectory::Table(DWORD tag, DWORD& length) const
{
    TrueTypeTableRecord record;
    if (!Find(tag, record)) {
        length = 0;
        return nullptr;
    }
    length = record.length;
    // Open has already checked this range. A table of length 0 still gives a non-null pointer, so
    // callers must look at the length too.
    return file_ + record.offset;
}
