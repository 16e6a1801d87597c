// Walking the snapshot text from tag to tag and classifying each tag.
#include <iterator>

#include "capability/tree/gdl_text_scan.h"
#include "capability/tree/gdl_tokenizer.h"

namespace {

struct TagTableEntry {
    std::u16string_view name;
    GdlToken token;
};

constexpr TagTableEntry kTagTable[] = {
    {u"CONSTRUCT", GdlToken::ConstructOpen},        {u"/CONSTRUCT", GdlToken::ConstructClose},
    {u"GDL_ATTRIBUTE", GdlToken::AttributeOpen},    {u"/GDL_ATTRIBUTE", GdlToken::AttributeClose},
    {u"feature", GdlToken::FeatureOpen},            {u"/feature", GdlToken::FeatureClose},
    {u"option", GdlToken::OptionOpen},              {u"/option", GdlToken::OptionClose},
    {u"resourceID", GdlToken::ResourceIdOpen},      {u"/resourceID", GdlToken::ResourceIdClose},
    {u"SnapshotRoot", GdlToken::SnapshotRootOpen},  {u"/SnapshotRoot", GdlToken::SnapshotRootClose},
    {u"Constraints", GdlToken::ConstraintsOpen},    {u"/Constraints", GdlToken::ConstraintsClose},
};

// The known names by length, at most two of each: every tag is classified, so one or two
// comparisons replace a scan of the whole table.
constexpr size_t kLongestKnownName = 14;
constexpr int kNoEntry = -1;

struct LengthSlots {
    int entries[kLongestKnownName + 1][2];
};

constexpr LengthSlots MakeLengthSlots() {
    LengthSlots slots{};
    for (auto& row : slots.entries) {
        row[0] = kNoEntry;
        row[1] = kNoEntry;
    }
    for (int i = 0; i < static_cast<int>(std::size(kTagTable)); ++i) {
        int* row = slots.entries[kTagTable[i].name.size()];
        row[row[0] == kNoEntry ? 0 : 1] = i;
    }
    return slots;
}

constexpr LengthSlots kByLength = MakeLengthSlots();

constexpr std::u16string_view kCDataMarker = u"![CDATA[";
constexpr std::u16string_view kCommentMarker = u"!--";
constexpr std::u16string_view kDeclarationMarker = u"?xml";
constexpr std::u16string_view kInstructionMarker = u"?";

using gdlscan::IsXmlSpace;

// What ends an attribute name (white space, "=", ">", "/"), or a quote, which must not be in one
// for the attributes to be noted while the tag is read.
bool EndsAttributeNameOrQuote(char16_t c) {
    return IsXmlSpace(c) || c == u'=' || c == u'>' || c == u'/' || c == u'"' || c == u'\'';
}

}  // namespace

void GdlTokenizer::InitTagTable() { tagTableReady = true; }

void GdlTokenizer::Reset() {
    depth = 0;
    tagStart = 0;
    scanPos = 0;
    pendingClose = false;
    SetTagName({});
    nameEnd = 0;
    attributeCount = kAttributesNotWalked;
    token = GdlToken::EndOfInput;
    openSearchFrom = kNoPosition;
}

void GdlTokenizer::EndInput() {
    Reset();
    tagStart = kNoPosition;
    scanPos = kNoPosition;
}

// Stray end tags must not drive the depth negative: readers match end tags by depth.
void GdlTokenizer::LowerDepth() {
    if (depth > 0) {
        --depth;
    }
}

size_t GdlTokenizer::FindNextOpen() const {
    if (openSearchFrom != scanPos) {
        openFound = gdlscan::FindUnit(source, scanPos, u'<');
        openSearchFrom = scanPos;
    }
    return openFound;
}

// The ">" that closes the tag starting at from. Quoted attribute values may hold ">", except in
// comments, CDATA sections and processing instructions, whose own terminators are searched later.
size_t GdlTokenizer::FindTagEnd(size_t from) const {
    if (from + 1 < source.size() && (source[from + 1] == u'!' || source[from + 1] == u'?')) {
        return gdlscan::FindUnit(source, from, u'>');
    }
    return FindQuotedTagEnd(from + 1);
}

// The first ">" from i on outside quotes; a quote without its closing one has none.
size_t GdlTokenizer::FindQuotedTagEnd(size_t i) const {
    for (;;) {
        i = gdlscan::FindAnyOf3(source, i, u'>', u'"', u'\'');
        if (i == gdlscan::kNotFound || source[i] == u'>') {
            return i;
        }
        const size_t close = gdlscan::FindUnit(source, i + 1, source[i]);
        if (close == gdlscan::kNotFound) {
            return gdlscan::kNotFound;
        }
        i = close + 1;
    }
}

