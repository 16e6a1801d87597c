// Building the snapshot tree from the tokenizer: the root loop and the readers of features,
// options, attributes, values and composite parts.
#include <cstring>
#include <new>

#include "capability/tree/gdl_text_scan.h"
#include "capability/tree/gdl_tokenizer.h"
#include "capability/tree/gdl_tree.h"

namespace {

[[noreturn]] void Refuse(const char* reason) { throw GdlParseError{reason}; }

bool IsPassedOver(GdlToken token) {
    return token == GdlToken::Comment || token == GdlToken::XmlDeclaration ||
           token == GdlToken::ProcessingInstruction;
}

DWORD CurrentDepth(const GdlTokenizer& tokenizer) { return static_cast<DWORD>(tokenizer.Depth()); }

// A new empty node: in the tree's pool during a load (one allocation less per node, and the
// whole tree freed at once), on the heap for a caller that reads into a collection of its own.
template <typename Node>
GdlNodePtr<Node> NewNode(GdlNodePool* pool) {
    if (pool == nullptr) {
        return GdlNodePtr<Node>(new Node());
    }
    return GdlNodePtr<Node>::Pooled(new (pool->Allocate(sizeof(Node), alignof(Node))) Node());
}

// The collections of a pooled node keep their lists in the same pool.
GdlNodePtr<GdlOption> NewOption(GdlNodePool* pool) {
    GdlNodePtr<GdlOption> option = NewNode<GdlOption>(pool);
    option->attributes.UsePool(pool);
    return option;
}

GdlNodePtr<GdlFeature> NewFeature(GdlNodePool* pool) {
    GdlNodePtr<GdlFeature> feature = NewNode<GdlFeature>(pool);
    feature->attributes.UsePool(pool);
    feature->options.UsePool(pool);
    return feature;
}

// A text of the snapshot for a node, as XML reads that kind of part, kept in the tree's pool (or
// owned by the node when there is none). Element text comes trimmed as written; what its
// references decode to is trimmed as well, as the XML document's text is.
GdlText MakeText(std::u16string_view raw, XmlPart kind, GdlNodePool* pool) {
    if (raw.empty()) {
        return {};
    }
    if (pool == nullptr) {
        if (ReadsAsWritten(raw, kind)) {
            return GdlText(raw);
        }
        const std::u16string decoded = DecodeXmlText(raw, kind);
        return GdlText(kind == XmlPart::Text ? std::u16string(gdlscan::TrimXmlSpace(decoded)) : decoded);
    }
    char16_t* copy = pool->AllocateUnits(raw.size() + 1);
    if (CopyIfAsWritten(raw, kind, copy)) {
        copy[raw.size()] = u'\0';
        return GdlText::InPlace(copy, raw.size());
    }
    const size_t size = DecodeXmlTextInto(raw, 0, raw.size(), copy, kind);  // never longer than raw
    std::u16string_view text(copy, size);
    if (kind == XmlPart::Text) {
        text = gdlscan::TrimXmlSpace(text);
    }
    char16_t* const start = copy + (text.data() - copy);
    start[text.size()] = u'\0';
    return GdlText::InPlace(start, text.size());
}

// A text known to read as written, kept in the tree's pool; its source holds at least
// GdlNodePool::kAheadUnits units from its start.
[[gnu::always_inline]] inline GdlText CopyText(std::u16string_view raw, GdlNodePool* pool) {
    if (raw.empty()) {
        return {};
    }
    if (pool == nullptr) {
        return GdlText(raw);
    }
    return GdlText::InPlace(pool->CopyTextReadingAhead(raw), raw.size());
}

// Element text with nothing after the start tag but space; a CDATA section right after it is
// taken verbatim. Leaves the tokenizer on the last token of the value. hadText: there was a text
// or a CDATA section, even one that reads as empty.
GdlValue ReadValue(GdlTokenizer& tokenizer, GdlNodePool* pool, bool& hadText) {
    GdlValue value;
    hadText = false;
    if (tokenizer.PendingClose()) {
        return value;
    }
    const std::u16string_view text = tokenizer.GetTextRaw();
    if (!text.empty()) {
        value.text = MakeText(text, XmlPart::Text, pool);
        hadText = true;
        tokenizer.NextToken();
    } else if (tokenizer.PeekToken() == GdlToken::CData) {
        tokenizer.NextToken();
        value.text = MakeText(tokenizer.GetTextRaw(), XmlPart::CData, pool);
        value.isCData = 1;
        hadText = true;
        tokenizer.NextToken();
    }
    return value;
}

// The feature, option and resourceID children of a composite value, up to the attribute's end.
void ReadParts(GdlTokenizer& tokenizer, GdlValueParts& parts, GdlNodePool* pool) {
    for (;;) {
        const GdlToken token = tokenizer.NextToken();
        GdlValue* part = nullptr;
        switch (token) {
            case GdlToken::AttributeClose:
            case GdlToken::EndOfInput:
                return;
            case GdlToken::FeatureOpen: part = &parts.featurePart; break;
            case GdlToken::OptionOpen: part = &parts.optionPart; break;
            case GdlToken::ResourceIdOpen:
                part = &parts.resourceIdPart;
                parts.level = CurrentDepth(tokenizer);
                break;
            case GdlToken::FeatureClose:
            case GdlToken::OptionClose:
            case GdlToken::ResourceIdClose:
                continue;
            default:
                if (IsPassedOver(token)) {
                    continue;
                }
                Refuse("unexpected element in a composite value");
        }
        bool hadText = false;
        *part = ReadValue(tokenizer, pool, hadText);
        if (!hadText || (part->isCData != 0 && part->text.empty())) {
            Refuse("composite value part without text");
        }
    }
}

GdlNodePtr<GdlAttribute> ReadAttribute(GdlTokenizer& tokenizer, GdlNodePool* pool) {
    GdlNodePtr<GdlAttribute> attribute = NewNode<GdlAttribute>(pool);
    attribute->name = MakeText(tokenizer.GetAttributeRaw(u"Name"), XmlPart::AttributeValue, pool);
    if (attribute->name.empty()) {
        Refuse("attribute without Name");
    }
    attribute->depth = CurrentDepth(tokenizer);
    if (tokenizer.PendingClose()) {
        return attribute;
    }
    bool hadText = false;
    attribute->value = ReadValue(tokenizer, pool, hadText);
    // An empty CDATA section, or a text that reads as empty, is an empty value, not the start of a
    // composite one.
    if (!hadText) {
        attribute->composite = NewNode<GdlCompositeValue>(pool);
        attribute->composite->personality = MakeText(tokenizer.GetAttributeRaw(u"Personality"), XmlPart::AttributeValue, pool);
        ReadParts(tokenizer, attribute->composite->parts, pool);
    }
    for (GdlToken token = tokenizer.Token(); token != GdlToken::AttributeClose; token = tokenizer.NextToken()) {
        if (!IsPassedOver(token)) {
            Refuse("unexpected content in an attribute");
        }
    }
    return attribute;
}

// The next element, when it is an attribute written the usual way (at wantedDepth, when that is
// not negative), read in one look and added; false leaves the tokenizer where it was, for the
// element to be read tag by tag.
bool TakeSimpleAttribute(GdlTokenizer& tokenizer, GdlAttributeMap& into, GdlNodePool* pool, LONG wantedDepth = -1) {
    GdlTokenizer::SimpleAttribute simple;
    if (!tokenizer.PeekSimpleAttribute(simple) || (wantedDepth >= 0 && simple.depth != wantedDepth)) {
        return false;
    }
    GdlNodePtr<GdlAttribute> attribute = NewNode<GdlAttribute>(pool);
    attribute->name = simple.nameAsWritten ? CopyText(simple.name, pool)
                                           : MakeText(simple.name, XmlPart::AttributeValue, pool);
    attribute->depth = static_cast<DWORD>(simple.depth);
    attribute->value.text = simple.textAsWritten
                                ? CopyText(simple.text, pool)
                                : MakeText(simple.text, simple.isCData ? XmlPart::CData : XmlPart::Text, pool);
    attribute->value.isCData = simple.isCData ? 1 : 0;
    tokenizer.SkipSimpleAttribute(simple);
    into.Insert(std::move(attribute));
    return true;
}

// Name and Instance of a feature or option start tag, which carries no text of its own.
GdlText ReadConstructStart(GdlTokenizer& tokenizer, std::u16string_view expectedName, GdlNodePool* pool) {
    if (!tokenizer.AttributeEquals(u"Name", expectedName)) {
        Refuse("construct of another kind");
    }
    GdlText instance = MakeText(tokenizer.GetAttributeRaw(u"Instance"), XmlPart::AttributeValue, pool);
    if (instance.empty()) {
        Refuse("construct without Instance");
    }
    if (!tokenizer.GetTextRaw().empty()) {
        Refuse("text in a construct");
    }
    return instance;
}

GdlNodePtr<GdlOption> ReadOption(GdlTokenizer& tokenizer, GdlNodePool* pool) {
    GdlNodePtr<GdlOption> option = NewOption(pool);
    option->name = ReadConstructStart(tokenizer, u"*Option", pool);
    option->depth = CurrentDepth(tokenizer);
    if (tokenizer.PendingClose()) {
        return option;
    }
    // Only the option's own end tag ends it, and only its direct GDL_ATTRIBUTE children belong to
    // it: anything nested deeper is passed over.
    const LONG ownDepth = tokenizer.Depth();
    for (;;) {
        if (TakeSimpleAttribute(tokenizer, option->attributes, pool, ownDepth + 1)) {
            continue;
        }
        const GdlToken token = tokenizer.NextToken();
        if (token == GdlToken::EndOfInput) {
            Refuse("end of text inside an option");
        }
        if (token == GdlToken::ConstructClose && tokenizer.Depth() < ownDepth) {
            return option;
        }
        if (token == GdlToken::AttributeOpen && tokenizer.Depth() == ownDepth + 1) {
            option->attributes.Insert(ReadAttribute(tokenizer, pool));
        }
    }
}

GdlNodePtr<GdlFeature> ReadFeature(GdlTokenizer& tokenizer, GdlNodePool* pool) {
    GdlNodePtr<GdlFeature> feature = NewFeature(pool);
    feature->name = ReadConstructStart(tokenizer, u"*Feature", pool);
    feature->depth = CurrentDepth(tokenizer);
    if (tokenizer.PendingClose()) {
        return feature;
    }
    for (;;) {
        if (TakeSimpleAttribute(tokenizer, feature->attributes, pool)) {
            continue;
        }
        const GdlToken token = tokenizer.NextToken();
        switch (token) {
            case GdlToken::ConstructClose: return feature;
            case GdlToken::ConstructOpen: feature->options.Insert(ReadOption(tokenizer, pool)); break;
            case GdlToken::AttributeOpen: feature->attributes.Insert(ReadAttribute(tokenizer, pool)); break;
            case GdlToken::CData: break;
            default:
                if (!IsPassedOver(token)) {
                    Refuse("unexpected element in a feature");
                }
        }
    }
}

// Skips the current start tag's element with everything in it; false when the text ends first.
bool SkipElement(GdlTokenizer& tokenizer) {
    if (tokenizer.PendingClose()) {
        return true;
    }
    const LONG outerDepth = tokenizer.Depth() - 1;
    const std::u16string_view name = tokenizer.TagNameView();
    for (;;) {
        if (tokenizer.NextToken() == GdlToken::EndOfInput) {
            return false;
        }
        const std::u16string_view current = tokenizer.TagNameView();
        if (tokenizer.Depth() <= outerDepth && current.size() == name.size() + 1 && current[0] == u'/' &&
            current.substr(1) == name) {
            return true;
        }
    }
}

}  // namespace

