// The attribute element as snapshots write nearly all of them (a text or a CDATA section between
// its tags), read in one look ahead instead of tag by tag. Anything else about the element leaves
// it to the tag-by-tag reading, which reads the same for the elements taken here.
#include "capability/tree/gdl_text_scan.h"
#include "capability/tree/gdl_tokenizer.h"

namespace {

constexpr std::u16string_view kStartName = u"GDL_ATTRIBUTE";
// The name and the only attribute of the start tag as nearly every one is written.
constexpr std::u16string_view kUsualStart = u"GDL_ATTRIBUTE Name=\"";
constexpr std::u16string_view kEndTag = u"</GDL_ATTRIBUTE>";
constexpr std::u16string_view kCDataOpen = u"<![CDATA[";
constexpr std::u16string_view kCDataClose = u"]]>";

bool HoldsAt(std::u16string_view text, size_t at, std::u16string_view part) {
    return at + part.size() <= text.size() && gdlscan::SameUnits(text.data() + at, part.data(), part.size());
}

}  // namespace

bool GdlTokenizer::PeekSimpleAttribute(SimpleAttribute& element) const {
    if (!tagTableReady || scanPos == kNoPosition || scanPos >= source.size()) {
        return false;
    }
    // The start tag: the name followed by white space, then attributes written plainly, no "/>".
    const size_t open = FindNextOpen();
    if (open == gdlscan::kNotFound) {
        return false;
    }
    const size_t afterName = open + 1 + kStartName.size();
    // Nearly always the Name attribute alone; the walk over the attributes finds the same.
    std::u16string_view name;
    size_t close = gdlscan::kNotFound;
    bool nameAsWritten = false;
    if (HoldsAt(source, open + 1, kUsualStart)) {
        const size_t valueStart = open + 1 + kUsualStart.size();
        // The closing quote, or first what an attribute value decodes or normalises.
        size_t valueEnd = gdlscan::Scan(source, valueStart, source.size(), gdlscan::UnitIsOrIsOrAtMost{u'"', u'&', u'\r'});
        nameAsWritten = valueEnd != gdlscan::kNotFound && source[valueEnd] == u'"';
        if (valueEnd != gdlscan::kNotFound && !nameAsWritten) {
            valueEnd = gdlscan::FindUnit(source, valueEnd, u'"');
        }
        if (valueEnd != gdlscan::kNotFound && valueEnd + 1 < source.size() && source[valueEnd + 1] == u'>') {
            name = gdlscan::Part(source, valueStart, valueEnd);
            close = valueEnd + 1;
        } else {
            nameAsWritten = false;
        }
    } else if (!HoldsAt(source, open + 1, kStartName) || afterName >= source.size() ||
               !gdlscan::IsXmlSpace(source[afterName])) {
        return false;
    }
    if (close == gdlscan::kNotFound) {
        AttributeSpan spans[kCachedAttributes];
        int count = 0;
        close = WalkAttributes(afterName, spans, count);
        if (close == gdlscan::kNotFound || count == kAttributesNotWalked || source[close - 1] == u'/' ||
            !FindNotedAttribute(spans, count, u"Name", name)) {
            return false;
        }
    }
    if (name.empty()) {
        return false;
    }
    // A text, or only white space and a CDATA section; then the end tag at the next "<", looked for
    // together with what text decodes or normalises.
    size_t endTag = gdlscan::FindAnyOf3(source, close + 1, u'<', u'&', u'\r');
    bool textAsWritten = endTag != gdlscan::kNotFound && source[endTag] == u'<';
    if (endTag != gdlscan::kNotFound && !textAsWritten) {
        endTag = gdlscan::FindUnit(source, endTag, u'<');
    }
    if (endTag == gdlscan::kNotFound) {
        return false;
    }
    std::u16string_view text = gdlscan::TrimXmlSpace(gdlscan::Part(source, close + 1, endTag));
    bool isCData = false;
    if (text.empty()) {
        if (!HoldsAt(source, endTag, kCDataOpen)) {
            return false;  // no value, or a composite one
        }
        const size_t contentStart = endTag + kCDataOpen.size();
        const size_t terminator = gdlscan::FindText(source, contentStart, kCDataClose);
        if (terminator == gdlscan::kNotFound) {
            return false;
        }
        text = gdlscan::Part(source, contentStart, terminator);
        isCData = true;
        textAsWritten = false;
        endTag = gdlscan::FindUnit(source, terminator + kCDataClose.size(), u'<');
        if (endTag == gdlscan::kNotFound) {
            return false;
        }
    }
    if (!HoldsAt(source, endTag, kEndTag)) {
        return false;
    }
    element.name = name;
    element.text = text;
    element.isCData = isCData;
    element.nameAsWritten = nameAsWritten;
    element.textAsWritten = textAsWritten;
    element.depth = (pendingClose && depth > 0 ? depth - 1 : depth) + 1;
    element.endTag = endTag;
    return true;
}

void GdlTokenizer::SkipSimpleAttribute(const SimpleAttribute& element) {
    // Up by the start tag and down by the end tag (a CDATA section between is undone by itself).
    depth = element.depth - 1;
    pendingClose = false;
    tagStart = element.endTag;
    scanPos = element.endTag + kEndTag.size();
    nameEnd = scanPos - 1;
    attributeCount = 0;
    openSearchFrom = kNoPosition;
    token = GdlToken::AttributeClose;
    SetTagName(gdlscan::Part(source, element.endTag + 1, element.endTag + kEndTag.size() - 1));
}
