// The rows of the settings document that move a PrivateDevmode field: for each, the field (by its
// byte offset in the stored record) that an imported word or number lands in, and the word an
// export writes for each number the field may hold.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_root_tables.h"
#include "settings_branch_fixture.h"

namespace {

using settingstest::AttributeOf;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::Narrow;
using settingstest::SettingsBranchTest;

using Words = std::vector<std::pair<std::u16string, int>>;

// Each pair holds the word in the document and the number stored for it. Several rows share these
// lists, so a number changed here changes what is expected of more than one field.
const Words kFalseTrue = {{u"False", 0}, {u"True", 1}};
// "Off" is 4 in both correction lists but 1 for ColorCorrectionActivation in the table below, so
// the lists cannot be swapped for one another.
const Words kRgbCorrection = {{u"PrinterSetting", 0}, {u"Display", 1}, {u"Graphics", 2},
                              {u"Vivid", 3},          {u"Off", 4},     {u"TrueBlack", 5}};
const Words kCmykCorrection = {{u"PrinterSetting", 0}, {u"SWOP", 1}, {u"Euro", 2}, {u"Vivid", 3}, {u"Off", 4}};

// Chooses the branch of the test, and with it how the bytes at the row's offset are read and which
// directions are checked: text is checked on import only.
enum class Kind {
    Byte,    // one word per number
    Signed,  // a signed decimal number
    Text,    // wide characters
};

struct FieldRow {
    const char* table;
    // Handed to Row together with the element name. A schema table carries no length; it ends at
    // the entry whose handler is null.
    const SettingSchemaEntry* rows;
    const char16_t* element;
    // Counted in bytes from the start of the record. Field adds it unchecked, so it must lie
    // inside the record.
    size_t offset;
    Kind kind;
    // Read by the Byte branch alone; Signed and Text rows leave it empty. A Byte row with an empty
    // list would pass without checking anything.
    Words words;
};

// The offsets are written out as numbers and not taken from the struct, so a member that moves
// within the record makes its row fail. They follow no order: AccountTrackUseLoggedUserName sits
// at 2454, beside AccountTrackingOn at 2453, while the other quota fields start at 6169.
const FieldRow kFieldRows[] = {
    {"ColorCorrection", ColorCorrectionSchema, u"ColorCorrectionActivation", 5822, Kind::Byte,
     {{u"PrinterSetting", 0}, {u"Off", 1}, {u"Auto", 2}, {u"Manual", 3}}},
    {"ColorCorrection", ColorCorrectionSchema, u"ManualRGBImage", 5823, Kind::Byte, kRgbCorrection},
    {"ColorCorrection", ColorCorrectionSchema, u"ManualRGBGraphics", 5824, Kind::Byte, kRgbCorrection},
    {"ColorCorrection", ColorCorrectionSchema, u"ManualRGBText", 5825, Kind::Byte, kRgbCorrection},
    {"ColorCorrection", ColorCorrectionSchema, u"ManualCMYKImgGphTxt", 5826, Kind::Byte, kCmykCorrection},
    {"ColorBalance", ColorBalanceSchema, u"ColorBalanceActivation", 5829, Kind::Byte,
     {{u"PrinterSetting", 0}, {u"Manual", 1}}},
    {"ColorBalance", ColorBalanceSchema, u"CyanAdjustment", 5830, Kind::Signed, {}},
    {"ColorBalance", ColorBalanceSchema, u"MagentaAdjustment", 5831, Kind::Signed, {}},
    {"ColorBalance", ColorBalanceSchema, u"YellowAdjustment", 5832, Kind::Signed, {}},
    {"ColorBalance", ColorBalanceSchema, u"BlackAdjustment", 5833, Kind::Signed, {}},
    {"ImageCompression", ImageCompressionSchema, u"JobImageCompression", 6601, Kind::Byte, kFalseTrue},
    {"Watermark", WatermarkSchema, u"WatermarkOn", 12, Kind::Byte, kFalseTrue},
    {"Watermark", WatermarkSchema, u"WatermarkPages", 13, Kind::Byte,
     {{u"None", 0}, {u"All", 1}, {u"EvenOdd", 2}, {u"FirstOther", 3}}},
    {"PrintAndHold", PrintAndHoldSchema, u"Enable", 2448, Kind::Byte, kFalseTrue},
    {"PrintAndHold", PrintAndHoldSchema, u"UseLoggedInUser", 2449, Kind::Byte, kFalseTrue},
    {"PrintAndHold", PrintAndHoldSchema, u"UserName", 1914, Kind::Text, {}},
    {"PrintAndHold", PrintAndHoldSchema, u"PrintAndHoldValue", 2450, Kind::Byte,
     {{u"Confidential", 0}, {u"Reserve", 1}, {u"Repeat", 2}, {u"Verify", 3}}},
    {"PrintAndHold", PrintAndHoldSchema, u"KeepPreviousJobs", 5834, Kind::Byte, kFalseTrue},
    {"AccountTracking", AccountTrackingSchema, u"AccountTrackingOn", 2453, Kind::Byte, kFalseTrue},
    {"AccountTracking", AccountTrackingSchema, u"AccountNumber", 2456, Kind::Text, {}},
    {"AccountTrackingQuota", AccountTrackingQuotaSchema, u"AccountTrackSource", 6170, Kind::Byte,
     {{u"PrintTime", 1}, {u"DoNotPrompt", 0}}},
    {"AccountTrackingQuota", AccountTrackingQuotaSchema, u"AccountTrackKeepSettings", 6169, Kind::Byte, kFalseTrue},
    {"AccountTrackingQuota", AccountTrackingQuotaSchema, u"AccountTrackUseLoggedUserName", 2454, Kind::Byte,
     kFalseTrue},
    {"AccountTrackingQuota", AccountTrackingQuotaSchema, u"AccountTrackUserName", 6172, Kind::Text, {}},
    {"AccountTrackingQuota", AccountTrackingQuotaSchema, u"AccountTrackAccountNumber", 6302, Kind::Text, {}},
    {"AccountTrackingQuota", AccountTrackingQuotaSchema, u"AccountTrackDeptNumber", 6368, Kind::Text, {}},
    {"RFID", RFIDSchema, u"RFIDEnabled", 6434, Kind::Byte, kFalseTrue},
    {"RFID", RFIDSchema, u"RFIDDataFormat", 6435, Kind::Byte, {{u"ASCII", 1}, {u"Hex", 0}}},
    {"RFID", RFIDSchema, u"RFIDData", 6436, Kind::Text, {}},
};

class FieldRows : public SettingsBranchTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the selections made below are added to the state it
        // leaves.
        SettingsBranchTest::SetUp();
        // The colour rows are shown only where the printer has their feature.
        for (const SettingSchemaEntry* table : {ColorCorrectionSchema, ColorBalanceSchema}) {
            for (const SettingSchemaEntry* row = table; row->handler != nullptr; ++row) {
                helper.selected[row->gpdKeyword] = "0";
            }
        }
    }

    // Gives byte access to the fixture's record, so a test can preset or inspect a field without
    // naming its member.
    BYTE* Field(size_t offset) { return reinterpret_cast<BYTE*>(&record) + offset; }

    // The value goes between single quotes unescaped, so it must not contain an apostrophe, an
    // ampersand or a less-than sign. FALSE runs the row in the import direction.
    void Import(const FieldRow& row, const std::u16string& value)
    {
        DomRef<IXMLDOMElement> parent =
            LoadDocumentElement(u"<Group><" + std::u16string(row.element) + u" value='" + value + u"'/></Group>");
        Row(parent.get(), row.rows, row.element, FALSE);
    }

    // Writes into a new document, so the word read back comes from this export and not from the
    // text that Import loaded.
    std::u16string Export(const FieldRow& row)
    {
        DomRef<IXMLDOMElement> parent = NewDocument();
        Row(parent.get(), row.rows, row.element, TRUE);
        return AttributeOf(ElementAt(parent.get(), row.element).get(), u"value");
    }
};

