// The snapshot's units per inch for page and image sizes, horizontally and vertically: global
// attributes, 0 when absent, in both layers.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_number.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

// Reads the two resolution numbers from attributes at the snapshot's root, outside any feature.
// The base getters build a path from the root step for the document, and the derived ones search
// the tree's root attributes, turning to the base while there is no tree.
LONG DocumentGlobalValue(IXMLDOMDocument2* document, const char* name)
{
    return DocumentNumberOr(document, AppendStep(std::u16string(kDocumentRootStep), DocumentAttributeStep(name)), 0);
}

}  // namespace

LONG GdlSnapshotBase::GetHorizontalUnits()
{
    return DocumentGlobalValue(document, "HorizontalUnits");
}

LONG GdlSnapshotBase::GetVerticalUnits()
{
    return DocumentGlobalValue(document, "VerticalUnits");
}

LONG GdlSnapshot::GetHorizontalUnits()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetHorizontalUnits();
    }
    // Names in the tree carry a leading asterisk, which the document getters leave out of the name
    // they pass.
    return TreeAttributeNumber(tree->rootAttributes.Find(u"*HorizontalUnits"));
}

LONG GdlSnapshot::GetVerticalUnits()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetVerticalUnits();
    }
    // The vertical number is read on its own and never derived from the horizontal one, so the two
    // may differ.
    return TreeAttributeNumber(tree->rootAttributes.Find(u"*VerticalUnits"));
}
