// The names that users gave to the six custom media types, found through the printer data
// "UserMediaName_Custom1" to "UserMediaName_Custom6" and the display texts of the MediaType
// options QndCustom1 to QndCustom6, in both layers from the same texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/entry/module_state.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "snapshot_names_fixture.h"
#include "standin/modules.h"
#include "standin/resource_modules.h"
#include "standin/spooler.h"
#include "standin/text.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

using attributetest::Layer;
using gettertest::Attribute;
using gettertest::Feature;
using gettertest::Option;
using gettertest::SnapshotText;
using namestest::RcNameId;
using standin::PrinterDataValue;

constexpr WCHAR kUntouched = u'#';

constexpr LANGID kEnglishUs = 0x409;

// The resource strings of the common resource DLL beside Parvex's module.
const std::vector<standin::ResourceString> kMediaStrings = {
    {kEnglishUs, 21, u"Custom Type 1"}, {kEnglishUs, 22, u"Glossy"}, {kEnglishUs, 23, u"Not This"},
    {kEnglishUs, 24, u"Heavy"},         {kEnglishUs, 25, u"Seventh"}};

// The id has to be one of those in kMediaStrings for the option to get a display text this way.
std::u16string CommonString(const char16_t* id) { return RcNameId(u"RESDLL", u"COMMON_RESDLL", id); }

// Both layers show a custom media type by the resource string of its "*rcNameID"; the document
// takes a universal name (a literal display text, or one from the universal DLL, which this
// printer has none of) before it. Slots 4 and 6 show the same name.
const std::u16string kMediaBody =
    namestest::StandardResourceDlls() +
    Feature(u"MediaType",
            Option(u"PLAIN", Attribute(u"*Name", u"Plain")) + Option(u"QndCustom1", CommonString(u"21")) +
                Option(u"QndCustom2", Attribute(u"*UniresID", u"4711") + CommonString(u"22")) +
                Option(u"QndCustom3", Attribute(u"*UniresValue", u"Heavy") + CommonString(u"23")) +
                Option(u"QndCustom4", CommonString(u"24")) + Option(u"QndCustom6", CommonString(u"24")) +
                Option(u"QndCustom7", CommonString(u"25")));

class SnapshotMediaNames : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override
    {
        standin::ResetModules();
        standin::ResetSpooler();
        standin::ResetTextSettings();
        // g_hModule is shared by the whole test program, so its value is kept here and put back in
        // TearDown.
        savedModule_ = g_hModule;
        g_hModule = standin::RegisterInProcessModule(namestest::kParvexPath);
        standin::RegisterResourceModule(namestest::kCommonDllPath, kMediaStrings);
    }
    void TearDown() override
    {
        // Restored before the modules are reset, so the global no longer refers to the module
        // registered for this test.
        g_hModule = savedModule_;
        standin::ResetModules();
        standin::ResetSpooler();
        standin::ResetTextSettings();
    }

    // The printer handle is set after loading, as the snapshot text does not carry it. A snapshot
    // that failed to load is returned as null for the caller to check.
    std::unique_ptr<GdlSnapshot> Make(const std::u16string& body, std::vector<PrinterDataValue> data)
    {
        auto snapshot = attributetest::MakeSnapshot(GetParam(), SnapshotText(body));
        EXPECT_NE(snapshot, nullptr);
        if (snapshot != nullptr) {
            snapshot->printer = OpenPrinter(std::move(data));
        }
        return snapshot;
    }

    HANDLE OpenPrinter(std::vector<PrinterDataValue> data)
    {
        standin::PrinterDefinition printer;
        // The counter gives each printer of a test its own name, "Media Printer A", then "Media
        // Printer B" and so on. The 13 rows of the longest table reach M.
        printer.name = u"Media Printer " + std::u16string(1, static_cast<char16_t>(u'A' + printers++));
        printer.driver.name = u"Parvex Test Driver";
        printer.data = std::move(data);
        EXPECT_TRUE(standin::AddPrinter(printer));
        // OpenPrinterW takes a pointer to writable characters, hence the separate copy of the
        // name.
        std::u16string name = printer.name;
        HANDLE handle = nullptr;
        EXPECT_TRUE(OpenPrinterW(name.data(), &handle, nullptr));
        return handle;
    }

    int printers = 0;
    HMODULE savedModule_ = nullptr;
};

struct MediaAnswer {
    HRESULT result;
    // Null in the rows that expect E_FAIL, so it may be read only after checking the result.
    const char16_t* text;  // with S_OK: the buffer's text
};

// Takes a single digit: slot 4 becomes "UserMediaName_Custom4". Slot 7 can be written as well,
// which the table uses to show that the search stops at six.
PrinterDataValue Slot(int slot, const std::u16string& text)
{
    return PrinterDataValue::String(u"UserMediaName_Custom" + std::u16string(1, static_cast<char16_t>(u'0' + slot)),
                                    text);
}

