// The user's customisations: the printer's forms as paper options in both layers, and in the
// document layer the GPD file version and the user's media and output-bin names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "capability/tree/gdl_tree.h"
#include "model_selection_fixture.h"
#include "settings/forms/printer_form_list.h"

namespace {

using namespace modeltest;
using snapshottest::FeatureText;
using snapshottest::Layer;
using snapshottest::SnapshotText;

// Sizes go straight into the form's `Size`, so a test states what the printer would report and
// works out the device-unit result itself.
struct Form {
    std::u16string name;
    LONG width;   // micrometres
    LONG height;
};

// A form list whose first list holds the forms.
std::unique_ptr<PrinterFormList> Forms(const std::vector<Form>& forms)
{
    // Builds the list in three parallel allocations: the forms, one shared pool of names, and a
    // zeroed paper-id array of the same length as the forms.
    auto list = std::make_unique<PrinterFormList>();
    size_t pool = 0;
    for (const Form& form : forms) {
        // One extra character per name leaves room for its terminator: "Letter" and "A4" need 7 +
        // 3 = 10.
        pool += form.name.size() + 1;
    }
    list->builtInForms = new FORM_INFO_1W[forms.size()]();
    // The trailing `()` zeroes the pool. The copy loop writes no terminators and relies on this;
    // the spare element also keeps the pool non-empty when there are no forms.
    list->builtInNames = new WCHAR[pool + 1]();
    list->builtInPaperIds = new WORD[forms.size()]();
    WCHAR* name = list->builtInNames;
    for (size_t i = 0; i < forms.size(); ++i) {
        std::copy(forms[i].name.begin(), forms[i].name.end(), name);
        // The form points into the pool and doesn't own its name, so the pool must live as long as
        // the forms do.
        list->builtInForms[i].pName = name;
        list->builtInForms[i].Size = {forms[i].width, forms[i].height};
        // Steps over the name and its zero, so the next name starts right after the terminator.
        name += forms[i].name.size() + 1;
    }
    list->builtInCount = static_cast<DWORD>(forms.size());
    return list;
}

// Neither name nor value is escaped, so callers must pass text that is already valid inside XML.
std::u16string Attribute(const std::u16string& name, const std::u16string& value)
{
    return u"<GDL_ATTRIBUTE Name=\"" + name + u"\">" + value + u"</GDL_ATTRIBUTE>\n";
}

std::u16string PaperFeature(const std::u16string& feature, const std::u16string& show)
{
    std::u16string text = FeatureText(feature, {u"LETTER"});
    if (!show.empty()) {
        // Inserting ahead of the first option makes the attribute belong to the feature and not to
        // an option. The feature text must contain an option, since inserting at `npos` throws.
        text.insert(text.find(u"<CONSTRUCT Name=\"*Option\""), Attribute(u"*ShowCustomForms", show));
    }
    return text;
}

// Both axes share one resolution, and each feature starts with the single option LETTER, so a
// count of 1 means nothing was added. The two trays differ in `*ShowCustomForms`, while the first
// two features leave it out.
std::u16string FormsSnapshot(const std::u16string& units)
{
    return SnapshotText(Attribute(u"*HorizontalUnits", units) + Attribute(u"*VerticalUnits", units) +
                        PaperFeature(u"PaperSize", u"") + PaperFeature(u"FitToPageSize", u"") +
                        PaperFeature(u"Tray1PaperSize", u"TRUE") + PaperFeature(u"Tray2PaperSize", u"FALSE"));
}

// Letter is 8.5 by 11 inches at 25400 micrometres to the inch, so it converts without a remainder;
// A4 doesn't, which brings the rounding into play.
const Form kLetter{u"Letter", 215900, 279400};
const Form kA4{u"A4", 210000, 297000};
const Form kESheet{u"E size sheet", 863600, 1117600};

// Each test runs once per layer. The helpers below hide which layer is held, so the same
// expectations apply to both.
class UserCustomizations : public ModelSelection, public ::testing::WithParamInterface<Layer> {
protected:
    // The option attribute's text in the layer held.
    std::optional<std::u16string> OptionValue(const std::u16string& feature, const std::u16string& option,
                                              const std::u16string& name)
    {
        // Reads the snapshot that the test last passed to `Hold`, so `Hold` must come first.
        GdlSnapshot& snapshot = Current();
        // A null tree means the document layer is held; the value is then read by an XPath query.
        if (snapshot.tree != nullptr) {
            // The tree reports a missing option or attribute as an item with an empty name. Both
            // become `nullopt`, which keeps an absent attribute distinct from one whose text is
            // empty.
            if (snapshot.tree->FindOption(feature, option).name.empty()) {
                return std::nullopt;
            }
            const GdlAttribute& attribute = snapshot.tree->FindOptionAttribute(feature, option, name);
            return attribute.name.empty() ? std::nullopt : std::optional<std::u16string>(attribute.GetValueText());
        }
        return Text(Option(feature, option) + u"/gdl:GDL_ATTRIBUTE[@Name='" + name + u"']");
    }

