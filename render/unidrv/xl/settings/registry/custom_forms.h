// The user's custom forms, kept as values of the printer's "CustomForms" key and counted by the
// DWORD "NumberOfCustomForms" of its printer settings key.
#pragma once

#include <cstddef>
#include <type_traits>

#include "win/spooler.h"
#include "win/types.h"

// The stored value of one custom form (1 to 140 bytes; a shorter value leaves the rest zero).
struct CustomFormValue {
    WCHAR name[65];  // at most 64 characters and a terminator
    BYTE pad130[2];
    LONG width;   // micrometres
    LONG height;  // micrometres
};

static_assert(std::is_standard_layout_v<CustomFormValue> && std::is_trivially_copyable_v<CustomFormValue>);
static_assert(offsetof(CustomFormValue, name) == 0);
static_assert(offsetof(CustomFormValue, pad130) == 130);
static_assert(offsetof(CustomFormValue, width) == 132);
static_assert(offsetof(CustomFormValue, height) == 136);
static_assert(sizeof(CustomFormValue) == 140);

inline constexpr DWORD kCustomFormNameCapacity = 65;  // characters with the terminator

// The count stored under "NumberOfCustomForms"; 0 when it cannot be read.
DWORD GetCustomFormCount(HANDLE printer);

// Reads the custom form stored under `valueName` into `form`: flags 0, name pointing at `name`
// (kCustomFormNameCapacity characters, receives a terminated copy), the stored size, an empty
// imageable area. False (form and name untouched) without a printer, form, name buffer or value
// name, for a value outside 1..140 bytes or a stored name without a terminator in its 65
// characters.
bool ReadCustomForm(HANDLE printer, FORM_INFO_1W* form, LPWSTR name, LPCWSTR valueName);