// The search goes by slot number, not by the order of the printer data, and needs both a matching
// display text and a stored, non-empty name. Asked for "Heavy" with names in slots 6, 4 and 3, the
// document answers "Third", since the literal text of QndCustom3 is "Heavy". The tree shows that
// option as "Not This" and goes on to slot 4 for "Fourth".
TEST_P(SnapshotMediaNames, StoredNameOfTheFirstMatchingSlot)
{
    struct Case {
        const char* label;
        std::vector<PrinterDataValue> data;
        const char16_t* asked;
        DWORD size;
        MediaAnswer tree;
        MediaAnswer document;
    } const cases[] = {
        {"a name, asked in another case", {Slot(1, u"Letterhead")}, u"CUSTOM TYPE 1", 64, {S_OK, u"Letterhead"},
         {S_OK, u"Letterhead"}},
        {"a literal display text comes before the resource name", {Slot(3, u"Card Stock")}, u"heavy", 64,
         {E_FAIL, nullptr}, {S_OK, u"Card Stock"}},
        {"the resource name is not asked when a literal display text exists", {Slot(3, u"Card Stock")}, u"Not This",
         64, {S_OK, u"Card Stock"}, {E_FAIL, nullptr}},
        {"an earlier matching slot wins", {Slot(6, u"Sixth"), Slot(4, u"Fourth"), Slot(3, u"Third")}, u"Heavy", 64,
         {S_OK, u"Fourth"}, {S_OK, u"Third"}},
        {"slots without their printer data are passed over, up to the sixth", {Slot(6, u"Sixth")}, u"Heavy", 64,
         {S_OK, u"Sixth"}, {S_OK, u"Sixth"}},
        {"an empty value counts as unset", {Slot(3, u""), Slot(4, u""), Slot(6, u"Sixth")}, u"Heavy", 64,
         {S_OK, u"Sixth"}, {S_OK, u"Sixth"}},
        {"a universal string that cannot be loaded leaves the resource name", {Slot(2, u"Photo")}, u"Glossy", 64,
         {S_OK, u"Photo"}, {S_OK, u"Photo"}},
        {"a value stored without its terminator", {PrinterDataValue::String(u"UserMediaName_Custom6", u"Tail", false)},
         u"Heavy", 64, {S_OK, u"Tail"}, {S_OK, u"Tail"}},
        {"cut to the buffer", {Slot(1, u"Letterhead")}, u"Custom Type 1", 4, {S_OK, u"Let"}, {S_OK, u"Let"}},
        {"a slot whose option is missing", {Slot(5, u"Fifth")}, u"", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
        {"only six slots", {Slot(7, u"Seventh Name")}, u"Seventh", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
        {"no name matches", {Slot(1, u"Letterhead")}, u"Plain", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
        {"no printer data at all", {}, u"Custom Type 1", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
    };
    // Characters behind the stated size that must stay untouched. For "Let" in a size of 4, the
    // terminator takes the last place and these four still hold the fill character.
    constexpr size_t kGuard = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto snapshot = Make(kMediaBody, c.data);
        ASSERT_NE(snapshot, nullptr);
        const MediaAnswer& expected = GetParam() == Layer::Tree ? c.tree : c.document;
        std::vector<WCHAR> buffer(c.size + kGuard, kUntouched);
        EXPECT_EQ(snapshot->GetUserMediaName(c.asked, buffer.data(), c.size), expected.result);
        std::vector<WCHAR> wanted(c.size + kGuard, kUntouched);
        // On failure the expected buffer stays entirely filled, so a refused request must not
        // write even a terminator.
        if (expected.result == S_OK) {
            const std::u16string text(expected.text);
            std::copy(text.begin(), text.end(), wanted.begin());
            // Just the terminator follows the text; the rest of the buffer is expected to keep its
            // fill character in both layers.
            wanted[text.size()] = u'\0';
        }
        EXPECT_EQ(buffer, wanted);
    }
}

// A value fills the 260-character buffer of a slot only when its terminator fits too.
TEST_P(SnapshotMediaNames, LongValues)
{
    // With its terminator this takes exactly 260 characters, the longest value that can be read.
    const std::u16string fits(259, u'f');
    const std::u16string full(260, u'x');
    struct Case {
        const char* label;
        PrinterDataValue value;
        bool read;
    } const cases[] = {
        {"259 characters and the terminator", Slot(1, fits), true},
        {"260 characters and the terminator", Slot(1, full), false},
        {"260 characters without a terminator", PrinterDataValue::String(u"UserMediaName_Custom1", full, false),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Slot 4 holds a readable name but is shown as "Heavy". When the value of slot 1 is too
        // long the answer must be E_FAIL, not the name of a slot that does not match.
        const auto snapshot = Make(kMediaBody, {c.value, Slot(4, u"Fallback")});
        ASSERT_NE(snapshot, nullptr);
        // Larger than the slot's own 260 characters, so the caller's buffer is not what limits the
        // result.
        std::vector<WCHAR> buffer(300, kUntouched);
        EXPECT_EQ(snapshot->GetUserMediaName(u"Custom Type 1", buffer.data(), 300), c.read ? S_OK : E_FAIL);
        if (c.read) {
            EXPECT_EQ(std::u16string(buffer.data()), fits);
        }
    }
}

TEST_P(SnapshotMediaNames, RefusedWithoutPrinterNameBufferOrMediaType)
{
    const auto snapshot = Make(kMediaBody, {Slot(1, u"Letterhead")});
    ASSERT_NE(snapshot, nullptr);
    WCHAR buffer[8] = {kUntouched};
    EXPECT_EQ(snapshot->GetUserMediaName(nullptr, buffer, 8), E_FAIL);
    EXPECT_EQ(snapshot->GetUserMediaName(u"Custom Type 1", nullptr, 8), E_FAIL);
    // The name and buffer are valid and slot 1 has a stored value, so the missing printer handle
    // alone causes the refusal.
    snapshot->printer = nullptr;
    EXPECT_EQ(snapshot->GetUserMediaName(u"Custom Type 1", buffer, 8), E_FAIL);
    EXPECT_EQ(buffer[0], kUntouched);

    // Same option, display text and printer data as in a successful request, but under another
    // feature keyword, which shows that the options are looked up under MediaType.
    const auto other = Make(namestest::StandardResourceDlls() + Feature(u"MediaKind", Option(u"QndCustom1", CommonString(u"21"))),
                            {Slot(1, u"Letterhead")});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetUserMediaName(u"Custom Type 1", buffer, 8), E_FAIL);
    EXPECT_EQ(buffer[0], kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotMediaNames, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

}  // namespace
