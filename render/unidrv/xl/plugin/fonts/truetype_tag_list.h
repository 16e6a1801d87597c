// The three lists of TrueType table tags that font download works with.
#pragma once

#include <array>
#include <cstddef>

#include "plugin/fonts/truetype_bytes.h"
#include "win/types.h"

// Tables indexed in a font's data copy, in the order of index entries 1 to 13; for DBCS fonts
// the ones before glyf are the tables copied.
inline constexpr std::array<DWORD, 13> kTrueTypeIndexTags = {
    TrueTypeTag("cvt "), TrueTypeTag("fpgm"), TrueTypeTag("head"), TrueTypeTag("hhea"), TrueTypeTag("hmtx"),
    TrueTypeTag("maxp"), TrueTypeTag("prep"), TrueTypeTag("OS/2"), TrueTypeTag("PCLT"), TrueTypeTag("post"),
    TrueTypeTag("cmap"), TrueTypeTag("loca"), TrueTypeTag("glyf")};

// Tables sent in the PCL XL font header of a non-DBCS font, in order.
inline constexpr std::array<DWORD, 8> kTrueTypeHeaderTags = {
    TrueTypeTag("cvt "), TrueTypeTag("fpgm"), TrueTypeTag("gdir"), TrueTypeTag("head"),
    TrueTypeTag("hhea"), TrueTypeTag("hmtx"), TrueTypeTag("maxp"), TrueTypeTag("prep")};

// Tables sent in the PCL XL font header of a DBCS font, in order.
inline constexpr std::array<DWORD, 6> kTrueTypeDbcsHeaderTags = {TrueTypeTag("cvt "), TrueTypeTag("fpgm"),
                                                                 TrueTypeTag("gdir"), TrueTypeTag("head"),
                                                                 TrueTypeTag("maxp"), TrueTypeTag("prep")};

// The tables a font must have to be downloaded as TrueType.
inline constexpr std::array<DWORD, 9> kTrueTypeRequiredTags = {
    TrueTypeTag("OS/2"), TrueTypeTag("cmap"), TrueTypeTag("glyf"), TrueTypeTag("head"), TrueTypeTag("hhea"),
    TrueTypeTag("hmtx"), TrueTypeTag("loca"), TrueTypeTag("maxp"), TrueTypeTag("post")};

inline constexpr DWORD kTrueTypeCollectionTag = TrueTypeTag("ttcf");
inline constexpr DWORD kGlyphDirectoryTag = TrueTypeTag("gdir");
