// Per-model values copied from the database into snapshot attributes: custom paper limits,
// envelope values, PIN limits, web id, print speed, device id, global flags, user-interface flags
// and the duplex default.
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/model/printer_database.h"
#include "win/errors.h"

namespace {

// Finds the values that the database holds for the model and writes them into attributes that the
// snapshot already has; missing attributes are not created. Tables of database elements and
// attributes go through CopyDatabaseValue, values inside the model's own entry through
// CopyModelValue, and true or false flags through ApplyGlobalBoolean or ApplyUiFlag, which write
// the opposite value for models that the flag does not apply to. All depend on modelName, so it
// must be settled before they are called. S_OK does not mean that a value was written.
const XPath kAttributes = XPath(kDatabaseRoot) + u"/Attributes";
const XPath kPrinterEntries = XPath(kDatabaseRoot) + u"/PrinterAlias/Printer";

// One copy from a database element to a snapshot attribute. The leaf starts with a slash because
// it is appended to the path of its parent element.
struct ValueRow {
    std::u16string_view leaf;       // the database element
    std::u16string_view attribute;  // the snapshot attribute, with its star
};

constexpr ValueRow kCustomPaperRows[] = {
    {u"/MinimumWidth", u"*CustomPaperMinWidth"},
    {u"/MaximumWidth", u"*CustomPaperMaxWidth"},
    {u"/MinimumHeight", u"*CustomPaperMinHeight"},
    {u"/MaximumHeight", u"*CustomPaperMaxHeight"},
};

constexpr ValueRow kEnvelopeRows[] = {
    {u"/OtherEnvAdjLnWidth", u"*OtherEnvAdjLnWidth"},   {u"/OtherEnvAdjLnHeight", u"*OtherEnvAdjLnHeight"},
    {u"/OtherEnvAdjLrWidth", u"*OtherEnvAdjLrWidth"},   {u"/OtherEnvAdjLrHeight", u"*OtherEnvAdjLrHeight"},
    {u"/OtherEnvAdjPnWidth", u"*OtherEnvAdjPnWidth"},   {u"/OtherEnvAdjPnHeight", u"*OtherEnvAdjPnHeight"},
    {u"/OtherEnvAdjPrWidth", u"*OtherEnvAdjPrWidth"},   {u"/OtherEnvAdjPrHeight", u"*OtherEnvAdjPrHeight"},
    {u"/OtherEnvMaxWidth", u"*OtherEnvMaxWidth"},       {u"/OtherEnvMaxHeight", u"*OtherEnvMaxHeight"},
    {u"/OtherEnvPageWidth", u"*OtherEnvPageWidth"},     {u"/OtherEnvPageHeight", u"*OtherEnvPageHeight"},
    {u"/OtherEnvFeedType", u"*OtherEnvFeedType"},
};

constexpr ValueRow kPinRows[] = {
    {u"/PINMinCodePoint", u"*MinimumPINCharacter"},
    {u"/PINMaxCodePoint", u"*MaximumPINCharacter"},
};

XPath RootAttribute(std::u16string_view attribute) { return XPath(kSnapshotRoot).With(kAttributeIs, attribute); }

// Anything but "true", in whatever case, gives "true": "TRUE" becomes "false", while "false" and
// "0" both become "true".
std::u16string Opposite(std::u16string_view value)
{
    return EqualsIgnoringAsciiCase(value, u"true") ? u"false" : u"true";
}

}  // namespace

// Copies the value of the first element that lists the model and stops there. If two elements with
// values 100 and 200 both list the model, the attribute gets 100. E_FAIL stands for unusable
// arguments or a missing document; finding no value is still S_OK.
HRESULT PrinterDatabase::CopyDatabaseValue(const XPath& elements, std::u16string_view model, const XPath& target)
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || document == nullptr || !elements.valid() || !target.valid() || model.empty()) {
        return E_FAIL;
    }
    const NodeList values = SelectNodes(database, elements);
    for (const DomRef<IXMLDOMNode>& node : values.nodes) {
        // An element without children names no models, so its value is not taken as one meant for
        // all of them.
        if (!HasChildNodes(node.get())) {
            continue;
        }
        const std::optional<std::u16string> value = ReadAttribute(node.get(), u"value");
        if (!value || !ReadModelListing(node.get(), model).Listed()) {
            continue;
        }
        DomRef<IXMLDOMNode> attribute = SelectNode(document, target);
        if (attribute) {
            WriteTypedText(attribute.get(), *value);
            return S_OK;
        }
    }
    return S_OK;
}

