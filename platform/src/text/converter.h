// Whole-text conversions behind MultiByteToWideChar and WideCharToMultiByte.
#pragma once

#include <string>
#include <string_view>

#include "win/types.h"

namespace standin::text {

// codePage is a supported, resolved page. strict: an ill-formed sequence fails (false) instead of
// becoming U+FFFD.
bool DecodeToWide(UINT codePage, std::string_view input, bool strict, std::u16string& output);

// strict (UTF-8 only): a lone surrogate fails instead of becoming U+FFFD. For the other pages a
// character that the page lacks becomes defaultChar (its first character; '?' when null) and sets
// usedDefault.
bool EncodeFromWide(UINT codePage, std::u16string_view input, bool strict, const char* defaultChar,
                    bool& usedDefault, std::string& output);

}  // namespace standin::text
