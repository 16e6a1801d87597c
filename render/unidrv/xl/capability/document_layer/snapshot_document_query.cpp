/*
 * Builds XPath text from keywords and runs it against a context node. The builders pass
 * std::optional from one to the next, so a keyword that cannot be widened or quoted empties the
 * whole expression instead of leaving a partial query. The existence test and the text read both
 * go through SelectDocumentNode and release the reference it gives them.
 */
#include "capability/document_layer/snapshot_document_query.h"

#include "capability/document_layer/xpath_literal.h"
#include "common/text/utf8_strings.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

std::optional<std::u16string> LiteralOf(const char* text)
{
    const std::optional<std::u16string> wide = WidenDocumentText(text);
    if (!wide) {
        return std::nullopt;
    }
    return XPathLiteral(*wide);
}

// The step has no leading slash, so FeaturePath and DocumentOptionPath add one, while the
// attribute step brings its own. The literal 'Duplex' gives gdl:CONSTRUCT[@Instance='Duplex'].
std::optional<std::u16string> ConstructStep(const std::optional<std::u16string>& literal)
{
    if (!literal) {
        return std::nullopt;
    }
    return u"gdl:CONSTRUCT[@Instance=" + *literal + u"]";
}

std::optional<std::u16string> FeaturePath(const std::optional<std::u16string>& step)
{
    if (!step) {
        return std::nullopt;
    }
    return std::u16string(kDocumentRootStep) + u"/" + *step;
}

char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

std::optional<std::u16string> WidenDocumentText(const char* text)
{
    return WellFormedUtf8ToWide(text);
}

std::string NarrowDocumentText(std::u16string_view text)
{
    // Without a NUL, find returns npos and substr takes the whole text; the four units A, 4, NUL,
    // x come back as "A4".
    const std::u16string visible(text.substr(0, text.find(u'\0')));
    return WideStringToUtf8(visible);
}

std::optional<std::u16string> DocumentConstructStep(const char* keyword)
{
    return ConstructStep(LiteralOf(keyword));
}

std::optional<std::u16string> DocumentFeaturePath(const char* feature)
{
    return FeaturePath(DocumentConstructStep(feature));
}

std::optional<std::u16string> DocumentFeaturePath(std::u16string_view feature)
{
    return FeaturePath(ConstructStep(XPathLiteral(feature)));
}

std::optional<std::u16string> DocumentOptionPath(const char* feature, const char* option)
{
    const std::optional<std::u16string> step = DocumentConstructStep(option);
    // The slash is joined only to a step that exists. Passing none on makes AppendStep drop the
    // feature path too, so an unusable option keyword cannot end up selecting the feature itself.
    return AppendStep(DocumentFeaturePath(feature), step ? std::optional<std::u16string>(u"/" + *step) : std::nullopt);
}

std::optional<std::u16string> DocumentAttributeStep(const char* name)
{
    const std::optional<std::u16string> wide = WidenDocumentText(name);
    if (!wide) {
        return std::nullopt;
    }
    // The star is added before quoting so that it lies inside the literal: the name PaperSize
    // gives [@Name='*PaperSize'].
    const std::optional<std::u16string> literal = XPathLiteral(u"*" + *wide);
    if (!literal) {
        return std::nullopt;
    }
    return u"/gdl:GDL_ATTRIBUTE[@Name=" + *literal + u"]";
}

std::optional<std::u16string> AppendStep(const std::optional<std::u16string>& expression,
                                         const std::optional<std::u16string>& step)
{
    if (!expression || !step) {
        return std::nullopt;
    }
    return *expression + *step;
}

HRESULT SelectDocumentNode(IXMLDOMNode* context, const std::u16string& expression, IXMLDOMNode** node)
{
    *node = nullptr;
    if (context == nullptr) {
        return E_FAIL;
    }
    ScopedBstr query(expression.c_str());
    IXMLDOMNode* found = nullptr;
    const HRESULT result = context->selectSingleNode(query.get(), &found);
    if (result != S_OK || found == nullptr) {
        if (found != nullptr) {
            found->Release();
        }
        // S_OK without a node becomes S_FALSE, so S_OK from this function guarantees a node that
        // callers can use and must release.
        return result == S_OK ? S_FALSE : result;
    }
    *node = found;
    return S_OK;
}

bool DocumentNodeExists(IXMLDOMNode* context, const std::u16string& expression)
{
    IXMLDOMNode* node = nullptr;
    if (SelectDocumentNode(context, expression, &node) != S_OK) {
        return false;
    }
    node->Release();
    return true;
}

DocumentText SelectDocumentText(IXMLDOMNode* context, const std::u16string& expression)
{
    DocumentText answer;
    IXMLDOMNode* node = nullptr;
    answer.result = SelectDocumentNode(context, expression, &node);
    if (answer.result != S_OK) {
        return answer;
    }
    ScopedVariant value;
    answer.result = node->get_nodeTypedValue(value.receive());
    // Released before the result is tested, so that the success and failure paths both give the
    // reference back.
    node->Release();
    if (answer.result != S_OK) {
        return answer;
    }
    if (value.type() == VT_BSTR) {
        answer.isText = true;
        // A null BSTR stands for an empty string, so isText stays true and the text stays empty.
        // The stored length is used rather than a search for a terminator, which keeps NULs inside
        // the value.
        if (value.string() != nullptr) {
            answer.text.assign(value.string(), SysStringLen(value.string()));
        }
    }
    return answer;
}

// Only A to Z are folded, so other letters must match exactly. The sizes are compared first, which
// keeps the index into word in range.
bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view word)
{
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(word[i])) {
            return false;
        }
    }
    return true;
}