TEST_F(FieldRows, EachRowMovesItsOwnField)
{
    for (const FieldRow& row : kFieldRows) {
        // Names the row in a failure message, as in "RFID/RFIDData", since a single test runs the
        // whole table.
        SCOPED_TRACE(row.table + std::string("/") + Narrow(row.element));
        switch (row.kind) {
        case Kind::Byte:
            // The field is first set to a number other than the expected one: 1 when the word
            // means 0, otherwise 0. An import that writes nothing therefore fails. The export
            // starts from the number just imported, so each word makes a round trip.
            for (const auto& [word, number] : row.words) {
                SCOPED_TRACE(Narrow(word));
                *Field(row.offset) = static_cast<BYTE>(number == 0 ? 1 : 0);
                Import(row, word);
                EXPECT_EQ(number, *Field(row.offset));
                EXPECT_EQ(word, Export(row));
            }
            break;
        case Kind::Signed:
            Import(row, u"-3");
            // The byte holds -3 as 0xFD, which would compare as 253 without the cast.
            EXPECT_EQ(-3, static_cast<signed char>(*Field(row.offset)));
            *Field(row.offset) = static_cast<BYTE>(-4);
            // The byte was changed after the import, so "-4" has to come from the record and not
            // from the imported text.
            EXPECT_EQ(u"-4", Export(row));
            break;
        case Kind::Text: {
            Import(row, u"K7");
            const WCHAR expected[] = u"K7";
            // The size takes in the terminator, so the text must also end where it should.
            EXPECT_EQ(0, std::memcmp(expected, Field(row.offset), sizeof expected));
            break;
        }
        }
    }
}

}  // namespace
