// The other-envelope size of feature PaperSize, in custom-paper units, in both layers: its
// maxima, its page size (the maximum when the snapshot gives none), the adjustment pair for the
// page's orientation and rotation, and the feed type.
#include <optional>
#include <string>
#include <string_view>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_number.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

// Answers the other-envelope questions by reading attributes directly on the paper feature, not on
// one of its options. The derived getters use the tree and pass the call to the base class, which
// queries the document, while there is none. The page size getters lean on the maximum getters
// when no usable size is found. Adjustment and feed type go through two tables shared by both
// layers, so an index or code means the same in each.
constexpr const char* kPaperFeature = "PaperSize";

// The two attribute names that are read together for one combination of orientation and rotation.
struct AdjustmentNames {
    const char* width;
    const char* height;
};

// Indexed by landscape * 2 + rotated.
constexpr AdjustmentNames kAdjustmentNames[] = {
    {"OtherEnvAdjPnWidth", "OtherEnvAdjPnHeight"},
    {"OtherEnvAdjPrWidth", "OtherEnvAdjPrHeight"},
    {"OtherEnvAdjLnWidth", "OtherEnvAdjLnHeight"},
    {"OtherEnvAdjLrWidth", "OtherEnvAdjLrHeight"},
};

// Any nonzero flag counts as 1, which keeps the index within 0 to 3. Landscape without rotation
// gives 2 + 0 = 2, the OtherEnvAdjLn pair; portrait with rotation gives 0 + 1 = 1, the
// OtherEnvAdjPr pair. The table order must stay in step with this sum.
const AdjustmentNames& AdjustmentFor(BOOLEAN landscape, BOOLEAN rotated)
{
    return kAdjustmentNames[(landscape != 0 ? 2 : 0) + (rotated != 0 ? 1 : 0)];
}

// A feed type word as the snapshot spells it, with the number returned for it.
struct FeedTypeWord {
    std::u16string_view text;
    LONG code;
};

// Tested in this order; anything else is 0.
constexpr FeedTypeWord kFeedTypes[] = {
    {u"Center", 0}, {u"Left", 2}, {u"Right", 1}, {u"CenterRotated", 3}, {u"LeftRotated", 5}, {u"RightRotated", 4},
};

const GdlAttribute& TreePaperAttribute(const GdlTree& tree, const char* name)
{
    return tree.FindFeatureAttribute(TreeKeyword(kPaperFeature), MakeAttributeName(name));
}

// The result may hold no path, so a caller must test it or pass it to a helper that takes an
// optional.
std::optional<std::u16string> DocumentPaperExpression(const char* name)
{
    return AppendStep(DocumentFeaturePath(kPaperFeature), DocumentAttributeStep(name));
}

LONG DocumentPaperValue(IXMLDOMDocument2* document, const char* name)
{
    return DocumentNumberOr(document, DocumentPaperExpression(name), 0);
}

}  // namespace

LONG GdlSnapshotBase::GetOtherEnvMaxHeight()
{
    return DocumentPaperValue(document, "OtherEnvMaxHeight");
}

LONG GdlSnapshotBase::GetOtherEnvMaxWidth()
{
    return DocumentPaperValue(document, "OtherEnvMaxWidth");
}

// A page size that the document states is kept, also 0; only a missing one falls back.
LONG GdlSnapshotBase::GetOtherEnvPageHeight()
{
    // Without a document the answer is 0 at once; the maximum is not consulted.
    if (document == nullptr) {
        return 0;
    }
    const DocumentNumber height = SelectDocumentNumber(document, DocumentPaperExpression("OtherEnvPageHeight"));
    if (height.result != S_OK) {
        // The call is virtual: on a GdlSnapshot without a tree it enters the override, which comes
        // back to the base version, so the answer still comes from the document.
        return GetOtherEnvMaxHeight();
    }
    // A value that was found but is not text gives 0, not the maximum.
    return height.isText ? height.value : 0;
}