// The rows are independent: the result of each copy is dropped, and a limit that the database
// lacks leaves its attribute as it was.
HRESULT PrinterDatabase::ApplyCustomPaperLimits()
{
    if (!modelName) {
        return E_FAIL;
    }
    for (const ValueRow& row : kCustomPaperRows) {
        CopyDatabaseValue(XPath(kDatabaseRoot) + u"/PrinterControls/CustomPaperSizes" + row.leaf, *modelName,
                          SnapshotFeature(u"PaperSize").With(kAttributeIs, row.attribute));
    }
    return S_OK;
}

// The two sides use different feature names: the database keeps these values under PageMediaSize,
// and the snapshot under PaperSize.
HRESULT PrinterDatabase::ApplyEnvelopeSettings()
{
    if (!modelName) {
        return E_FAIL;
    }
    for (const ValueRow& row : kEnvelopeRows) {
        CopyDatabaseValue((kAttributes + u"/Feature").With(kNameIs, u"PageMediaSize") + row.leaf, *modelName,
                          SnapshotFeature(u"PaperSize").With(kAttributeIs, row.attribute));
    }
    return S_OK;
}

// The code point bounds of PIN characters go to HasPrintAndHold, the feature of the same name on
// both sides.
HRESULT PrinterDatabase::ApplyPinLimits()
{
    if (!modelName) {
        return E_FAIL;
    }
    for (const ValueRow& row : kPinRows) {
        CopyDatabaseValue((kAttributes + u"/Feature").With(kNameIs, u"HasPrintAndHold") + row.leaf, *modelName,
                          SnapshotFeature(u"HasPrintAndHold").With(kAttributeIs, row.attribute));
    }
    return S_OK;
}

namespace {

// The model entry's value element's "value" into a root attribute.
HRESULT CopyModelValue(IXMLDOMNode* database, IXMLDOMNode* document, const std::optional<std::u16string>& model,
                       std::u16string_view leaf, std::u16string_view attribute)
{
    if (database == nullptr || document == nullptr || !model) {
        return E_FAIL;
    }
    // The value comes from the first Printer entry of that name. Aliases are not searched, so the
    // model name must already be the database's own. The selected node lives until the end of the
    // full expression, long enough for the attribute to be read.
    const std::optional<std::u16string> value =
        ReadAttribute(SelectNode(database, kPrinterEntries.With(kNameIs, *model) + leaf).get(), u"value");
    DomRef<IXMLDOMNode> target = SelectNode(document, RootAttribute(attribute));
    if (value && target) {
        WriteTypedText(target.get(), *value);
    }
    return S_OK;
}

}  // namespace

// A missing document or model name is caught by CopyModelValue, so no check is needed here.
HRESULT PrinterDatabase::ApplyWebId() { return CopyModelValue(database, Document(), modelName, u"/WebID", u"*WebID"); }

HRESULT PrinterDatabase::ApplyPrintSpeed()
{
    return CopyModelValue(database, Document(), modelName, u"/PrintSpeed", u"*PrintRatePPM");
}

// Prefers the device id of the name that the printer reported over that of the model. If entry A
// has alias B and the printer reported B, the DeviceID of alias B is written; the one of entry A
// serves when no alias matches.
HRESULT PrinterDatabase::ApplyDeviceId()
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || document == nullptr || !modelName) {
        return E_FAIL;
    }
    if (reportedName) {
        const NodeList entries = SelectNodes(database, kPrinterEntries.With(kNameIs, *modelName));
        for (const DomRef<IXMLDOMNode>& entry : entries.nodes) {
            const NodeList aliases = SelectNodes(entry.get(), XPath(u"Alias"));
            for (const DomRef<IXMLDOMNode>& alias : aliases.nodes) {
                // An alias without a name reads as an empty optional and cannot equal
                // reportedName, which is known to be set here.
                if (ReadAttribute(alias.get(), u"name") != reportedName) {
                    continue;
                }
                const std::optional<std::u16string> deviceId = ReadAttribute(alias.get(), u"DeviceID");
                DomRef<IXMLDOMNode> target = SelectNode(document, RootAttribute(u"*DeviceID"));
                if (deviceId && target) {
                    WriteTypedText(target.get(), *deviceId);
                }
                // A matching alias ends the search even if it has no DeviceID. The attribute then
                // keeps its value, and the model's entry is not consulted.
                return S_OK;
            }
        }
    }
    return CopyModelValue(database, document, modelName, u"/DeviceID", u"*DeviceID");
}

