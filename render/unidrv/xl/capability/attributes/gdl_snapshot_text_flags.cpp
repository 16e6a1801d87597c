// Two yes/no attributes read as words: the global *StringCodeSetSupported (false unless it says
// true) and a paper feature's *ShowCustomForms (true unless it says false). The tree takes the
// words in all lower or all upper case only, the document in any case.
#include <optional>
#include <string>
#include <string_view>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

bool IsTreeWord(const std::u16string& text, std::u16string_view lower, std::u16string_view upper)
{
    return text == lower || text == upper;
}

// Whether the expression's string value is the word in any case.
bool IsDocumentWord(IXMLDOMDocument2* document, const std::optional<std::u16string>& expression,
                    std::u16string_view word)
{
    if (document == nullptr || !expression) {
        return false;
    }
    const DocumentText value = SelectDocumentText(document, *expression);
    return value.result == S_OK && value.isText && EqualsIgnoringAsciiCase(value.text, word);
}

}  // namespace

BOOL GdlSnapshotBase::IsStringCodeSetSupported()
{
    const std::optional<std::u16string> expression =
        AppendStep(std::u16string(kDocumentRootStep), DocumentAttributeStep("StringCodeSetSupported"));
    return IsDocumentWord(document, expression, u"true") ? 1 : 0;
}

BOOL GdlSnapshot::IsStringCodeSetSupported()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::IsStringCodeSetSupported();
    }
    const std::u16string text = tree->rootAttributes.Find(u"*StringCodeSetSupported").GetValueText();
    return IsTreeWord(text, u"true", u"TRUE") ? 1 : 0;
}

BOOLEAN GdlSnapshotBase::GetShowCustomForms(const char* feature)
{
    if (feature == nullptr) {
        return 1;
    }
    const std::optional<std::u16string> expression =
        AppendStep(DocumentFeaturePath(feature), DocumentAttributeStep("ShowCustomForms"));
    return IsDocumentWord(document, expression, u"false") ? 0 : 1;
}

BOOLEAN GdlSnapshot::GetShowCustomForms(const char* feature)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetShowCustomForms(feature);
    }
    if (feature == nullptr) {
        return 1;
    }
    const std::u16string text = tree->FindFeatureAttribute(TreeKeyword(feature), u"*ShowCustomForms").GetValueText();
    return IsTreeWord(text, u"false", u"FALSE") ? 0 : 1;
}
