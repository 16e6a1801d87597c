// The landscape rotation in degrees, from the options that feature Orientation offers: 90 when it
// has LANDSCAPE_CC90, else 270 when it has LANDSCAPE_CC270, else 0; in both layers.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

constexpr LONG kNoRotation = 0;
constexpr LONG kRotation90 = 90;
constexpr LONG kRotation270 = 270;

bool DocumentHasOrientation(IXMLDOMDocument2* document, const char* option)
{
    const std::optional<std::u16string> path = DocumentOptionPath("Orientation", option);
    return path && DocumentNodeExists(document, *path);
}

bool TreeHasOrientation(const GdlTree& tree, const char16_t* option)
{
    return !tree.FindOption(u"Orientation", option).name.empty();
}

}  // namespace

// Without a document the answer is the number E_FAIL, not an angle.
LONG GdlSnapshotBase::GetLandscapeAngle()
{
    if (document == nullptr) {
        return static_cast<LONG>(E_FAIL);
    }
    LONG angle = kNoRotation;
    if (DocumentHasOrientation(document, "LANDSCAPE_CC270")) {
        angle = kRotation270;
    }
    if (DocumentHasOrientation(document, "LANDSCAPE_CC90")) {
        angle = kRotation90;
    }
    return angle;
}

LONG GdlSnapshot::GetLandscapeAngle()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetLandscapeAngle();
    }
    if (TreeHasOrientation(*tree, u"LANDSCAPE_CC90")) {
        return kRotation90;
    }
    return TreeHasOrientation(*tree, u"LANDSCAPE_CC270") ? kRotation270 : kNoRotation;
}
