// Reading the attributes and the text of the tokenizer's current tag.
#include "capability/gdl_tokenizer.h"

namespace {

bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Text made only of white space gives an empty view: first reaches the end and the second loop
// stops at once.
std::u16string_view Trim(std::u16string_view text) {
    size_t first = 0;
    while (first < text.size() && IsXmlSpace(text[first])) {
        ++first;
    }
    size_t last = text.size();
    while (last > first && IsXmlSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

}  // namespace

// Walks the attributes of the current start tag only, so that a lookup costs the tag's length and
// never finds an attribute of a later tag.
bool GdlTokenizer::FindAttribute(std::u16string_view name, std::u16string_view& raw) const {
    // On every false return raw is left as the caller passed it.
    if (!IsStartTag(token) || tagStart == kNoPosition || name.empty()) {
        return false;
    }
    const size_t tagEnd = scanPos == kNoPosition ? source.size() : scanPos;
    const std::u16string_view tag = source.substr(tagStart, tagEnd - tagStart);

    size_t i = 1;
    while (i < tag.size() && !IsXmlSpace(tag[i]) && tag[i] != u'>' && tag[i] != u'/') {
        ++i;  // the element name
    }
    for (;;) {
        while (i < tag.size() && IsXmlSpace(tag[i])) {
            ++i;
        }
        // A slash counts as the end of the tag only between attributes; one inside a quoted value
        // is never seen here, because the scan jumps from quote to quote.
        if (i >= tag.size() || tag[i] == u'>' || tag[i] == u'/') {
            return false;
        }
        const size_t nameStart = i;
        while (i < tag.size() && !IsXmlSpace(tag[i]) && tag[i] != u'=' && tag[i] != u'>' && tag[i] != u'/') {
            ++i;
        }
        const std::u16string_view attributeName = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsXmlSpace(tag[i])) {
            ++i;
        }
        // A name without "=" stops the search, so attributes after it are not found either.
        if (i >= tag.size() || tag[i] != u'=') {
            return false;
        }
        ++i;
        while (i < tag.size() && IsXmlSpace(tag[i])) {
            ++i;
        }
        if (i >= tag.size() || (tag[i] != u'"' && tag[i] != u'\'')) {
            return false;
        }
        const char16_t quote = tag[i];
        const size_t valueStart = i + 1;
        const size_t valueEnd = tag.find(quote, valueStart);
        if (valueEnd == std::u16string_view::npos) {
            return false;
        }
        if (attributeName == name) {
            // The result is a view into the source text, with its entities still encoded; it must
            // not outlive that text.
            raw = tag.substr(valueStart, valueEnd - valueStart);
            return true;
        }
        i = valueEnd + 1;
    }
}

std::u16string GdlTokenizer::GetAttribute(std::u16string_view name) const {
    std::u16string_view raw;
    return FindAttribute(name, raw) ? DecodeXmlText(raw) : std::u16string();
}

// An absent attribute counts as empty, so comparing with an empty string is true both for a
// missing attribute and for one written as "".
bool GdlTokenizer::AttributeEquals(std::u16string_view name, std::u16string_view expected) const {
    std::u16string_view raw;
    if (!FindAttribute(name, raw)) {
        return expected.empty();
    }
    // Without "&" there is no entity to decode, so the common case is compared in place and builds
    // no string.
    return raw.find(u'&') == std::u16string_view::npos ? raw == expected : DecodeXmlText(raw) == expected;
}

// Reads ahead without moving the tokenizer. For a start tag it takes only the text up to the next
// "<", so <a> x <b/>y</a> gives "x" for a. Content held in a CDATA section is returned once
// NextToken has moved onto that section.
std::u16string GdlTokenizer::GetText() const {
    if (scanPos == kNoPosition || tagStart == kNoPosition) {
        return {};
    }
    if (IsStartTag(token)) {
        if (pendingClose) {
            return {};
        }
        const size_t next = source.find(u'<', scanPos);
        if (next == std::u16string_view::npos) {
            return {};
        }
        // Trimming comes before decoding, so white space written as a character reference is not
        // cut off.
        return DecodeXmlText(Trim(source.substr(scanPos, next - scanPos)));
    }
    if (token == GdlToken::CData) {
        constexpr std::u16string_view kOpen = u"<![CDATA[";
        const size_t contentStart = tagStart + kOpen.size();
        const size_t end = source.find(u"]]>", contentStart);
        if (end == std::u16string_view::npos) {
            return {};
        }
        // CDATA content is returned as written: "&amp;" stays five characters and outer spaces are
        // kept.
        return std::u16string(source.substr(contentStart, end - contentStart));
    }
    return {};
}