// Walks the attributes of a tag from after its name and notes where their names and values lie:
// white space, name, "=", a quoted value, and so on up to ">" or "/>". The index of that ">";
// kNotFound for anything else (a quote in a name, a name without a value, a value without its
// closing quote), which leaves the tag to the general search for its end.
size_t GdlTokenizer::WalkAttributes(size_t i, AttributeSpan* spans, int& noted) const {
    const char16_t* text = source.data();
    const size_t size = source.size();
    int count = 0;
    for (;;) {
        while (i < size && IsXmlSpace(text[i])) {
            ++i;
        }
        if (i >= size) {
            return gdlscan::kNotFound;
        }
        if (text[i] == u'>') {
            break;
        }
        if (text[i] == u'/') {
            if (i + 1 < size && text[i + 1] == u'>') {
                ++i;
                break;
            }
            return gdlscan::kNotFound;
        }
        const size_t nameStart = i;
        if (i + 5 <= size && gdlscan::SameUnits(text + i, u"Name=", 5)) {
            i += 4;  // the name nearly every tag has, taken whole
        } else {
            // Every unit that ends a name is ">" or below, and the letters of names are above.
            for (i = gdlscan::FindAtMost(source, i, size, u'>'); i != gdlscan::kNotFound && !EndsAttributeNameOrQuote(text[i]);
                 i = gdlscan::FindAtMost(source, i + 1, size, u'>')) {
            }
            if (i == gdlscan::kNotFound) {
                i = size;
            }
        }
        const size_t nameStop = i;
        while (i < size && IsXmlSpace(text[i])) {
            ++i;
        }
        if (nameStop == nameStart || i >= size || text[i] != u'=') {
            return gdlscan::kNotFound;
        }
        ++i;
        while (i < size && IsXmlSpace(text[i])) {
            ++i;
        }
        if (i >= size || (text[i] != u'"' && text[i] != u'\'')) {
            return gdlscan::kNotFound;
        }
        const size_t valueStart = i + 1;
        const size_t valueEnd = gdlscan::FindUnit(source, valueStart, text[i]);
        if (valueEnd == gdlscan::kNotFound) {
            return gdlscan::kNotFound;
        }
        if (count < kCachedAttributes) {
            spans[count] = {nameStart, nameStop, valueStart, valueEnd};
        }
        ++count;
        i = valueEnd + 1;
    }
    noted = count <= kCachedAttributes ? count : kAttributesNotWalked;
    return i;
}

// The usual start or end tag at open: a name of units above ">" (after the "/" of an end tag)
// followed by white space or ">", and no empty end tag. It is read in one pass; every other tag
// goes the general way, which gives the same answer for these.
GdlTokenizer::PlainTag GdlTokenizer::ReadPlainTag(size_t open) {
    const char16_t* text = source.data();
    const size_t size = source.size();
    const bool endTag = open + 1 < size && text[open + 1] == u'/';
    const size_t nameFrom = endTag ? open + 2 : open + 1;
    const size_t stop = gdlscan::FindAtMost(source, nameFrom, size, u'>');
    if (stop == gdlscan::kNotFound || stop == nameFrom) {
        return PlainTag::No;
    }
    size_t close = stop;
    attributeCount = 0;
    if (text[stop] != u'>') {
        if (!IsXmlSpace(text[stop])) {
            return PlainTag::No;
        }
        close = WalkAttributes(stop, attributeSpans, attributeCount);
        if (close == gdlscan::kNotFound) {
            attributeCount = kAttributesNotWalked;
            close = FindQuotedTagEnd(stop);
        }
        if (close == gdlscan::kNotFound) {
            return PlainTag::NoEnd;
        }
    }
    const bool emptyElement = text[close - 1] == u'/';
    if (endTag && emptyElement) {
        return PlainTag::No;
    }
    const std::u16string_view name = gdlscan::Part(source, open + 1, stop);
    scanPos = close + 1;
    nameEnd = stop;
    token = ClassifyTag(name);
    SetTagName(name);
    pendingClose = emptyElement;
    return PlainTag::Read;
}