// Writes a flag for every model, not just for those it applies to: a value of "true" becomes
// "false" for the others. listedRule chooses how the model lists are read, by Listed() or by
// NotExcepted().
HRESULT PrinterDatabase::ApplyGlobalBoolean(std::u16string_view leaf, std::u16string_view attribute, bool listedRule)
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || document == nullptr || !modelName) {
        return E_FAIL;
    }
    DomRef<IXMLDOMNode> element = SelectNode(database, kAttributes + leaf);
    const std::optional<std::u16string> value = ReadAttribute(element.get(), u"value");
    DomRef<IXMLDOMNode> target = SelectNode(document, RootAttribute(attribute));
    // Without a value or an attribute there is nothing to turn round, so the snapshot is left
    // alone.
    if (!value || !target) {
        return S_OK;
    }
    const ModelListing listing = ReadModelListing(element.get(), *modelName);
    const bool applies = listedRule ? listing.Listed() : listing.NotExcepted();
    WriteTypedText(target.get(), applies ? *value : Opposite(*value));
    return S_OK;
}

// Takes the Listed() rule, so a model that does not pass it gets the opposite of the database's
// value.
HRESULT PrinterDatabase::ApplyPsDuplexCommand()
{
    return ApplyGlobalBoolean(u"/QndPSDuplexCommand", u"*QndPSDuplexCommand", true);
}

// Takes the NotExcepted() rule, unlike the duplex command above.
HRESULT PrinterDatabase::ApplyStringCodeSet()
{
    return ApplyGlobalBoolean(u"/StringCodeSet", u"*StringCodeSetSupported", false);
}

HRESULT PrinterDatabase::ApplyUiFlag(std::u16string_view flagPath, std::u16string_view attributePath)
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || document == nullptr || !modelName) {
        return E_FAIL;
    }
    const NodeList features = SelectNodes(database, kAttributes + u"/Feature");
    for (const DomRef<IXMLDOMNode>& feature : features.nodes) {
        const std::optional<std::u16string> name = ReadAttribute(feature.get(), u"name");
        if (!name) {
            continue;
        }
        // Every entry of the feature's name counts: the first flag of the name gives the value,
        // and the flags of that value in all of them list the models.
        const XPath flagElements = (kAttributes + u"/Feature").With(kNameIs, *name) + flagPath;
        // Several entries of one name are visited in turn, but each visit queries all of them and
        // so writes the same value again.
        const std::optional<std::u16string> value = ReadAttribute(SelectNode(database, flagElements).get(), u"value");
        if (!value) {
            continue;
        }
        const ModelListing listing = ReadModelListing(database, flagElements.With(kValueIs, *value), *modelName);
        DomRef<IXMLDOMNode> target = SelectNode(document, SnapshotFeature(*name) + attributePath);
        if (target) {
            // If the first flag says "true" and the flags with "true" except the model, "false" is
            // written, whatever a flag with another value says.
            WriteTypedText(target.get(), listing.NotExcepted() ? *value : Opposite(*value));
        }
    }
    return S_OK;
}

// Chooses the binding in two passes, so that "None" takes precedence wherever it stands among the
// elements. Other bindings follow in document order.
HRESULT PrinterDatabase::ApplyDuplexBinding()
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || document == nullptr || !modelName) {
        return E_FAIL;
    }
    const NodeList bindings = SelectNodes(database, kAttributes + u"/DuplexBinding");
    std::u16string chosen;
    for (const DomRef<IXMLDOMNode>& binding : bindings.nodes) {
        // The first "None" element settles this pass, whether or not it lists the model; a second
        // one would not be looked at.
        if (ReadAttribute(binding.get(), u"value") == u"None") {
            if (ReadModelListing(binding.get(), *modelName).Listed()) {
                chosen = u"None";
            }
            break;
        }
    }
    if (chosen != u"None") {
        for (const DomRef<IXMLDOMNode>& binding : bindings.nodes) {
            const std::optional<std::u16string> value = ReadAttribute(binding.get(), u"value");
            // This pass asks for inList, where the one above asks for Listed(), so a binding
            // counts when the model is in its list.
            if (value && *value != u"None" && ReadModelListing(binding.get(), *modelName).inList) {
                chosen = *value;
                break;
            }
        }
    }
    DomRef<IXMLDOMNode> target = SelectNode(document, RootAttribute(u"*DefaultToDuplex"));
    // The attribute is written even when no binding was chosen. It then becomes empty and does not
    // keep its former value.
    if (target) {
        WriteTypedText(target.get(), chosen);
    }
    return S_OK;
}
