// The user's customisations in the document layer: the GPD file version from printer data, the
// user's media and output-bin names, and the printer's forms as paper-size options.
#include <string>

#include "capability/document_layer/snapshot_document_query.h"
#include "capability/model/form_page_size.h"
#include "capability/model/model_feature_tables.h"
#include "capability/model/model_printer_data.h"
#include "capability/model/printer_database.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "settings/forms/printer_form_list.h"
#include "win/errors.h"

namespace {

// Values read from the printer's data and the form list are written into the snapshot's GDL
// document as attribute and option nodes. GdlSnapshotBase::ApplyUserCustomizations drives the work
// through a PrinterDatabase on the stack: the version first, then media names, bin names and
// forms. The naming steps share SetOptionUserName, while the forms pass from feature to feature
// and then form by form down to AddFormOption. A missing value, option or feature is skipped
// rather than treated as an error.
constexpr int kUserMediaCount = 6;
constexpr int kUserOutputBinCount = 20;

// Appends n in decimal without padding, so the stem "QndCustom" with 3 gives "QndCustom3". The
// digits are ASCII, which is why copying them char by char into UTF-16 is enough.
std::u16string Numbered(std::u16string_view stem, int n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(stem) + std::u16string(digits.begin(), digits.end());
}

// Both null and INVALID_HANDLE_VALUE count as no printer, so callers return E_FAIL before they
// read printer data.
bool IsUsablePrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

}  // namespace

