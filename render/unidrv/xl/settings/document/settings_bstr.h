// BSTRs for the settings document's DOM calls. A text that cannot be copied raises
// E_OUTOFMEMORY, as every allocation failure of the system raises.
#pragma once

#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/oleauto.h"

// A BSTR copy of the text; a null text gives a null BSTR, which the document reads as "".
inline ScopedBstr RequireBstr(const WCHAR* text)
{
    ScopedBstr copy(text);
    if (text != nullptr && copy.get() == nullptr) {
        RaiseError(E_OUTOFMEMORY);
    }
    return copy;
}

// A VT_BSTR VARIANT holding a copy of the text, under the same rule.
inline ScopedVariant RequireStringVariant(const WCHAR* text)
{
    ScopedVariant value = ScopedVariant::FromString(text);
    if (text != nullptr && value.string() == nullptr) {
        RaiseError(E_OUTOFMEMORY);
    }
    return value;
}
