// The merge validation field by field: what an out-of-range value becomes, which text fields are
// terminated at their last unit, and that every other byte stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_validation.h"
#include "settings_devmode_image.h"
#include "validation_test_support.h"

namespace {

using devmode_test::Bytes;
using devmode_test::DefaultImage;
using devmode_test::GetLe;
using devmode_test::PutLe;
using devmode_test::SameBytes;
using validation_test::Validated;

struct Field {
    size_t offset;
    size_t width;
    int64_t value;
};

// Text fields by offset and capacity in UTF-16 units.
struct Text {
    size_t offset;
    size_t capacity;
};

const Text kTexts[] = {
    {16 + 0, 65},    {16 + 130, 257},  {16 + 652, 64},   // Watermark1 name, text, face
    {820 + 0, 65},   {820 + 130, 257}, {820 + 652, 64},  // Watermark2
    {1628, 65},      {1768, 65},                         // overlay names
    {1914, 257},     {2428, 10},       {2456, 17},       // held-job user, PIN, account number
    {2492, 160},     {2812, 65},       {2942, 65},       // fax destination, prefix, station
    {3074, 129},     {3332, 129},      {3590, 129},     {3848, 129}, {4106, 129}, {4364, 129}, {4622, 129},
    {4880, 129},     {5138, 81},       {5300, 260},      // fax comments (short), image file
    {5842, 65},      {5982, 65},                         // fit-to-page size name, custom form name
    {6172, 65},      {6302, 33},       {6368, 33},      {6436, 25},  // account tracking, RFID
    {6604, 1501},                                        // fax comments
};

// What a record of 0xFF bytes holds after validation (for a module outside the I/J variant).
const Field kAllOnesResult[] = {
    {0, 4, 9608}, {4, 4, 0x4A515A56}, {8, 4, 8},
    {12, 1, 0}, {13, 1, 1}, {1624, 1, 0}, {1625, 1, 1},
    // Both watermarks: angle, colour, size, the small values and the shade.
    {16 + 644, 2, 45}, {16 + 648, 4, 0xFFFFFF}, {16 + 780, 4, 999}, {16 + 784, 1, 0}, {16 + 785, 1, 0},
    {16 + 786, 1, 70}, {16 + 787, 1, 1}, {16 + 788, 1, 1}, {16 + 789, 1, 1}, {16 + 801, 1, 1},
    {820 + 644, 2, 45}, {820 + 648, 4, 0xFFFFFF}, {820 + 780, 4, 999}, {820 + 784, 1, 0}, {820 + 785, 1, 0},
    {820 + 786, 1, 70}, {820 + 787, 1, 1}, {820 + 788, 1, 1}, {820 + 789, 1, 1}, {820 + 801, 1, 1},
    {1628 + 132, 4, 0}, {1768 + 132, 4, 0},  // overlay numbers
    {1908, 4, 0},                            // PrintAndHoldMode
    {1912, 1, 0},                            // JobPaperSizeSubstitutionPolicy
    {2449, 1, 1}, {2450, 1, 0}, {2454, 1, 1},
    {3072, 1, 0}, {5820, 1, 0},
    {5977, 1, 0}, {6498, 1, 4}, {6499, 1, 8}, {5978, 1, 3},
    {5822, 1, 0}, {5823, 1, 0}, {5824, 1, 0}, {5825, 1, 0}, {5826, 1, 0}, {5827, 1, 0}, {5828, 1, 0}, {5829, 1, 0},
    // JobCbRedCyn .. JobCbWhtBlk: 0xFF is -1, in range, so they stay.
    {5974, 2, 0}, {6166, 1, 0},  // poster overlap amount and index
    {5976, 1, 0}, {5838, 1, 0}, {5839, 1, 0}, {5840, 1, 0}, {6168, 1, 0},  // brightness bytes (-1) stay
    // The booklet and extra-paper bits are all set and stay set.
    {6161, 1, 0}, {6590, 1, 0},
    {5979, 1, 1}, {6592, 1, 1}, {6487, 1, 1},
    {6162, 1, 0}, {6163, 1, 0}, {6164, 1, 0},
    {6488, 1, 0}, {6489, 1, 0}, {6596, 4, 0}, {6490, 1, 0}, {6491, 1, 1}, {6492, 1, 0}, {6493, 1, 0},
    {6494, 1, 0}, {6495, 1, 0}, {6496, 1, 0}, {6497, 1, 0}, {6600, 1, 0},
    {6500, 2, 0}, {6586, 1, 2}, {6588, 2, 100}, {6601, 1, 0}, {6602, 2, 90}, {9607, 1, 0},
    // The flag bytes read as booleans take their defaults.
    {1626, 1, 1}, {2448, 1, 0}, {2451, 1, 1}, {2452, 1, 0}, {2453, 1, 0}, {2490, 1, 0}, {5834, 1, 0},
    {5980, 1, 0}, {5981, 1, 0}, {6112, 1, 1}, {6115, 1, 0}, {6148, 1, 0}, {6149, 1, 0}, {6160, 1, 0},
    {6165, 1, 1}, {6169, 1, 0}, {6170, 1, 1}, {6434, 1, 0}, {6435, 1, 1}, {6502, 1, 0}, {6503, 1, 1},
};

void PutAll(Bytes& image, const std::vector<Field>& fields)
{
    for (const Field& f : fields) {
        PutLe(image, f.offset, f.width, f.value);
    }
}

TEST(ValidatePrivateDevmode, WithoutRecordAnswersFalse) { EXPECT_EQ(ValidatePrivateDevmode(nullptr, nullptr), FALSE); }

TEST(ValidatePrivateDevmode, RecordOfAllOnesComesOutInRangeAndTerminated)
{
    Bytes expected(devmode_test::kRecordSize, 0xFF);
    for (const Field& f : kAllOnesResult) {
        PutLe(expected, f.offset, f.width, f.value);
    }
    for (const Text& t : kTexts) {
        PutLe(expected, t.offset + 2 * (t.capacity - 1), 2, 0);
    }
    BOOL result = FALSE;
    const Bytes out = Validated(Bytes(devmode_test::kRecordSize, 0xFF), nullptr, &result);
    EXPECT_EQ(result, TRUE);
    EXPECT_TRUE(SameBytes(expected, out));

    EXPECT_TRUE(SameBytes(out, Validated(out))) << "a second validation changes nothing";
}

TEST(ValidatePrivateDevmode, DefaultRecordStaysAsItIs)
{
    const Bytes defaults = DefaultImage(0);
    EXPECT_TRUE(SameBytes(defaults, Validated(defaults)));
}

struct FieldCase {
    const char* name;
    std::vector<Field> stored;    // written over the defaults
    std::vector<Field> expected;  // changes to the stored record that validation makes
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

const FieldCase kFieldCases[] = {
    {"Header", {{0, 4, 100}, {4, 4, 0}, {8, 4, 7}}, {{0, 4, 9608}, {4, 4, 0x4A515A56}, {8, 4, 8}}},
    {"WatermarkAndOverlaySwitches", {{12, 1, 2}, {13, 1, 3}, {1624, 1, 1}, {1625, 1, 4}},
     {{12, 1, 0}, {1625, 1, 1}}},
    {"WatermarkPagesAbove3", {{13, 1, 4}}, {{13, 1, 1}}},
    {"WatermarkRecordsAreChecked", {{16 + 644, 2, 360}, {820 + 780, 4, 0}}, {{16 + 644, 2, 45}, {820 + 780, 4, 1}}},
    {"OverlayNumbers", {{1628 + 132, 4, 32767}, {1768 + 132, 4, 32768}}, {{1768 + 132, 4, 0}}},
    {"PrintAndHoldModeAbove256", {{1908, 4, 257}}, {{1908, 4, 0}}},
    {"PrintAndHoldModeUpTo256Stays", {{1908, 4, 256}, {2448, 1, 1}, {2450, 1, 3}}, {}},
    {"PaperSizeSubstitutionOutsideTheListIsError", {{1912, 1, 9}}, {{1912, 1, 0}}},
    {"PaperSizeSubstitutionListedStays", {{1912, 1, 7}}, {}},
    {"PrintAndHoldValueAbove3", {{2450, 1, 4}}, {{2450, 1, 0}}},
    {"AccountTrackUseLoggedUserName", {{2454, 1, 2}}, {{2454, 1, 1}}},
    {"FaxFlags", {{3072, 1, 2}, {5820, 1, 4}}, {{3072, 1, 0}, {5820, 1, 0}}},
    {"FaxRecipientSenderBitsStay", {{5820, 1, 3}}, {}},
    {"TonerSettings", {{5977, 1, 2}, {6498, 1, 0}, {6499, 1, 11}}, {{5977, 1, 0}, {6498, 1, 4}, {6499, 1, 8}}},
    {"PQPresetsOutsideTheListIsCustom", {{5978, 1, 7}}, {{5978, 1, 3}}},
    {"CmykBytesFollowTheImagesByte", {{5826, 1, 2}, {5827, 1, 4}, {5828, 1, 1}}, {{5827, 1, 2}, {5828, 1, 2}}},
    {"ColourBalanceOutOfRange", {{5830, 1, -6}, {5831, 1, 5}, {5829, 1, 2}}, {{5830, 1, 0}, {5829, 1, 0}}},
    {"PosterAmountFollowsTheIndex", {{6166, 1, 4}, {5974, 2, 37}}, {{5974, 2, 100}}},
    {"PosterIndexOutsideTheTable", {{6166, 1, 25}, {5974, 2, 150}}, {{6166, 1, 0}, {5974, 2, 0}}},
    {"PosterAmountAbove200WithoutOverlap", {{5974, 2, 201}}, {{5974, 2, 0}}},
    {"RgbAndGreyAdjustments", {{5837, 1, -7}, {5838, 1, 6}, {6167, 1, 6}, {5840, 1, 3}},
     {{5837, 1, 0}, {5838, 1, 0}, {5840, 1, 0}}},
    {"FlagBytesKeepTheirOtherBits", {{6150, 1, 0xF5}, {6116, 1, 0xFA}}, {}},
    {"PagesPerSheetAndNUp", {{6487, 1, 5}, {5979, 1, 4}}, {{6487, 1, 1}}},
    {"PagesPerSheet3Stays", {{6487, 1, 3}, {5979, 1, 3}, {6592, 1, 3}}, {{5979, 1, 1}, {6592, 1, 1}}},
    {"NUpSetting16Stays", {{6592, 1, 16}, {5979, 1, 9}}, {}},
    {"BindingEdgeAndBundle", {{6590, 1, 7}, {6161, 1, 4}}, {{6590, 1, 0}, {6161, 1, 0}}},
    {"BundleListedStays", {{6161, 1, 16}}, {}},
    {"Finishing", {{6162, 1, 4}, {6163, 1, 5}, {6164, 1, 5}}, {{6162, 1, 0}, {6163, 1, 0}, {6164, 1, 0}}},
    {"QualityAndInk",
     {{6488, 1, 3}, {6489, 1, 4}, {6490, 1, 4}, {6491, 1, 5}, {6494, 1, 2}, {6497, 1, 4}, {6600, 1, 3}},
     {{6488, 1, 0}, {6489, 1, 0}, {6490, 1, 0}, {6491, 1, 1}, {6494, 1, 0}, {6497, 1, 0}, {6600, 1, 0}}},
    {"EnhancedResolution", {{6596, 4, 6}}, {{6596, 4, 0}}},
    {"EnhancedResolutionListedStays", {{6596, 4, 5}}, {}},
    {"ReservedWordNegative", {{6500, 2, -5}}, {{6500, 2, 0}}},
    {"ReservedWordPositiveStays", {{6500, 2, 300}}, {}},
    {"PageScaling", {{6586, 1, 3}}, {{6586, 1, 2}}},
    {"ScalingPercentBelow1", {{6588, 2, 0}}, {{6588, 2, 100}}},
    {"ScalingPercent1Stays", {{6588, 2, 1}}, {}},
    {"Compression", {{6601, 1, 2}, {6602, 2, 101}, {9607, 1, 3}}, {{6601, 1, 0}, {6602, 2, 90}, {9607, 1, 0}}},
    {"CompressionBoundsStay", {{6601, 1, 1}, {6602, 2, 100}, {9607, 1, 2}}, {}},
    {"CompressionQualityNegative", {{6602, 2, -1}}, {{6602, 2, 90}}},
    // Flag bytes that readers take as booleans, some as "not 0", some as "exactly 1": any other
    // value becomes the flag's default (OverlayPlace, JobPSInApplication, DisplayPerJobFaxPopup,
    // JobQndDuplexInstructions, AccountTrackSource, RFIDDataFormat and JobContinuousImage default to 1).
    {"FlagBytesOutsideZeroAndOneTakeTheirDefaults",
     {{1626, 1, 7}, {2448, 1, 7}, {2451, 1, 5}, {2452, 1, 9}, {2453, 1, 7}, {2490, 1, 7}, {5834, 1, 7},
      {5980, 1, 7}, {5981, 1, 4}, {6112, 1, 7}, {6115, 1, 7}, {6148, 1, 7}, {6149, 1, 3}, {6160, 1, 2},
      {6165, 1, 7}, {6169, 1, 7}, {6170, 1, 7}, {6434, 1, 7}, {6435, 1, 7}, {6502, 1, 7}, {6503, 1, 6}},
     {{1626, 1, 1}, {2448, 1, 0}, {2451, 1, 1}, {2452, 1, 0}, {2453, 1, 0}, {2490, 1, 0}, {5834, 1, 0},
      {5980, 1, 0}, {5981, 1, 0}, {6112, 1, 1}, {6115, 1, 0}, {6148, 1, 0}, {6149, 1, 0}, {6160, 1, 0},
      {6165, 1, 1}, {6169, 1, 0}, {6170, 1, 1}, {6434, 1, 0}, {6435, 1, 1}, {6502, 1, 0}, {6503, 1, 1}}},
    {"FlagBytesAgainstTheirDefaultsStay",
     {{1626, 1, 0}, {2451, 1, 0}, {2452, 1, 1}, {2453, 1, 1}, {2490, 1, 1}, {5834, 1, 1},
      {5980, 1, 1}, {5981, 1, 1}, {6112, 1, 0}, {6115, 1, 1}, {6148, 1, 1}, {6149, 1, 1}, {6160, 1, 1},
      {6165, 1, 0}, {6169, 1, 1}, {6170, 1, 0}, {6434, 1, 1}, {6435, 1, 0}, {6502, 1, 1}, {6503, 1, 0}},
     {}},
    // A hold switch of 43 with no held-job mode is no held job: not one that an export and import
    // would turn into a confidential job under a PIN nobody chose.
    {"HoldSwitch43IsOff", {{2448, 1, 43}, {1908, 4, 0}}, {{2448, 1, 0}}},
    // The held-job mode is what prints (32 confidential, 64 repeat, 128 reserve, 256 verify): the
    // switch becomes 1 exactly for one of those modes, and the choice (0 confidential, 1 reserve,
    // 2 repeat, 3 verify) names it, so that an import, which makes the mode from the two, keeps it.
    {"HeldConfidentialWithTheSwitchOff", {{1908, 4, 32}, {2448, 1, 0}, {2450, 1, 0}}, {{2448, 1, 1}}},
    {"HeldRepeatChosenConfidential", {{1908, 4, 64}, {2448, 1, 1}, {2450, 1, 0}}, {{2450, 1, 2}}},
    {"HeldReserveWithSwitch43", {{1908, 4, 128}, {2448, 1, 43}, {2450, 1, 3}}, {{2448, 1, 1}, {2450, 1, 1}}},
    {"HeldVerifyWithTheSwitchOff", {{1908, 4, 256}, {2448, 1, 0}, {2450, 1, 1}}, {{2448, 1, 1}, {2450, 1, 3}}},
    {"HeldConfidentialChosenReserve", {{1908, 4, 32}, {2448, 1, 1}, {2450, 1, 1}}, {{2450, 1, 0}}},
    {"NoModeTurnsTheSwitchOffAndKeepsTheChoice", {{1908, 4, 0}, {2448, 1, 1}, {2450, 1, 2}}, {{2448, 1, 0}}},
    {"TwoHoldBitsHoldNothing", {{1908, 4, 96}, {2448, 1, 1}}, {{2448, 1, 0}}},
    {"NUpLockMinimum8IsOff", {{6502, 1, 8}}, {{6502, 1, 0}}},
    // Settings the validation does not look at.
    {"UncheckedFieldsStay",
     {{5972, 2, 999}, {6114, 1, 7}, {6584, 1, 7}, {9606, 1, 7}, {6118, 2, 999}, {6156, 4, 999}, {6520, 1, 0xA5},
      {6583, 1, 0x5A}},
     {}},
};

class ValidationField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ValidationField, OutOfRangeValuesAreResetAndNothingElseChanges)
{
    Bytes stored = DefaultImage(0);
    PutAll(stored, GetParam().stored);
    Bytes expected = stored;
    PutAll(expected, GetParam().expected);
    const Bytes once = Validated(stored);
    EXPECT_TRUE(SameBytes(expected, once));
    EXPECT_TRUE(SameBytes(once, Validated(once))) << "a second validation changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Fields, ValidationField, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValidatePrivateDevmode, TextsKeepTheirCharactersUpToTheLastUnit)
{
    Bytes stored = DefaultImage(0);
    for (const Text& t : kTexts) {
        for (size_t i = 0; i < t.capacity; ++i) {
            PutLe(stored, t.offset + 2 * i, 2, u'A' + static_cast<int>(i % 26));
        }
    }
    const Bytes out = Validated(stored);
    for (const Text& t : kTexts) {
        SCOPED_TRACE(t.offset);
        EXPECT_EQ(devmode_test::GetText(out, t.offset, t.capacity).size(), t.capacity - 1);
        EXPECT_EQ(GetLe(out, t.offset + 2 * (t.capacity - 2), 2), u'A' + static_cast<int>((t.capacity - 2) % 26));
    }
}

}  // namespace
