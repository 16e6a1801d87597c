// A feature's default option (its *DefaultOption text) and its first option, copied into the
// caller's fixed 8-bit buffer, cut to fit; in both layers.
#include <cstring>
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/errors.h"
#include "win/msxml.h"

namespace {

// Tree: the buffer is cleared, then an empty or unconvertible text is no option.
HRESULT CopyTreeKeyword(const std::u16string& keyword, char* buffer, DWORD bufferSize)
{
    std::memset(buffer, 0, bufferSize);
    if (keyword.empty()) {
        return E_FAIL;
    }
    const std::optional<std::string> converted = TreeTextToUtf8(keyword);
    if (!converted) {
        return E_FAIL;
    }
    CopyTextTruncated(*converted, buffer, bufferSize);
    return S_OK;
}

// Document: the buffer is cleared before the query; any string value, also an empty one, is the
// keyword.
HRESULT CopyDocumentKeyword(IXMLDOMDocument2* document, const std::optional<std::u16string>& expression, char* buffer,
                            DWORD bufferSize)
{
    if (document == nullptr) {
        return E_FAIL;
    }
    std::memset(buffer, 0, bufferSize);
    if (!expression) {
        return E_FAIL;
    }
    const DocumentText value = SelectDocumentText(document, *expression);
    if (value.result != S_OK || !value.isText) {
        return E_FAIL;
    }
    CopyTextTruncated(NarrowDocumentText(value.text), buffer, bufferSize);
    return S_OK;
}

}  // namespace

HRESULT GdlSnapshotBase::GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize)
{
    if (feature == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    const std::optional<std::u16string> expression =
        AppendStep(DocumentFeaturePath(feature), DocumentAttributeStep("DefaultOption"));
    return CopyDocumentKeyword(document, expression, buffer, bufferSize);
}

HRESULT GdlSnapshot::GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize)
{
    if (feature == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    if (tree == nullptr) {
        return GdlSnapshotBase::GetDefaultOption(feature, buffer, bufferSize);
    }
    const std::u16string keyword =
        tree->FindFeatureAttribute(TreeKeyword(feature), u"*DefaultOption").GetValueText();
    return CopyTreeKeyword(keyword, buffer, bufferSize);
}

HRESULT GdlSnapshotBase::GetFirstOption(const char* feature, char* buffer, DWORD bufferSize)
{
    if (feature == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    // The Instance of the first option construct in document order.
    const std::optional<std::u16string> expression = AppendStep(
        DocumentFeaturePath(feature), std::u16string(u"/gdl:CONSTRUCT[@Name='*Option'][position()=1]/@Instance"));
    return CopyDocumentKeyword(document, expression, buffer, bufferSize);
}

HRESULT GdlSnapshot::GetFirstOption(const char* feature, char* buffer, DWORD bufferSize)
{
    if (feature == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    if (tree == nullptr) {
        return GdlSnapshotBase::GetFirstOption(feature, buffer, bufferSize);
    }
    const auto& options = tree->GetFeatureOptions(TreeKeyword(feature)).Nodes();
    return CopyTreeKeyword(options.empty() ? std::u16string() : options.front()->name, buffer, bufferSize);
}
