// A pull reader over the wide text of a GDL snapshot: it walks from tag to tag, classifies each
// tag, keeps the nesting depth and, on request, reads an attribute of the current start tag or
// the text after it. Not a general XML parser: no namespaces, no validation; but names and values
// read as the XML document reads them (references decoded, line ends and attribute values
// normalised), since cached snapshot text comes from the XML document's serializer and the
// document layer must answer alike.
#pragma once

#include <string>
#include <string_view>

#include "win/types.h"

// What XML makes of a part of the text as written, so that the tree reads every name and value as
// the XML document does: a carriage return and a line feed after it, or a carriage return alone,
// are one line feed (the end-of-line rule); in text and attribute values the predefined entities
// (lt, gt, amp, quot, apos) and decimal or hexadecimal character references are decoded (anything
// else after "&" stays as written); and in an attribute value every tab, line feed and carriage
// return written as such is a space (a character reference to one stays that character).
enum class XmlPart {
    Text,
    AttributeValue,
    CData,  // a CDATA section's content: the end-of-line rule only
};

enum class GdlToken : LONG {
    ConstructOpen = 0,
    ConstructClose = 1,
    AttributeOpen = 2,
    AttributeClose = 3,
    FeatureOpen = 4,
    FeatureClose = 5,
    OptionOpen = 6,
    OptionClose = 7,
    ResourceIdOpen = 8,
    ResourceIdClose = 9,
    SnapshotRootOpen = 10,
    SnapshotRootClose = 11,
    ConstraintsOpen = 12,
    ConstraintsClose = 13,
    OtherOpen = 14,
    OtherClose = 15,
    Comment = 16,
    CData = 17,
    XmlDeclaration = 18,
    ProcessingInstruction = 19,
    EndOfInput = 20,
};

// Start tags are the even codes 0 to 14, end tags the odd codes 1 to 15.
inline bool IsStartTag(GdlToken token) {
    const LONG code = static_cast<LONG>(token);
    return code >= 0 && code <= 14 && code % 2 == 0;
}
inline bool IsEndTag(GdlToken token) {
    const LONG code = static_cast<LONG>(token);
    return code >= 1 && code <= 15 && code % 2 == 1;
}

class GdlTokenizer {
public:
    static constexpr size_t kNoPosition = static_cast<size_t>(-1);

    // The text is not copied: it must outlive the tokenizer.
    explicit GdlTokenizer(std::u16string_view text) : source(text) {}
    virtual ~GdlTokenizer() = default;
    GdlTokenizer(const GdlTokenizer&) = delete;
    GdlTokenizer& operator=(const GdlTokenizer&) = delete;

    // Call both once before the first NextToken.
    void InitTagTable();
    void Reset();

    // Makes the next tag current and returns its code; EndOfInput from the end of the text (or an
    // unreadable tag) on, every time.
    GdlToken NextToken();
    // The code of the tag after the current one; nothing moves.
    GdlToken PeekToken() const;

    // The value of an attribute of the current start tag as XML reads it (references decoded,
    // white space normalised); empty when absent.
    std::u16string GetAttribute(std::u16string_view name) const;
    // Whether that value equals expected, without building it.
    bool AttributeEquals(std::u16string_view name, std::u16string_view expected) const;
    // The decoded, trimmed text after the current start tag, or a CDATA section's content (line
    // ends aside) as it stands; empty for everything else.
    std::u16string GetText() const;

    // The same as written, without a copy: nothing decoded. Views into the text.
    std::u16string_view GetAttributeRaw(std::u16string_view name) const;
    std::u16string_view GetTextRaw() const;

    // A GDL_ATTRIBUTE element written the usual way, next in the text: a start tag whose
    // attributes (Name among the first four) are plainly written, a text or (after white space
    // only) a CDATA section, and the end tag right after it. The parts are views into the text,
    // as written; both lie before the end tag, so that at least its 16 units follow either.
    struct SimpleAttribute {
        std::u16string_view name;  // the Name attribute
        std::u16string_view text;  // the trimmed text, or the CDATA section's content
        bool isCData = false;
        // Known to read as written (nothing to decode or normalise), found while they were looked
        // for; false says nothing.
        bool nameAsWritten = false;
        bool textAsWritten = false;
        LONG depth = 0;            // the depth of its start tag
        size_t endTag = 0;         // index of the end tag's "<"
    };
    // Whether the next element is one; nothing moves.
    bool PeekSimpleAttribute(SimpleAttribute& element) const;
    // Makes its end tag current, as advancing over its two tags would.
    void SkipSimpleAttribute(const SimpleAttribute& element);

