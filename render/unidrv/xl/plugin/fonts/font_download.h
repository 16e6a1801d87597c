// Downloading GDI fonts to the printer as PCL XL fonts, for the plug-in's own text. A font goes as
// TrueType outlines when the TrueTypeFormat option and its font file allow it, otherwise as bitmaps
// that GDI renders at the device resolution. A PCL XL font holds 224 characters (codes 32 to 255):
// a font whose glyph numbers go further becomes a chain of PCL XL fonts, one per block of 224
// glyphs. DBCS fonts sent as TrueType keep every glyph in one PCL XL font addressed by 16-bit glyph
// numbers. Everything is written into the device's page buffer; the fonts are recorded in the
// device's FontSlotTable (plugin/fonts/font_slot_table.h) and named by FormatFontName (plugin/fonts/font_name.h).
//
// Every function takes the device object whose pdevOEM is the plug-in's XlPdev, and answers false
// (or 0) without writing anything when the device, its record or the font is missing.
#pragma once

#include "plugin/fonts/font_slots.h"
#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

// Makes the glyph present in a PCL XL font of the device, sending the font header and the
// character when they have not been sent yet. `glyph` is the string's glyph handle and `character`
// its character (0 when unknown); *glyphValue (when given) receives the glyph number to pass to
// XlMapGlyphsToCharCodes (for DBCS fonts sent as TrueType: the 16-bit code for TextData).
// `symbolFont`: the font's jWinCharSet is SYMBOL_CHARSET. False when the glyph cannot be sent: the
// caller then draws the text as outlines.
bool XlDownloadGlyph(PDEVOBJ pdevobj, FONTOBJ* pfo, HGLYPH glyph, WCHAR character, ULONG* glyphValue,
                     bool symbolFont, STROBJ* pstro);
// The same with the download kind and the DBCS question (IsDbcsFont) that the caller decided once
// for its string: neither the option, the font file nor the font's character sets are read again
// per glyph.
bool XlDownloadGlyph(PDEVOBJ pdevobj, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs, HGLYPH glyph,
                     WCHAR character, ULONG* glyphValue, bool symbolFont, STROBJ* pstro);

// The 8-bit character codes (g mod 224 + 32) of the longest leading run of glyph values that stay
// in one block of 224 glyphs, and makes the PCL XL font of that block the device's current font
// (XlPdev::currentFontId). Answers the run's length; 0 when count is 0 or the font has no
// downloaded PCL XL font for the block (callers must stop then rather than loop).
ULONG XlMapGlyphsToCharCodes(PDEVOBJ pdevobj, BYTE* codes, const ULONG* glyphValues, ULONG count, FONTOBJ* pfo);
ULONG XlMapGlyphsToCharCodes(PDEVOBJ pdevobj, BYTE* codes, const ULONG* glyphValues, ULONG count, FONTOBJ* pfo,
                             FontDownloadKind kind, bool dbcs);

// Makes the font's first PCL XL font current (for DBCS fonts sent as TrueType, whose glyphs are all
// in that one font). False, the current font unchanged, when the font has none on the device.
bool SelectCurrentFont(PDEVOBJ pdevobj, FONTOBJ* pfo);
bool SelectCurrentFont(PDEVOBJ pdevobj, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs);

// The font goes as TrueType outlines: the TrueTypeFormat option is neither "BITMAP" nor
// "GRAPHICS" (compared exactly) and the font file has what a download needs. False when the option
// cannot be read.
bool UseTrueTypeOutlineDownload(PDEVOBJ pdevobj, FONTOBJ* pfo);

// The download kind of a realised font on this device: UseTrueTypeOutlineDownload's answer, asked
// once per font (by its iUniq) for the device's job and then remembered. A font whose iUniq is 0
// is asked each time.
FontDownloadKind DeviceFontDownloadKind(PDEVOBJ pdevobj, FONTOBJ* pfo);

// The TrueTypeFormat option is exactly "GRAPHICS": text is drawn as filled outlines, not sent as
// characters of downloaded fonts.
bool IsTrueTypeAsGraphics(PDEVOBJ pdevobj);
