// Queries of the printer database and the snapshot document that the model selection and the
// patch steps run. Outside text (names from the printer, printer data, database values, option
// keywords, form names) enters an expression only as a string literal of exactly that text
// (xpath_literal.h); text that no literal can carry makes the expression invalid, so it runs no
// query and reads as absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/document/settings_dom_ref.h"
#include "win/errors.h"
#include "win/types.h"

#include "win/msxml.h"

class XPath {
public:
    XPath() = default;  // invalid
    explicit XPath(std::u16string_view literal) : text_(std::u16string(literal)) {}

    // The expression followed by a literal piece.
    XPath operator+(std::u16string_view literal) const;
    XPath operator+(const XPath& other) const;
    // The expression followed by the pattern, whose one "%s" is replaced by the string literal of
    // value; invalid when value can stand in no literal.
    XPath With(std::u16string_view pattern, std::u16string_view value) const;

    bool valid() const { return text_.has_value(); }
    const std::u16string& text() const { return *text_; }

private:
    std::optional<std::u16string> text_;
};

// Database paths.
inline constexpr std::u16string_view kDatabaseRoot = u"//PrinterDatabase";
// "[attribute::name='name']" and "[attribute::value='value']"; "%s" stands for the literal.
inline constexpr std::u16string_view kNameIs = u"[attribute::name=%s]";
inline constexpr std::u16string_view kValueIs = u"[attribute::value=%s]";
// The snapshot's root, feature and attribute steps.
inline constexpr std::u16string_view kSnapshotRoot = u"//gdl:SnapshotRoot";
inline constexpr std::u16string_view kInstanceIs = u"/gdl:CONSTRUCT[@Instance=%s]";
inline constexpr std::u16string_view kAttributeIs = u"/gdl:GDL_ATTRIBUTE[@Name=%s]";

// "//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='feature']".
XPath SnapshotFeature(std::u16string_view feature);
// That feature's option construct.
XPath SnapshotOption(std::u16string_view feature, std::u16string_view option);

// The first match, one reference; null for an invalid expression, no match or a failed query.
DomRef<IXMLDOMNode> SelectNode(IXMLDOMNode* context, const XPath& path);
bool NodeExists(IXMLDOMNode* context, const XPath& path);

// Every match in document order. ok is false for an invalid expression or a failed query. The
// list is taken whole before the caller walks it, so removing nodes meanwhile changes nothing.
struct NodeList {
    bool ok = false;
    std::vector<DomRef<IXMLDOMNode>> nodes;
};
NodeList SelectNodes(IXMLDOMNode* context, const XPath& path);

// An element's attribute when it is there and holds text.
std::optional<std::u16string> ReadAttribute(IXMLDOMNode* node, std::u16string_view name);
// The node's typed value when it is text.
std::optional<std::u16string> ReadTypedText(IXMLDOMNode* node);
// The first match's typed value when it is text.
std::optional<std::u16string> SelectTypedText(IXMLDOMNode* context, const XPath& path);
HRESULT WriteTypedText(IXMLDOMNode* node, std::u16string_view text);
bool HasChildNodes(IXMLDOMNode* node);
// Removes the node from its parent; nothing happens without either.
void RemoveNode(IXMLDOMNode* node);

// How a database element lists the model: a Printer child naming it, an Except child, and a
// Printer under Except naming it. Read from the element in hand.
struct ModelListing {
    bool inList = false;
    bool hasExcept = false;
    bool excepted = false;

    // The value applies when a Printer child names the model, or an Except child names no such model.
    bool Listed() const { return inList || (hasExcept && !excepted); }
    // The value applies unless the Except child names the model and no Printer child does.
    bool NotExcepted() const { return !(hasExcept && excepted && !inList); }
};
ModelListing ReadModelListing(IXMLDOMNode* element, std::u16string_view model);
// The same over every element that the path selects (several entries of one name count
// together), asked of the database from its root.
ModelListing ReadModelListing(IXMLDOMNode* database, const XPath& elements, std::u16string_view model);
