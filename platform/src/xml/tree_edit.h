// Reading and editing the libxml2 tree the way the document interfaces need it: names, text,
// attributes, and insertion and removal that never free a node (see DomTree) and keep every
// namespace declared where it is used.
#pragma once

#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "dom_tree.h"
#include "win/errors.h"

namespace standin::xml {

// prefix:local for elements and attributes; "#text", "#cdata-section", "#comment",
// "#document"; the target of a processing instruction.
std::string QualifiedName(xmlNodePtr node);

// Element and document: the text of the descendants (text and CDATA), without the leading and
// trailing whitespace that plain text contributes. Other nodes: their value.
std::string NodeText(xmlNodePtr node);
std::string AttributeValue(xmlAttrPtr attr);

// Removes whitespace-only text nodes, except where xml:space="preserve" is in force.
void DropWhitespaceText(xmlDocPtr doc);

// The rules of insertBefore (see win/msxml.h); before may be null (append).
HRESULT InsertChild(DomTree& tree, xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before);
// Takes a node out of its parent and keeps it with the tree.
void DetachNode(DomTree& tree, xmlNodePtr node);

// Element: its children give way to one text node (none for empty text). Attribute, text,
// CDATA, comment, processing instruction: the value. Document: E_FAIL.
HRESULT SetNodeText(DomTree& tree, xmlNodePtr node, const std::string& text);
void SetAttributeValue(xmlAttrPtr attr, const std::string& value);

xmlAttrPtr FindAttribute(xmlNodePtr element, std::string_view qualifiedName);
// Sets or adds the attribute; a prefix in scope at the element gives its namespace.
xmlAttrPtr SetAttribute(xmlNodePtr element, const std::string& qualifiedName, const std::string& value);
// Puts an attribute that belongs to no element onto this one, replacing one of the same name
// (handed back in *replaced, or null).
HRESULT AttachAttribute(DomTree& tree, xmlNodePtr element, xmlAttrPtr attr, xmlAttrPtr* replaced);

bool IsXmlWhitespace(char c);

}  // namespace standin::xml
