// Page and imageable-area numbers of a PaperSize option, in the snapshot's units, in both layers.
// A null option keyword, or any missing feature, option or attribute, gives 0.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_number.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

// Looks up one numeric attribute of one paper option, named by its keyword. The public getters
// differ in the attribute they ask for and share one helper per layer, which joins feature, option
// and attribute into a lookup. A derived getter first checks for a tree and otherwise hands the
// call to its base version, which queries the document. The numbers are returned as stored,
// without conversion; the units getters of the same class give the scale.
constexpr const char* kPaperFeature = "PaperSize";

// The feature, option and attribute names arrive as narrow text and are converted here to the form
// that the tree lookup takes. The option must not be null; the getters test that first.
LONG TreePaperValue(const GdlTree& tree, const char* option, const char* name)
{
    return TreeAttributeNumber(tree.FindOptionAttribute(TreeKeyword(kPaperFeature), TreeKeyword(option),
                                                        MakeAttributeName(name)));
}

// The path runs from the feature through the option to the attribute, and the last argument, 0, is
// the answer when no number can be read. The option must not be null here either.
LONG DocumentPaperValue(IXMLDOMDocument2* document, const char* option, const char* name)
{
    return DocumentNumberOr(document,
                            AppendStep(DocumentOptionPath(kPaperFeature, option), DocumentAttributeStep(name)), 0);
}

}  // namespace

LONG GdlSnapshotBase::GetImageWidth(const char* option)
{
    // The null test comes before the helper, so no path is ever built from a null keyword.
    return option == nullptr ? 0 : DocumentPaperValue(document, option, "ImageWidth");
}

LONG GdlSnapshotBase::GetImageHeight(const char* option)
{
    return option == nullptr ? 0 : DocumentPaperValue(document, option, "ImageHeight");
}

LONG GdlSnapshotBase::GetImageXOffset(const char* option)
{
    // The attribute is plain "XOffset", without the "Image" of the method name; the vertical
    // offset follows the same pattern.
    return option == nullptr ? 0 : DocumentPaperValue(document, option, "XOffset");
}

LONG GdlSnapshotBase::GetImageYOffset(const char* option)
{
    return option == nullptr ? 0 : DocumentPaperValue(document, option, "YOffset");
}

LONG GdlSnapshotBase::GetPageWidth(const char* option)
{
    return option == nullptr ? 0 : DocumentPaperValue(document, option, "PageWidth");
}

LONG GdlSnapshotBase::GetPageHeight(const char* option)
{
    return option == nullptr ? 0 : DocumentPaperValue(document, option, "PageHeight");
}

LONG GdlSnapshot::GetImageWidth(const char* option)
{
    // The tree test comes first, and the option goes on unchecked because the base version makes
    // its own null test.
    if (tree == nullptr) {
        return GdlSnapshotBase::GetImageWidth(option);
    }
    // Once a tree is held, it alone decides: an option missing there gives 0 even if a document is
    // still kept.
    return option == nullptr ? 0 : TreePaperValue(*tree, option, "ImageWidth");
}

LONG GdlSnapshot::GetImageHeight(const char* option)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetImageHeight(option);
    }
    return option == nullptr ? 0 : TreePaperValue(*tree, option, "ImageHeight");
}

LONG GdlSnapshot::GetImageXOffset(const char* option)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetImageXOffset(option);
    }
    return option == nullptr ? 0 : TreePaperValue(*tree, option, "XOffset");
}

LONG GdlSnapshot::GetImageYOffset(const char* option)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetImageYOffset(option);
    }
    return option == nullptr ? 0 : TreePaperValue(*tree, option, "YOffset");
}

LONG GdlSnapshot::GetPageWidth(const char* option)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetPageWidth(option);
    }
    // A 0 may mean a missing option or attribute as well as a stored 0, so a caller that divides
    // by the page size must check it first.
    return option == nullptr ? 0 : TreePaperValue(*tree, option, "PageWidth");
}

LONG GdlSnapshot::GetPageHeight(const char* option)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetPageHeight(option);
    }
    return option == nullptr ? 0 : TreePaperValue(*tree, option, "PageHeight");
}
