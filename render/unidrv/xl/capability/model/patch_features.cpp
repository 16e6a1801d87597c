// Removing the features and options that the model lacks, by the database's PrinterControls.
#include <algorithm>

#include "capability/document_layer/snapshot_document_query.h"
#include "capability/model/model_feature_tables.h"
#include "capability/model/printer_database.h"
#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "win/errors.h"
#include "win/printcore.h"

namespace {

// Compares the database's PrinterControls entries with the model and removes from the snapshot
// what the model does not have. FilterFeatures walks the features; FilterFeature removes a whole
// feature or hands a kept one to FilterFeatureOptions, which removes single options and then lets
// RepairCurrentOption replace a current option that has gone. FilterInstallableOptions sends
// installable features the same way, then drops list entries whose feature is absent. They share
// the database, the model name and the snapshot document, and order matters: the repairs and the
// list check look at what the removals have left.
const XPath kControls = XPath(kDatabaseRoot) + u"/PrinterControls";

// The match is exact and case-sensitive. RepairCurrentOption leaves the current option of these
// features alone even when the snapshot has no such option.
bool IsPaperSizeFeature(std::u16string_view feature)
{
    return std::find(std::begin(kPaperSizeFeatures), std::end(kPaperSizeFeatures), feature) !=
           std::end(kPaperSizeFeatures);
}

// Selects one option of the feature through the owner's core helper.
void SelectOption(IPrintCoreHelper* helper, const std::string& feature, const std::string& option)
{
    // The pair borrows the text of both strings, so they must outlive the SetOptions call.
    PRINT_FEATURE_OPTION pair{feature.c_str(), option.c_str()};
    DWORD written = 0;
    DWORD result = 0;
    // No DEVMODE is passed in, and TRUE lets the helper resolve conflicts, so selecting one option
    // can change other features as well. The outcome is not passed on to the caller.
    helper->SetOptions(nullptr, 0, TRUE, &pair, 1, &written, &result);
}

}  // namespace

HRESULT PrinterDatabase::FilterFeatures()
{
    if (database == nullptr) {
        return E_FAIL;
    }
    const NodeList features = SelectNodes(database, kControls + u"/Feature");
    for (const DomRef<IXMLDOMNode>& node : features.nodes) {
        const std::optional<std::u16string> name = ReadAttribute(node.get(), u"name");
        // JobEnhancedPageResolution is not filtered by an entry of its own: when
        // hasEnhancedResolution is set, FilterFeatureOptions applies the options of the Resolution
        // entry to it.
        if (!name || *name == u"JobEnhancedPageResolution") {
            continue;
        }
        // The result is dropped, so a failure in one feature does not stop the others. A null
        // candidate list makes the repair take the first option left.
        FilterFeature(u"", *name, *name == u"Resolution" ? kResolutionCandidates : nullptr);
    }
    return S_OK;
}

HRESULT PrinterDatabase::FilterFeature(std::u16string_view prefix, std::u16string_view feature,
                                       const char* const* candidates)
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || !modelName || document == nullptr || feature.empty()) {
        return E_FAIL;
    }
    // Every entry of the feature's name counts: a model listed in any of them has the feature.
    const XPath entry = (kControls + prefix + u"/Feature").With(kNameIs, feature);
    const ModelListing listing = ReadModelListing(database, entry, *modelName);
    const bool hasPrinters = NodeExists(database, entry + u"/Printer");
    // A Printer list without exceptions names the models that have the feature, so a model absent
    // from it loses the feature; an exception for the model removes it in any case. With A and B
    // listed and no exceptions, model C loses the feature; with no Printer element and no
    // exception, C keeps it.
    const bool removed = (hasPrinters && !listing.hasExcept && !listing.inList) || listing.excepted;
    if (removed) {
        RemoveNode(SelectNode(document, SnapshotFeature(feature)).get());
        return S_OK;
    }
    return FilterFeatureOptions(feature, candidates);
}

HRESULT PrinterDatabase::FilterFeatureOptions(std::u16string_view feature, const char* const* candidates)
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || !modelName || document == nullptr || feature.empty()) {
        return E_FAIL;
    }
    // The database describes resolutions under Resolution, but the snapshot may hold them under
    // the enhanced feature. Lookups in the database use feature, and those in the snapshot use
    // target.
    const std::u16string_view target =
        feature == u"Resolution" && hasEnhancedResolution ? u"JobEnhancedPageResolution" : feature;
    const XPath entry = (kControls + u"/Feature").With(kNameIs, feature);
    const NodeList options = SelectNodes(database, entry + u"/Option");
    for (const DomRef<IXMLDOMNode>& option : options.nodes) {
        // An option without child nodes carries no model list and stays for all models. Without
        // this skip the test below would find neither an exception nor the model, and would remove
        // it.
        if (!HasChildNodes(option.get())) {
            continue;
        }
        const std::optional<std::u16string> name = ReadAttribute(option.get(), u"name");
        if (!name) {
            continue;
        }
        const ModelListing listing = ReadModelListing(database, (entry + u"/Option").With(kNameIs, *name), *modelName);
        // With exceptions, the named models lose the option; without them, just the listed models
        // keep it. If A is excepted, model B keeps the option; if A alone is listed, B loses it.
        if ((listing.hasExcept && listing.excepted) || (!listing.hasExcept && !listing.inList)) {
            RemoveNode(SelectNode(document, SnapshotOption(target, *name)).get());
        }
    }
    // This has to follow the loop, because the repair tests which options are still in the
    // snapshot.
    RepairCurrentOption(feature, target, candidates);
    return S_OK;
}