    GdlToken Token() const { return token; }
    // Nesting depth: +1 per start tag, -1 per end tag, never below 0.
    LONG Depth() const { return depth; }
    // The current tag is an empty element or a skipped construct (comment, CDATA, processing
    // instruction): the next advance lowers the depth by one.
    bool PendingClose() const { return pendingClose; }
    // The current tag's name ("/" first for end tags), or "!--", "![CDATA[", "?xml", "?".
    const std::u16string& TagName() const {
        if (!tagNameCopied) {
            tagName.assign(tagNameView);
            tagNameCopied = true;
        }
        return tagName;
    }
    // The same without a copy; valid while the text and the tokenizer live.
    std::u16string_view TagNameView() const { return tagNameView; }

private:
    struct AttributeSpan;
    // The attribute's value as written; false when absent.
    bool FindAttribute(std::u16string_view name, std::u16string_view& raw) const;
    // The same for a tag whose attributes were not noted.
    bool WalkToAttribute(std::u16string_view name, std::u16string_view& raw) const;
    bool FindNotedAttribute(const AttributeSpan* spans, int count, std::u16string_view name,
                            std::u16string_view& raw) const;
    // What XML reads in a part of the source.
    std::u16string DecodePart(std::u16string_view part, XmlPart kind) const;
    void ReadTag();
    void EndInput();
    void LowerDepth();
    void SetTagName(std::u16string_view name) {
        tagNameView = name;
        tagNameCopied = false;
    }
    GdlToken ClassifyTag(std::u16string_view name) const;
    size_t FindTagEnd(size_t from) const;
    size_t FindQuotedTagEnd(size_t from) const;
    enum class PlainTag { Read, No, NoEnd };
    PlainTag ReadPlainTag(size_t open);
    // The ">" that ends the attributes written plainly from afterName on, noting up to
    // kCachedAttributes of them (count -1 for more); kNotFound for anything else.
    size_t WalkAttributes(size_t afterName, AttributeSpan* spans, int& count) const;
    // The next "<" from scanPos; remembered, since the text and the next advance both need it.
    size_t FindNextOpen() const;
    // The name of the tag from open to close (its "<" and ">").
    std::u16string_view GetTagName(size_t open, size_t close, bool emptyElement) const;
    bool IsEmptyElement(size_t open, size_t close) const;

    bool tagTableReady = false;  // the known names are recognised once InitTagTable ran
    LONG depth = 0;
    std::u16string_view source;
    size_t tagStart = 0;
    size_t scanPos = 0;
    bool pendingClose = false;
    std::u16string_view tagNameView;   // into the text, or one of the markers
    mutable std::u16string tagName;    // TagName's copy, made on request
    mutable bool tagNameCopied = true;
    size_t nameEnd = 0;                // index of the character that ends the current tag's name
    GdlToken token = GdlToken::EndOfInput;
    // Where the attributes of the current tag lie, when the tag was read in one pass.
    struct AttributeSpan {
        size_t nameStart, nameStop, valueStart, valueEnd;
    };
    static constexpr int kCachedAttributes = 4;
    static constexpr int kAttributesNotWalked = -1;
    AttributeSpan attributeSpans[kCachedAttributes] = {};
    int attributeCount = kAttributesNotWalked;
    mutable size_t openSearchFrom = kNoPosition;
    mutable size_t openFound = kNoPosition;
};

std::u16string DecodeXmlText(std::u16string_view text, XmlPart kind = XmlPart::Text);
// The same for the part [begin, end) of a text.
std::u16string DecodeXmlText(std::u16string_view whole, size_t begin, size_t end, XmlPart kind = XmlPart::Text);
// The same into out, which has room for end - begin units (decoding never lengthens a text); the
// count of units written.
size_t DecodeXmlTextInto(std::u16string_view whole, size_t begin, size_t end, char16_t* out,
                         XmlPart kind = XmlPart::Text);
// Whether the part reads as written (nothing to decode or normalise).
bool ReadsAsWritten(std::u16string_view part, XmlPart kind);
// The same for the part [begin, end) of a text.
bool ReadsAsWritten(std::u16string_view whole, size_t begin, size_t end, XmlPart kind);
// Copies the part to out when it reads as written; false, with out partly written, otherwise.
bool CopyIfAsWritten(std::u16string_view part, XmlPart kind, char16_t* out);
