/*
 * Writes the word for a disable flag into a feature's kDisableInUiAttribute, either in the parsed
 * tree or in the XML document. Both writers change an attribute that exists and never add one. The
 * two routing functions at the end only choose the snapshot method: Document goes to the
 * InDocument variants, any other target to the plain ones.
 */
#include "capability/locks/disable_in_ui.h"

#include "capability/document_layer/snapshot_document_query.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/tree/gdl_tree.h"
#include "settings/features/feature_table.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"

bool FeatureTableKeyword(LONG featureId, const char** keyword)
{
    // The negative test comes before the cast and the table access. The terminator's own id is
    // accepted; on false, *keyword is untouched.
    if (featureId < 0 || static_cast<FeatureId>(featureId) > kFeatureTableTerminator) {
        return false;
    }
    *keyword = FeatureTable[featureId].keyword;
    return true;
}

void SetTreeDisableInUi(GdlTree& tree, std::u16string_view feature, BOOLEAN disable)
{
    if (feature.empty()) {
        return;
    }
    // E_FAIL means the feature or its attribute is absent, which leaves it as it is.
    (void)tree.SetFeatureAttribute(feature, kDisableInUiAttribute, DisableInUiWord(disable));
}

HRESULT SetDocumentDisableInUi(IXMLDOMDocument2* document, const std::optional<std::u16string>& featurePath,
                               BOOLEAN disable)
{
    // No path means nothing to change, reported as S_FALSE rather than as an error.
    if (!featurePath) {
        return S_FALSE;
    }
    IXMLDOMNode* node = nullptr;
    HRESULT result = SelectDocumentNode(
        document, *featurePath + u"/gdl:GDL_ATTRIBUTE[@Name='" + kDisableInUiAttribute + u"']", &node);
    if (result != S_OK) {
        return result;
    }
    ScopedVariant value;
    result = node->get_nodeTypedValue(value.receive());
    // Only a string value is overwritten; another type is left alone and the result stays S_OK.
    if (result == S_OK && value.type() == VT_BSTR) {
        ScopedVariant word = ScopedVariant::FromString(DisableInUiWord(disable));
        result = node->put_nodeTypedValue(word.get());
    }
    // Every path after a successful select reaches this one Release, so do not return earlier.
    node->Release();
    return result;
}

HRESULT SetDisableInUiByIndexOn(GdlSnapshotBase& snapshot, DisableTarget target, LONG featureId, BOOLEAN disable)
{
    return target == DisableTarget::Document ? snapshot.SetDisableInUiByIndexInDocument(featureId, disable)
                                             : snapshot.SetDisableInUiByIndex(featureId, disable);
}

HRESULT SetDisableInUiByNameOn(GdlSnapshotBase& snapshot, DisableTarget target, const WCHAR* feature,
                               BOOLEAN disable)
{
    return target == DisableTarget::Document ? snapshot.SetDisableInUiByNameInDocument(feature, disable)
                                             : snapshot.SetDisableInUiByName(feature, disable);
}
