// Held-job elements: the PIN that never leaves the DEVMODE, its bounds, the user name, and the
// hold mode set once the held-job children are in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settings/document/settings_branch_handlers.h"
#include "settings/text/default_pin.h"
#include "settings/text/pin_text.h"
#include "settings_branch_fixture.h"

namespace {

using settingstest::AttributeOf;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::SettingsBranchTest;

// Keeps PINs as plain digits on the test side: StorePin encodes into the record, StoredPin decodes
// from it, and Import runs the held-job import between the two.
class HeldJobElements : public SettingsBranchTest {
protected:
    void StorePin(const WCHAR* pin)
    {
        WCHAR encoded[kEncodedPinCapacity] = {};
        // A failed assertion here leaves only StorePin; the calling test goes on with the record
        // unchanged.
        ASSERT_TRUE(EncodePinText(pin, encoded));
        // The whole capacity is copied, zeros included, so nothing of an earlier encoding stays
        // behind.
        std::char_traits<WCHAR>::copy(record.Pin, encoded, kEncodedPinCapacity);
    }
    // The text returned for an undecodable field cannot be taken for a PIN, so a test can expect
    // "no PIN stored" with the same comparison it uses for digits.
    std::u16string StoredPin()
    {
        WCHAR decoded[kDecodedPinCapacity] = {};
        return DecodePinText(record.Pin, decoded) ? std::u16string(decoded) : u"(not a PIN)";
    }
    // An empty argument gives a Settings element without a PrintAndHold child, and the hold mode
    // is still set for it. The lock-awareness comes from the fixture's lockAware.
    void Import(const std::u16string& holdElement)
    {
        DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings>" + holdElement + u"</Settings>");
        ProcessPrintAndHoldElement(&context, root.get(), u"PrintAndHold", "", {}, PrintAndHoldSchema, FALSE,
                                   kNoLockId, lockAware, nullptr, nullptr);
    }
};

struct PinCase {
    const char* name;
    const char16_t* storedPin;  // null: none stored
    const char16_t* defaultPinSetting;  // null: the printer has none
    const char16_t* held;  // the PrintAndHoldValue word
    // An empty string gives a PIN element with an empty value, which is also what an export
    // writes.
    const char16_t* documentPin;
    // The digits StoredPin must return after the import, whether they come from the document, the
    // record, the printer's setting or the factory default.
    const char16_t* expected;
};

class HeldJobPin : public HeldJobElements, public ::testing::WithParamInterface<PinCase> {};

// For a confidential job the cases show an order of preference: a valid PIN in the document, then
// a valid stored one, then the printer's default, then 9462.
TEST_P(HeldJobPin, AValidPinReplacesTheStoredOneAndNothingElseReplacesAValidOne)
{
    const PinCase& c = GetParam();
    if (c.storedPin != nullptr) {
        StorePin(c.storedPin);
    }
    if (c.defaultPinSetting != nullptr) {
        SetData(standin::PrinterDataValue::String(kDefaultPinValueName, c.defaultPinSetting));
    }
    Import(std::u16string(u"<PrintAndHold><Enable value=\"True\"/><PrintAndHoldValue value=\"") + c.held +
           u"\"/><PIN value=\"" + c.documentPin + u"\"/></PrintAndHold>");
    EXPECT_EQ(StoredPin(), std::u16string(c.expected));
}

// With 1357 stored, "12a4" fails for its letter and "12345" for its length, so 1357 stays. With
// nothing stored, the same "12a4" ends in 9462. "Verify" shows that even the valid 2468 is passed
// over when the job is not confidential.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldJobPin,
    ::testing::Values(PinCase{"NewValidPin", u"1357", nullptr, u"Confidential", u"2468", u"2468"},
                      PinCase{"LetterKeepsStored", u"1357", nullptr, u"Confidential", u"12a4", u"1357"},
                      PinCase{"FiveDigitsKeepStored", u"1357", nullptr, u"Confidential", u"12345", u"1357"},
                      PinCase{"EmptyKeepsStored", u"1357", nullptr, u"Confidential", u"", u"1357"},
                      PinCase{"NoValidPinGetsDefault", nullptr, nullptr, u"Confidential", u"12a4", u"9462"},
                      PinCase{"DefaultFromPrinter", nullptr, u"0815", u"Confidential", u"", u"0815"},
                      PinCase{"BadDefaultSetting", nullptr, u"08a5", u"Confidential", u"", u"9462"},
                      PinCase{"NotConfidential", u"1357", nullptr, u"Verify", u"2468", u"1357"}),
    [](const ::testing::TestParamInfo<PinCase>& info) { return std::string(info.param.name); });

