// Big-endian fields of TrueType font files, and the range test that every read of a font's bytes
// passes first.
#pragma once

#include <cstddef>

#include "win/types.h"

inline WORD ReadBe16(const BYTE* at) { return static_cast<WORD>((at[0] << 8) | at[1]); }

inline DWORD ReadBe32(const BYTE* at)
{
    return (DWORD{at[0]} << 24) | (DWORD{at[1]} << 16) | (DWORD{at[2]} << 8) | DWORD{at[3]};
}

inline void WriteBe16(BYTE* at, WORD value)
{
    at[0] = static_cast<BYTE>(value >> 8);
    at[1] = static_cast<BYTE>(value);
}

inline void WriteBe32(BYTE* at, DWORD value)
{
    at[0] = static_cast<BYTE>(value >> 24);
    at[1] = static_cast<BYTE>(value >> 16);
    at[2] = static_cast<BYTE>(value >> 8);
    at[3] = static_cast<BYTE>(value);
}

// length bytes from offset lie inside a block of size bytes (without overflowing).
inline bool RangeFits(std::size_t offset, std::size_t length, std::size_t size)
{
    return offset <= size && length <= size - offset;
}

// A table's length raised to a multiple of 4, as tables are laid out in a font file.
inline std::size_t PaddedTableLength(std::size_t length) { return (length + 3) & ~std::size_t{3}; }

// The tag of four letters as the 32-bit value a table directory holds.
constexpr DWORD TrueTypeTag(const char (&name)[5])
{
    return (DWORD{static_cast<BYTE>(name[0])} << 24) | (DWORD{static_cast<BYTE>(name[1])} << 16) |
           (DWORD{static_cast<BYTE>(name[2])} << 8) | DWORD{static_cast<BYTE>(name[3])};
}
