// Conversions between the document's UTF-8 strings and the interfaces' UTF-16 BSTRs.
#pragma once

#include <string>
#include <string_view>

#include <libxml/xmlstring.h>

#include "win/oleauto.h"

namespace standin::xml {

// A lone surrogate becomes U+FFFD; the text ends at its first NUL.
std::string ToUtf8(const char16_t* text, std::size_t length);
// The whole text, a NUL inside it included (a document's text is counted, not terminated).
std::string CountedToUtf8(const char16_t* text, std::size_t length);
// A BSTR up to its first NUL (null reads as empty).
std::string BstrToUtf8(BSTR text);

// A new BSTR; ill-formed UTF-8 becomes U+FFFD. Null text gives an empty BSTR.
BSTR NewBstr(std::string_view utf8);
inline BSTR NewBstr(const xmlChar* utf8)
{
    return NewBstr(utf8 ? std::string_view(reinterpret_cast<const char*>(utf8)) : std::string_view());
}

std::u16string ToUtf16(std::string_view utf8);

inline const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }
inline const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

}  // namespace standin::xml
