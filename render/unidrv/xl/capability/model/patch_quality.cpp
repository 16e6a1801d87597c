// The print-quality presets: per-model preset settings from the database, the "JobPQPresets"
// feature built from the quality feature, and the repair of its settings texts.
#include "capability/model/printer_database.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

// The feature that every reader of the presets asks for.
constexpr std::u16string_view kPresetFeature = u"JobPQPresets";

// Joins the two names of one preset: CopyPresetSetting finds the setting in the database by the
// first and the option to fill by the second, so the setting of Level1 ends up in PQLEVEL1.
struct PresetRow {
    std::u16string_view preset;  // the database's name
    std::u16string_view option;  // the snapshot's option
};

constexpr PresetRow kPresetRows[] = {
    {u"Level1", u"PQLEVEL1"},
    {u"Level2", u"PQLEVEL2"},
    {u"Level3", u"PQLEVEL3"},
    {u"Custom", u"PQCUSTOM"},
};

}  // namespace

// Turns ColorPrintQuality or MonoPrintQuality into the one preset feature by copying the children
// of the chosen one into a new element. Past the document check both source features are removed,
// whether or not presets were built, and the result tells just whether the new element could be
// created.
HRESULT PrinterDatabase::BuildPrintQualityPresets()
{
    IXMLDOMDocument2* document = Document();
    if (document == nullptr) {
        return E_FAIL;
    }
    DomRef<IXMLDOMNode> color = SelectNode(document, SnapshotFeature(u"ColorPrintQuality"));
    DomRef<IXMLDOMNode> mono = SelectNode(document, SnapshotFeature(u"MonoPrintQuality"));
    HRESULT result = S_OK;
    // A snapshot that has the presets already keeps them: a second feature of the same name
    // would hide the patched one from every reader.
    if (!NodeExists(document, SnapshotFeature(kPresetFeature)) && (color || mono)) {
        // With a single source present there is nothing to decide, and that one is used. The
        // choice below matters when the snapshot has both.
        IXMLDOMNode* source = color ? color.get() : mono.get();
        if (color && mono) {
            bool useColor;
            const GenericModel generic = DecidedGenericModel();
            if (generic != GenericModel::None) {
                // The presets of a generic model go into the file that every printer of that
                // kind reads: they follow the model decided (by whatever path), not this
                // printer's answers.
                useColor = generic == GenericModel::Color;
            } else if (PrinterAnswers()) {
                // A missing isColorPrinter function counts as a mono printer, the same as an
                // answer of zero.
                useColor = isColorPrinter != nullptr && isColorPrinter(bidiInstance) != 0;
            } else {
                // With no generic model and no answer from the printer, the snapshot itself
                // decides: having the PrintInBW feature is taken as a sign of colour.
                useColor = NodeExists(document, SnapshotFeature(u"PrintInBW"));
            }
            source = useColor ? color.get() : mono.get();
        }
        DomRef<IXMLDOMNode> root = SelectNode(document, XPath(kSnapshotRoot));
        DomRef<IXMLDOMNode> presets;
        result = CreateGdlElement(u"CONSTRUCT", &presets);
        if (result == S_OK) {
            SetElementAttribute(presets.get(), u"Name", u"*Feature");
            SetElementAttribute(presets.get(), u"Instance", kPresetFeature);
            if (root) {
                DomRef<IXMLDOMNode> appended;
                root->appendChild(presets.get(), appended.receive());
            }
            // The children must be copied before the source features are removed below, as they
            // are read from one of them.
            CopyChildNodes(presets.get(), source);
        }
    }
    RemoveNode(color.get());
    RemoveNode(mono.get());
    return result;
}

namespace {

// The position of whichever character comes first. A character that is not found gives npos, the
// largest size_t, so the other one wins; npos comes back when neither is there. In
// "600,Duplex.None)" the comma at 3 wins over the parenthesis.
size_t FindEither(std::u16string_view text, char16_t a, char16_t b)
{
    const size_t first = text.find(a);
    const size_t second = text.find(b);
    return first < second ? first : second;
}

}  // namespace

