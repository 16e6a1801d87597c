// The quantization factor, the print rate and the held-job PIN character limits, in both layers.
// Present text is always read as a number; only an absent attribute gives the default, which for
// the print rate differs between the layers.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_number.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

// Serves the document layer only. The tree methods below spell the same feature name as UTF-16
// literals, so a change of name has to be made in both places.
constexpr const char* kHeldJobFeature = "HasPrintAndHold";

// An absent rate reads as 0 from the tree but as 20 from the document, so the two constants must
// not be merged.
constexpr LONG kTreePrintRateDefault = 0;
constexpr LONG kDocumentPrintRateDefault = 20;
constexpr LONG kMinimumPinDefault = 0;  // the digits 0 to 9
constexpr LONG kMaximumPinDefault = 9;

// The name is given without the star that the tree's names carry. A null document or a step that
// cannot be built also ends in the fallback, because DocumentNumberOr accepts only a matched
// string value.
LONG DocumentGlobalValue(IXMLDOMDocument2* document, const char* name, LONG fallback)
{
    return DocumentNumberOr(document, AppendStep(std::u16string(kDocumentRootStep), DocumentAttributeStep(name)),
                            fallback);
}

// Same lookup as DocumentGlobalValue, but the attribute step hangs on the held-job feature instead
// of the root, so a snapshot without that feature also gives the fallback.
LONG DocumentHeldJobValue(IXMLDOMDocument2* document, const char* name, LONG fallback)
{
    return DocumentNumberOr(document, AppendStep(DocumentFeaturePath(kHeldJobFeature), DocumentAttributeStep(name)),
                            fallback);
}

}  // namespace

LONG GdlSnapshotBase::GetQuantizationFactor()
{
    return DocumentGlobalValue(document, "QuantizationFactor", 0);
}

LONG GdlSnapshotBase::GetPrintRatePpm()
{
    return DocumentGlobalValue(document, "PrintRatePPM", kDocumentPrintRateDefault);
}

LONG GdlSnapshotBase::GetMinimumPinCharacter()
{
    return DocumentHeldJobValue(document, "MinimumPINCharacter", kMinimumPinDefault);
}

LONG GdlSnapshotBase::GetMaximumPinCharacter()
{
    return DocumentHeldJobValue(document, "MaximumPINCharacter", kMaximumPinDefault);
}

LONG GdlSnapshot::GetQuantizationFactor()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetQuantizationFactor();
    }
    return TreeAttributeNumber(tree->rootAttributes.Find(u"*QuantizationFactor"), 0);
}

LONG GdlSnapshot::GetPrintRatePpm()
{
    // Without a tree the whole answer comes from the document layer, including its default: a
    // missing rate is then 20, not 0.
    if (tree == nullptr) {
        return GdlSnapshotBase::GetPrintRatePpm();
    }
    return TreeAttributeNumber(tree->rootAttributes.Find(u"*PrintRatePPM"), kTreePrintRateDefault);
}

LONG GdlSnapshot::GetMinimumPinCharacter()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetMinimumPinCharacter();
    }
    // An absent attribute has empty text, which TreeAttributeNumber turns into the default. Text
    // without digits is still present and gives 0.
    return TreeAttributeNumber(tree->FindFeatureAttribute(u"HasPrintAndHold", u"*MinimumPINCharacter"),
                               kMinimumPinDefault);
}

LONG GdlSnapshot::GetMaximumPinCharacter()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetMaximumPinCharacter();
    }
    return TreeAttributeNumber(tree->FindFeatureAttribute(u"HasPrintAndHold", u"*MaximumPINCharacter"),
                               kMaximumPinDefault);
}