void PrinterDatabase::RepairCurrentOption(std::u16string_view feature, std::u16string_view target,
                                          const char* const* candidates)
{
    CoreHelperContext* owner = snapshot != nullptr ? snapshot->ownerContext : nullptr;
    IPrintCoreHelper* helper = owner != nullptr ? owner->GetCoreHelper() : nullptr;
    if (helper == nullptr) {
        return;
    }
    IXMLDOMDocument2* document = Document();
    const std::string keyword = NarrowDocumentText(feature);
    PCSTR current = nullptr;
    // The text in current is held until FreeOptionText at the end of the method, so a return added
    // in between would leak it.
    const HRESULT got = helper->GetOption(nullptr, 0, keyword.c_str(), &current);
    if (feature == u"Resolution") {
        // The model's own default goes in before the fallback is read below, so the repair starts
        // from that value and not from an older one.
        ApplyPageResolutionDefault();
    }
    // A current option that is not UTF-8 names no option of the feature, so it is repaired.
    const std::optional<std::u16string> currentOption = current != nullptr ? WidenDocumentText(current) : std::nullopt;
    // Repair is for a current option that was really read, is not empty and is no longer in the
    // snapshot. Paper sizes and exempt owners are left as they are.
    if (SUCCEEDED(got) && current != nullptr && current[0] != '\0' && !IsPaperSizeFeature(feature) &&
        !owner->IsCurrentOptionRepairExempt() &&
        (!currentOption || !NodeExists(document, SnapshotOption(target, *currentOption)))) {
        const XPath defaultAttribute = SnapshotFeature(target).With(kAttributeIs, u"*DefaultOption");
        const std::optional<std::u16string> fallback = SelectTypedText(document, defaultAttribute);
        if (fallback) {
            std::optional<std::u16string> chosen;
            // When the default option is still there, it becomes the current one and the default
            // attribute needs no rewrite, so chosen stays empty.
            if (NodeExists(document, SnapshotOption(target, *fallback))) {
                SelectOption(helper, keyword, NarrowDocumentText(*fallback));
            } else if (candidates != nullptr) {
                // The order of the candidates is the order of preference, and a null pointer ends
                // the list. With A, B and C as candidates and just B and C left, B is chosen; with
                // none left, nothing is changed.
                for (const char* const* candidate = candidates; *candidate != nullptr; ++candidate) {
                    const std::optional<std::u16string> option = WidenDocumentText(*candidate);
                    if (option && NodeExists(document, SnapshotOption(target, *option))) {
                        chosen = option;
                        break;
                    }
                }
            } else {
                DomRef<IXMLDOMNode> first =
                    SelectNode(document, SnapshotFeature(target) + u"/gdl:CONSTRUCT[@Name='*Option']");
                chosen = ReadAttribute(first.get(), u"Instance");
            }
            if (chosen) {
                SelectOption(helper, keyword, NarrowDocumentText(*chosen));
                // The default moves along with the selection, or it would go on naming an option
                // that the snapshot no longer has.
                WriteTypedText(SelectNode(document, defaultAttribute).get(), *chosen);
            }
        }
    }
    owner->FreeOptionText(current);
}

HRESULT PrinterDatabase::FilterInstallableOptions(std::u16string_view prefix)
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || document == nullptr) {
        return E_FAIL;
    }
    const NodeList features = SelectNodes(database, kControls + u"/InstallableOptions/Feature");
    for (const DomRef<IXMLDOMNode>& node : features.nodes) {
        const std::optional<std::u16string> name = ReadAttribute(node.get(), u"name");
        if (name) {
            FilterFeature(prefix, *name, nullptr);
        }
    }
    // One pass over the list as it was when taken: a removed option is never met again.
    const NodeList options =
        SelectNodes(document, SnapshotFeature(u"InstallOptionList") + u"/gdl:CONSTRUCT[@Name='*Option']");
    for (const DomRef<IXMLDOMNode>& option : options.nodes) {
        const std::optional<std::u16string> feature = ReadAttribute(option.get(), u"Instance");
        // The entry's Instance is looked up as a feature name, so this must come after the
        // filtering above. An entry also goes if its feature was never in the snapshot.
        if (feature && !NodeExists(document, SnapshotFeature(*feature))) {
            RemoveNode(option.get());
        }
    }
    return S_OK;
}
