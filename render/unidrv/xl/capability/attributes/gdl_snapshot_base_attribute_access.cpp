// Attribute text of the document layer: the string value of the first matching GDL_ATTRIBUTE,
// narrowed to 8-bit text, through the two-call size protocol. No match answers S_FALSE.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/errors.h"
#include "win/msxml.h"

namespace {

// Shared end of the three lookups below. The checks run in a fixed order: a missing document is
// E_FAIL even when there is no expression either, and only a text value reaches the caller's
// buffer.
HRESULT DeliverDocumentText(IXMLDOMDocument2* document, const std::optional<std::u16string>& expression,
                            const AttributeTextBuffer& target, DWORD* dataType, DWORD* size)
{
    if (document == nullptr) {
        return E_FAIL;
    }
    // A path that could not be composed is treated like one that matches nothing, not as an error.
    if (!expression) {
        return S_FALSE;
    }
    const DocumentText value = SelectDocumentText(document, *expression);
    // Compared with S_OK because SUCCEEDED would also accept S_FALSE, and the no-match answer has
    // to pass through unchanged.
    if (value.result != S_OK) {
        return value.result;
    }
    // A match that is not text still succeeds, but nothing is delivered for it.
    if (!value.isText) {
        return S_OK;
    }
    return DeliverAttributeText(NarrowDocumentText(value.text), target, dataType, size);
}

}  // namespace

// Null arguments are refused before the document is looked at, so they give E_FAIL in any state of
// the snapshot.
HRESULT GdlSnapshotBase::GetGlobalAttribute(const char* name, DWORD* dataType, BYTE** buffer, DWORD* size)
{
    if (name == nullptr || dataType == nullptr || buffer == nullptr || size == nullptr) {
        return E_FAIL;
    }
    const AttributeTextBuffer target = TakeAttributeTextBuffer(buffer, size);
    // The three lookups differ only in the path put before the attribute step; here it is the
    // document root. AppendStep may give no expression, which is left to DeliverDocumentText to
    // answer.
    const std::optional<std::u16string> expression =
        AppendStep(std::u16string(kDocumentRootStep), DocumentAttributeStep(name));
    return DeliverDocumentText(document, expression, target, dataType, size);
}

HRESULT GdlSnapshotBase::GetFeatureAttribute(const char* feature, const char* name, DWORD* dataType, BYTE** buffer,
                                             DWORD* size)
{
    if (feature == nullptr || name == nullptr || dataType == nullptr || buffer == nullptr || size == nullptr) {
        return E_FAIL;
    }
    const AttributeTextBuffer target = TakeAttributeTextBuffer(buffer, size);
    const std::optional<std::u16string> expression =
        AppendStep(DocumentFeaturePath(feature), DocumentAttributeStep(name));
    return DeliverDocumentText(document, expression, target, dataType, size);
}

HRESULT GdlSnapshotBase::GetOptionAttribute(const char* feature, const char* option, const char* name,
                                            DWORD* dataType, BYTE** buffer, DWORD* size)
{
    if (feature == nullptr || option == nullptr || name == nullptr || dataType == nullptr || buffer == nullptr ||
        size == nullptr) {
        return E_FAIL;
    }
    const AttributeTextBuffer target = TakeAttributeTextBuffer(buffer, size);
    // The path is built from feature and option together, so the option is looked up within its
    // feature and not by its own name alone.
    const std::optional<std::u16string> expression =
        AppendStep(DocumentOptionPath(feature, option), DocumentAttributeStep(name));
    return DeliverDocumentText(document, expression, target, dataType, size);
}
