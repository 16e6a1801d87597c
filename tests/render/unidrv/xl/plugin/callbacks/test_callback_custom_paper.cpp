// The custom paper lines of the job start (callback 1001) and the form question behind them: a
// form counts when the printer offers it beyond the model's own paper sizes, found by the job's
// form name or, for user paper, by the private DEVMODE's custom form name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/callbacks/command_callbacks.h"
#include "plugin/predicates/feature_predicates.h"
#include "settings/registry/custom_forms.h"
#include "standin/registry.h"
#include "standin/spooler_forms.h"
#include "win/errors.h"
#include "xl_test_callbacks.h"

namespace {

using standin::FormDefinition;
using xltest::CallbackFixture;

// Parameters 1 and 2 are the height and the width in 1200ths of an inch: 11 x 8.5 inches.
const std::vector<DWORD> kLetterParams = {0, 13200, 10200};
// The lines that kLetterParams leads to: 13200 / 1200 = 11.00 for the height and 10200 / 1200 =
// 8.50 for the width, with two decimals.
const std::string kCustomPaperLines =
    "@PJL SET LCUSTOMPAPERUNITS=INCHES\n@PJL SET LCUSTOMPAPERHEIGHT=11.00\n@PJL SET LCUSTOMPAPERWIDTH=8.50\n";

// The Windows value DMPAPER_USER. The private custom form name counts with this paper size; with
// DMPAPER_LETTER the same name is ignored, as two rows of the table show.
constexpr short kUserPaper = 256;

// N comes from the array type, so the helper fits a field of any length. The whole field is
// cleared first and at most N - 1 units are copied, so the text ends in a null even when it had to
// be cut.
template <std::size_t N>
void SetField(WCHAR (&field)[N], const std::u16string& text)
{
    std::fill(field, field + N, WCHAR{0});
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

bool EndsWithCustomPaper(const std::string& text)
{
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the expected lines. Just the end is compared, since the job start writes other
    // settings before the custom paper.
    return text.size() >= kCustomPaperLines.size() &&
           text.compare(text.size() - kCustomPaperLines.size(), kCustomPaperLines.size(), kCustomPaperLines) == 0;
}

// Spooler forms are measured in thousandths of a millimetre: 457200 x 609600 is 457.2 x 609.6 mm,
// or 18 x 24 inches. The size differs from the 11 x 8.5 inches in the lines, which come from the
// callback's parameters and not from the form.
const FormDefinition kPosterForm = FormDefinition::Make(FORM_USER, u"Office Poster", 457200, 609600);

// One row of the table: the spooler's forms, the job's settings, the public and private DEVMODE
// fields and the callback parameters go in, and written tells whether the custom paper lines must
// come out.
struct CustomPaperCase {
    const char* name;
    std::vector<FormDefinition> forms;  // what the spooler offers
    std::map<std::string, std::string> settings;
    std::u16string formName;        // public dmFormName
    short paperSize;                // public dmPaperSize
    std::u16string customFormName;  // private CustomFormName
    std::vector<DWORD> params;
    bool written;
};
// GoogleTest finds this overload through the argument's namespace and shows the row's name in a
// failure instead of a dump of the struct's bytes.
void PrintTo(const CustomPaperCase& c, std::ostream* os) { *os << c.name; }

class StartJobCustomPaper : public CallbackFixture, public ::testing::WithParamInterface<CustomPaperCase> {};

TEST_P(StartJobCustomPaper, LinesOnlyForAnOfferedForm)
{
    const CustomPaperCase& c = GetParam();
    // The forms, settings and DEVMODE fields have to be in place before Run, because the callback
    // reads them while it runs.
    standin::SetForms(c.forms);
    helper.settings = c.settings;
    SetField(device.publicDm.dmFormName, c.formName);
    device.publicDm.dmPaperSize = c.paperSize;
    SetField(device.privateDm.CustomFormName, c.customFormName);
    // S_OK is expected for the rows without custom paper too: a form that does not count leaves
    // the lines out but does not fail the job start.
    ASSERT_EQ(Run(kCallbackStartJob, c.params), S_OK);
    const std::string text = helper.Text();
    if (c.written) {
        EXPECT_TRUE(EndsWithCustomPaper(text)) << text;
    } else {
        // The three lines have this part in common, so one search also catches output that holds
        // just some of them.
        EXPECT_EQ(text.find("LCUSTOMPAPER"), std::string::npos) << text;
    }
}

const std::map<std::string, std::string> kShowAllForms = {{"ShowAllSystemForms", "True"}};

INSTANTIATE_TEST_SUITE_P(
    Table, StartJobCustomPaper,
    ::testing::Values(
        CustomPaperCase{"UserFormByItsFormName", {kPosterForm}, {}, u"Office Poster", DMPAPER_LETTER, u"",
                        kLetterParams, true},
        CustomPaperCase{"FormNamesCompareExactly", {kPosterForm}, {}, u"office poster", DMPAPER_LETTER, u"",
                        kLetterParams, false},
        CustomPaperCase{"CustomFormNameForUserPaper", {kPosterForm}, {}, u"Custom", kUserPaper, u"Office Poster",
                        kLetterParams, true},
        CustomPaperCase{"CustomFormNameOnlyForUserPaper", {kPosterForm}, {}, u"Custom", DMPAPER_LETTER,
                        u"Office Poster", kLetterParams, false},
        CustomPaperCase{"EnvelopeMedia", {kPosterForm}, {{"MediaType", "ENVELOPEPLAIN"}}, u"Office Poster",
                        DMPAPER_LETTER, u"", kLetterParams, false},
        CustomPaperCase{"FewerThanThreeParameters", {kPosterForm}, {}, u"Office Poster", DMPAPER_LETTER, u"",
                        {0, 13200}, false},
        CustomPaperCase{"BuiltInFormHiddenUnlessAllSystemFormsShow", standin::StandardBuiltInForms(), {},
                        u"Letter", DMPAPER_LETTER, u"", kLetterParams, false},
        CustomPaperCase{"BuiltInFormWhenAllSystemFormsShow", standin::StandardBuiltInForms(), kShowAllForms,
                        u"Letter", DMPAPER_LETTER, u"", kLetterParams, true},
        CustomPaperCase{"BuiltInFormOfNoStandardSize",
                        {FormDefinition::Make(FORM_BUILTIN, u"Odd Sheet", 210000, 297301)},
                        {{"ShowAllSystemForms", "on"}}, u"Odd Sheet", DMPAPER_LETTER, u"", kLetterParams, false},
        CustomPaperCase{"PrinterFormsNeverCount", {FormDefinition::Make(FORM_PRINTER, u"Tray Sheet", 100000, 100000)},
                        kShowAllForms, u"Tray Sheet", DMPAPER_LETTER, u"", kLetterParams, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallbackFixture, FormsThatCannotBeEnumeratedWriteNoCustomPaper)
{
    standin::SetForms({kPosterForm});
    SetField(device.publicDm.dmFormName, u"Office Poster");
    // The form set above matches the job's form name, so the missing lines can be put down to the
    // failed enumeration. The job start itself still succeeds.
    standin::SetEnumFormsFailure(ERROR_ACCESS_DENIED);
    ASSERT_EQ(Run(kCallbackStartJob, kLetterParams), S_OK);
    EXPECT_EQ(helper.Text().find("LCUSTOMPAPER"), std::string::npos);
}

// The user's custom forms live in the registry under the vendor's key, which the driver's data
// file names: a printer of the vendor "Quendal" stands in for the test printer.
class UserCustomForms : public CallbackFixture {
protected:
    // StoreCustomForm spells this name out again in its registry paths, so the two must change
    // together.
    static constexpr const char16_t* kPrinter = u"Office XL";

    void SetUp() override
    {
        // Values left by another test would be read as the user's forms, so the registry is
        // emptied before the fixture is built and again at the end.
        standin::ResetRegistry();
        CallbackFixture::SetUp();
        standin::PrinterDefinition printer;
        printer.name = kPrinter;
        printer.driver.name = u"Parvex XL Driver";
        printer.driver.dataFile = u"C:\\Drivers\\QDXL64.gdl";
        ASSERT_TRUE(standin::AddPrinter(printer));
        // OpenPrinterW takes a pointer to modifiable characters, so the constant name is copied
        // into a string first.
        std::u16string name = kPrinter;
        ASSERT_TRUE(OpenPrinterW(name.data(), &vendorPrinter, nullptr));
        // The vendor is found through the printer, so the device has to carry this handle instead
        // of the one the base fixture set up.
        device.device.hPrinter = vendorPrinter;
    }
    void TearDown() override
    {
        // The base fixture is taken down while the handle is still open, because its device refers
        // to that handle until then.
        CallbackFixture::TearDown();
        ClosePrinter(vendorPrinter);
        standin::ResetRegistry();
    }

    // Writes the two values that describe a custom form: the binary record under CustomForms, with
    // the given value name, and the number of forms one key higher. A test that stores several
    // forms has to pass the total as count, since each call overwrites the number.
    static void StoreCustomForm(const std::u16string& valueName, const std::u16string& formName, DWORD count)
    {
        CustomFormValue value{};
        // The copy brings no terminator; value{} has zeroed the record, so the name ends in a null
        // as long as it is shorter than the field.
        std::copy(formName.begin(), formName.end(), value.name);
        value.width = 300000;
        value.height = 400000;
        std::vector<BYTE> bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        standin::SetRegistryValue(HKEY_CURRENT_USER, u"Software\\Quendal\\PCLPlugIn\\Office XL\\CustomForms",
                                  standin::RegistryValue::Binary(valueName, bytes));
        standin::SetRegistryValue(HKEY_CURRENT_USER, u"Software\\Quendal\\PCLPlugIn\\Office XL",
                                  standin::RegistryValue::Dword(u"NumberOfCustomForms", count));
    }

    // Opened in SetUp and closed in TearDown; the device just borrows it.
    HANDLE vendorPrinter = nullptr;
};

TEST_F(UserCustomForms, ACustomFormOfTheUserIsOffered)
{
    // This test gives the spooler no form called "Club Flyer", so the match has to come through
    // the registry record. User paper is needed as well, for the private form name to be
    // considered.
    StoreCustomForm(u"Form1", u"Club Flyer", 1);
    device.publicDm.dmPaperSize = kUserPaper;
    SetField(device.privateDm.CustomFormName, u"Club Flyer");
    ASSERT_EQ(Run(kCallbackStartJob, kLetterParams), S_OK);
    EXPECT_TRUE(EndsWithCustomPaper(helper.Text())) << helper.Text();
}

// A model whose PaperSize options are Letter and Executive, as display names and sizes.
class ModelPaperSnapshot final : public GdlSnapshot {
public:
    // Answers in two steps, as size-query functions do: count and needed are set before the buffer
    // is checked, so a call with a null or short buffer fails but tells the caller how much to
    // allocate for the next one.
    HRESULT EnumOptionDisplayNames(const WCHAR* feature, void* buffer, DWORD bufferSize, DWORD* count,
                                   DWORD* needed) override
    {
        const std::vector<std::u16string> names = {u"Letter", u"Executive"};
        *count = 0;
        *needed = 0;
        // Another feature fails with count and needed still zero, which tells it apart from a
        // buffer that is too small.
        if (feature == nullptr || std::u16string(feature) != u"PaperSize") {
            return E_FAIL;
        }
        // n + 1 pointers, the n names, then the empty name that the last pointer points at.
        std::size_t size = (names.size() + 1) * sizeof(WCHAR*) + sizeof(WCHAR);
        // With 8-byte pointers the size is 3 * 8 for the pointers, 14 for "Letter", 20 for
        // "Executive" and 2 for the empty name: 60 bytes.
        for (const auto& n : names) {
            size += (n.size() + 1) * sizeof(WCHAR);
        }
        *count = static_cast<DWORD>(names.size());
        *needed = static_cast<DWORD>(size);
        if (buffer == nullptr || bufferSize < size) {
            return E_FAIL;
        }
        auto** pointers = static_cast<WCHAR**>(buffer);
        // The characters start right behind the pointer array. With the pointers first, both parts
        // are aligned whenever the buffer is aligned for pointers.
        auto* text = reinterpret_cast<WCHAR*>(pointers + names.size() + 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            pointers[i] = text;
            text = std::copy(names[i].begin(), names[i].end(), text);
            *text++ = 0;
        }
        // The extra pointer marks where the last name ends; the null it points at is the single
        // WCHAR added to the size at the start.
        pointers[names.size()] = text;
        *text = 0;
        return S_OK;
    }
    HRESULT GetPaperSizes(const WCHAR* feature, POINT* sizes, DWORD bufferSize, DWORD* count, DWORD* needed) override
    {
        // The order matches the display names: Letter, then Executive. Spooler forms use
        // thousandths of a millimetre, so 215900 x 279400 there is the 2159 x 2794 here.
        const std::vector<POINT> paper = {{2159, 2794}, {1842, 2667}};  // tenths of a millimetre
        *count = 0;
        *needed = 0;
        if (feature == nullptr || std::u16string(feature) != u"PaperSize") {
            return E_FAIL;
        }
        *count = static_cast<DWORD>(paper.size());
        *needed = static_cast<DWORD>(paper.size() * sizeof(POINT));
        if (sizes == nullptr || bufferSize < *needed) {
            return E_FAIL;
        }
        std::copy(paper.begin(), paper.end(), sizes);
        return S_OK;
    }
};

TEST_F(CallbackFixture, FormsRepeatingTheModelsPaperSizesAreNotOffered)
{
    // Built-in forms are hidden without this setting, and then the A4 row could not tell a form
    // that is offered from one that repeats a model size.
    helper.settings = {{"ShowAllSystemForms", "True"}};
    standin::SetForms({
        FormDefinition::Make(FORM_USER, u"letter", 100000, 100000),           // a model name, case ignored
        FormDefinition::Make(FORM_USER, u"Office Letter", 215900, 279400),    // user forms: names only
        FormDefinition::Make(FORM_BUILTIN, u"Letter Small", 215900, 279400),  // the model's size
        FormDefinition::Make(FORM_BUILTIN, u"EXECUTIVE", 148000, 210000),     // a model name, A5's size
        FormDefinition::Make(FORM_BUILTIN, u"A4", 210000, 297000),
    });
    ModelPaperSnapshot model;
    struct Case {
        const char16_t* form;
        bool offered;
    };
    // "letter" repeats a model name despite its size. "Office Letter" has the model's Letter size,
    // but user forms are compared by name, so it stays. "Letter Small" is built in and falls out
    // by size, "EXECUTIVE" by name although 148 x 210 mm is no model size. A4 repeats neither and
    // is offered.
    for (const Case& c : {Case{u"letter", false}, Case{u"Office Letter", true}, Case{u"Letter Small", false},
                          Case{u"EXECUTIVE", false}, Case{u"A4", true}}) {
        // The form name is narrowed unit by unit for the failure message, which works because the
        // names here are plain ASCII.
        EXPECT_EQ(IsSupportedFormName(&device.device, c.form, &model, pdev->adapter), c.offered)
            << std::string(c.form, c.form + std::char_traits<char16_t>::length(c.form));
    }
}

TEST_F(CallbackFixture, FormQuestionWithoutItsArgumentsIsNo)
{
    standin::SetForms({kPosterForm});
    // The complete call has to say yes first; after that, each no can be put down to the one
    // argument that was taken away.
    EXPECT_TRUE(IsSupportedFormName(&device.device, u"Office Poster", snapshot, pdev->adapter));
    EXPECT_FALSE(IsSupportedFormName(nullptr, u"Office Poster", snapshot, pdev->adapter));
    EXPECT_FALSE(IsSupportedFormName(&device.device, nullptr, snapshot, pdev->adapter));
    EXPECT_FALSE(IsSupportedFormName(&device.device, u"Office Poster", nullptr, pdev->adapter));
    EXPECT_FALSE(IsSupportedFormName(&device.device, u"Office Poster", snapshot, nullptr));
    // This changes the fixture's device for the rest of the test, so it comes after the checks
    // that need the handle.
    device.device.hPrinter = nullptr;
    EXPECT_FALSE(IsSupportedFormName(&device.device, u"Office Poster", snapshot, pdev->adapter));
}

}  // namespace
