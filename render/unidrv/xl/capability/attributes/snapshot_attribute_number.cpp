/*
 * Turns snapshot text into numbers for both layers through one conversion, so equal text gives an
 * equal number whichever layer answers. The tree side passes an attribute's text straight to it.
 * The document side first runs a query and keeps the outcome beside the number, so that a genuine
 * 0 can be told from no match before a fallback is chosen.
 */
#include "capability/attributes/snapshot_attribute_number.h"

#include <string>

#include "capability/tree/gdl_tree.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/wstring.h"

LONG SnapshotTextNumber(const std::u16string& text)
{
    return _wtol(text.c_str());
}

LONG TreeAttributeNumber(const GdlAttribute& attribute, LONG fallback)
{
    const std::u16string text = attribute.GetValueText();
    // Only empty text takes the fallback; "0" and "abc" both give 0.
    return text.empty() ? fallback : SnapshotTextNumber(text);
}

DocumentNumber SelectDocumentNumber(IXMLDOMNode* context, const std::optional<std::u16string>& expression)
{
    DocumentNumber answer;
    if (context == nullptr) {
        answer.result = E_FAIL;
        return answer;
    }
    // The untouched answer already says S_FALSE, no match.
    if (!expression) {
        return answer;
    }
    const DocumentText value = SelectDocumentText(context, *expression);
    answer.result = value.result;
    answer.isText = value.isText;
    if (value.result == S_OK && value.isText) {
        answer.value = SnapshotTextNumber(value.text);
    }
    return answer;
}

LONG DocumentNumberOr(IXMLDOMNode* context, const std::optional<std::u16string>& expression, LONG fallback)
{
    const DocumentNumber number = SelectDocumentNumber(context, expression);
    return number.result == S_OK && number.isText ? number.value : fallback;
}

std::u16string DocumentPositionStep(LONGLONG position)
{
    const std::string digits = std::to_string(position);
    // The digits are plain ASCII, so widening them one by one is exact: 3 gives "[position()=3]".
    return u"[position()=" + std::u16string(digits.begin(), digits.end()) + u"]";
}
