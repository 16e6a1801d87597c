// Custom-paper units, limits and offsets: attributes of feature PaperSize, in both layers. 0 means
// that the snapshot gives none. The document layer also answers 0 for a number at either end of
// the 32-bit range (text beyond it saturates there), the tree layer keeps such a number.
#include <climits>
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_number.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

// Both layers look under this one feature, whatever feature the caller is working with.
constexpr const char* kPaperFeature = "PaperSize";

// Takes the same plain attribute name as DocumentCustomPaperValue; MakeAttributeName turns it into
// the form used for the tree lookup.
LONG TreeCustomPaperValue(const GdlTree& tree, const char* name)
{
    return TreeAttributeNumber(tree.FindFeatureAttribute(TreeKeyword(kPaperFeature), MakeAttributeName(name)));
}

// The final 0 passed to DocumentNumberOr is the fallback, so callers cannot tell a missing
// attribute from one that says 0.
LONG DocumentCustomPaperValue(IXMLDOMDocument2* document, const char* name)
{
    const LONG value =
        DocumentNumberOr(document, AppendStep(DocumentFeaturePath(kPaperFeature), DocumentAttributeStep(name)), 0);
    // Text such as 99999999999 saturates to INT_MAX and is answered as 0 instead of as a huge
    // limit. Other negative numbers pass through unchanged.
    return value == INT_MAX || value == INT_MIN ? 0 : value;
}

}  // namespace

// The attribute name here has to stay the same as in the GdlSnapshot method of the same name, or
// the two layers would answer from different attributes.
LONG GdlSnapshotBase::GetCustomPaperUnits()
{
    return DocumentCustomPaperValue(document, "CustomPaperUnits");
}

// The limits are read one by one and not compared, so a minimum above its maximum reaches the
// caller as it stands.
LONG GdlSnapshotBase::GetCustomPaperMinWidth()
{
    return DocumentCustomPaperValue(document, "CustomPaperMinWidth");
}

LONG GdlSnapshotBase::GetCustomPaperMaxWidth()
{
    return DocumentCustomPaperValue(document, "CustomPaperMaxWidth");
}

LONG GdlSnapshotBase::GetCustomPaperMinHeight()
{
    return DocumentCustomPaperValue(document, "CustomPaperMinHeight");
}

LONG GdlSnapshotBase::GetCustomPaperMaxHeight()
{
    return DocumentCustomPaperValue(document, "CustomPaperMaxHeight");
}

// The offsets go through the same conversion as the limits, so here too 0 can mean either no
// offset or none given.
LONG GdlSnapshotBase::GetCustomPaperXOffset()
{
    return DocumentCustomPaperValue(document, "CustomPaperXOffset");
}

LONG GdlSnapshotBase::GetCustomPaperYOffset()
{
    return DocumentCustomPaperValue(document, "CustomPaperYOffset");
}

// The layer is chosen again on each call by whether a tree is present. An attribute absent from an
// existing tree is not looked up in the document instead.
LONG GdlSnapshot::GetCustomPaperUnits()
{
    return tree == nullptr ? GdlSnapshotBase::GetCustomPaperUnits() : TreeCustomPaperValue(*tree, "CustomPaperUnits");
}

// The limit is returned as the number stored in the snapshot; no conversion by GetCustomPaperUnits
// takes place here.
LONG GdlSnapshot::GetCustomPaperMinWidth()
{
    return tree == nullptr ? GdlSnapshotBase::GetCustomPaperMinWidth()
                           : TreeCustomPaperValue(*tree, "CustomPaperMinWidth");
}

LONG GdlSnapshot::GetCustomPaperMaxWidth()
{
    return tree == nullptr ? GdlSnapshotBase::GetCustomPaperMaxWidth()
                           : TreeCustomPaperValue(*tree, "CustomPaperMaxWidth");
}

LONG GdlSnapshot::GetCustomPaperMinHeight()
{
    return tree == nullptr ? GdlSnapshotBase::GetCustomPaperMinHeight()
                           : TreeCustomPaperValue(*tree, "CustomPaperMinHeight");
}

LONG GdlSnapshot::GetCustomPaperMaxHeight()
{
    return tree == nullptr ? GdlSnapshotBase::GetCustomPaperMaxHeight()
                           : TreeCustomPaperValue(*tree, "CustomPaperMaxHeight");
}

LONG GdlSnapshot::GetCustomPaperXOffset()
{
    return tree == nullptr ? GdlSnapshotBase::GetCustomPaperXOffset()
                           : TreeCustomPaperValue(*tree, "CustomPaperXOffset");
}

// As with the other tree getters, a number at either end of the 32-bit range is returned as it is,
// so the result can differ from the document layer's 0.
LONG GdlSnapshot::GetCustomPaperYOffset()
{
    return tree == nullptr ? GdlSnapshotBase::GetCustomPaperYOffset()
                           : TreeCustomPaperValue(*tree, "CustomPaperYOffset");
}