    // Counts options without putting an option name in the query, so it also works for form names
    // that contain a quote.
    size_t OptionCount(const std::u16string& feature)
    {
        GdlSnapshot& snapshot = Current();
        if (snapshot.tree != nullptr) {
            return snapshot.tree->GetFeatureOptions(feature).Nodes().size();
        }
        return static_cast<size_t>(Count(Feature(feature) + u"/gdl:CONSTRUCT[@Name='*Option']"));
    }
};

TEST_P(UserCustomizations, FormsBecomePaperOptionsWithSizesInMasterUnits)
{
    GdlSnapshot& snapshot = Hold(Printer(), FormsSnapshot(u"600"), GetParam());
    // Letter appears twice to exercise the duplicate check. The match is case-sensitive: "Letter"
    // is added beside the existing "LETTER".
    const auto forms = Forms({kLetter, kA4, kLetter});
    EXPECT_EQ(snapshot.ApplyUserCustomizations(forms.get()), S_OK);

    EXPECT_EQ(OptionValue(u"PaperSize", u"Letter", u"*Name"), u"Letter");
    // 215900 * 600 / 25400 = 5100 exactly.
    EXPECT_EQ(OptionValue(u"PaperSize", u"Letter", u"*PageWidth"), u"5100");
    EXPECT_EQ(OptionValue(u"PaperSize", u"Letter", u"*PageHeight"), u"6600");
    // The fraction is dropped, not rounded: 210000 * 600 / 25400 is about 4960.6, and the height
    // comes to about 7015.7.
    EXPECT_EQ(OptionValue(u"PaperSize", u"A4", u"*PageWidth"), u"4960");
    EXPECT_EQ(OptionValue(u"PaperSize", u"A4", u"*PageHeight"), u"7015");
    EXPECT_EQ(OptionCount(u"PaperSize"), 3u);  // LETTER, Letter, A4: the repeated form is not added again

    // Features without sizes get the name only; a tray whose forms are hidden gets nothing.
    EXPECT_EQ(OptionValue(u"FitToPageSize", u"A4", u"*Name"), u"A4");
    EXPECT_EQ(OptionValue(u"FitToPageSize", u"A4", u"*PageWidth"), std::nullopt);
    EXPECT_EQ(OptionValue(u"Tray1PaperSize", u"Letter", u"*Name"), u"Letter");
    // Just the original LETTER remains.
    EXPECT_EQ(OptionCount(u"Tray2PaperSize"), 1u);

    // A second call adds nothing.
    EXPECT_EQ(snapshot.ApplyUserCustomizations(forms.get()), S_OK);
    EXPECT_EQ(OptionCount(u"PaperSize"), 3u);
    EXPECT_EQ(OptionCount(u"Tray1PaperSize"), 3u);
}

TEST_P(UserCustomizations, LargeFormAtHighUnitsKeepsItsSize)
{
    GdlSnapshot& snapshot = Hold(Printer(), FormsSnapshot(u"4800"), GetParam());
    const auto forms = Forms({kESheet});
    snapshot.ApplyUserCustomizations(forms.get());
    // 863600 * 4800 is 4,145,280,000, which is past the signed 32-bit range, and the height's
    // product, 5,364,480,000, is past the unsigned range too. The conversion therefore needs a
    // wider intermediate, although the results are small.
    EXPECT_EQ(OptionValue(u"PaperSize", u"E size sheet", u"*PageWidth"), u"163200");
    EXPECT_EQ(OptionValue(u"PaperSize", u"E size sheet", u"*PageHeight"), u"211200");
}

TEST_P(UserCustomizations, NoUnitsNoSizedForm)
{
    GdlSnapshot& snapshot = Hold(Printer(), FormsSnapshot(u"0"), GetParam());
    const auto forms = Forms({kLetter});
    snapshot.ApplyUserCustomizations(forms.get());
    // With zero units no size can be worked out, so the form is left out of the sized feature
    // altogether instead of being added with a zero size. The name-only feature below still
    // receives it.
    EXPECT_EQ(OptionCount(u"PaperSize"), 1u);
    EXPECT_EQ(OptionValue(u"FitToPageSize", u"Letter", u"*Name"), u"Letter");
}

TEST_P(UserCustomizations, FormNameWithAnApostropheIsAddedOnce)
{
    GdlSnapshot& snapshot = Hold(Printer(), FormsSnapshot(u"600"), GetParam());
    // An apostrophe would end a single-quoted XPath literal, so a lookup by form name has to cope
    // with it. If the second call failed to find the option, the count would be 3.
    const auto forms = Forms({{u"Bob's form", 100000, 100000}});
    snapshot.ApplyUserCustomizations(forms.get());
    snapshot.ApplyUserCustomizations(forms.get());
    EXPECT_EQ(OptionCount(u"PaperSize"), 2u);
}

TEST_P(UserCustomizations, FormNamedLikeAnOptionLeavesThatOptionAsItIs)
{
    GdlSnapshot& snapshot = Hold(Printer(), FormsSnapshot(u"600"), GetParam());
    // Here the case matches the existing option exactly. The form counts as already present, and
    // its sizes aren't written onto that option.
    const auto forms = Forms({{u"LETTER", 215900, 279400}});
    EXPECT_EQ(snapshot.ApplyUserCustomizations(forms.get()), S_OK);
    EXPECT_EQ(OptionCount(u"PaperSize"), 1u);
    EXPECT_EQ(OptionValue(u"PaperSize", u"LETTER", u"*Name"), u"LETTER");
    EXPECT_EQ(OptionValue(u"PaperSize", u"LETTER", u"*PageWidth"), std::nullopt);
    EXPECT_EQ(OptionValue(u"PaperSize", u"LETTER", u"*PageHeight"), std::nullopt);
}

// The layer's name becomes the test suffix, so a failure shows which layer broke.
INSTANTIATE_TEST_SUITE_P(Layers, UserCustomizations, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return std::string(snapshottest::LayerName(info.param)); });

