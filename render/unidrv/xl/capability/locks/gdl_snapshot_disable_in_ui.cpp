// Setting a feature's "*DisableInUI?" by keyword or by FeatureId, in both layers. The document
// versions answer E_INVALIDARG for a null keyword or an id outside the feature table, 0 when
// there is nothing to change, else the result of the query or update; the tree versions answer 0.
#include <string>

#include "capability/document_layer/snapshot_document_query.h"
#include "capability/locks/disable_in_ui.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "common/text/utf8_strings.h"
#include "win/errors.h"

HRESULT GdlSnapshotBase::SetDisableInUiByNameInDocument(const WCHAR* feature, BOOLEAN disable)
{
    if (feature == nullptr) {
        return E_INVALIDARG;
    }
    const std::u16string_view keyword(feature);
    if (document == nullptr || keyword.empty()) {
        return S_OK;
    }
    return SetDocumentDisableInUi(document, DocumentFeaturePath(keyword), disable);
}

HRESULT GdlSnapshotBase::SetDisableInUiByIndexInDocument(LONG featureId, BOOLEAN disable)
{
    const char* keyword = nullptr;
    if (!FeatureTableKeyword(featureId, &keyword)) {
        return E_INVALIDARG;
    }
    // A setting kept only in the DEVMODE has no feature to look for.
    if (document == nullptr || keyword == nullptr || *keyword == '\0') {
        return S_OK;
    }
    return SetDocumentDisableInUi(document, DocumentFeaturePath(keyword), disable);
}

HRESULT GdlSnapshotBase::SetDisableInUiByName(const WCHAR* feature, BOOLEAN disable)
{
    return SetDisableInUiByNameInDocument(feature, disable);
}

HRESULT GdlSnapshotBase::SetDisableInUiByIndex(LONG featureId, BOOLEAN disable)
{
    return SetDisableInUiByIndexInDocument(featureId, disable);
}

HRESULT GdlSnapshot::SetDisableInUiByName(const WCHAR* feature, BOOLEAN disable)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::SetDisableInUiByName(feature, disable);
    }
    if (feature != nullptr) {
        SetTreeDisableInUi(*tree, feature, disable);
    }
    return S_OK;
}

HRESULT GdlSnapshot::SetDisableInUiByIndex(LONG featureId, BOOLEAN disable)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::SetDisableInUiByIndex(featureId, disable);
    }
    const char* keyword = nullptr;
    if (FeatureTableKeyword(featureId, &keyword) && keyword != nullptr) {
        SetTreeDisableInUi(*tree, Utf8ToWideString(keyword), disable);
    }
    return S_OK;
}
