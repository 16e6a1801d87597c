// The document layer's queries of features, options and attributes. Keywords and names reach an
// expression as wide text (see WidenDocumentText) in a string literal that stands for exactly that
// text (xpath_literal.h), so the document layer finds the node that the tree layer finds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/errors.h"
#include "win/types.h"

struct IXMLDOMNode;

// The first step of every expression.
inline constexpr std::u16string_view kDocumentRootStep = u"//gdl:SnapshotRoot";

// The one text rule of this layer, as the tree layer's: 8-bit text is UTF-8 both ways.
// 8-bit text as wide text; none for null or for text that is not well-formed UTF-8, which names
// no node (in the tree layer neither).
std::optional<std::u16string> WidenDocumentText(const char* text);

// Wide text as UTF-8 up to its first NUL, the inverse of WidenDocumentText: every answer of this
// layer reads back as the text it came from.
std::string NarrowDocumentText(std::u16string_view text);

// "gdl:CONSTRUCT[@Instance='keyword']", a step relative to a feature node.
std::optional<std::u16string> DocumentConstructStep(const char* keyword);

// "//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='feature']".
std::optional<std::u16string> DocumentFeaturePath(const char* feature);
// The same for a wide keyword, taken as it is.
std::optional<std::u16string> DocumentFeaturePath(std::u16string_view feature);

// The feature path followed by "/" and the option's construct step.
std::optional<std::u16string> DocumentOptionPath(const char* feature, const char* option);

// "/gdl:GDL_ATTRIBUTE[@Name='*name']" for a name given without its star.
std::optional<std::u16string> DocumentAttributeStep(const char* name);

// The expression followed by the step; none when either is none.
std::optional<std::u16string> AppendStep(const std::optional<std::u16string>& expression,
                                         const std::optional<std::u16string>& step);

// The first match in document order, with one reference for the caller: S_OK with the node,
// S_FALSE with null when nothing matches, the query's failure with null; E_FAIL without context.
HRESULT SelectDocumentNode(IXMLDOMNode* context, const std::u16string& expression, IXMLDOMNode** node);

// Whether the expression matches a node (a failed query matches nothing).
bool DocumentNodeExists(IXMLDOMNode* context, const std::u16string& expression);

// The typed value of the first match.
struct DocumentText {
    HRESULT result = S_FALSE;  // S_OK: a node matched; S_FALSE: none; else the query's or value's failure
    bool isText = false;       // the value is a string (only then is text set)
    std::u16string text;
};
DocumentText SelectDocumentText(IXMLDOMNode* context, const std::u16string& expression);

// Equality of text with an ASCII word without regard to ASCII case.
bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view word);