struct VersionCase {
    const char* name;
    std::optional<std::u16string> snapshotVersion;  // none: no attribute
    std::optional<std::u16string> printerVersion;   // none: no value
    std::optional<std::u16string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// `VersionCase`. Failures then print the case name instead of raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class GpdFileVersion : public ModelSelection, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(GpdFileVersion, ComparedAsText)
{
    const VersionCase& c = GetParam();
    std::vector<standin::PrinterDataValue> data;
    if (c.printerVersion) {
        // Without a version the value is left out entirely, which differs from storing an empty
        // string.
        data.push_back(standin::PrinterDataValue::String(u"Version", *c.printerVersion));
    }
    // The unrelated attribute keeps the body from being empty while the version attribute is truly
    // absent.
    const std::u16string body =
        c.snapshotVersion ? Attribute(u"*GPDFileVersion", *c.snapshotVersion) : Attribute(u"*Other", u"x");
    GdlSnapshot& snapshot = Hold(Printer(data), SnapshotText(body));
    // A null form list is accepted, and the version step still runs.
    EXPECT_EQ(snapshot.ApplyUserCustomizations(nullptr), S_OK);
    EXPECT_EQ(Text(RootAttribute(u"*GPDFileVersion")), c.expected);
}

// Versions compare character by character: "10.0" sorts below "2.0" because '1' is less than '2',
// so 2.0 stays. An empty attribute is filled from the printer, or with 1.0 when the printer has
// none; a missing attribute isn't created.
INSTANTIATE_TEST_SUITE_P(Cases, GpdFileVersion,
                         ::testing::Values(VersionCase{"TenIsNotGreaterThanTwo", u"2.0", u"10.0", u"2.0"},
                                           VersionCase{"GreaterVersionReplaces", u"2.0", u"3.1", u"3.1"},
                                           VersionCase{"NoPrinterVersionKeeps", u"2.0", std::nullopt, u"2.0"},
                                           VersionCase{"EmptyTakesThePrinterVersion", u"", u"5.0", u"5.0"},
                                           VersionCase{"EmptyWithoutPrinterVersion", u"", std::nullopt, u"1.0"},
                                           VersionCase{"NoAttributeStaysAbsent", std::nullopt, u"5.0", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelSelection, UserMediaAndBinNamesReplaceTheResourceNames)
{
    std::u16string body;
    for (const char16_t* feature : {u"MediaType", u"BookletCoverMediaType", u"FrontCoverMediaType",
                                    u"FirstPageMediaType", u"LastPageMediaType", u"BackCoverMediaType"}) {
        // Each media feature gets the same three options, all named through a resource id. Custom4
        // has no printer value below, so it serves as the control.
        body += u"<CONSTRUCT Name=\"*Feature\" Instance=\"" + std::u16string(feature) +
                u"\"><CONSTRUCT Name=\"*Option\" Instance=\"QndCustom3\">" + Attribute(u"*rcNameID", u"4003") +
                u"</CONSTRUCT><CONSTRUCT Name=\"*Option\" Instance=\"QndCustom4\">" +
                Attribute(u"*rcNameID", u"4004") + u"</CONSTRUCT><CONSTRUCT Name=\"*Option\" Instance=\"QndCustom6\">" +
                Attribute(u"*rcNameID", u"4006") + u"</CONSTRUCT></CONSTRUCT>\n";
    }
    body += u"<CONSTRUCT Name=\"*Feature\" Instance=\"OutputBin\">";
    // QndOutputBin2 is a prefix of QndOutputBin20, and just the latter has a user name, so
    // matching on a prefix would show up as a wrong rename.
    for (const char16_t* option : {u"QndStandardOut", u"QndOutputBin20", u"QndOutputBin2"}) {
        body += u"<CONSTRUCT Name=\"*Option\" Instance=\"" + std::u16string(option) + u"\">" +
                Attribute(u"*rcNameID", u"5000") + u"</CONSTRUCT>";
    }
    body += u"</CONSTRUCT>\n";
    GdlSnapshot& snapshot = Hold(Printer({standin::PrinterDataValue::String(u"UserMediaName_Custom3", u"Glossy"),
                                          standin::PrinterDataValue::String(u"UserMediaName_Custom6", u"Card"),
                                          standin::PrinterDataValue::String(u"UserOutputBin_Standard", u"Top"),
                                          standin::PrinterDataValue::String(u"UserOutputBin_20", u"Mailbox 20")}),
                                 SnapshotText(body));
    EXPECT_EQ(snapshot.ApplyUserCustomizations(nullptr), S_OK);
    const std::u16string name = u"/gdl:GDL_ATTRIBUTE[@Name='*Name']";
    const std::u16string resource = u"/gdl:GDL_ATTRIBUTE[@Name='*rcNameID']";
    for (const char16_t* feature : {u"MediaType", u"BookletCoverMediaType", u"FrontCoverMediaType",
                                    u"FirstPageMediaType", u"LastPageMediaType", u"BackCoverMediaType"}) {
        EXPECT_EQ(Text(Option(feature, u"QndCustom3") + name), u"Glossy");
        // The resource id must go once the user's name is set, so that the option doesn't carry
        // two sources for its name.
        EXPECT_FALSE(Has(Option(feature, u"QndCustom3") + resource));
        EXPECT_TRUE(Has(Option(feature, u"QndCustom4") + resource));
        EXPECT_EQ(Text(Option(feature, u"QndCustom6") + name), u"Card");  // the last slot
    }
    EXPECT_EQ(Text(Option(u"OutputBin", u"QndStandardOut") + name), u"Top");
    EXPECT_EQ(Text(Option(u"OutputBin", u"QndOutputBin20") + name), u"Mailbox 20");
    // Bin 2 keeps its resource id, which shows that the value for bin 20 didn't reach it.
    EXPECT_TRUE(Has(Option(u"OutputBin", u"QndOutputBin2") + resource));
}

}  // namespace