// Raises the document's version but does not lower it: with "1.2" in the document, a printer value
// of "1.3" replaces it and "1.1" leaves it. A document without the attribute is left as it is, and
// none is created.
HRESULT PrinterDatabase::UpdateGpdFileVersion()
{
    IXMLDOMDocument2* document = Document();
    if (document == nullptr || !IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    DomRef<IXMLDOMNode> attribute =
        SelectNode(document, XPath(kSnapshotRoot).With(kAttributeIs, u"*GPDFileVersion"));
    if (!attribute) {
        return S_OK;
    }
    const std::optional<std::u16string> version = ReadPrinterShortText(printer, u"Version");
    const std::optional<std::u16string> current = ReadTypedText(attribute.get());
    if (current && !current->empty()) {
        // Compared as text, as the driver always has: "2.0" stays against "10.0".
        if (version && *version > *current) {
            WriteTypedText(attribute.get(), *version);
        }
    } else {
        // The attribute exists but has no text, so there is nothing to compare: the printer's
        // value is taken, or "1.0" if none could be read.
        WriteTypedText(attribute.get(), version ? *version : u"1.0");
    }
    return S_OK;
}

// Gives an option a literal name in place of its resource string. Only an option that still has
// "*rcNameID" is changed, so a second call for the same option finds no such attribute and keeps
// the name set first.
HRESULT PrinterDatabase::SetOptionUserName(std::u16string_view feature, std::u16string_view option,
                                           std::u16string_view name)
{
    IXMLDOMDocument2* document = Document();
    if (document == nullptr || feature.empty() || option.empty() || name.empty()) {
        return E_FAIL;
    }
    DomRef<IXMLDOMNode> optionNode = SelectNode(document, SnapshotOption(feature, option));
    DomRef<IXMLDOMNode> resource = SelectNode(optionNode.get(), XPath(u"gdl:GDL_ATTRIBUTE[@Name='*rcNameID']"));
    if (!optionNode || !resource) {
        return S_OK;
    }
    // The resource reference goes before "*Name" is added, so the option ends up with one source
    // for its name.
    RemoveNode(resource.get());
    return AppendTypedAttribute(optionNode.get(), u"*Name", u"GDLW_string", name);
}

// Custom media n takes its name from "UserMediaName_Custom" n and gives it to option "QndCustom" n
// in every feature of kUserMediaFeatures. The result is S_OK even when no name was recorded or an
// option is absent.
HRESULT PrinterDatabase::ApplyUserMediaNames()
{
    if (!IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    for (int n = 1; n <= kUserMediaCount; ++n) {
        const std::optional<std::u16string> name = ReadPrinterShortText(printer, Numbered(u"UserMediaName_Custom", n));
        // The numbers are independent: a gap at 2 does not stop 3 to 6 from being read.
        if (!name) {
            continue;
        }
        for (std::u16string_view feature : kUserMediaFeatures) {
            SetOptionUserName(feature, Numbered(u"QndCustom", n), *name);
        }
    }
    return S_OK;
}

// The standard bin has its own value and option name; the numbered bins run from 1 to 20, so
// "UserOutputBin_4" names option "QndOutputBin4".
HRESULT PrinterDatabase::ApplyUserOutputBinNames()
{
    if (!IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    if (const std::optional<std::u16string> name = ReadPrinterShortText(printer, u"UserOutputBin_Standard")) {
        SetOptionUserName(u"OutputBin", u"QndStandardOut", *name);
    }
    for (int n = 1; n <= kUserOutputBinCount; ++n) {
        if (const std::optional<std::u16string> name = ReadPrinterShortText(printer, Numbered(u"UserOutputBin_", n))) {
            SetOptionUserName(u"OutputBin", Numbered(u"QndOutputBin", n), *name);
        }
    }
    return S_OK;
}

HRESULT PrinterDatabase::AddCustomForms(const PrinterFormList* forms)
{
    if (forms == nullptr || snapshot == nullptr) {
        return E_FAIL;
    }
    ForEachCustomFormFeature(*snapshot, [&](const char* feature, bool withSizes) {
        // A keyword that cannot be widened is skipped, and the remaining features still get their
        // forms.
        if (const std::optional<std::u16string> wide = WidenDocumentText(feature)) {
            AddFormsToFeature(*forms, *wide, withSizes);
        }
    });
    return S_OK;
}

HRESULT PrinterDatabase::AddFormsToFeature(const PrinterFormList& forms, std::u16string_view feature,
                                           bool withSizes)
{
    DomRef<IXMLDOMNode> featureNode = SelectNode(Document(), SnapshotFeature(feature));
    if (!featureNode) {
        return S_OK;
    }
    // One form that is refused, for example for an empty name, does not keep the later ones from
    // being added.
    for (DWORD i = 0; i < forms.builtInCount; ++i) {
        AddFormOption(featureNode.get(), feature, forms.builtInForms[i], withSizes);
    }
    return S_OK;
}

HRESULT PrinterDatabase::AddFormOption(IXMLDOMNode* featureNode, std::u16string_view feature,
                                       const FORM_INFO_1W& form, bool withSizes)
{
    (void)feature;
    if (featureNode == nullptr || form.pName == nullptr || form.pName[0] == u'\0' || snapshot == nullptr) {
        return E_FAIL;
    }
    const std::u16string name = form.pName;
    // The form's name is compared with the options in hand, so that any name (an apostrophe
    // included) is found and never added twice.
    const NodeList options = SelectNodes(featureNode, XPath(u"gdl:CONSTRUCT[@Name='*Option']"));
    for (const DomRef<IXMLDOMNode>& option : options.nodes) {
        if (ReadAttribute(option.get(), u"Instance") == name) {
            return S_OK;
        }
    }
    std::optional<std::u16string> width;
    std::optional<std::u16string> height;
    // Both sizes are worked out before anything is appended, so a form whose size cannot be
    // expressed leaves no half-built option in the feature.
    if (withSizes) {
        width = FormPageSize(snapshot->GetHorizontalUnits(), form.Size.cx);
        height = FormPageSize(snapshot->GetVerticalUnits(), form.Size.cy);
        if (!width || !height) {
            return E_FAIL;
        }
    }
    // The new construct is attached to the feature first and filled in afterwards. "Instance"
    // carries the name that the duplicate check above compares, and "*Name" carries the same text
    // for display.
    DomRef<IXMLDOMNode> option;
    HRESULT result = AppendGdlElement(featureNode, u"CONSTRUCT", &option);
    if (result != S_OK) {
        return result;
    }
    SetElementAttribute(option.get(), u"Name", u"*Option");
    SetElementAttribute(option.get(), u"Instance", name);
    AppendTypedAttribute(option.get(), u"*Name", u"GDLW_string", name);
    if (withSizes) {
        AppendTypedAttribute(option.get(), u"*PageWidth", u"GDLW_int", *width);
        AppendTypedAttribute(option.get(), u"*PageHeight", u"GDLW_int", *height);
    }
    return S_OK;
}

HRESULT GdlSnapshotBase::ApplyUserCustomizations(const PrinterFormList* forms)
{
    // The results of these steps are not passed on: an unusable printer handle makes them fail,
    // yet the forms are still added. The caller sees only the outcome of AddCustomForms, or S_OK
    // without a form list.
    PrinterDatabase database(*this);
    database.UpdateGpdFileVersion();
    database.ApplyUserMediaNames();
    database.ApplyUserOutputBinNames();
    return forms != nullptr ? database.AddCustomForms(forms) : S_OK;
}
