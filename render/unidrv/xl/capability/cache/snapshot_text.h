// The wide text of a snapshot file as the cache reader hands it on. The conversion writes it once
// into a buffer of its own (a string would be cleared first, a pass over twice the file's size),
// and taking the header off moves where the text starts instead of moving the text.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class SnapshotText {
public:
    SnapshotText() = default;
    explicit SnapshotText(std::u16string_view text) {
        std::memcpy(Allocate(text.size()), text.data(), text.size() * sizeof(char16_t));
        SetSize(text.size());
    }

    std::u16string_view View() const noexcept {
        return units == nullptr ? std::u16string_view() : std::u16string_view(units.get() + start, count);
    }
    operator std::u16string_view() const noexcept { return View(); }
    // With a NUL after the last unit.
    const char16_t* c_str() const noexcept { return units == nullptr ? u"" : units.get() + start; }
    size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }

    // Drops the first units (no more than the size).
    void RemovePrefix(size_t prefix) noexcept {
        start += prefix;
        count -= prefix;
    }

    // Room for capacity units and a NUL, contents unset, for a conversion to write into; the text
    // is empty until SetSize.
    char16_t* Allocate(size_t capacity) {
        units.reset(new char16_t[capacity + 1]);
        start = 0;
        count = 0;
        units[0] = u'\0';
        return units.get();
    }
    // The first size units of what Allocate gave are the text (size within its capacity).
    void SetSize(size_t size) noexcept {
        count = size;
        units[size] = u'\0';
    }

private:
    std::unique_ptr<char16_t[]> units;
    size_t start = 0;
    size_t count = 0;
};
