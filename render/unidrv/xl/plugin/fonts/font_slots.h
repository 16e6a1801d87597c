// Finding, creating and chaining the slots of the device's font table. Slots are addressed by
// index: making a slot may move the whole table.
#pragma once

#include "plugin/fonts/font_slot_table.h"
#include "win/gdi_engine.h"
#include "win/types.h"

struct XlPdev;

enum class FontDownloadKind : BYTE { Bitmap = 0, TrueType = 1 };

inline constexpr WORD kNoFontSlot = 0xFFFF;
// The highest font number given out; 0xFFFF stands for "no current font".
inline constexpr WORD kLastFontId = 0xFFFE;
// fontFlags bit of a bitmap download.
inline constexpr DWORD kFontFlagBitmap = 0x1;
// FontSlot::flags bit: the font header has been sent.
inline constexpr BYTE kFontHeaderSent = 0x1;

// The used slot at index; null when there is none.
FontSlot* FontSlotAt(XlPdev& pdev, WORD index);

// The first used slot of the kind whose fontUniq is the font's iUniq or, for TrueType, whose
// ttUniq is its iTTUniq (for non-DBCS fonts only with the same bold and italic simulation).
WORD FindFontSlot(XlPdev& pdev, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs);

// A zeroed used slot at the end of the table, which grows by 10 slots when it is full; the device
// gets a table when it has none. kNoFontSlot when memory runs out or the font numbers are used up.
WORD AllocFontSlot(XlPdev& pdev);

// A new font of its own ring with the next font number, the font's identities and simulation
// bits (and the bitmap bit for bitmap downloads).
WORD CreateFontSlot(XlPdev& pdev, FONTOBJ* pfo, FontDownloadKind kind, bool dbcs);

// A slot inserted after `from` in its ring: the same data copy, identities and flags, its header
// not sent, the next font number.
WORD AddChainedFontSlot(XlPdev& pdev, WORD from);

// The slot of the ring (starting at `first`) that carries the block of 224 glyphs: the ring's last
// slot takes the block while it has none, otherwise a chained slot is added for it.
WORD FindBlockFontSlot(XlPdev& pdev, WORD first, WORD block);

// The slot's TrueType data copy, made on first use and shared with every slot of its ring that has
// none yet; null when it cannot be made.
void* EnsureChainFontData(XlPdev& pdev, WORD index, FONTOBJ* pfo);

// Bits of the sent maps: codeSent keeps code c at bit (c mod 16) of word c / 16, dbcsSent and
// componentsSent keep value v at bit (15 − v mod 16) of word v / 16.
inline bool IsCodeSent(const FontSlot& slot, BYTE code) { return (slot.codeSent[code / 16] >> (code % 16) & 1) != 0; }
inline void MarkCodeSent(FontSlot& slot, BYTE code) { slot.codeSent[code / 16] |= static_cast<WORD>(1u << (code % 16)); }
inline bool IsWordSent(const WORD (&map)[4096], WORD value) { return (map[value / 16] >> (15 - value % 16) & 1) != 0; }
inline void MarkWordSent(WORD (&map)[4096], WORD value) { map[value / 16] |= static_cast<WORD>(1u << (15 - value % 16)); }

// Whether the slot's font header is already out and its font the current one, so that nothing need
// be sent; that use is then recorded. A slot never used has no header out, whatever its flags say:
// the flag is cleared.
bool FontHeaderIsCurrent(XlPdev& pdev, FontSlot& slot);

// The page number a slot records when it is used: the low 16 bits of the device's page number;
// a page whose low bits are 0 records 0xFFFF, since 0 means "never used".
WORD FontUsePage(const XlPdev& pdev);
