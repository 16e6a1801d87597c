// The printer's model name from the printer data that the model selection leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appdata_environment.h"
#include "settings/files/printer_model_name.h"

namespace {

using standin::PrinterDataValue;

// Checks which model name GetPrinterModelName picks for a given set of printer data. Byte and Text
// build the stored values, a NameCase joins them with the expected result, and the loop gives each
// case a printer of its own. The cases show the order of precedence: the database flag first, if
// generic names are allowed, then the manual or the automatic values as the selection says, with a
// model code going before a stored name. If nothing usable is found, the result is the generic
// colour name or, where generic names are not allowed, E_FAIL.
PrinterDataValue Byte(const char16_t* name, BYTE value) { return PrinterDataValue::Binary(name, {value}); }
PrinterDataValue Text(const char16_t* name, const std::u16string& text, bool terminated = false)
{
    return PrinterDataValue::String(name, text, terminated);
}

// Expected both for colour code 1 and as the last resort when no model can be told.
constexpr const char16_t* kColor = u"Universal Color Laser";
constexpr const char16_t* kMono = u"Rarezuvor Uruv Udera";

// genericAllowed does more than permit the fallback: when it is FALSE the database flag is skipped
// too, so the same data can give another name. A failing case expects an empty name.
struct NameCase {
    const char* what;
    std::vector<PrinterDataValue> data;
    BOOL genericAllowed;
    HRESULT result;
    std::u16string name;
};

class PrinterModelName : public appdatatest::AppDataEnvironment {};

TEST_F(PrinterModelName, ChosenFromThePrinterData)
{
    // The longest name that fits: 259 characters and the terminator make 260. With one more M the
    // stored name is dropped, not shortened, and the generic colour name takes its place.
    const std::u16string longest(259, u'M');
    const NameCase cases[] = {
        {"manual colour wins over the stored name",
         {Byte(u"PrinterSelection", 2), Byte(u"PrinterModel", 1), Text(u"PrinterModelName", u"Quendal QL-9")},
         TRUE, S_OK, kColor},
        {"manual mono", {Byte(u"PrinterSelection", 2), Byte(u"PrinterModel", 2)}, TRUE, S_OK, kMono},
        {"manual name", {Byte(u"PrinterSelection", 2), Text(u"PrinterModelName", u"Quendal QL-9")}, TRUE, S_OK,
         u"Quendal QL-9"},
        {"manual name stored with its terminator",
         {Byte(u"PrinterSelection", 2), Text(u"PrinterModelName", u"Quendal QL-9", true)}, TRUE, S_OK,
         u"Quendal QL-9"},
        {"automatic name without a model code",
         {Byte(u"PrinterSelection", 1), Text(u"AutomaticPrinterModelName", u"Quendal QL-4200dn")}, TRUE, S_OK,
         u"Quendal QL-4200dn"},
        {"automatic mono", {Byte(u"PrinterSelection", 0), Byte(u"AutomaticPrinterModel", 2)}, TRUE, S_OK, kMono},
        {"an automatic choice ignores the manual values",
         {Byte(u"PrinterSelection", 1), Byte(u"PrinterModel", 2), Text(u"PrinterModelName", u"Quendal QL-9")}, TRUE,
         S_OK, kColor},
        {"not in the database, mono",
         {PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 2), Byte(u"PrinterSelection", 2),
          Text(u"PrinterModelName", u"Quendal QL-9")},
         TRUE, S_OK, kMono},
        {"not in the database, colour",
         {PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 1), Byte(u"PrinterSelection", 2),
          Byte(u"PrinterModel", 2)},
         TRUE, S_OK, kColor},
        {"no printer data", {}, TRUE, S_OK, kColor},
        {"no printer data, no generic name", {}, FALSE, E_FAIL, u""},
        {"without the generic fallback the database flag is not read",
         {PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 2), Byte(u"PrinterSelection", 2),
          Text(u"PrinterModelName", u"Quendal QL-9")},
         FALSE, S_OK, u"Quendal QL-9"},
        {"a selection of four bytes cannot be read as one",
         {PrinterDataValue::Dword(u"PrinterSelection", 2), Text(u"PrinterModelName", u"Quendal QL-9")}, TRUE, S_OK,
         kColor},
        {"a name of 259 characters fits",
         {Byte(u"PrinterSelection", 2), Text(u"PrinterModelName", longest)}, FALSE, S_OK, longest},
        {"a name of 260 characters does not",
         {Byte(u"PrinterSelection", 2), Text(u"PrinterModelName", longest + u"M")}, TRUE, S_OK, kColor},
        {"an empty stored name is no name",
         {Byte(u"PrinterSelection", 2), Text(u"PrinterModelName", u"")}, FALSE, E_FAIL, u""},
        {"a selection without any model", {Byte(u"PrinterSelection", 2)}, FALSE, E_FAIL, u""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, values of an earlier case could show through and the printer name
        // would already be taken.
        standin::ResetSpooler();
        standin::PrinterDefinition definition;
        definition.name = u"Named Printer";
        definition.driver.name = appdatatest::kDriverName;
        definition.data = c.data;
        ASSERT_TRUE(standin::AddPrinter(definition));
        std::u16string printerName = definition.name;
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(printerName.data(), &printer, nullptr));
        // Cleared for each case, so a name left by the case before cannot pass for a result.
        WCHAR name[kPrinterModelNameChars] = {};
        // Not a fatal check, so the handle is still closed and the remaining cases still run.
        EXPECT_EQ(GetPrinterModelName(printer, name, c.genericAllowed), c.result);
        EXPECT_EQ(std::u16string(name), c.name);
        ClosePrinter(printer);
    }
}

TEST_F(PrinterModelName, NeedsABufferAndAPrinter)
{
    WCHAR name[kPrinterModelNameChars] = {};
    EXPECT_EQ(GetPrinterModelName(nullptr, name, TRUE), E_FAIL);
    EXPECT_EQ(GetPrinterModelName(INVALID_HANDLE_VALUE, name, TRUE), E_FAIL);
    // The two failed calls must leave the buffer empty even though generic names were allowed: the
    // fallback covers missing data, not a missing printer.
    EXPECT_EQ(name[0], u'\0');
    // Uses a good printer, so the missing buffer is the one reason left for the failure.
    EXPECT_EQ(GetPrinterModelName(Printer(), nullptr, TRUE), E_FAIL);
}

}  // namespace
