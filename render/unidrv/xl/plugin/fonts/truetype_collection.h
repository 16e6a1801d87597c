// Finding the font of a FONTOBJ in its TrueType file: a plain font file is the font itself; a
// collection ("ttcf") holds several, and the member is chosen by the font's family name.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "win/gdi_engine.h"
#include "win/types.h"

struct TrueTypeFontFile {
    const BYTE* bytes = nullptr;  // the whole file as GDI gives it
    std::size_t size = 0;
    std::size_t fontOffset = 0;  // where the chosen font's offset table starts
};

// The file begins with the collection tag.
bool IsTrueTypeCollection(const BYTE* file, std::size_t size);

// The family name of the font's metrics (empty without metrics or name), read inside the metrics
// block.
std::u16string_view FontFamilyName(FONTOBJ* pfo);

// The font at fontOffset has, as the first Windows Unicode family name (platform 3, encoding 1,
// name 1, any language) whose byte length equals the family's, exactly that name.
bool FontMatchesFamilyName(const BYTE* file, std::size_t size, std::size_t fontOffset, std::u16string_view family);

// The offset table of the first member of the collection whose family name matches; none when no
// member matches or the collection header leaves the file.
std::optional<std::size_t> FindFontInCollection(const BYTE* file, std::size_t size, std::u16string_view family);
// The same for the family of the FONTOBJ, answering the member's offset table or null.
const BYTE* FindFontInCollection(const BYTE* file, std::size_t size, FONTOBJ* pfo);

// A plain file's only font matches the FONTOBJ's family name.
bool FontFileMatchesFamilyName(const BYTE* file, std::size_t size, FONTOBJ* pfo);

// The FONTOBJ's file from GDI with the font chosen in it (a collection resolved to its member).
// False without a file or when no member of a collection matches.
bool GetTrueTypeFontFile(FONTOBJ* pfo, TrueTypeFontFile& font);
