// Arbitrary bytes as the UTF-8 text of a GDL snapshot, held once as the own reader's tree and once
// as the XML document. When both layers take the text, every getter must answer alike for the
// same names: the features, options and attributes the tree holds, and every Instance value as it
// stands in the text (so that a name one layer normalises and the other keeps is asked both ways).
//
// Names and attribute text outside ASCII are asked and compared as well: both layers take and
// give 8-bit text as UTF-8 (the Instance values as written may be bytes that are not UTF-8, which
// name nothing in either layer). Differences by design are left out, as the layer tests leave
// them out: names with an apostrophe (absent for the document layer), a CDATA section, comment or
// processing instruction with text after it in the same element (the tree reads the text before
// it, or the section, alone), two features of one name, and the attributes of two options of one
// name in a feature (the tree keeps the first), empty attribute text and composite values, a
// feature's "*rcNameID" (the tree reads it as its parts only), a composite default option (the
// layers answer those differently), the not-found codes (the layers' differ), the switches' words
// in mixed case (the tree takes upper or lower case only); and texts with any namespace
// declaration other than the GDL namespace as the first SnapshotRoot's default one (the own
// reader does no namespace handling, so it reads elements of any namespace as the GDL ones); and
// texts whose declaration names an encoding other than UTF-8 (the own reader reads the bytes as the
// UTF-8 they were converted from, the document by its declaration, as a stream load does: "UTF-7"
// reads "+et" as the start of an encoded run).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "capability/cache/xml_stream.h"
#include "capability/document_layer/snapshot_document.h"
#include "capability/document_layer/xpath_literal.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "fuzz_support.h"
#include "descriptions/utf_text.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

// How many names taken from the text are asked, so that one input stays quick.
constexpr std::size_t kMaxTextNames = 16;
constexpr std::size_t kMaxFeatures = 24;

// A name both layers take alike: without NUL and without an apostrophe (which cannot stand in the
// document layer's queries, so that it counts as absent there).
bool Askable(const std::string& name)
{
    return !name.empty() && name.find_first_of(std::string_view("\0'", 2)) == std::string::npos;
}

// An attribute's text by the two-call protocol; none when there is no text to hand over (the
// layers answer an absent attribute with different codes by design).
template <typename Call>
std::optional<std::string> ReadText(Call call)
{
    DWORD type = 0;
    BYTE* none = nullptr;
    DWORD size = 0;
    if (call(&type, &none, &size) != E_OUTOFMEMORY || size <= 1 || size > (1u << 20)) {
        return std::nullopt;
    }
    std::vector<BYTE> buffer(size);
    BYTE* data = buffer.data();
    if (call(&type, &data, &size) != S_OK || size <= 1) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(buffer.data()), size - 1);
}

void Differ(const char* what, const std::optional<std::string>& fromTree, const std::optional<std::string>& fromDocument)
{
    std::fprintf(stderr, "%s: tree %s, document %s\n", what, fromTree ? ("\"" + *fromTree + "\"").c_str() : "none",
                 fromDocument ? ("\"" + *fromDocument + "\"").c_str() : "none");
    fuzz::Check(false);
}

template <typename TreeCall, typename DocumentCall>
void SameText(const GdlAttribute& attribute, TreeCall treeCall, DocumentCall documentCall)
{
    const std::u16string value = attribute.GetValueText();
    if (value.empty()) {
        return;
    }
    const std::optional<std::string> fromTree = ReadText(treeCall);
    const std::optional<std::string> fromDocument = ReadText(documentCall);
    if (fromTree != fromDocument) {
        Differ("attribute text", fromTree, fromDocument);
    }
}

// An option keyword answer, none for a failure or an empty keyword (the document layer hands an
// empty one over, the tree fails).
template <typename Call>
void SameKeyword(const char* what, Call call, GdlSnapshot& tree, GdlSnapshot& document)
{
    const auto read = [&](GdlSnapshot& snapshot) -> std::optional<std::string> {
        char keyword[260] = {};
        if (call(snapshot, keyword) != S_OK || keyword[0] == '\0') {
            return std::nullopt;
        }
        return std::string(keyword);
    };
    const std::optional<std::string> fromTree = read(tree);
    const std::optional<std::string> fromDocument = read(document);
    if (fromTree != fromDocument) {
        Differ(what, fromTree, fromDocument);
    }
}

