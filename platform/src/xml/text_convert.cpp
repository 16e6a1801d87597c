/*
 * Converts text between UTF-16 and UTF-8. The decoder checks each UTF-8 sequence itself and
 * replaces bad bytes one at a time, so ill-formed input never fails.
 */
#include "text_convert.h"

#include "core/wide_utf8.h"

namespace standin::xml {

std::string ToUtf8(const char16_t* text, std::size_t length)
{
    std::size_t end = 0;
    while (end < length && text[end] != 0) {
        ++end;
    }
    return detail::Utf16ToUtf8(std::u16string_view(text, end));
}

std::string CountedToUtf8(const char16_t* text, std::size_t length)
{
    return detail::Utf16ToUtf8(std::u16string_view(text, length));
}

std::string BstrToUtf8(BSTR text) { return text ? ToUtf8(text, SysStringLen(text)) : std::string(); }

std::u16string ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
            minimum = 0x10000;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is rejected before its missing bytes are read.
        bool ok = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
                cp = (cp << 6) | (next & 0x3F);
            }
        }
        // Rejects overlong forms, surrogates and values past U+10FFFF. Only the lead byte is
        // skipped, so C0 80 gives two U+FFFD: one for the overlong form, one for the stray 80.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        detail::AppendUtf16(out, cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

BSTR NewBstr(std::string_view utf8)
{
    const std::u16string wide = ToUtf16(utf8);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace standin::xml
