// The offset table and table directory of one font inside a TrueType file (a plain font file, or
// one member of a collection, whose table offsets count from the start of the collection file).
#pragma once

#include <cstddef>

#include "win/types.h"

inline constexpr std::size_t kOffsetTableSize = 12;
inline constexpr std::size_t kTableRecordSize = 16;

struct TrueTypeTableRecord {
    DWORD tag = 0;
    DWORD checksum = 0;
    DWORD offset = 0;  // from the start of the file
    DWORD length = 0;
};

class TrueTypeDirectory {
public:
    // Reads the directory of the font whose offset table is at fontOffset. False when the offset
    // table or the directory leave the file, or any table leaves the file or overlaps the directory:
    // such a font is not read at all.
    bool Open(const BYTE* file, std::size_t size, std::size_t fontOffset);

    WORD count() const { return count_; }
    std::size_t fontOffset() const { return fontOffset_; }
    // Offset table and directory together: 12 + 16 × count.
    std::size_t byteLength() const { return kOffsetTableSize + kTableRecordSize * count_; }
    TrueTypeTableRecord Record(WORD index) const;
    // The first record with the tag; false when there is none.
    bool Find(DWORD tag, TrueTypeTableRecord& record) const;
    // The table's bytes (null when the font lacks it) and their count.
    const BYTE* Table(DWORD tag, DWORD& length) const;

private:
    const BYTE* file_ = nullptr;
    std::size_t size_ = 0;
    std::size_t fontOffset_ = 0;
    WORD count_ = 0;
};
