// The buffers in which both snapshot layers hand back a feature's options: packed text lists
// (n + 1 pointers, the n terminated texts, then an empty text that the last pointer points at),
// the keyword area of the combined lists, and paper sizes in tenths of a millimetre.
// Sizes are summed in 64 bits and reported saturated at the 32-bit top, so that a list too large
// to describe never reports a small size that a caller would then allocate and overrun.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "win/errors.h"
#include "win/types.h"

class GdlSnapshotBase;

// One entry of a pointer array.
inline constexpr uint64_t kOptionPointerSize = sizeof(void*);

// The size as the 32-bit outputs report it.
DWORD ReportedSize(uint64_t size);

// A packed list of 8-bit (UTF-8) or 16-bit (wide) texts in a caller's buffer. Nothing at all is
// written when the buffer cannot hold the pointer array; the needed size is complete either way.
// At most `count` texts are taken; pointer `count` is reserved for the final empty text.
template <typename Unit>
class PackedTextList {
public:
    PackedTextList(void* buffer, DWORD bufferSize, DWORD count);

    // Stores the pointer and, when it fits, the text with its terminator; a text that does not fit
    // fails the list. An empty text is stored as its terminator alone, so its pointer never shows
    // the next option's text. False when the pointer array is full (the text is dropped).
    bool Add(std::basic_string_view<Unit> text);
    // Counts a text that was wanted but could not be had: the list fails.
    void Fail() { failed_ = true; }
    // Adds the final empty text and reports the needed size: S_OK when everything was stored,
    // E_FAIL otherwise.
    HRESULT Finish(DWORD* neededSize);
    bool PointersFit() const { return pointersFit_; }

private:
    void StorePointer(const BYTE* target);

    BYTE* base_ = nullptr;
    uint64_t count_ = 0;
    uint64_t stored_ = 0;
    bool pointersFit_ = false;
    BYTE* position_ = nullptr;
    uint64_t free_ = 0;
    uint64_t needed_ = 0;
    bool failed_ = false;
};

extern template class PackedTextList<char>;
extern template class PackedTextList<char16_t>;

// The keyword buffer of the combined lists: n + 1 pointer entries of which the first n are written
// (the last is left as it was), then one slot per non-empty keyword. A keyword is stored when the
// running needed size including its slot fits the buffer, so a buffer of exactly the needed size
// holds every keyword.
class KeywordSlotArea {
public:
    KeywordSlotArea(void* buffer, DWORD bufferSize, DWORD count);

    // slotSize is at least the UTF-8 length + 1. An empty keyword gets its pointer only.
    void Add(std::string_view keyword, uint64_t slotSize);
    // A keyword buffer was given and did not hold everything.
    bool TooSmall() const { return given_ && (!areaExists_ || missed_); }
    DWORD Needed() const { return ReportedSize(needed_); }

private:
    BYTE* base_ = nullptr;
    uint64_t size_ = 0;
    uint64_t count_ = 0;
    uint64_t stored_ = 0;
    bool given_ = false;
    bool areaExists_ = false;
    bool missed_ = false;
    uint64_t needed_ = 0;
    uint64_t offset_ = 0;
};

// A size in the snapshot's units per inch as tenths of a millimetre: value × 254 / units in
// single precision, halves to the even neighbour; 0 for units of 0, the 32-bit ends beyond them.
LONG TenthsOfMillimetre(LONG value, LONG units);

// Sets the given count and needed-size outputs to 0; false when the required argument, the
// count or the needed size is missing.
template <typename... Outputs>
bool StartOptionList(bool required, Outputs*... outputs)
{
    ((outputs != nullptr ? void(*outputs = 0) : void()), ...);
    return required && ((outputs != nullptr) && ...);
}

// A display name as the lists hold it: at most 259 characters.
std::u16string_view ListedDisplayName(std::u16string_view name);

// The snapshot's units, read once per list.
struct PaperUnits {
    LONG horizontal = 0;
    LONG vertical = 0;
};

// {width, height} of the PaperSize option of this keyword in tenths of a millimetre (the
// snapshot's own page-size getters, whichever feature is listed).
POINT PaperSizeOf(GdlSnapshotBase& snapshot, const char* keyword, const PaperUnits& units);
