// A downloaded TrueType font's private data copy (FontSlot::fontData): a 224-byte index of 14
// entries followed by the font bytes. Entry 0 describes the offset table and directory at the
// start of the font bytes; entries 1 to 13 the tables of kTrueTypeIndexTags in order (all zero for
// a table the font lacks). Values are in native byte order; offsets count from the start of the
// copy. The copy is made with std::malloc and freed with std::free (FreeFontTable).
#pragma once

#include <cstddef>

#include "win/gdi_engine.h"
#include "win/types.h"

struct FontSlot;

struct TrueTypeIndexEntry {
    DWORD tag;
    DWORD checksum;
    DWORD offset;
    DWORD length;
};

inline constexpr std::size_t kTrueTypeIndexEntryCount = 14;
inline constexpr std::size_t kTrueTypeIndexSize = kTrueTypeIndexEntryCount * sizeof(TrueTypeIndexEntry);
static_assert(kTrueTypeIndexSize == 224);

// Index entries by table.
enum class TrueTypeIndexSlot : std::size_t {
    Directory = 0,
    Cvt,
    Fpgm,
    Head,
    Hhea,
    Hmtx,
    Maxp,
    Prep,
    Os2,
    Pclt,
    Post,
    Cmap,
    Loca,
    Glyf,
};

struct TrueTypeTableSpan {
    const BYTE* bytes = nullptr;  // null when the copy lacks the table
    DWORD length = 0;
};

inline TrueTypeIndexEntry* TrueTypeIndex(void* copy) { return static_cast<TrueTypeIndexEntry*>(copy); }
inline const TrueTypeIndexEntry* TrueTypeIndex(const void* copy) { return static_cast<const TrueTypeIndexEntry*>(copy); }

// The bytes of an indexed table inside the copy; empty for a missing copy or table.
TrueTypeTableSpan IndexedTable(const void* copy, TrueTypeIndexSlot slot);

// Builds a copy of the font whose offset table is at fontOffset in the file. dbcs: the directory
// and the tables of the index tags before glyf only; wholeFile (plain non-DBCS files): 224 bytes
// and the whole file; otherwise the directory and the tables of every index tag. Rebuilt copies
// place the tables one after another, each padded to a multiple of 4, and rewrite their
// directory offsets; tables left out keep their directory record with offset and length 0. Null
// when the font's directory cannot be read, the copy would pass 4 GiB, or memory runs out.
void* BuildTrueTypeFontCopy(const BYTE* file, std::size_t size, std::size_t fontOffset, bool dbcs, bool wholeFile);

// Fills the index from the directory at the start of the font bytes (fontBytes long). A table
// that does not lie wholly inside the font bytes gets an all-zero entry.
void BuildTrueTypeTableIndex(void* copy, std::size_t fontBytes);

// The slot's copy, made from GDI's file on first use (a collection resolved to its member; the
// DBCS layout for DBCS fonts) and stored in the slot. Null when the font has no readable file or
// memory runs out.
void* CopyTrueTypeFontData(FontSlot& slot, FONTOBJ* pfo);
