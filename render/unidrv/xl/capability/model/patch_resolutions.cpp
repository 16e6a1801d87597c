// The resolution features: the model's default resolution, and the plain resolutions kept in step
// with the enhanced resolutions that are based on them.
#include <set>

#include "capability/model/printer_database.h"
#include "win/errors.h"

namespace {

// Sets the model's default resolution and keeps the plain Resolution feature in line with
// JobEnhancedPageResolution. FilterResolutions collects the base resolutions of the enhanced
// options, removes plain options that are no one's base and ends in SyncResolutionDefault, which
// derives the plain default from the enhanced one. The enhanced options and their default should
// therefore be final before it runs. ApplyPageResolutionDefault is also called by the option
// repair for Resolution.
constexpr std::u16string_view kEnhanced = u"JobEnhancedPageResolution";
constexpr std::u16string_view kResolution = u"Resolution";
constexpr std::u16string_view kOptionStep = u"/gdl:CONSTRUCT[@Name='*Option']";

XPath DefaultOptionOf(std::u16string_view feature)
{
    return SnapshotFeature(feature).With(kAttributeIs, u"*DefaultOption");
}

}  // namespace

// Asks the snapshot at the time of the call. The methods below test the hasEnhancedResolution
// field instead, which this query does not update.
bool PrinterDatabase::HasEnhancedResolution() { return NodeExists(Document(), SnapshotFeature(kEnhanced)); }

HRESULT PrinterDatabase::ApplyPageResolutionDefault()
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || document == nullptr || !modelName) {
        return E_FAIL;
    }
    const NodeList defaults = SelectNodes(database, XPath(kDatabaseRoot) + u"/Attributes/PageResolutionDefault");
    for (const DomRef<IXMLDOMNode>& element : defaults.nodes) {
        const std::optional<std::u16string> value = ReadAttribute(element.get(), u"value");
        // Elements that do not list the model are passed over, and the first one that does ends
        // the search. If it says 600 and the snapshot has no such option, nothing is written and
        // later elements are not tried.
        if (!value || !ReadModelListing(element.get(), *modelName).Listed()) {
            continue;
        }
        const std::u16string_view target = hasEnhancedResolution ? kEnhanced : kResolution;
        DomRef<IXMLDOMNode> attribute = SelectNode(document, DefaultOptionOf(target));
        if (attribute && NodeExists(document, SnapshotOption(target, *value))) {
            WriteTypedText(attribute.get(), *value);
        }
        break;
    }
    return S_OK;
}

HRESULT PrinterDatabase::FilterResolutions()
{
    IXMLDOMDocument2* document = Document();
    if (!hasEnhancedResolution || document == nullptr) {
        return S_OK;
    }
    const NodeList enhanced = SelectNodes(document, SnapshotFeature(kEnhanced) + u"/gdl:CONSTRUCT");
    // A failed query is told apart from an empty list, which is a valid state and removes nothing.
    if (!enhanced.ok) {
        return E_FAIL;
    }
    std::set<std::u16string> bases;
    for (const DomRef<IXMLDOMNode>& option : enhanced.nodes) {
        const std::optional<std::u16string> base =
            SelectTypedText(option.get(), XPath(u"gdl:GDL_ATTRIBUTE[@Name='*BaseResolution']"));
        // Children without a base resolution add nothing, and enhanced options that share a base
        // count once.
        if (base) {
            bases.insert(*base);
        }
    }
    // Without a single base, the test below would remove all plain resolutions. With bases 600 and
    // 1200, plain options 300, 600 and 1200 are cut to 600 and 1200.
    if (!bases.empty()) {
        const NodeList resolutions = SelectNodes(document, SnapshotFeature(kResolution) + kOptionStep);
        for (const DomRef<IXMLDOMNode>& option : resolutions.nodes) {
            const std::optional<std::u16string> instance = ReadAttribute(option.get(), u"Instance");
            if (instance && bases.count(*instance) == 0) {
                RemoveNode(option.get());
            }
        }
    }
    return SyncResolutionDefault();
}

HRESULT PrinterDatabase::SyncResolutionDefault()
{
    IXMLDOMDocument2* document = Document();
    if (!hasEnhancedResolution || document == nullptr) {
        return S_OK;
    }
    const std::optional<std::u16string> enhancedDefault = SelectTypedText(document, DefaultOptionOf(kEnhanced));
    if (!enhancedDefault) {
        return S_OK;
    }
    // If the enhanced default names an option that is not in the snapshot, no base is found and
    // the plain default stays as it is.
    const std::optional<std::u16string> base = SelectTypedText(
        document, SnapshotOption(kEnhanced, *enhancedDefault).With(kAttributeIs, u"*BaseResolution"));
    DomRef<IXMLDOMNode> target = SelectNode(document, DefaultOptionOf(kResolution));
    if (base && target) {
        WriteTypedText(target.get(), *base);
    }
    return S_OK;
}
