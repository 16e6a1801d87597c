// Numbers of the snapshot: attribute text read the same way in both layers (leading white space
// is skipped, an optional sign and the decimal digits up to the first other character are read,
// text without digits gives 0, a value beyond the signed 32-bit range saturates), and the
// position step of the document layer's expressions.
#pragma once

#include <optional>
#include <string>

#include "win/errors.h"
#include "win/types.h"

struct GdlAttribute;
struct IXMLDOMNode;

LONG SnapshotTextNumber(const std::u16string& text);

// The tree's attribute as a number; fallback when its text is empty (an absent attribute is the
// empty default node).
LONG TreeAttributeNumber(const GdlAttribute& attribute, LONG fallback = 0);

// The first match of a document expression read as a number.
struct DocumentNumber {
    HRESULT result = S_FALSE;  // S_OK: a node matched; S_FALSE: none; else the query's failure
    bool isText = false;       // the node's value is a string (only then is value read from it)
    LONG value = 0;
};
// No context or no expression (a keyword that cannot be quoted) reads as no match.
DocumentNumber SelectDocumentNumber(IXMLDOMNode* context, const std::optional<std::u16string>& expression);

// The number of a matched string value; fallback for everything else.
LONG DocumentNumberOr(IXMLDOMNode* context, const std::optional<std::u16string>& expression, LONG fallback);

// "[position()=n]", the step that picks the n-th match (counted from 1).
std::u16string DocumentPositionStep(LONGLONG position);
