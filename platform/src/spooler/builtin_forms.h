// The platform's built-in forms: name and size in micrometres of each standard paper size id.
#pragma once

#include "win/types.h"

namespace standin::detail {

struct BuiltInForm {
    WORD paperId;
    const WCHAR* name;
    LONG width;
    LONG height;
};

extern const BuiltInForm kBuiltInForms[];
extern const std::size_t kBuiltInFormCount;

}  // namespace standin::detail