GdlToken GdlTokenizer::NextToken() {
    if (pendingClose) {
        LowerDepth();
    }
    if (scanPos == kNoPosition || scanPos >= source.size()) {
        EndInput();
        return token;
    }
    const size_t open = FindNextOpen();
    if (open == gdlscan::kNotFound) {
        EndInput();
        return token;
    }
    tagStart = open;
    const char16_t next = open + 1 < source.size() ? source[open + 1] : u'\0';
    const PlainTag plain = next == u'!' || next == u'?' ? PlainTag::No : ReadPlainTag(open);
    if (plain == PlainTag::NoEnd) {
        EndInput();
        return token;
    }
    if (plain == PlainTag::No) {
        const size_t close = FindTagEnd(open);
        if (close == gdlscan::kNotFound) {
            EndInput();
            return token;
        }
        scanPos = close + 1;
        ReadTag();
        if (token == GdlToken::EndOfInput) {
            EndInput();
            return token;
        }
    }

    if (IsEndTag(token)) {
        LowerDepth();
    } else if (IsStartTag(token)) {
        ++depth;
    } else {
        // A comment, CDATA section or processing instruction is one token up to its terminator,
        // whatever "<" and ">" it contains.
        std::u16string_view terminator = u"?>";
        if (token == GdlToken::Comment) {
            terminator = u"-->";
        } else if (token == GdlToken::CData) {
            terminator = u"]]>";
        }
        ++depth;
        pendingClose = true;
        const size_t end = gdlscan::FindText(source, tagStart, terminator);
        if (end == gdlscan::kNotFound) {
            EndInput();
            return token;
        }
        scanPos = end + terminator.size();  // just past the terminator's ">"
    }
    return token;
}

void GdlTokenizer::ReadTag() {
    attributeCount = kAttributesNotWalked;
    pendingClose = false;
    SetTagName({});
    token = GdlToken::EndOfInput;
    if (tagStart == kNoPosition || scanPos == kNoPosition) {
        return;
    }
    const size_t close = scanPos - 1;
    const bool emptyElement = IsEmptyElement(tagStart, close);
    const std::u16string_view name = GetTagName(tagStart, close, emptyElement);
    if (name.empty()) {
        return;
    }
    nameEnd = tagStart + 1 + name.size();
    token = ClassifyTag(name);
    switch (token) {
        case GdlToken::Comment: SetTagName(kCommentMarker); break;
        case GdlToken::CData: SetTagName(kCDataMarker); break;
        case GdlToken::XmlDeclaration: SetTagName(kDeclarationMarker); break;
        case GdlToken::ProcessingInstruction: SetTagName(kInstructionMarker); break;
        default: SetTagName(name); break;
    }
    pendingClose = emptyElement;
}

bool GdlTokenizer::IsEmptyElement(size_t open, size_t close) const {
    return close > open && source[close - 1] == u'/';
}

// The name runs from after "<" to the first white space, or "/" in an empty element, or ">". A
// "<" followed at once by one of those has no name.
std::u16string_view GdlTokenizer::GetTagName(size_t open, size_t close, bool emptyElement) const {
    // Units above ">" never end a name; the search stops only at the others, and at the latest on
    // the closing ">".
    for (size_t i = gdlscan::FindAtMost(source, open + 1, close + 1, u'>'); i != gdlscan::kNotFound;
         i = gdlscan::FindAtMost(source, i + 1, close + 1, u'>')) {
        const char16_t c = source[i];
        if (IsXmlSpace(c) || c == u'>' || (emptyElement && c == u'/' && i > open + 1)) {
            return gdlscan::Part(source, open + 1, i);
        }
        if (emptyElement && c == u'/') {
            return {};
        }
    }
    return {};
}

GdlToken GdlTokenizer::ClassifyTag(std::u16string_view name) const {
    // Names of the same length differ in their second unit.
    if (tagTableReady && name.size() >= 2 && name.size() <= kLongestKnownName) {
        for (const int entry : kByLength.entries[name.size()]) {
            if (entry != kNoEntry && kTagTable[entry].name[1] == name[1] &&
                gdlscan::SameUnits(kTagTable[entry].name.data(), name.data(), name.size())) {
                return kTagTable[entry].token;
            }
        }
    }
    if (name.starts_with(kCDataMarker)) {
        return GdlToken::CData;
    }
    if (name.starts_with(kCommentMarker)) {
        return GdlToken::Comment;
    }
    if (name.starts_with(kDeclarationMarker)) {
        return GdlToken::XmlDeclaration;
    }
    if (name.starts_with(kInstructionMarker)) {
        return GdlToken::ProcessingInstruction;
    }
    if (name.starts_with(u'/')) {
        return GdlToken::OtherClose;
    }
    return GdlToken::OtherOpen;
}

GdlToken GdlTokenizer::PeekToken() const {
    if (tagStart == kNoPosition || tagStart >= source.size() || scanPos == kNoPosition) {
        return GdlToken::EndOfInput;
    }
    const size_t open = FindNextOpen();
    if (open == gdlscan::kNotFound) {
        return GdlToken::EndOfInput;
    }
    const size_t close = FindTagEnd(open);
    if (close == gdlscan::kNotFound) {
        return GdlToken::EndOfInput;
    }
    const std::u16string_view name = GetTagName(open, close, IsEmptyElement(open, close));
    return name.empty() ? GdlToken::EndOfInput : ClassifyTag(name);
}
