// Whether a feature, an option of a feature, or a driver collection is in the snapshot, in both
// layers. Keywords compare exactly. A feature keyword starting with "%" names something that the
// driver resolves itself and always counts as present.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/errors.h"
#include "win/msxml.h"

namespace {

// Reads the first character at once, so callers must rule out null before this. An empty keyword
// is fine: its terminator is not "%".
bool IsDriverResolvedKeyword(const char* feature)
{
    return feature[0] == '%';
}

// A hit needs a stored keyword, an exact match and a live node. A keyword too long for the cache
// is stored cut short, so it never matches and its node is selected again on every call.
bool IsCachedFeature(const GdlSnapshotBase& snapshot, const char* feature)
{
    const std::string_view cached(snapshot.cachedFeatureKeyword,
                                  strnlen(snapshot.cachedFeatureKeyword, kCachedFeatureKeywordSize));
    return !cached.empty() && cached == feature && snapshot.cachedFeatureNode != nullptr;
}

// Selects the feature's node into the cache, or clears the cache when there is none.
void CacheFeatureNode(GdlSnapshotBase& snapshot, const char* feature)
{
    // The cache holds one reference to its node. It is given up and the pointer nulled before the
    // new query, so that a failed query leaves no stale node behind.
    if (snapshot.cachedFeatureNode != nullptr) {
        snapshot.cachedFeatureNode->Release();
        snapshot.cachedFeatureNode = nullptr;
    }
    const std::optional<std::u16string> path = DocumentFeaturePath(feature);
    IXMLDOMNode* node = nullptr;
    if (!path || SelectDocumentNode(snapshot.document, *path, &node) != S_OK) {
        // A feature that was not found is not remembered, so the next cached call for it runs the
        // query again.
        std::memset(snapshot.cachedFeatureKeyword, 0, sizeof(snapshot.cachedFeatureKeyword));
        return;
    }
    // The reference obtained from the query passes to the cache, so it is not released here but
    // when the next feature replaces it.
    snapshot.cachedFeatureNode = node;
    CopyTextTruncated(feature, snapshot.cachedFeatureKeyword, kCachedFeatureKeywordSize);
}

}  // namespace

HRESULT GdlSnapshotBase::FeatureExists(const char* feature)
{
    // The document is tested before the "%" rule, so in this layer a "%" keyword fails when there
    // is no document.
    if (feature == nullptr || document == nullptr) {
        return E_FAIL;
    }
    if (IsDriverResolvedKeyword(feature)) {
        return S_OK;
    }
    const std::optional<std::u16string> path = DocumentFeaturePath(feature);
    return path && DocumentNodeExists(document, *path) ? S_OK : E_FAIL;
}

HRESULT GdlSnapshot::FeatureExists(const char* feature)
{
    if (feature == nullptr) {
        return E_FAIL;
    }
    // Tested before the tree, unlike in the document layer: a "%" keyword is present here even
    // with neither tree nor document.
    if (IsDriverResolvedKeyword(feature)) {
        return S_OK;
    }
    if (tree == nullptr) {
        return GdlSnapshotBase::FeatureExists(feature);
    }
    return tree->FindFeature(TreeKeyword(feature)).name.empty() ? E_FAIL : S_OK;
}

HRESULT GdlSnapshotBase::OptionExists(const char* feature, const char* option, ULONG_PTR useCachedFeature)
{
    if (feature == nullptr || option == nullptr || document == nullptr) {
        return E_FAIL;
    }
    // Only the low byte of the flag counts: 1 takes the cached path, while 0 and 0x100 both run
    // one query over the full path.
    if ((useCachedFeature & 0xFF) == 0) {
        const std::optional<std::u16string> path = DocumentOptionPath(feature, option);
        return path && DocumentNodeExists(document, *path) ? S_OK : E_FAIL;
    }
    // Callers that walk the options of one feature ask for its node once.
    if (!IsCachedFeature(*this, feature)) {
        CacheFeatureNode(*this, feature);
    }
    const std::optional<std::u16string> optionStep = DocumentConstructStep(option);
    // CacheFeatureNode reports nothing itself; a null node after it is how a missing feature
    // shows.
    if (cachedFeatureNode == nullptr || !optionStep) {
        return E_FAIL;
    }
    // The step is evaluated from the cached feature node, so only that feature's options are
    // searched and the path to the feature is not walked again.
    return DocumentNodeExists(cachedFeatureNode, *optionStep) ? S_OK : E_FAIL;
}

HRESULT GdlSnapshot::OptionExists(const char* feature, const char* option, ULONG_PTR useCachedFeature)
{
    (void)useCachedFeature;
    if (feature == nullptr || option == nullptr) {
        return E_FAIL;
    }
    if (tree == nullptr) {
        // The flag is dropped and 0 passed on, so a call through this class leaves the feature
        // node cache untouched.
        return GdlSnapshotBase::OptionExists(feature, option, 0);
    }
    // A missing feature and a missing option look the same here: both give a node without a name.
    return tree->FindOption(TreeKeyword(feature), TreeKeyword(option)).name.empty() ? E_FAIL : S_OK;
}

BOOL GdlSnapshotBase::HasDriverCollection()
{
    const std::optional<std::u16string> path = DocumentFeaturePath("DriverCollection");
    return DocumentNodeExists(document, *path) ? 1 : 0;
}

BOOL GdlSnapshot::HasDriverCollection()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::HasDriverCollection();
    }
    return tree->FindFeature(u"DriverCollection").name.empty() ? 0 : 1;
}
