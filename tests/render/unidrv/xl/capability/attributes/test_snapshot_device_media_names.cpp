// The names that users gave to the six custom media types, found through the printer data
// "UserMediaName_Custom1" to "UserMediaName_Custom6" and the display texts of the MediaType
// options QndCustom1 to QndCustom6, in both layers from the same texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "standin/spooler.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

using attributetest::Layer;
using gettertest::Attribute;
using gettertest::Feature;
using gettertest::Option;
using gettertest::SnapshotText;
using standin::PrinterDataValue;

constexpr WCHAR kUntouched = u'#';

// Display texts that the document reads literally; the tree shows a custom media type only by
// the resource string of its "*rcNameID".
const std::u16string kMediaBody = Feature(
    u"MediaType",
    Option(u"PLAIN", Attribute(u"*Name", u"Plain")) + Option(u"QndCustom1", Attribute(u"*Name", u"Custom Type 1")) +
        Option(u"QndCustom2", Attribute(u"*UniresID", u"4711") + Attribute(u"*Name", u"Glossy")) +
        Option(u"QndCustom3", Attribute(u"*UniresValue", u"Heavy") + Attribute(u"*Name", u"Not This")) +
        Option(u"QndCustom4", Attribute(u"*Name", u"Heavy")) + Option(u"QndCustom6", Attribute(u"*Name", u"Last")) +
        Option(u"QndCustom7", Attribute(u"*Name", u"Seventh")));

class SnapshotMediaNames : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override { standin::ResetSpooler(); }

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
        printer.name = u"Media Printer " + std::u16string(1, static_cast<char16_t>(u'A' + printers++));
        printer.driver.name = u"Parvex Test Driver";
        printer.data = std::move(data);
        EXPECT_TRUE(standin::AddPrinter(printer));
        std::u16string name = printer.name;
        HANDLE handle = nullptr;
        EXPECT_TRUE(OpenPrinterW(name.data(), &handle, nullptr));
        return handle;
    }

    int printers = 0;
};

struct MediaAnswer {
    HRESULT result;
    const char16_t* text;  // with S_OK: the buffer's text
};

PrinterDataValue Slot(int slot, const std::u16string& text)
{
    return PrinterDataValue::String(u"UserMediaName_Custom" + std::u16string(1, static_cast<char16_t>(u'0' + slot)),
                                    text);
}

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
        {"a name, asked in another case", {Slot(1, u"Letterhead")}, u"CUSTOM TYPE 1", 64, {E_FAIL, nullptr},
         {S_OK, u"Letterhead"}},
        {"a literal display text comes before the name", {Slot(3, u"Card Stock")}, u"heavy", 64, {E_FAIL, nullptr},
         {S_OK, u"Card Stock"}},
        {"the name is not asked when a literal display text exists", {Slot(3, u"Card Stock")}, u"Not This", 64,
         {E_FAIL, nullptr}, {E_FAIL, nullptr}},
        {"an earlier matching slot wins", {Slot(4, u"Fourth"), Slot(3, u"Third")}, u"Heavy", 64, {E_FAIL, nullptr},
         {S_OK, u"Third"}},
        {"a slot without its printer data is passed over", {Slot(4, u"Fourth")}, u"Heavy", 64, {E_FAIL, nullptr},
         {S_OK, u"Fourth"}},
        {"an empty value counts as unset", {Slot(3, u""), Slot(4, u"Fourth")}, u"Heavy", 64, {E_FAIL, nullptr},
         {S_OK, u"Fourth"}},
        {"a universal string that cannot be loaded leaves the name", {Slot(2, u"Photo")}, u"Glossy", 64,
         {E_FAIL, nullptr}, {S_OK, u"Photo"}},
        {"a value stored without its terminator", {PrinterDataValue::String(u"UserMediaName_Custom6", u"Tail", false)},
         u"Last", 64, {E_FAIL, nullptr}, {S_OK, u"Tail"}},
        {"cut to the buffer", {Slot(1, u"Letterhead")}, u"Custom Type 1", 4, {E_FAIL, nullptr}, {S_OK, u"Let"}},
        {"a slot whose option is missing", {Slot(5, u"Fifth")}, u"", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
        {"only six slots", {Slot(7, u"Seventh Name")}, u"Seventh", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
        {"no name matches", {Slot(1, u"Letterhead")}, u"Plain", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
        {"no printer data at all", {}, u"Custom Type 1", 64, {E_FAIL, nullptr}, {E_FAIL, nullptr}},
    };
    constexpr size_t kGuard = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto snapshot = Make(kMediaBody, c.data);
        ASSERT_NE(snapshot, nullptr);
        const MediaAnswer& expected = GetParam() == Layer::Tree ? c.tree : c.document;
        std::vector<WCHAR> buffer(c.size + kGuard, kUntouched);
        EXPECT_EQ(snapshot->GetUserMediaName(c.asked, buffer.data(), c.size), expected.result);
        std::vector<WCHAR> wanted(c.size + kGuard, kUntouched);
        if (expected.result == S_OK) {
            const std::u16string text(expected.text);
            std::copy(text.begin(), text.end(), wanted.begin());
            wanted[text.size()] = u'\0';
        }
        EXPECT_EQ(buffer, wanted);
    }
}

// A value fills the 260-character buffer of a slot only when its terminator fits too. Only the
// document has a literal display text to match here.
TEST_P(SnapshotMediaNames, LongValues)
{
    if (GetParam() == Layer::Tree) {
        GTEST_SKIP() << "the tree shows custom media only by resource strings";
    }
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
        const auto snapshot = Make(kMediaBody, {c.value, Slot(4, u"Fallback")});
        ASSERT_NE(snapshot, nullptr);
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
    snapshot->printer = nullptr;
    EXPECT_EQ(snapshot->GetUserMediaName(u"Custom Type 1", buffer, 8), E_FAIL);
    EXPECT_EQ(buffer[0], kUntouched);

    const auto other = Make(Feature(u"MediaKind", Option(u"QndCustom1", Attribute(u"*Name", u"Custom Type 1"))),
                            {Slot(1, u"Letterhead")});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetUserMediaName(u"Custom Type 1", buffer, 8), E_FAIL);
    EXPECT_EQ(buffer[0], kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotMediaNames, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

}  // namespace
