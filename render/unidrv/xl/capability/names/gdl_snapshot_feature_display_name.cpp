// A feature's display name in the caller's buffer, cut to its size. The tree layer takes the
// full display-name rules; the document layer "*Name" or "*rcNameID" of the feature construct.
#include <cstring>
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"
#include "win/strsafe.h"

HRESULT GdlSnapshotBase::GetFeatureDisplayName(const char* feature, WCHAR* buffer, DWORD bufferChars)
{
    if (feature == nullptr || buffer == nullptr || document == nullptr) {
        return E_FAIL;
    }
    const std::optional<std::u16string> path = DocumentFeaturePath(feature);
    if (!path) {
        return S_FALSE;  // a keyword that cannot be asked for is not there
    }
    IXMLDOMNode* node = nullptr;
    const HRESULT found = SelectDocumentNode(document, *path, &node);
    if (found != S_OK) {
        return found;
    }
    const HRESULT result = GetNodeDisplayName(node, buffer, bufferChars);
    node->Release();
    return result;
}

HRESULT GdlSnapshot::GetFeatureDisplayName(const char* feature, WCHAR* buffer, DWORD bufferChars)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetFeatureDisplayName(feature, buffer, bufferChars);
    }
    if (feature == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    const std::u16string name = GetNodeDisplayName(tree->FindFeature(TreeKeyword(feature)));
    if (name.empty()) {
        if (bufferChars <= STRSAFE_MAX_CCH) {
            std::memset(buffer, 0, static_cast<size_t>(bufferChars) * sizeof(WCHAR));
        }
    } else {
        StringCchCopyNW(buffer, bufferChars, name.c_str(), name.size());
    }
    return S_OK;
}
