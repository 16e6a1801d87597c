// Reading the attributes and the text of the tokenizer's current tag.
#include "capability/tree/gdl_text_scan.h"
#include "capability/tree/gdl_tokenizer.h"

namespace {

using gdlscan::IsXmlSpace;

// Units that end an element or attribute name; all of them are at most ">", so that the usual
// letters pass with one comparison.
bool EndsElementName(char16_t c) { return c <= u'>' && (IsXmlSpace(c) || c == u'>' || c == u'/'); }
bool EndsAttributeName(char16_t c) { return c <= u'>' && (IsXmlSpace(c) || c == u'>' || c == u'/' || c == u'='); }

}  // namespace

bool GdlTokenizer::FindNotedAttribute(const AttributeSpan* spans, int count, std::u16string_view name,
                                      std::u16string_view& raw) const {
    const char16_t* text = source.data();
    for (int a = 0; a < count; ++a) {
        const AttributeSpan& span = spans[a];
        if (span.nameStop - span.nameStart == name.size() &&
            gdlscan::SameUnits(text + span.nameStart, name.data(), name.size())) {
            raw = std::u16string_view(text + span.valueStart, span.valueEnd - span.valueStart);
            return true;
        }
    }
    return false;
}

bool GdlTokenizer::FindAttribute(std::u16string_view name, std::u16string_view& raw) const {
    if (!IsStartTag(token) || tagStart == kNoPosition || name.empty()) {
        return false;
    }
    if (attributeCount != kAttributesNotWalked) {
        // Noted while the tag was read, which went the same way as the walk.
        return FindNotedAttribute(attributeSpans, attributeCount, name, raw);
    }
    return WalkToAttribute(name, raw);
}

// Walks the attributes of the current start tag only, so that a lookup costs the tag's length and
// never finds an attribute of a later tag.
bool GdlTokenizer::WalkToAttribute(std::u16string_view name, std::u16string_view& raw) const {
    const char16_t* text = source.data();
    const size_t end = scanPos == kNoPosition ? source.size() : scanPos;  // just past the tag

    // A known name ends where the tag's name ended; any other may hold a "/" that stops the walk.
    size_t i = token == GdlToken::OtherOpen ? tagStart + 1 : nameEnd;
    while (i < end && !EndsElementName(text[i])) {
        ++i;
    }
    for (;;) {
        while (i < end && IsXmlSpace(text[i])) {
            ++i;
        }
        if (i >= end || text[i] == u'>' || text[i] == u'/') {
            return false;
        }
        const size_t nameStart = i;
        while (i < end && !EndsAttributeName(text[i])) {
            ++i;
        }
        const std::u16string_view attributeName = gdlscan::Part(source, nameStart, i);
        while (i < end && IsXmlSpace(text[i])) {
            ++i;
        }
        if (i >= end || text[i] != u'=') {
            return false;
        }
        ++i;
        while (i < end && IsXmlSpace(text[i])) {
            ++i;
        }
        if (i >= end || (text[i] != u'"' && text[i] != u'\'')) {
            return false;
        }
        const char16_t quote = text[i];
        const size_t valueStart = i + 1;
        const size_t valueEnd = gdlscan::FindUnit(source, valueStart, end, quote);
        if (valueEnd == gdlscan::kNotFound) {
            return false;
        }
        if (gdlscan::SameText(attributeName, name)) {
            raw = gdlscan::Part(source, valueStart, valueEnd);
            return true;
        }
        i = valueEnd + 1;
    }
}

// part lies in the source text.
std::u16string GdlTokenizer::DecodePart(std::u16string_view part, XmlPart kind) const {
    if (part.empty()) {
        return {};
    }
    const size_t begin = static_cast<size_t>(part.data() - source.data());
    return DecodeXmlText(source, begin, begin + part.size(), kind);
}

std::u16string GdlTokenizer::GetAttribute(std::u16string_view name) const {
    std::u16string_view raw;
    return FindAttribute(name, raw) ? DecodePart(raw, XmlPart::AttributeValue) : std::u16string();
}

bool GdlTokenizer::AttributeEquals(std::u16string_view name, std::u16string_view expected) const {
    std::u16string_view raw;
    if (!FindAttribute(name, raw)) {
        return expected.empty();
    }
    const size_t begin = static_cast<size_t>(raw.data() - source.data());
    if (ReadsAsWritten(source, begin, begin + raw.size(), XmlPart::AttributeValue)) {
        return gdlscan::SameText(raw, expected);
    }
    return gdlscan::SameText(DecodePart(raw, XmlPart::AttributeValue), expected);
}

std::u16string_view GdlTokenizer::GetAttributeRaw(std::u16string_view name) const {
    std::u16string_view raw;
    return FindAttribute(name, raw) ? raw : std::u16string_view();
}

std::u16string_view GdlTokenizer::GetTextRaw() const {
    if (scanPos == kNoPosition || tagStart == kNoPosition) {
        return {};
    }
    if (IsStartTag(token)) {
        if (pendingClose) {
            return {};
        }
        const size_t next = FindNextOpen();
        if (next == gdlscan::kNotFound) {
            return {};
        }
        return gdlscan::TrimXmlSpace(gdlscan::Part(source, scanPos, next));
    }
    if (token == GdlToken::CData) {
        constexpr std::u16string_view kOpen = u"<![CDATA[";
        const size_t contentStart = tagStart + kOpen.size();
        const size_t end = gdlscan::FindText(source, contentStart, u"]]>");
        if (end == gdlscan::kNotFound) {
            return {};
        }
        return gdlscan::Part(source, contentStart, end);
    }
    return {};
}

std::u16string GdlTokenizer::GetText() const {
    const std::u16string_view raw = GetTextRaw();
    // Only the text after a start tag holds references, and what they decode to is trimmed too, as
    // the XML document's text is; a CDATA section stands as written.
    if (!IsStartTag(token)) {
        return DecodePart(raw, XmlPart::CData);
    }
    if (ReadsAsWritten(raw, XmlPart::Text)) {
        return std::u16string(raw);
    }
    return std::u16string(gdlscan::TrimXmlSpace(DecodePart(raw, XmlPart::Text)));
}
