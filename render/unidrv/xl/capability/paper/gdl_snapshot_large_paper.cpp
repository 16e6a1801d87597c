// Removal of the large paper sizes (A3, B4, TABLOID) from paper features, and its use for printers
// whose engine cannot take them ("A3Engine" printer data 0).
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/document_layer/snapshot_xpath.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/spooler.h"

namespace {

// Deletes the large sizes from the snapshot itself, so later lookups in that layer no longer find
// them. ApplyA3EngineSetting reads the printer data and, when it says the engine is small, hands
// the listed paper features one by one to RemoveLargePaperOptions. That call is virtual: an object
// with a tree prunes its tree, and one without prunes the document.
const char* const kLargePaperOptions[] = {"A3", "B4", "TABLOID"};

// The paper features pruned for a small engine, in order (Tray6PaperSize and Tray7PaperSize are
// not among them).
const char* const kA3EngineFeatures[] = {
    "PaperSize",      "FitToPageSize",    "UsePrinterSettingsPaperSize", "Tray1PaperSize",
    "Tray2PaperSize", "Tray3PaperSize",   "Tray4PaperSize",              "Tray5PaperSize",
    "EnvelopePaperSize", "ManualEnvelopePaperSize", "ManualPaperSize", "MPFeederPaperSize",
    "ContinuousFeederPaperSize",
};

// Whether the printer data value "A3Engine" reads as 0.
bool PrinterHasSmallEngine(HANDLE printer)
{
    DWORD value = 0;
    DWORD type = 0;
    DWORD needed = 0;
    // GetPrinterDataW takes a non-const name, so it gets a writable string rather than a literal.
    std::u16string name = u"A3Engine";
    const DWORD status =
        GetPrinterDataW(printer, name.data(), &type, reinterpret_cast<LPBYTE>(&value), sizeof(value), &needed);
    // The status test matters because value starts at 0: without it, a printer that lacks the
    // setting would count as small and lose its large sizes. A failed read therefore removes
    // nothing.
    return status == ERROR_SUCCESS && value == 0;
}

void RemoveLargePaperFrom(GdlSnapshotBase& snapshot)
{
    for (const char* feature : kA3EngineFeatures) {
        snapshot.RemoveLargePaperOptions(feature);
    }
}

}  // namespace

void GdlSnapshotBase::RemoveLargePaperOptions(const char* feature)
{
    if (feature == nullptr || document == nullptr) {
        return;
    }
    const std::optional<std::u16string> featureStep = SnapshotConstructStep(feature);
    if (!featureStep) {
        return;
    }
    for (const char* option : kLargePaperOptions) {
        // The path is built anew for each size, as root step, feature step, option step, so an
        // option of the same name under another feature is not touched.
        const std::u16string expression = kSnapshotRootStep + *featureStep + *SnapshotConstructStep(option);
        IXMLDOMNode* node = SelectSnapshotNode(document, expression);
        // A size that the feature does not offer is passed over, so a second call does no harm.
        if (node != nullptr) {
            RemoveSnapshotNode(node);
            // This function holds a reference to the selected node and gives it back only after
            // the removal, which still needs the node.
            node->Release();
        }
    }
}

void GdlSnapshotBase::ApplyA3EngineSetting()
{
    if (PrinterHasSmallEngine(printer)) {
        RemoveLargePaperFrom(*this);
    }
}

void GdlSnapshot::RemoveLargePaperOptions(const char* feature)
{
    if (tree == nullptr) {
        GdlSnapshotBase::RemoveLargePaperOptions(feature);
        return;
    }
    // A feature that the tree lacks ends the call before any removal is tried.
    if (feature == nullptr || FeatureExists(feature) != S_OK) {
        return;
    }
    const std::u16string wideFeature = TreeKeyword(feature);
    for (const char* option : kLargePaperOptions) {
        tree->RemoveOption(wideFeature, TreeKeyword(option));
    }
}

void GdlSnapshot::ApplyA3EngineSetting()
{
    if (PrinterHasSmallEngine(printer)) {
        RemoveLargePaperFrom(*this);
    }
}