// Rewrites each preset's settings text so that it names features and options that the snapshot
// has. "P(A.1,B.2)" becomes "P(A.1)" when feature B is missing, and "P(A.1,B.3)" when B has no
// option 2 but defaults to 3. It sees the snapshot as it stands, so features or options removed
// afterwards would remain in the texts.
HRESULT PrinterDatabase::FixPresetSettings()
{
    IXMLDOMDocument2* document = Document();
    if (document == nullptr) {
        return E_FAIL;
    }
    const NodeList settings = SelectNodes(
        document, SnapshotFeature(kPresetFeature) + u"/gdl:CONSTRUCT[@Name='*Option']/gdl:GDL_ATTRIBUTE[@Name='*Settings']");
    for (const DomRef<IXMLDOMNode>& node : settings.nodes) {
        const std::optional<std::u16string> text = ReadTypedText(node.get());
        if (!text) {
            continue;
        }
        // Everything up to and including the first parenthesis is kept as it is; the pairs are
        // parsed from what follows.
        const size_t paren = text->find(u'(');
        std::u16string output = paren == std::u16string::npos ? std::u16string() : text->substr(0, paren + 1);
        std::u16string rest = paren == std::u16string::npos ? *text : text->substr(paren + 1);
        size_t dot;
        // Each round takes one "feature.option" pair off the front of rest. At least the text up
        // to the dot is consumed, so the loop ends.
        while ((dot = rest.find(u'.')) != std::u16string::npos) {
            std::u16string feature = rest.substr(0, dot);
            // Texts that speak of Resolution are turned to the enhanced feature, so both the
            // checks below and the written text use that name.
            if (hasEnhancedResolution && feature == u"Resolution") {
                feature = u"JobEnhancedPageResolution";
            }
            rest = rest.substr(dot + 1);
            std::u16string option;
            const size_t end = FindEither(rest, u',', u')');
            if (end != std::u16string::npos) {
                option = rest.substr(0, end);
                rest = rest.substr(end + 1);
            }
            // The option has already been cut off rest at this point, so skipping the feature
            // drops the whole pair and the next round starts at the next one.
            if (!NodeExists(document, SnapshotFeature(feature))) {
                continue;
            }
            if (!NodeExists(document, SnapshotOption(feature, option))) {
                const std::optional<std::u16string> fallback =
                    SelectTypedText(document, SnapshotFeature(feature).With(kAttributeIs, u"*DefaultOption"));
                // A feature without a readable default keeps the option that the text named.
                if (fallback) {
                    option = *fallback;
                }
            }
            output += feature + u"." + option + u",";
        }
        // Each kept pair ends in a comma, so the last one has to go before the closing
        // parenthesis. If no pair was kept, "P(" becomes "P()".
        while (!output.empty() && output.back() == u',') {
            output.pop_back();
        }
        output += u")";
        WriteTypedText(node.get(), output);
    }
    return S_OK;
}

// Success means that the arguments were usable, not that a preset was copied: the result of each
// row is dropped, and one failing row does not stop the rest.
HRESULT PrinterDatabase::ApplyQualityPresets(std::u16string_view path, std::u16string_view feature)
{
    if (path.empty() || feature.empty()) {
        return E_FAIL;
    }
    for (const PresetRow& row : kPresetRows) {
        CopyPresetSetting(row.preset, row.option, path, feature);
    }
    return S_OK;
}

HRESULT PrinterDatabase::CopyPresetSetting(std::u16string_view preset, std::u16string_view option,
                                           std::u16string_view path, std::u16string_view feature)
{
    IXMLDOMDocument2* document = Document();
    if (database == nullptr || !modelName || document == nullptr || preset.empty() || option.empty() ||
        path.empty() || feature.empty()) {
        return E_FAIL;
    }
    // The model has to be named by a Printer child of the Setting itself. No exception lists are
    // read here, so a setting that does not name the model is not used.
    const XPath source = (XPath(kDatabaseRoot) + u"/PrinterControls" + path + u"/Preset")
                             .With(kNameIs, preset)
                             .With(u"/Setting[Printer[attribute::name=%s]]", *modelName);
    DomRef<IXMLDOMNode> setting = SelectNode(database, source);
    DomRef<IXMLDOMNode> target =
        SelectNode(document, SnapshotOption(feature, option).With(kAttributeIs, u"*Settings"));
    // A model without a setting of its own is normal, and the snapshot then keeps the text it has.
    if (!setting || !target) {
        return S_OK;
    }
    ScopedBstr text;
    // MSXML gives the text of the element together with that of its descendants. A null string is
    // written as empty text.
    if (setting->get_text(text.receive()) == S_OK) {
        WriteTypedText(target.get(), std::u16string(text.get() != nullptr ? text.get() : u"", text.length()));
    }
    return S_OK;
}
