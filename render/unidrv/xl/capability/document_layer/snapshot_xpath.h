// Building and running the document layer's XPath queries over a loaded snapshot document.
// Keywords enter the construct steps as string literals of exactly their text.
#pragma once

#include <optional>
#include <string>

#include "win/types.h"

struct IXMLDOMDocument2;
struct IXMLDOMNode;

// The first step of every query.
inline constexpr const WCHAR* kSnapshotRootStep = u"//gdl:SnapshotRoot";

// "/gdl:CONSTRUCT[@Instance='keyword']" for an 8-bit keyword taken as WidenDocumentText takes
// it; none for a null keyword or one that is not UTF-8.
std::optional<std::u16string> SnapshotConstructStep(const char* keyword);

// The first node that the expression selects, with one reference for the caller; null when the
// document is null, nothing matches or the query fails.
IXMLDOMNode* SelectSnapshotNode(IXMLDOMDocument2* document, const std::u16string& expression);

// Whether the expression selects a node.
bool SnapshotNodeExists(IXMLDOMDocument2* document, const std::u16string& expression);

// Removes the node from its parent; false when it has none or the removal fails.
bool RemoveSnapshotNode(IXMLDOMNode* node);
