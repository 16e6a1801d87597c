// Control of the stand-in spooler's form list (what EnumFormsW answers for every printer).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/spooler.h"

namespace standin {

struct FormDefinition {
    DWORD flags = FORM_USER;
    std::u16string name;
    SIZEL size{};            // micrometres
    RECTL imageableArea{};   // micrometres

    // A form whose imageable area is the whole sheet.
    static FormDefinition Make(DWORD flags, std::u16string_view name, LONG width, LONG height);
};

// The platform's built-in forms: one per standard paper size id from 1 to 118 except the
// unassigned 48 and 49, in id order, with the platform's names and sizes (flags FORM_BUILTIN).
PLATFORM_API std::vector<FormDefinition> StandardBuiltInForms();

// The list EnumFormsW answers, in order; initially (and after ResetSpooler) the standard built-in
// forms. SetForms replaces it, AddForm appends to it.
PLATFORM_API std::vector<FormDefinition> Forms();
PLATFORM_API void SetForms(std::vector<FormDefinition> forms);
PLATFORM_API void AddForm(FormDefinition form);

// While non-zero, every EnumFormsW fails with this error (after the handle and level checks).
PLATFORM_API void SetEnumFormsFailure(DWORD error);

}  // namespace standin
