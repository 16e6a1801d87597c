// The text of a fixed-capacity wide field: up to its first NUL, never past the field's end, so a
// field that fills its capacity without a terminator reads safely.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "win/types.h"

inline std::u16string WideFieldText(const WCHAR* field, std::size_t capacity)
{
    if (field == nullptr) {
        return {};
    }
    if (capacity == std::u16string::npos) {
        return std::u16string(field);  // a terminated text of no fixed capacity
    }
    return std::u16string(field, std::find(field, field + capacity, WCHAR{0}));
}

template <std::size_t N>
std::u16string WideFieldText(const WCHAR (&field)[N])
{
    return WideFieldText(field, N);
}
