// The default held-job PIN, a printer setting with a factory value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/text/default_pin.h"
#include "standin/spooler.h"
#include "win/spooler.h"

namespace {

// `name` becomes the suffix of the generated test name, so it may hold only letters, digits and
// underscores. An empty `stored` means the printer has no such value at all.
struct DefaultPinCase {
    const char* name;
    std::optional<standin::PrinterDataValue> stored;
    const char16_t* expected;
};

class DefaultPin : public ::testing::TestWithParam<DefaultPinCase> {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override { standin::ResetSpooler(); }
};

TEST_P(DefaultPin, IsThePrintersFourDigitsOrTheFactoryValue)
{
    const DefaultPinCase& c = GetParam();
    standin::PrinterDefinition printer;
    printer.name = u"Office XL";
    if (c.stored) {
        printer.data.push_back(*c.stored);
    }
    ASSERT_TRUE(standin::AddPrinter(printer));
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(printer.name.data(), &handle, nullptr));
    // Prefilled with text that is neither a stored PIN nor the factory value, so a call that
    // leaves the buffer alone fails the comparison.
    WCHAR pin[kHeldJobPinLength + 1] = u"xxxx";
    GetDefaultPin(handle, pin);
    EXPECT_EQ(std::u16string(c.expected), std::u16string(pin));
    ClosePrinter(handle);
}

// "0815" shows that the PIN is kept as text with its leading zero. "12345" must give the factory
// value, not its first four digits, and the number 1234 is refused because of its type although
// its digits would fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPin,
    ::testing::Values(
        DefaultPinCase{"Absent", std::nullopt, u"9462"},
        DefaultPinCase{"Set", standin::PrinterDataValue::String(kDefaultPinValueName, u"0815", false), u"0815"},
        DefaultPinCase{"SetWithTerminator", standin::PrinterDataValue::String(kDefaultPinValueName, u"1234"),
                       u"1234"},
        DefaultPinCase{"Letter", standin::PrinterDataValue::String(kDefaultPinValueName, u"12a4"), u"9462"},
        DefaultPinCase{"TooLong", standin::PrinterDataValue::String(kDefaultPinValueName, u"12345"), u"9462"},
        DefaultPinCase{"TooShort", standin::PrinterDataValue::String(kDefaultPinValueName, u"123"), u"9462"},
        DefaultPinCase{"NotText", standin::PrinterDataValue::Dword(kDefaultPinValueName, 1234), u"9462"}),
    [](const ::testing::TestParamInfo<DefaultPinCase>& info) { return std::string(info.param.name); });

// Without a printer handle the factory value must still be written; the buffer starts empty, so an
// early return that writes nothing would fail.
TEST(DefaultPinWithoutPrinter, IsTheFactoryValue)
{
    WCHAR pin[kHeldJobPinLength + 1] = {};
    GetDefaultPin(nullptr, pin);
    EXPECT_EQ(std::u16string(u"9462"), std::u16string(pin));
}

}  // namespace