// A value outside 1..3 holds the job confidentially, so it takes the PIN step like "Confidential".
TEST_F(HeldJobElements, EveryConfidentialValueGetsAPin)
{
    // 0 is the number of "Confidential" itself; the others lie above 3, up to the top of the byte.
    for (BYTE value : {BYTE{0}, BYTE{4}, BYTE{5}, BYTE{0xFF}}) {
        SCOPED_TRACE(static_cast<int>(value));
        // Without this reset the default PIN from the previous value would still be valid and
        // would stay, so only the first pass would test anything.
        record = PrivateDevmode{};
        record.PrintAndHoldValue = value;
        // The document has no PrintAndHoldValue, so the import works with the value set above.
        Import(u"<PrintAndHold><Enable value=\"True\"/><PIN value=\"\"/></PrintAndHold>");
        EXPECT_EQ(kPrintAndHoldConfidential, record.PrintAndHoldMode);
        EXPECT_EQ(u"9462", StoredPin());
    }
}

// The default PIN is a PIN the printer takes: the least one its bounds allow when the setting (or
// the factory default) lies outside them.
struct DefaultPinCase {
    const char* name;
    // The bounds apply to each digit and not to the PIN as one number: with 2 and 5, "2346" fails
    // because of its 6.
    LONG minimum;
    LONG maximum;
    const char16_t* defaultPinSetting;  // null: the printer has none
    const char16_t* expected;
};

// Lets GoogleTest print the case name instead of the bytes of the struct.
void PrintTo(const DefaultPinCase& c, std::ostream* out) { *out << c.name; }

class DefaultPinBounds : public HeldJobElements, public ::testing::WithParamInterface<DefaultPinCase> {};

TEST_P(DefaultPinBounds, TheStoredDefaultIsAValidPin)
{
    const DefaultPinCase& c = GetParam();
    // The bounds have to be in the snapshot before the import, which measures the default PIN
    // against them.
    snapshot.minimumPin = c.minimum;
    snapshot.maximumPin = c.maximum;
    if (c.defaultPinSetting != nullptr) {
        SetData(standin::PrinterDataValue::String(kDefaultPinValueName, c.defaultPinSetting));
    }
    Import(u"<PrintAndHold><Enable value=\"True\"/><PrintAndHoldValue value=\"Confidential\"/>"
           u"<PIN value=\"\"/></PrintAndHold>");
    EXPECT_EQ(std::u16string(c.expected), StoredPin());
    WCHAR decoded[kDecodedPinCapacity] = {};
    // Ends the test when nothing can be decoded, since the check below would then judge a
    // meaningless buffer.
    ASSERT_TRUE(DecodePinText(record.Pin, decoded));
    EXPECT_TRUE(IsValidPin(&context, decoded)) << "the next import keeps it";
}

// 9462 fits 0..9, but under 2..5 its 9 and 6 are too high, so the least PIN, 2222, is stored.
// "0815" passes 0..8; under 3..9 its 0 and 1 are too low, which gives 3333.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPinBounds,
    ::testing::Values(DefaultPinCase{"FactoryDefaultWithinBounds", 0, 9, nullptr, u"9462"},
                      DefaultPinCase{"FactoryDefaultOutsideBounds", 2, 5, nullptr, u"2222"},
                      DefaultPinCase{"SettingWithinBounds", 2, 5, u"2345", u"2345"},
                      DefaultPinCase{"SettingOutsideBounds", 2, 5, u"0815", u"2222"},
                      DefaultPinCase{"SettingWithinUpperBound", 0, 8, u"0815", u"0815"},
                      // Bounds whose highest digit is 9 are the printer's as much as narrower ones.
                      DefaultPinCase{"SettingBelowBoundsUpToNine", 3, 9, u"0815", u"3333"}),
    [](const ::testing::TestParamInfo<DefaultPinCase>& info) { return std::string(info.param.name); });