void GdlAttributeMap::AddFromXml(GdlTokenizer& tokenizer) { Insert(ReadAttribute(tokenizer, nullptr)); }

void GdlOptionMap::AddFromXml(GdlTokenizer& tokenizer) { Insert(ReadOption(tokenizer, nullptr)); }

void GdlTree::AddFeature(GdlTokenizer& tokenizer) { features.Insert(ReadFeature(tokenizer, &pool)); }

std::unique_ptr<GdlTree> GdlTree::Parse(std::u16string_view text) {
    GdlTokenizer tokenizer(text);
    tokenizer.InitTagTable();
    tokenizer.Reset();

    GdlToken token = tokenizer.NextToken();
    while (token != GdlToken::SnapshotRootOpen && token != GdlToken::EndOfInput) {
        token = tokenizer.NextToken();
    }
    // A text without SnapshotRoot is no snapshot, not an empty one.
    if (token == GdlToken::EndOfInput) {
        return nullptr;
    }
    auto tree = std::make_unique<GdlTree>();
    if (tokenizer.PendingClose()) {
        return tree;
    }
    try {
        for (;;) {
            if (TakeSimpleAttribute(tokenizer, tree->rootAttributes, &tree->pool)) {
                continue;
            }
            token = tokenizer.NextToken();
            if (token == GdlToken::SnapshotRootClose) {
                break;
            }
            switch (token) {
                case GdlToken::EndOfInput:
                    return nullptr;  // cut short: what follows would be lost silently
                case GdlToken::ConstructOpen: tree->AddFeature(tokenizer); break;
                case GdlToken::AttributeOpen: tree->rootAttributes.Insert(ReadAttribute(tokenizer, &tree->pool)); break;
                default:
                    if (IsStartTag(token) && !SkipElement(tokenizer)) {
                        return nullptr;
                    }
            }
        }
    } catch (const GdlParseError&) {
        return nullptr;
    }
    return tree;
}
