// Display texts of nodes until the driver's resource strings can be loaded: the literal names
// ("*UniresValue", "*Name") are read, and every name that needs a resource string reads as one
// whose DLL cannot be loaded (empty text in the tree, E_FAIL in the document), which is what both
// layers answer when the DLL is missing. Replace this file when resource strings land.
#include <optional>
#include <string>

#include "capability/gdl_tree.h"
#include "capability/snapshot_document_query.h"
#include "capability/snapshot_node_display_name.h"
#include "capability/snapshot_wide_text.h"

namespace {

// The typed value of an attribute of the node, copied when it is a string: S_OK when the
// attribute is there, S_FALSE when it is not.
HRESULT CopyNodeAttribute(IXMLDOMNode* node, const char* name, WCHAR* buffer, DWORD bufferChars)
{
    const std::optional<std::u16string> step = DocumentAttributeStep(name);
    if (node == nullptr || !step) {
        return E_FAIL;
    }
    // Relative to the node: the step without its leading slash.
    const DocumentText value = SelectDocumentText(node, step->substr(1));
    if (value.result != S_OK) {
        return S_FALSE;
    }
    if (value.isText) {
        CopyWideTextTruncated(value.text, buffer, bufferChars);
    }
    return S_OK;
}

}  // namespace

std::u16string TreeResolveRcNameId(GdlSnapshot& snapshot, const std::u16string& feature, const std::u16string& option,
                                   const std::u16string& resourceId)
{
    (void)snapshot;
    (void)feature;
    (void)option;
    (void)resourceId;
    return std::u16string();
}

std::u16string TreeNodeDisplayName(GdlSnapshot& snapshot, const GdlAttributeMap& attributes)
{
    const std::u16string literal = attributes.Find(u"*UniresValue").GetValueText();
    if (!literal.empty()) {
        return literal;
    }
    // "*UniresID" names a string of the universal resource DLL: none can be loaded yet.
    const std::u16string name = attributes.Find(u"*Name").GetValueText();
    if (!name.empty()) {
        return name;
    }
    const GdlAttribute& composite = attributes.Find(u"*rcNameID");
    return TreeResolveRcNameId(snapshot, composite.GetFeaturePart(), composite.GetOptionPart(),
                               composite.GetResourceIdPart());
}

HRESULT DocumentNodeUniresName(GdlSnapshotBase& snapshot, IXMLDOMNode* node, WCHAR* buffer)
{
    (void)snapshot;
    if (CopyNodeAttribute(node, "UniresValue", buffer, kNodeDisplayNameChars) == S_OK) {
        return S_OK;
    }
    // With or without "*UniresID": the universal resource DLL cannot be loaded yet.
    return E_FAIL;
}

HRESULT DocumentNodeDisplayName(GdlSnapshotBase& snapshot, IXMLDOMNode* node, WCHAR* buffer, DWORD bufferChars)
{
    (void)snapshot;
    if (CopyNodeAttribute(node, "Name", buffer, bufferChars) == S_OK) {
        return S_OK;
    }
    // "*rcNameID" names a resource string, which cannot be loaded yet.
    return E_FAIL;
}