// Without a PrintAndHold element the job is still brought into line once the walk is done.
TEST_F(HeldJobElements, ADocumentWithoutHeldJobSettingsStillSetsTheHoldMode)
{
    struct Case {
        const char* what;
        BYTE enable;
        BYTE value;
        DWORD modeBefore;
        DWORD expectedMode;
        const char16_t* expectedPin;
    };
    // "repeat" trades the confidential bit 0x20 for 0x40 and gets no PIN. "not held" starts from
    // 0x121, loses 0x100 and 0x20, and keeps 0x01.
    const Case cases[] = {
        {"confidential without a PIN", 1, 0, 0x00, 0x20, u"9462"},
        {"repeat", 1, 2, 0x20, 0x40, u"(not a PIN)"},
        {"not held", 0, 0, 0x121, 0x01, u"(not a PIN)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves 9462 in the record while the later ones expect no PIN, so each
        // starts from a fresh record.
        record = PrivateDevmode{};
        record.PrintAndHoldEnable = c.enable;
        record.PrintAndHoldValue = c.value;
        record.PrintAndHoldMode = c.modeBefore;
        Import(u"");
        EXPECT_EQ(c.expectedMode, record.PrintAndHoldMode);
        EXPECT_EQ(std::u16string(c.expectedPin), StoredPin());
    }
    // The reset has to come before StorePin, as it would otherwise wipe out the PIN this part is
    // about.
    record = PrivateDevmode{};
    record.PrintAndHoldEnable = 1;
    StorePin(u"4711");
    Import(u"");
    EXPECT_EQ(u"4711", StoredPin()) << "a valid stored PIN stays";
}

struct BoundsCase {
    const char* name;
    LONG minimum;
    LONG maximum;
    const char16_t* pin;
    bool valid;
};

void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }

class PinBounds : public HeldJobElements, public ::testing::WithParamInterface<BoundsCase> {};

// Calls IsValidPin directly, so no stored PIN or default can hide its answer.
TEST_P(PinBounds, OnlyFourDigitsWithinSoundBoundsAreAPin)
{
    const BoundsCase& c = GetParam();
    snapshot.minimumPin = c.minimum;
    snapshot.maximumPin = c.maximum;
    EXPECT_EQ(c.valid, IsValidPin(&context, c.pin));
}

