// Walking the snapshot text from tag to tag and classifying each tag.
#include "capability/gdl_tokenizer.h"

namespace {

struct TagTableEntry {
    const char16_t* name;
    GdlToken token;
};

// Each opening name has a twin with a leading slash, because GetTagName keeps the slash of an end
// tag. A name missing here still becomes OtherOpen or OtherClose, so nesting is counted for
// unknown elements too.
constexpr TagTableEntry kTagTable[] = {
    {u"CONSTRUCT", GdlToken::ConstructOpen},        {u"/CONSTRUCT", GdlToken::ConstructClose},
    {u"GDL_ATTRIBUTE", GdlToken::AttributeOpen},    {u"/GDL_ATTRIBUTE", GdlToken::AttributeClose},
    {u"feature", GdlToken::FeatureOpen},            {u"/feature", GdlToken::FeatureClose},
    {u"option", GdlToken::OptionOpen},              {u"/option", GdlToken::OptionClose},
    {u"resourceID", GdlToken::ResourceIdOpen},      {u"/resourceID", GdlToken::ResourceIdClose},
    {u"SnapshotRoot", GdlToken::SnapshotRootOpen},  {u"/SnapshotRoot", GdlToken::SnapshotRootClose},
    {u"Constraints", GdlToken::ConstraintsOpen},    {u"/Constraints", GdlToken::ConstraintsClose},
};

constexpr std::u16string_view kCDataMarker = u"![CDATA[";
constexpr std::u16string_view kCommentMarker = u"!--";
constexpr std::u16string_view kDeclarationMarker = u"?xml";
constexpr std::u16string_view kInstructionMarker = u"?";

bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

// Has to run before tags are classified: with an empty table even CONSTRUCT would come out as
// OtherOpen. Clearing first lets it run again without doubling the entries.
void GdlTokenizer::InitTagTable() {
    tagTable.clear();
    for (const TagTableEntry& entry : kTagTable) {
        tagTable.push_back({entry.name, entry.token});
    }
}

// Rewinds to the start of the same text; the source and the tag table stay as they are.
void GdlTokenizer::Reset() {
    depth = 0;
    tagStart = 0;
    scanPos = 0;
    pendingClose = false;
    tagName.clear();
    token = GdlToken::EndOfInput;
}

void GdlTokenizer::EndInput() {
    // Reset comes first because it sets both positions to 0. In the other order the end marks
    // would be lost and the next NextToken would start the text again.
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

// The ">" that closes the tag starting at from. Quoted attribute values may hold ">", except in
// comments, CDATA sections and processing instructions, whose own terminators are searched later.
size_t GdlTokenizer::FindTagEnd(size_t from) const {
    const size_t length = source.size();
    if (from + 1 < length && (source[from + 1] == u'!' || source[from + 1] == u'?')) {
        return source.find(u'>', from);
    }
    for (size_t i = from + 1; i < length; ++i) {
        const char16_t c = source[i];
        if (c == u'>') {
            return i;
        }
        if (c == u'"' || c == u'\'') {
            const size_t close = source.find(c, i + 1);
            if (close == std::u16string_view::npos) {
                return std::u16string_view::npos;
            }
            // Jumping to the closing quote hides any ">" in the value: in <a b="x>y"> the result
            // is index 10, not 7. A quote that never closes gives npos, which NextToken treats as
            // the end of input.
            i = close;
        }
    }
    return std::u16string_view::npos;
}

// Moves to the next tag and updates depth. A start tag is reported with its own level already
// counted, an end tag with its level already removed: in <a><b/></a> the depths are 1 for a, 2 for
// b and 0 for /a. Once the end is reached, further calls keep answering EndOfInput until Reset.
GdlToken GdlTokenizer::NextToken() {
    // An empty element has no end tag, so its level is taken back here, one call late. That way
    // readers still see its full depth while it is the current tag.
    if (pendingClose) {
        LowerDepth();
    }
    if (scanPos == kNoPosition || scanPos >= source.size()) {
        EndInput();
        return token;
    }
    const size_t open = source.find(u'<', scanPos);
    if (open == std::u16string_view::npos) {
        EndInput();
        return token;
    }
    tagStart = open;
    const size_t close = FindTagEnd(open);
    if (close == std::u16string_view::npos) {
        EndInput();
        return token;
    }
    // Must be set before ReadTag, which cuts the tag text between tagStart and scanPos.
    scanPos = close + 1;

    ReadTag();
    // A tag without a name, such as "< a>", ends the whole input rather than being skipped.
    if (token == GdlToken::EndOfInput) {
        EndInput();
        return token;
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
        const size_t end = source.find(terminator, tagStart);
        if (end == std::u16string_view::npos) {
            EndInput();
            return token;
        }
        // Moves past the real terminator. For <!-- a > b --> the first ">" had put scanPos at 8;
        // "-->" is found at 11, its ">" at 13, so scanning resumes at 14.
        scanPos = source.find(u'>', end) + 1;
    }
    return token;
}

void GdlTokenizer::ReadTag() {
    pendingClose = false;
    tagName.clear();
    token = GdlToken::EndOfInput;
    if (tagStart == kNoPosition || scanPos == kNoPosition) {
        return;
    }
    const std::u16string_view tagText = source.substr(tagStart, scanPos - tagStart);
    const bool emptyElement = IsEmptyElement(tagText);
    const std::u16string_view name = GetTagName(tagText, emptyElement);
    if (name.empty()) {
        return;
    }
    token = ClassifyTag(name);
    // For these four kinds the bare marker is stored, since the scanned name can run into the
    // content: <!--note --> yields the name "!--note" but the tagName "!--".
    switch (token) {
        case GdlToken::Comment: tagName = kCommentMarker; break;
        case GdlToken::CData: tagName = kCDataMarker; break;
        case GdlToken::XmlDeclaration: tagName = kDeclarationMarker; break;
        case GdlToken::ProcessingInstruction: tagName = kInstructionMarker; break;
        default: tagName = name; break;
    }
    pendingClose = emptyElement;
}

// The text ends in ">", so the slash of an empty element is the last character but one. The size
// test keeps the index from wrapping below zero.
bool GdlTokenizer::IsEmptyElement(std::u16string_view tagText) {
    return tagText.size() >= 2 && tagText[tagText.size() - 2] == u'/';
}

// The name runs from after "<" to the first white space, or "/" in an empty element, or ">". A
// "<" followed at once by one of those has no name.
std::u16string_view GdlTokenizer::GetTagName(std::u16string_view tagText, bool emptyElement) {
    for (size_t i = 1; i < tagText.size(); ++i) {
        const char16_t c = tagText[i];
        if (IsXmlSpace(c) || c == u'>' || (emptyElement && c == u'/' && i > 1)) {
            return tagText.substr(1, i - 1);
        }
        // Reached only for a slash directly after "<", as in "</>", which leaves no name to
        // return.
        if (emptyElement && c == u'/') {
            return {};
        }
    }
    return {};
}

GdlToken GdlTokenizer::ClassifyTag(std::u16string_view name) const {
    // Fourteen names: a scan that compares lengths first beats a tree lookup.
    for (const auto& [known, code] : tagTable) {
        if (known.size() == name.size() && known == name) {
            return code;
        }
    }
    if (name.starts_with(kCDataMarker)) {
        return GdlToken::CData;
    }
    if (name.starts_with(kCommentMarker)) {
        return GdlToken::Comment;
    }
    // Must come before the plain "?" test, which would also match "?xml" and hide the declaration.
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

// Classifies the next tag without moving or changing depth. It looks at the opening tag alone; the
// terminator of a comment or CDATA section is searched only when NextToken gets there.
GdlToken GdlTokenizer::PeekToken() const {
    if (tagStart == kNoPosition || tagStart >= source.size() || scanPos == kNoPosition) {
        return GdlToken::EndOfInput;
    }
    const size_t open = source.find(u'<', scanPos);
    if (open == std::u16string_view::npos) {
        return GdlToken::EndOfInput;
    }
    const size_t close = FindTagEnd(open);
    if (close == std::u16string_view::npos) {
        return GdlToken::EndOfInput;
    }
    const std::u16string_view tagText = source.substr(open, close + 1 - open);
    const std::u16string_view name = GetTagName(tagText, IsEmptyElement(tagText));
    return name.empty() ? GdlToken::EndOfInput : ClassifyTag(name);
}