// The two switches read by their words: the tree takes only the words in upper or lower case
// ("false", "FALSE"), the document layer any case, by design.
bool OtherCaseOf(const std::u16string& text, std::u16string_view word)
{
    std::u16string lower = text;
    for (char16_t& c : lower) {
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    std::u16string upper(word);
    for (char16_t& c : upper) {
        c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return lower == word && text != word && text != upper;
}

void SameFeature(GdlSnapshot& tree, GdlSnapshot& document, const std::string& feature)
{
    const char* f = feature.c_str();
    fuzz::Check(tree.FeatureExists(f) == document.FeatureExists(f));
    // A composite *DefaultOption is no text for the tree and its parts' text for the document.
    const GdlAttribute& defaultOption = tree.tree->FindFeatureAttribute(host::ToUtf16(feature), u"*DefaultOption");
    if (defaultOption.name.empty() || !defaultOption.GetValueText().empty()) {
        SameKeyword("default option", [&](GdlSnapshot& s, char* out) { return s.GetDefaultOption(f, out, 260); },
                    tree, document);
    }
    SameKeyword("first option", [&](GdlSnapshot& s, char* out) { return s.GetFirstOption(f, out, 260); }, tree,
                document);
    const std::u16string showCustomForms =
        tree.tree->FindFeatureAttribute(host::ToUtf16(feature), u"*ShowCustomForms").GetValueText();
    if (!OtherCaseOf(showCustomForms, u"false")) {
        fuzz::Check(tree.GetShowCustomForms(f) == document.GetShowCustomForms(f));
    }
}

void SameOption(GdlSnapshot& tree, GdlSnapshot& document, const std::string& feature, const std::string& option)
{
    const HRESULT fromTree = tree.OptionExists(feature.c_str(), option.c_str(), 0);
    const HRESULT fromDocument = document.OptionExists(feature.c_str(), option.c_str(), 0);
    if (fromTree != fromDocument) {
        std::fprintf(stderr, "option \"%s\" of \"%s\": tree %08X, document %08X\n", option.c_str(), feature.c_str(),
                     static_cast<unsigned>(fromTree), static_cast<unsigned>(fromDocument));
        fuzz::Check(false);
    }
}

// Instance values as written in the text, unless they hold a reference (the names the getters
// take are never decoded).
std::vector<std::string> TextNames(std::string_view text)
{
    std::vector<std::string> names;
    constexpr std::string_view kKey = "Instance=\"";
    for (std::size_t at = text.find(kKey); at != std::string_view::npos && names.size() < kMaxTextNames;
         at = text.find(kKey, at + 1)) {
        const std::size_t start = at + kKey.size();
        const std::size_t end = text.find('"', start);
        if (end == std::string_view::npos) {
            break;
        }
        std::string name(text.substr(start, end - start));
        if (Askable(name) && name.find('&') == std::string::npos) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

// The only namespace declaration is the GDL namespace as the first SnapshotRoot's default one.
bool OnlyTheGdlNamespace(std::string_view text)
{
    constexpr std::string_view kRoot = "<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\"";
    const std::size_t root = text.find("<SnapshotRoot");
    const std::size_t first = text.find("xmlns");
    return root != std::string_view::npos && text.substr(root, kRoot.size()) == kRoot &&
           first == root + kRoot.find("xmlns") && text.find("xmlns", first + 1) == std::string_view::npos;
}

// The XML declaration names an encoding other than UTF-8 (in any case).
bool DeclaresAnotherEncoding(std::string_view text)
{
    if (!text.starts_with("<?xml")) {
        return false;
    }
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) {
        return false;
    }
    const std::size_t quote = declaration.find_first_of("\"'", key);
    if (quote == std::string_view::npos) {
        return false;
    }
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    std::string name(declaration.substr(quote + 1, end == std::string_view::npos ? end : end - quote - 1));
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name != "UTF-8";
}

// A CDATA section, comment or processing instruction followed by more text in the same element:
// the tree takes the text before it (or the section) alone as the value, the document all of the
// element's text.
bool TextAfterMarkup(std::string_view text)
{
    for (const std::string_view close : {std::string_view("]]>"), std::string_view("-->"), std::string_view("?>")}) {
        for (std::size_t end = text.find(close); end != std::string_view::npos; end = text.find(close, end + 1)) {
            const std::size_t next = text.find_first_not_of(" \t\r\n", end + close.size());
            if (next != std::string_view::npos && text[next] != '<') {
                return true;
            }
        }
    }
    return false;
}

// Two features of one name: the tree keeps the first, the document's queries find either.
bool RepeatedFeature(std::string_view text)
{
    constexpr std::string_view kKey = "<CONSTRUCT Name=\"*Feature\" Instance=\"";
    std::set<std::string_view> seen;
    for (std::size_t at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at + 1)) {
        const std::size_t start = at + kKey.size();
        const std::size_t end = text.find('"', start);
        if (end == std::string_view::npos) {
            break;
        }
        if (!seen.insert(text.substr(start, end - start)).second) {
            return true;
        }
    }
    return false;
}

// Whether the document holds more than one option of the name in the feature: the tree keeps the
// first, the document's queries find the attributes of any.
bool RepeatedOption(GdlSnapshot& document, const std::string& feature, const std::string& option)
{
    const std::optional<std::u16string> featureLiteral = XPathLiteral(host::ToUtf16(feature));
    const std::optional<std::u16string> optionLiteral = XPathLiteral(host::ToUtf16(option));
    if (!featureLiteral || !optionLiteral) {
        return false;
    }
    ScopedBstr query((u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance=" + *featureLiteral + u"]/gdl:CONSTRUCT[@Instance=" +
                      *optionLiteral + u"]")
                         .c_str());
    IXMLDOMNodeList* nodes = nullptr;
    LONG count = 0;
    if (document.document->selectNodes(query.get(), &nodes) == S_OK && nodes != nullptr) {
        nodes->get_length(&count);
        nodes->Release();
    }
    return count > 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16)) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!OnlyTheGdlNamespace(bytes) || DeclaresAnotherEncoding(bytes) || TextAfterMarkup(bytes) ||
        RepeatedFeature(bytes)) {
        return 0;
    }
    const std::u16string text = host::ToUtf16(bytes);

    std::unique_ptr<GdlTree> parsed = GdlTree::Parse(text);
    if (parsed == nullptr) {
        return 0;
    }
    GdlSnapshot document;
    {
        XMLStream* stream = nullptr;
        fuzz::Check(CreateSnapshotStream(&stream) == S_OK);
        stream->SetText(text.c_str());
        const HRESULT loaded = LoadSnapshotDocument(document, stream, FALSE);
        stream->Release();
        if (loaded != S_OK || document.document == nullptr) {
            return 0;
        }
    }
    GdlSnapshot tree;
    tree.tree = parsed.release();
    tree.ownsTree = 1;

    if (!OtherCaseOf(tree.tree->rootAttributes.Find(u"*StringCodeSetSupported").GetValueText(), u"true")) {
        fuzz::Check(tree.IsStringCodeSetSupported() == document.IsStringCodeSetSupported());
    }
    for (const auto& node : tree.tree->rootAttributes.Nodes()) {
        const std::string name = host::ToUtf8(node->name.substr(node->name.empty() ? 0 : 1));
        if (!Askable(name)) {
            continue;
        }
        SameText(*node, [&](DWORD* t, BYTE** b, DWORD* s) { return tree.GetGlobalAttribute(name.c_str(), t, b, s); },
                 [&](DWORD* t, BYTE** b, DWORD* s) { return document.GetGlobalAttribute(name.c_str(), t, b, s); });
    }

    std::set<std::string> features;
    std::size_t asked = 0;
    for (const auto& featureNode : tree.tree->Features()) {
        if (++asked > kMaxFeatures) {
            break;
        }
        const std::string feature = host::ToUtf8(featureNode->name);
        if (!Askable(feature)) {
            continue;
        }
        features.insert(feature);
        SameFeature(tree, document, feature);
        for (const auto& node : featureNode->attributes.Nodes()) {
            const std::string name = host::ToUtf8(node->name.substr(node->name.empty() ? 0 : 1));
            if (!Askable(name) || name == "rcNameID") {
                continue;
            }
            SameText(
                *node, [&](DWORD* t, BYTE** b, DWORD* s) { return tree.GetFeatureAttribute(feature.c_str(), name.c_str(), t, b, s); },
                [&](DWORD* t, BYTE** b, DWORD* s) {
                    return document.GetFeatureAttribute(feature.c_str(), name.c_str(), t, b, s);
                });
        }
        for (const auto& optionNode : featureNode->options.Nodes()) {
            const std::string option = host::ToUtf8(optionNode->name);
            if (!Askable(option)) {
                continue;
            }
            SameOption(tree, document, feature, option);
            if (RepeatedOption(document, feature, option)) {
                continue;
            }
            for (const auto& node : optionNode->attributes.Nodes()) {
                const std::string name = host::ToUtf8(node->name.substr(node->name.empty() ? 0 : 1));
                if (!Askable(name)) {
                    continue;
                }
                SameText(
                    *node, [&](DWORD* t, BYTE** b, DWORD* s) {
                        return tree.GetOptionAttribute(feature.c_str(), option.c_str(), name.c_str(), t, b, s);
                    },
                    [&](DWORD* t, BYTE** b, DWORD* s) {
                        return document.GetOptionAttribute(feature.c_str(), option.c_str(), name.c_str(), t, b, s);
                    });
            }
        }
    }
    // The names as the text writes them, as features and as options of every feature asked.
    for (const std::string& name : TextNames(bytes)) {
        SameFeature(tree, document, name);
        for (const std::string& feature : features) {
            SameOption(tree, document, feature, name);
        }
    }
    return 0;
}