// Taken literally, a bound of -1 would admit '/', the character just before '0', and a bound of 10
// would admit ':', the one just after '9'; falling back to 0..9 refuses both. The reversed 7 and 3
// fall back too, so "1234" is valid there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PinBounds,
    ::testing::Values(BoundsCase{"Digits", 0, 9, u"0189", true}, BoundsCase{"Letter", 0, 9, u"12a4", false},
                      BoundsCase{"Short", 0, 9, u"123", false}, BoundsCase{"Long", 0, 9, u"12345", false},
                      BoundsCase{"WithinNarrow", 2, 5, u"2345", true}, BoundsCase{"BelowNarrow", 2, 5, u"1234", false},
                      BoundsCase{"AboveNarrow", 2, 5, u"2346", false},
                      BoundsCase{"WithinUpToNine", 3, 9, u"3949", true},
                      BoundsCase{"BelowUpToNine", 3, 9, u"3929", false},
                      BoundsCase{"WithinEqual", 4, 4, u"4444", true}, BoundsCase{"BesideEqual", 4, 4, u"4445", false},
                      // Bounds that are no digits, or in the wrong order, are not the printer's: 0..9
                      BoundsCase{"NegativeMinimumDigits", -1, 9, u"0123", true},
                      BoundsCase{"NegativeMinimumSigns", -1, 9, u"+-*/", false},
                      BoundsCase{"MaximumTenDigits", 0, 10, u"9999", true},
                      BoundsCase{"MaximumTenColon", 0, 10, u"999:", false},
                      BoundsCase{"ReversedDigits", 7, 3, u"1234", true},
                      BoundsCase{"ReversedLetters", 7, 3, u"abcd", false}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST_F(HeldJobElements, WithoutASnapshotThePinIsFourDigits)
{
    // The bounds live in the snapshot, so without one the check has to fall back to the digits
    // 0..9.
    helperContext.snapshot = nullptr;
    EXPECT_TRUE(IsValidPin(&context, u"0009"));
    EXPECT_FALSE(IsValidPin(&context, u"000x"));
}

struct ModeCase {
    const char* name;
    // The bits in place before the import, so that a case shows what is cleared as well as what is
    // set.
    DWORD modeBefore;
    const char16_t* enable;
    const char16_t* held;
    DWORD expectedMode;
};

class HeldJobMode : public HeldJobElements, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(HeldJobMode, AHeldJobGetsExactlyOneHoldMode)
{
    const ModeCase& c = GetParam();
    // The record starts as an enabled job with value 0, so a case with another word or with
    // "False" has to change the stored fields before the mode can come out right.
    record.PrintAndHoldMode = c.modeBefore;
    record.PrintAndHoldEnable = 1;
    record.PrintAndHoldValue = 0;
    // A valid PIN is supplied each time, which keeps the default PIN out of these cases.
    Import(std::u16string(u"<PrintAndHold><Enable value=\"") + c.enable + u"\"/><PrintAndHoldValue value=\"" +
           c.held + u"\"/><PIN value=\"1234\"/></PrintAndHold>");
    EXPECT_EQ(c.expectedMode, record.PrintAndHoldMode);
}

// The hold kinds have one bit each: confidential 0x20, repeat 0x40, reserve 0x80, verify 0x100. An
// enabled job ends with its own bit alone, so 0x01 goes too; a disabled one loses just the hold
// bits, so 0x121 becomes 0x01.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldJobMode,
    ::testing::Values(ModeCase{"ConfidentialToVerify", 0x20, u"True", u"Verify", 0x100},
                      // The fax bit beside the hold bit would make the job code print it at once.
                      ModeCase{"FaxBitThenConfidential", 0x01, u"True", u"Confidential", 0x20},
                      ModeCase{"Reserve", 0x40, u"True", u"Reserve", 0x80},
                      ModeCase{"Repeat", 0x00, u"True", u"Repeat", 0x40},
                      ModeCase{"OffKeepsOtherBits", 0x121, u"False", u"Verify", 0x01}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(HeldJobElements, ExportKeepsThePinAndUserNameInTheDevmodeAndARoundTripKeepsThem)
{
    // The export writes a PrintAndHold element only for a printer with this feature; without it
    // the lookups below would have nothing to find.
    snapshot.features = {"HasPrintAndHold"};
    record.PrintAndHoldEnable = 1;
    record.PrintAndHoldValue = 0;
    record.PrintAndHoldMode = kPrintAndHoldConfidential;
    StorePin(u"4711");
    // Six characters are the five letters and the terminator.
    std::char_traits<WCHAR>::copy(record.PrintAndHoldUserName, u"alice", 6);

    // One root serves the export and the import after it, so what is read back is exactly what was
    // written.
    DomRef<IXMLDOMElement> root = NewDocument();
    ProcessPrintAndHoldElement(&context, root.get(), u"PrintAndHold", "", {}, PrintAndHoldSchema, TRUE, kNoLockId,
                               FALSE, nullptr, nullptr);
    EXPECT_EQ(u"", AttributeOf(ElementAt(root.get(), u"PrintAndHold/PIN").get(), u"value"));
    EXPECT_EQ(u"", AttributeOf(ElementAt(root.get(), u"PrintAndHold/UserName").get(), u"value"));
    EXPECT_EQ(u"Confidential", AttributeOf(ElementAt(root.get(), u"PrintAndHold/PrintAndHoldValue").get(), u"value"));

    // The exported PIN and user name are empty, and an empty value has to leave the stored one
    // alone; otherwise a round trip would erase both.
    ProcessPrintAndHoldElement(&context, root.get(), u"PrintAndHold", "", {}, PrintAndHoldSchema, FALSE, kNoLockId,
                               FALSE, nullptr, nullptr);
    EXPECT_EQ(u"4711", StoredPin());
    EXPECT_EQ(std::u16string(u"alice"), std::u16string(record.PrintAndHoldUserName));
    EXPECT_EQ(kPrintAndHoldConfidential, record.PrintAndHoldMode);

    // A name that is not empty does replace the stored one. "bob" is shorter than "alice", so the
    // comparison also shows that it is terminated and that no tail of the old name is read.
    Import(u"<PrintAndHold><UserName value=\"bob\"/></PrintAndHold>");
    EXPECT_EQ(std::u16string(u"bob"), std::u16string(record.PrintAndHoldUserName));
}

// Relies on the fixture's snapshot not listing HasPrintAndHold.
TEST_F(HeldJobElements, APrinterWithoutHeldJobsExportsNoElement)
{
    DomRef<IXMLDOMElement> root = NewDocument();
    ProcessPrintAndHoldElement(&context, root.get(), u"PrintAndHold", "", {}, PrintAndHoldSchema, TRUE, kNoLockId,
                               FALSE, nullptr, nullptr);
    EXPECT_EQ(nullptr, ElementAt(root.get(), u"PrintAndHold").get());
}

}  // namespace
