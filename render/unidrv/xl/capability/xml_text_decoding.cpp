// Decoding of the references that an XML serializer writes into text and attribute values.
#include <cstdint>

#include "capability/gdl_text_scan.h"
#include "capability/gdl_tokenizer.h"

namespace {

struct NamedEntity {
    std::u16string_view name;
    char16_t character;
};

constexpr NamedEntity kPredefinedEntities[] = {
    {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"apos", u'\''},
};

// How far after "&" the ";" is looked for: enough for any reference with leading zeros, and a
// bound that keeps text full of bare "&" linear.
constexpr size_t kMaxReferenceLength = 32;

bool IsValidCodePoint(std::uint32_t cp) {
    return cp != 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
}

// The code point of "#123" or "#x1F"; 0 when the body is not a valid reference.
std::uint32_t ParseCharacterReference(std::u16string_view body) {
    if (body.size() < 2 || body[0] != u'#') {
        return 0;
    }
    const bool hex = body[1] == u'x';
    const size_t first = hex ? 2 : 1;
    if (first >= body.size()) {
        return 0;
    }
    std::uint32_t value = 0;
    for (size_t i = first; i < body.size(); ++i) {
        const char16_t c = body[i];
        std::uint32_t digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            return 0;
        }
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF) {
            return 0;
        }
    }
    return IsValidCodePoint(value) ? value : 0;
}

void AppendCodePoint(std::u16string& out, std::uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

std::u16string DecodeXmlText(std::u16string_view text) { return DecodeXmlText(text, 0, text.size()); }

std::u16string DecodeXmlText(std::u16string_view whole, size_t begin, size_t end) {
    const std::u16string_view text = whole.substr(begin, end - begin);
    // Searched in the whole text, so that blocks may run past the end of this part.
    auto nextAmpersand = [&](size_t from) {
        const size_t at = gdlscan::FindUnit(whole, begin + from, end, u'&');
        return at == gdlscan::kNotFound ? at : at - begin;
    };
    size_t amp = nextAmpersand(0);
    if (amp == gdlscan::kNotFound) {
        return std::u16string(text);
    }
    std::u16string out;
    out.reserve(text.size());
    size_t done = 0;
    while (amp != gdlscan::kNotFound) {
        out.append(text.substr(done, amp - done));
        const size_t semicolon = text.substr(amp + 1, kMaxReferenceLength + 1).find(u';');
        bool decoded = false;
        if (semicolon != std::u16string_view::npos) {
            const std::u16string_view body = text.substr(amp + 1, semicolon);
            for (const NamedEntity& entity : kPredefinedEntities) {
                if (body == entity.name) {
                    out.push_back(entity.character);
                    decoded = true;
                    break;
                }
            }
            if (!decoded) {
                if (const std::uint32_t cp = ParseCharacterReference(body); cp != 0) {
                    AppendCodePoint(out, cp);
                    decoded = true;
                }
            }
        }
        if (decoded) {
            done = amp + 1 + semicolon + 1;
        } else {
            out.push_back(u'&');  // not a reference: kept as written
            done = amp + 1;
        }
        amp = nextAmpersand(done);
    }
    out.append(text.substr(done));
    return out;
}
