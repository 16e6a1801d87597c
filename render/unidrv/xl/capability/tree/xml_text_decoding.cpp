// What XML reads in the text and attribute values of a snapshot: the references that an XML
// serializer writes, the end-of-line rule and the normalisation of attribute values.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "capability/tree/gdl_text_scan.h"
#include "capability/tree/gdl_tokenizer.h"

namespace {

// The character of a predefined entity's name (lt, gt, amp, quot, apos); 0 for any other.
char16_t PredefinedEntity(std::u16string_view name) {
    switch (name.size()) {
        case 2:
            if (name[1] == u't' && (name[0] == u'l' || name[0] == u'g')) {
                return name[0] == u'l' ? u'<' : u'>';
            }
            return 0;
        case 3: return name == u"amp" ? u'&' : 0;
        case 4:
            if (name == u"quot") {
                return u'"';
            }
            return name == u"apos" ? u'\'' : 0;
        default: return 0;
    }
}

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

char16_t* PutCodePoint(char16_t* out, std::uint32_t cp) {
    if (cp < 0x10000) {
        *out++ = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return out;
}

// The units of a kind of part that do not read as written, handed to use as one match: a
// carriage return; in text and attribute values an "&"; in attribute values also a tab or a line
// feed (every unit up to the carriage return's is taken, the few other controls there go by one
// at a time).
template <typename Use>
[[gnu::always_inline]] inline auto WithSpecialUnits(XmlPart kind, const Use& use) {
    switch (kind) {
        case XmlPart::AttributeValue: return use(gdlscan::UnitIsOrAtMost{u'&', u'\r'});
        case XmlPart::Text: return use(gdlscan::UnitIsOneOf3{u'&', u'\r', u'\r'});
        case XmlPart::CData: break;
    }
    return use(gdlscan::UnitIs{u'\r'});
}

// Where the next such unit lies.
[[gnu::always_inline]] inline size_t FindSpecial(std::u16string_view whole, size_t from, size_t to, XmlPart kind) {
    return WithSpecialUnits(kind, [&](const auto& match) { return gdlscan::Scan(whole, from, to, match); });
}

}  // namespace

bool ReadsAsWritten(std::u16string_view part, XmlPart kind) {
    return FindSpecial(part, 0, part.size(), kind) == gdlscan::kNotFound;
}

bool ReadsAsWritten(std::u16string_view whole, size_t begin, size_t end, XmlPart kind) {
    // Searched in the whole text, so that blocks may run past the end of this part.
    return FindSpecial(whole, begin, end, kind) == gdlscan::kNotFound;
}

bool CopyIfAsWritten(std::u16string_view part, XmlPart kind, char16_t* out) {
    return WithSpecialUnits(kind, [&](const auto& match) {
        return gdlscan::CopyUnlessAny(part, 0, part.size(), out, match);
    });
}

size_t DecodeXmlTextInto(std::u16string_view whole, size_t begin, size_t end, char16_t* out, XmlPart kind) {
    const char16_t* data = whole.data();
    char16_t* const first = out;
    const bool attribute = kind == XmlPart::AttributeValue;
    size_t done = begin;
    for (;;) {
        // Searched in the whole text, so that blocks may run past the end of this part.
        const size_t special = FindSpecial(whole, done, end, kind);
        const size_t plainEnd = special == gdlscan::kNotFound ? end : special;
        std::memcpy(out, data + done, (plainEnd - done) * sizeof(char16_t));
        out += plainEnd - done;
        if (special == gdlscan::kNotFound) {
            return static_cast<size_t>(out - first);
        }
        const char16_t unit = data[special];
        done = special + 1;
        if (unit == u'\r') {
            // A line end: a line feed after it belongs to it.
            if (done < end && data[done] == u'\n') {
                ++done;
            }
            *out++ = attribute ? u' ' : u'\n';
            continue;
        }
        if (unit != u'&') {
            *out++ = attribute && (unit == u'\t' || unit == u'\n') ? u' ' : unit;
            continue;
        }
        const size_t limit = std::min(end, special + 1 + kMaxReferenceLength + 1);
        const size_t semicolon = gdlscan::FindUnit(whole, special + 1, limit, u';');
        bool decoded = false;
        if (semicolon != gdlscan::kNotFound) {
            const std::u16string_view body = gdlscan::Part(whole, special + 1, semicolon);
            if (const char16_t character = PredefinedEntity(body); character != 0) {
                *out++ = character;
                decoded = true;
            } else if (const std::uint32_t cp = ParseCharacterReference(body); cp != 0) {
                out = PutCodePoint(out, cp);
                decoded = true;
            }
        }
        if (decoded) {
            done = semicolon + 1;
        } else {
            *out++ = u'&';  // not a reference: kept as written
        }
    }
}

std::u16string DecodeXmlText(std::u16string_view text, XmlPart kind) {
    return DecodeXmlText(text, 0, text.size(), kind);
}

std::u16string DecodeXmlText(std::u16string_view whole, size_t begin, size_t end, XmlPart kind) {
    // A reference is never shorter than what it stands for.
    std::u16string out(end - begin, u'\0');
    out.resize(DecodeXmlTextInto(whole, begin, end, out.data(), kind));
    return out;
}