LONG GdlSnapshotBase::GetOtherEnvPageWidth()
{
    if (document == nullptr) {
        return 0;
    }
    const DocumentNumber width = SelectDocumentNumber(document, DocumentPaperExpression("OtherEnvPageWidth"));
    // Same rule as for the height: a failed lookup leads to the maximum, while a stated 0 is
    // returned as 0.
    if (width.result != S_OK) {
        return GetOtherEnvMaxWidth();
    }
    return width.isText ? width.value : 0;
}

// Width goes to cx and height to cy; they are looked up separately, so one may be 0 while the
// other is not.
SIZE GdlSnapshotBase::GetOtherEnvAdjustment(BOOLEAN landscape, BOOLEAN rotated)
{
    const AdjustmentNames& names = AdjustmentFor(landscape, rotated);
    return SIZE{DocumentPaperValue(document, names.width), DocumentPaperValue(document, names.height)};
}

LONG GdlSnapshotBase::GetOtherEnvFeedType()
{
    const std::optional<std::u16string> expression = DocumentPaperExpression("OtherEnvFeedType");
    // The expression is tested here because it is dereferenced below.
    if (document == nullptr || !expression) {
        return 0;
    }
    const DocumentText value = SelectDocumentText(document, *expression);
    if (value.result != S_OK || !value.isText) {
        return 0;
    }
    for (const FeedTypeWord& word : kFeedTypes) {
        // Whole words are compared, so "CenterRotated" does not stop at "Center" but goes on to
        // code 3. Case is ignored in this layer: "left" gives 2.
        if (EqualsIgnoringAsciiCase(value.text, word.text)) {
            return word.code;
        }
    }
    // An unknown word gives the same 0 as "Center", so a caller cannot tell the two apart.
    return 0;
}

LONG GdlSnapshot::GetOtherEnvMaxHeight()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOtherEnvMaxHeight();
    }
    return TreeAttributeNumber(TreePaperAttribute(*tree, "OtherEnvMaxHeight"));
}

LONG GdlSnapshot::GetOtherEnvMaxWidth()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOtherEnvMaxWidth();
    }
    return TreeAttributeNumber(TreePaperAttribute(*tree, "OtherEnvMaxWidth"));
}

// A page size of 0 (absent, empty, no digits or the number 0) falls back to the maximum.
LONG GdlSnapshot::GetOtherEnvPageHeight()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOtherEnvPageHeight();
    }
    const LONG height = TreeAttributeNumber(TreePaperAttribute(*tree, "OtherEnvPageHeight"));
    // With a stated height of 0 and a maximum of 4000 this gives 4000, where the document layer
    // would give 0. The maximum comes from the same tree.
    return height != 0 ? height : GetOtherEnvMaxHeight();
}

LONG GdlSnapshot::GetOtherEnvPageWidth()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOtherEnvPageWidth();
    }
    const LONG width = TreeAttributeNumber(TreePaperAttribute(*tree, "OtherEnvPageWidth"));
    // The width falls back on its own, whatever the height does.
    return width != 0 ? width : GetOtherEnvMaxWidth();
}

SIZE GdlSnapshot::GetOtherEnvAdjustment(BOOLEAN landscape, BOOLEAN rotated)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOtherEnvAdjustment(landscape, rotated);
    }
    const AdjustmentNames& names = AdjustmentFor(landscape, rotated);
    // Both numbers come from the tree; an attribute missing here is not looked up in the document.
    return SIZE{TreeAttributeNumber(TreePaperAttribute(*tree, names.width)),
                TreeAttributeNumber(TreePaperAttribute(*tree, names.height))};
}

// The tree compares the words exactly.
LONG GdlSnapshot::GetOtherEnvFeedType()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOtherEnvFeedType();
    }
    const std::u16string text = TreePaperAttribute(*tree, "OtherEnvFeedType").GetValueText();
    for (const FeedTypeWord& word : kFeedTypes) {
        // Case matters here, unlike in the document layer: "left" matches nothing and ends as 0.
        if (text == word.text) {
            return word.code;
        }
    }
    return 0;
}
