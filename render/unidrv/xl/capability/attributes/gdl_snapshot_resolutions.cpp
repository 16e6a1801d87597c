// The resolutions of feature Resolution: the number of its options and, when the caller gives an
// array, each option's "*DPIX" and "*DPIY" in turn. A value that is missing is not written, so the
// values after it move up one place. The array has no size: callers learn the count first and give
// room for two values per option.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_number.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

constexpr const char* kResolutionFeature = "Resolution";

// The number of matches of the expression; false when the list cannot be had.
bool CountDocumentMatches(IXMLDOMDocument2* document, const std::u16string& expression, LONG* count)
{
    ScopedBstr query(expression.c_str());
    IXMLDOMNodeList* matches = nullptr;
    const bool counted =
        document->selectNodes(query.get(), &matches) == S_OK && matches != nullptr && matches->get_length(count) == S_OK;
    if (matches != nullptr) {
        matches->Release();
    }
    return counted;
}

}  // namespace

HRESULT GdlSnapshotBase::EnumResolutions(LONG* values, DWORD* count)
{
    if (count == nullptr) {
        return E_FAIL;
    }
    *count = 0;
    const std::optional<std::u16string> options =
        AppendStep(DocumentFeaturePath(kResolutionFeature), std::u16string(u"/gdl:CONSTRUCT[@Name='*Option']"));
    LONG length = 0;
    if (document == nullptr || !options || !CountDocumentMatches(document, *options, &length) || length < 0) {
        return E_FAIL;
    }
    *count = static_cast<DWORD>(length);
    if (values == nullptr || length == 0) {
        return S_OK;
    }
    DWORD written = 0;
    HRESULT lastHeight = S_OK;
    for (LONG position = 1; position <= length; ++position) {
        const std::u16string option = *options + DocumentPositionStep(position);
        const DocumentNumber x = SelectDocumentNumber(document, option + u"/gdl:GDL_ATTRIBUTE[@Name='*DPIX']");
        if (x.result == S_OK && x.isText) {
            values[written++] = x.value;
        }
        const DocumentNumber y = SelectDocumentNumber(document, option + u"/gdl:GDL_ATTRIBUTE[@Name='*DPIY']");
        if (y.result == S_OK && y.isText) {
            values[written++] = y.value;
        }
        lastHeight = y.result;
    }
    return lastHeight == S_FALSE || FAILED(lastHeight) ? E_FAIL : S_OK;
}

HRESULT GdlSnapshot::EnumResolutions(LONG* values, DWORD* count)
{
    if (count == nullptr) {
        return E_FAIL;
    }
    if (tree == nullptr) {
        return GdlSnapshotBase::EnumResolutions(values, count);
    }
    const auto& options = tree->GetFeatureOptions(u"Resolution").Nodes();
    *count = static_cast<DWORD>(options.size());
    if (options.empty()) {
        return E_FAIL;
    }
    if (values == nullptr) {
        return S_OK;
    }
    DWORD written = 0;
    bool lastHasHeight = false;
    for (const auto& option : options) {
        const std::u16string x = option->attributes.Find(u"*DPIX").GetValueText();
        if (!x.empty()) {
            values[written++] = SnapshotTextNumber(x);
        }
        const std::u16string y = option->attributes.Find(u"*DPIY").GetValueText();
        lastHasHeight = !y.empty();
        if (lastHasHeight) {
            values[written++] = SnapshotTextNumber(y);
        }
    }
    return lastHasHeight ? S_OK : E_FAIL;
}
