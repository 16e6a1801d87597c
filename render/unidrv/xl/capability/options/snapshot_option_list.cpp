/*
 * Lays out option lists in a caller's buffer and converts paper sizes. PackedTextList and
 * KeywordSlotArea both put a pointer array first and the texts behind it, and keep adding to the
 * needed size after space has run out, so one failed call is enough to learn the size. The
 * constructor must get the final count, since it fixes where the texts begin. Add then runs once
 * per text, and for a packed list Finish comes last and only once, as it adds to the size itself.
 */
#include "capability/options/snapshot_option_list.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "capability/snapshot/gdl_snapshot_base.h"

DWORD ReportedSize(uint64_t size)
{
    return size > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max() : static_cast<DWORD>(size);
}

template <typename Unit>
PackedTextList<Unit>::PackedTextList(void* buffer, DWORD bufferSize, DWORD count)
    : base_(static_cast<BYTE*>(buffer)), count_(count)
{
    // count_ is 64 bits wide, so the extra pointer cannot wrap the sum even for the largest DWORD
    // count.
    const uint64_t pointers = (count_ + 1) * kOptionPointerSize;
    needed_ = pointers;
    // A null buffer counts as one of size 0.
    pointersFit_ = base_ != nullptr && bufferSize > pointers;
    if (pointersFit_) {
        position_ = base_ + pointers;
        free_ = bufferSize - pointers;
    }
}

template <typename Unit>
void PackedTextList<Unit>::StorePointer(const BYTE* target)
{
    // The caller's buffer need not be aligned for pointers.
    std::memcpy(base_ + stored_ * kOptionPointerSize, &target, sizeof(target));
}

template <typename Unit>
bool PackedTextList<Unit>::Add(std::basic_string_view<Unit> text)
{
    if (stored_ >= count_) {
        return false;
    }
    const uint64_t size = (static_cast<uint64_t>(text.size()) + 1) * sizeof(Unit);
    needed_ += size;
    if (pointersFit_) {
        StorePointer(position_);
    }
    ++stored_;
    // The comparison is strict so that something is left for the final empty text; Finish checks
    // that a whole Unit remains.
    if (pointersFit_ && free_ > size) {
        std::memcpy(position_, text.data(), text.size() * sizeof(Unit));
        const Unit terminator = 0;
        std::memcpy(position_ + text.size() * sizeof(Unit), &terminator, sizeof(Unit));
        position_ += size;
        free_ -= size;
    } else {
        failed_ = true;
    }
    return true;
}

template <typename Unit>
HRESULT PackedTextList<Unit>::Finish(DWORD* neededSize)
{
    // For 8-bit "A4" and "Letter" with 8-byte pointers the size is 3 * 8 + 3 + 7 + 1 = 35, and a
    // buffer of 35 bytes holds it all.
    needed_ += sizeof(Unit);
    *neededSize = ReportedSize(needed_);
    if (!pointersFit_) {
        return E_FAIL;
    }
    StorePointer(position_);
    if (free_ < sizeof(Unit)) {
        return E_FAIL;
    }
    const Unit terminator = 0;
    std::memcpy(position_, &terminator, sizeof(Unit));
    return failed_ ? E_FAIL : S_OK;
}

template class PackedTextList<char>;
template class PackedTextList<char16_t>;

KeywordSlotArea::KeywordSlotArea(void* buffer, DWORD bufferSize, DWORD count)
    : base_(static_cast<BYTE*>(buffer)), size_(bufferSize), count_(count), given_(buffer != nullptr)
{
    const uint64_t pointers = (count_ + 1) * kOptionPointerSize;
    needed_ = pointers;
    offset_ = pointers;
    areaExists_ = given_ && pointers < size_;
}

void KeywordSlotArea::Add(std::string_view keyword, uint64_t slotSize)
{
    if (stored_ >= count_) {
        return;
    }
    if (areaExists_) {
        const BYTE* target = base_ + offset_;
        std::memcpy(base_ + stored_ * kOptionPointerSize, &target, sizeof(target));
    }
    ++stored_;
    if (keyword.empty()) {
        return;
    }
    needed_ += slotSize;
    // needed_ only grows, so after the first keyword that does not fit, no later non-empty one is
    // stored either, however short it is.
    if (areaExists_ && needed_ <= size_) {
        std::memcpy(base_ + offset_, keyword.data(), keyword.size());
        base_[offset_ + keyword.size()] = 0;
        offset_ += slotSize;
    } else {
        missed_ = true;
        offset_ = needed_;  // later keywords never start inside a slot that was left out
    }
}

LONG TenthsOfMillimetre(LONG value, LONG units)
{
    if (units == 0) {
        return 0;
    }
    // A width of 4960 at 600 units per inch gives about 2099.73, which becomes 2100.
    const float q = static_cast<float>(value) * 254.0f / static_cast<float>(units);
    // Values beyond the LONG range are caught before the conversion to an integer.
    if (!(q < 2147483648.0f)) {
        return std::numeric_limits<LONG>::max();
    }
    if (!(q > -2147483648.0f)) {
        return std::numeric_limits<LONG>::min();
    }
    const float whole = std::trunc(q);
    const float fraction = q - whole;
    int64_t t = static_cast<int64_t>(whole);
    // An exact half goes up only from an odd whole part: 2.5 stays 2 and 3.5 becomes 4.
    if (fraction > 0.5f || (fraction == 0.5f && (t % 2) != 0)) {
        ++t;
    }
    return t > std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max() : static_cast<LONG>(t);
}

std::u16string_view ListedDisplayName(std::u16string_view name)
{
    // The result points into the caller's text and is valid only as long as that text is. A
    // shorter name comes back whole.
    return name.substr(0, kDisplayNameChars - 1);
}

POINT PaperSizeOf(GdlSnapshotBase& snapshot, const char* keyword, const PaperUnits& units)
{
    return POINT{TenthsOfMillimetre(snapshot.GetPageWidth(keyword), units.horizontal),
                 TenthsOfMillimetre(snapshot.GetPageHeight(keyword), units.vertical)};
}
