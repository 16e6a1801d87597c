// Feature-copy handlers that work on the private DEVMODE records: fields, flag bits, texts,
// option-keyword pairs and the held-job rules; records that are missing or not ours are left
// alone. Offsets are those of the record's published layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_copy_test_support.h"
#include "settings/features/feature_table.h"
#include "support/case_names.h"

namespace {

using feature_copy_test::CopyFixture;
using feature_copy_test::GetLe;
using feature_copy_test::PutLe;
using feature_copy_test::RunRow;

// The record bytes that differ between `before` and the destination now, as offsets.
std::vector<size_t> ChangedOffsets(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after)
{
    std::vector<size_t> changed;
    // The loop is bounded by `before` alone, so both vectors must be copies of the same length.
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            changed.push_back(i);
        }
    }
    return changed;
}

// Lists the offsets of a field in ascending order, the order ChangedOffsets produces, so the two
// vectors can be compared directly: Span(6120, 4) is 6120, 6121, 6122, 6123.
std::vector<size_t> Span(size_t offset, size_t width)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < width; ++i) {
        out.push_back(offset + i);
    }
    return out;
}

struct FieldRow {
    FeatureId id;
    size_t offset;
    size_t width;
};

void PrintTo(const FieldRow& r, std::ostream* os) { *os << "feature " << r.id << " at " << r.offset; }

class FeatureCopyRecordFields : public ::testing::TestWithParam<FieldRow> {};

TEST_P(FeatureCopyRecordFields, CopiesExactlyTheRowsField)
{
    const FieldRow row = GetParam();
    CopyFixture f;
    // Little-endian, a four-byte field receives F7 E1 C3 A5 and a one-byte field just F7. The test
    // demands that each byte of the field changes, so the pattern must differ from the
    // destination's initial bytes at each position.
    PutLe(f.source.RecordBytes(), row.offset, row.width, 0xA5C3E1F7ull);
    const auto before = f.dest.RecordCopy();

    EXPECT_EQ(RunRow(row.id, f.Context()), TRUE);

    EXPECT_EQ(GetLe(f.dest.RecordBytes(), row.offset, row.width),
              GetLe(f.source.RecordBytes(), row.offset, row.width));
    // Comparing the full list of changed offsets pins the width from both sides: a copy that is
    // too narrow leaves an offset out, one that is too wide adds one.
    EXPECT_EQ(ChangedOffsets(before, f.dest.RecordCopy()), Span(row.offset, row.width));
    EXPECT_TRUE(f.helper.calls.empty());
}

// Offsets do not follow the feature order: 29 is at 5825 but 30 at 5824. Features 102 and 103
// share the byte at 5820, and either row alone must copy it.
INSTANTIATE_TEST_SUITE_P(Rows, FeatureCopyRecordFields,
                         ::testing::Values(FieldRow{6, 6115, 1},    // UseMultipleInputSources
                                           FieldRow{8, 6118, 2},    // FrontCoverInputBin
                                           FieldRow{9, 6120, 4},    // FrontCoverMediaType
                                           FieldRow{18, 6144, 4},   // BackCoverMediaType
                                           FieldRow{28, 5823, 1},   // JobCcRgbImages
                                           FieldRow{29, 5825, 1},   // JobCcRgbText
                                           FieldRow{30, 5824, 1},   // JobCcRgbGraphics
                                           FieldRow{51, 6163, 1},   // NumberOfHolePunch
                                           FieldRow{71, 6156, 4},   // BookletCoverMediaType
                                           FieldRow{72, 6152, 2},   // BookletCoverInputBin
                                           FieldRow{79, 12, 1},     // WatermarkOn
                                           FieldRow{83, 1626, 1},   // OverlayPlace
                                           FieldRow{102, 5820, 1},  // FaxIncludeRecipientSender
                                           FieldRow{103, 5820, 1},
                                           FieldRow{111, 2454, 1},  // AccountTrackUseLoggedUserName
                                           FieldRow{126, 1908, 4},  // PrintAndHoldMode
                                           FieldRow{130, 6492, 1},  // JobColorPreference
                                           FieldRow{143, 6602, 2},  // JobImageCompressionQualityValue
                                           FieldRow{145, 9606, 1}),
                         testsupport::PrintedName());  // JobMixedMediaDuplex

// Several rows share one byte, so a handler must merge its bit into the destination instead of
// copying the byte. Four of the rows below own bits 0x01 to 0x08 of offset 6116.
struct FlagRow {
    FeatureId id;
    size_t offset;
    unsigned char bit;
};

void PrintTo(const FlagRow& r, std::ostream* os) { *os << "feature " << r.id << " bit " << static_cast<int>(r.bit); }

class FeatureCopyFlagBits : public ::testing::TestWithParam<FlagRow> {};

TEST_P(FeatureCopyFlagBits, OnlyTheRowsBitFollowsTheSource)
{
    const FlagRow row = GetParam();
    {
        CopyFixture f;
        f.source.RecordBytes()[row.offset] = 0x00;
        // Clearing: the source byte is zero and the destination has its low four bits set, so only
        // the row's bit may drop. For bit 0x04 the result is 0x0B.
        f.dest.RecordBytes()[row.offset] = 0x0F;
        RunRow(row.id, f.Context());
        EXPECT_EQ(f.dest.RecordBytes()[row.offset], 0x0F & ~row.bit);
    }
    {
        CopyFixture f;
        // Setting: the source offers all eight bits to an empty destination, and only the row's
        // own may come across.
        f.source.RecordBytes()[row.offset] = 0xFF;
        f.dest.RecordBytes()[row.offset] = 0x00;
        RunRow(row.id, f.Context());
        EXPECT_EQ(f.dest.RecordBytes()[row.offset], row.bit);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FeatureCopyFlagBits,
                         ::testing::Values(FlagRow{7, 6116, 0x01},    // FrontCoverDifferent
                                           FlagRow{16, 6116, 0x02},   // BackCoverDifferent
                                           FlagRow{10, 6116, 0x04},   // FirstPageDifferent
                                           FlagRow{13, 6116, 0x08},   // LastPageDifferent
                                           FlagRow{125, 6584, 0x01},  // PageLayoutNormal
                                           FlagRow{127, 6584, 0x02}),
                         testsupport::PrintedName());  // PageLayoutNUp

// The same merge seen through the record's named member instead of a raw offset: row 7 owns 0x01,
// so 0x0F becomes 0x0E and the neighbouring flags survive.
TEST(FeatureCopyFlagBits, FrontCoverFromClearedFlagsLeavesTheOtherThree)
{
    CopyFixture f;
    f.source.pdm.ExtraPaperFlags = 0x00;
    f.dest.pdm.ExtraPaperFlags = 0x0F;
    RunRow(7, f.Context());
    EXPECT_EQ(f.dest.pdm.ExtraPaperFlags, 0x0E);
}

// Text fields: units at `offset`, `capacity` with the terminator.
struct TextRow {
    FeatureId id;
    size_t offset;
    // Counted in two-byte units, so 65 means 130 bytes and at most 64 units of text.
    size_t capacity;
};

// Writes the text as little-endian two-byte units without checking it against a field's capacity;
// the caller must make it fit. With `terminate` false the unit after the text keeps its old
// content, which is how a field with no terminator is built.
void PutUnits(unsigned char* bytes, size_t offset, const std::u16string& text, bool terminate)
{
    for (size_t i = 0; i < text.size(); ++i) {
        PutLe(bytes, offset + 2 * i, 2, text[i]);
    }
    if (terminate) {
        PutLe(bytes, offset + 2 * text.size(), 2, 0);
    }
}

// Reads exactly `count` units and does not stop at a zero, so that what remains behind a
// terminator can be compared as well.
std::u16string UnitsAt(const unsigned char* bytes, size_t offset, size_t count)
{
    std::u16string out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<char16_t>(GetLe(bytes, offset + 2 * i, 2)));
    }
    return out;
}

void PrintTo(const TextRow& r, std::ostream* os) { *os << "feature " << r.id << " at " << r.offset; }

class FeatureCopyTexts : public ::testing::TestWithParam<TextRow> {};

TEST_P(FeatureCopyTexts, ShortTextWithItsTerminator)
{
    const TextRow row = GetParam();
    CopyFixture f;
    PutUnits(f.source.RecordBytes(), row.offset, u"12345", true);
    // The old text is longer than the new one on purpose. The copy covers six units, "12345" and
    // its terminator, which replace "abcdef" and leave "gh" with the old terminator. Both texts
    // fit even the smallest field in the table, which has 10 units.
    PutUnits(f.dest.RecordBytes(), row.offset, u"abcdefgh", true);
    const auto before = f.dest.RecordCopy();

    RunRow(row.id, f.Context());

    // The old text's tail stays behind the terminator; nothing else changes.
    EXPECT_EQ(UnitsAt(f.dest.RecordBytes(), row.offset, 9), std::u16string(u"12345\0gh\0", 9));
    // Six units of two bytes make 12, so a change at or past offset + 12 would mean the handler
    // copied or cleared more than the text and its terminator.
    for (size_t offset : ChangedOffsets(before, f.dest.RecordCopy())) {
        EXPECT_LT(offset, row.offset + 12);
        EXPECT_GE(offset, row.offset);
    }
}

TEST_P(FeatureCopyTexts, FullFieldWithoutTerminatorIsCutToTheField)
{
    const TextRow row = GetParam();
    CopyFixture f;
    // Every unit of the source field set, none a terminator.
    PutUnits(f.source.RecordBytes(), row.offset, std::u16string(row.capacity, u'7'), false);
    const auto before = f.dest.RecordCopy();

    RunRow(row.id, f.Context());

    // The last unit is given up for the terminator: a field of 10 units filled with sevens arrives
    // as nine sevens and a zero.
    EXPECT_EQ(UnitsAt(f.dest.RecordBytes(), row.offset, row.capacity),
              std::u16string(row.capacity - 1, u'7') + u'\0');
    for (size_t offset : ChangedOffsets(before, f.dest.RecordCopy())) {
        EXPECT_LT(offset, row.offset + 2 * row.capacity) << "written beyond the field";
    }
}

// Some fields touch their neighbours, so an overrun would damage other data. The text at 1914
// takes 514 bytes and ends at 2428, where feature 136 begins; the one at 2492 takes 320 bytes and
// ends at 2812, where feature 89 begins.
INSTANTIATE_TEST_SUITE_P(Rows, FeatureCopyTexts,
                         ::testing::Values(TextRow{88, 2492, 160},   // FaxDestinationNumber
                                           TextRow{89, 2812, 65},    // FaxDialingPrefix
                                           TextRow{99, 4880, 129},   // FaxSenderEMail
                                           TextRow{101, 5300, 260},  // FaxImageFile
                                           TextRow{107, 2456, 17},   // AccountNumber
                                           TextRow{114, 6368, 33},   // AccountTrackDeptNumber
                                           TextRow{122, 6436, 25},   // RFIDData
                                           TextRow{136, 2428, 10},   // Pin
                                           TextRow{138, 1914, 257}),
                         testsupport::PrintedName());  // PrintAndHoldUserName

// Row 2 carries two things at once, the name at 5842 and a separate two-byte value at 5972, and
// both must arrive in a single call.
TEST(FeatureCopyTexts, FitToPageNameOfFortyCharactersAndItsPaperCode)
{
    CopyFixture f;
    const std::u16string name = u"0123456789ABCDEFGHIJabcdefghijKLMNOPQRST";
    // The comparison below reads 41 units, 40 of text and the terminator, so the literal's length
    // is confirmed before it is relied on.
    ASSERT_EQ(name.size(), 40u);
    PutUnits(f.source.RecordBytes(), 5842, name, true);
    PutLe(f.source.RecordBytes(), 5972, 2, 0x1234);

    RunRow(2, f.Context());

    EXPECT_EQ(UnitsAt(f.dest.RecordBytes(), 5842, 41), name + u'\0');
    EXPECT_EQ(GetLe(f.dest.RecordBytes(), 5972, 2), 0x1234u);
}

// One row serves two text fields, each with its own limit. The first is an ordinary terminated
// text; the second is full with 1501 units and no terminator, so 1500 of them arrive, followed by
// a zero. That field ends at 6604 + 3002 = 9606, where feature 145's byte lies.
TEST(FeatureCopyTexts, CommentsCopyBothFields)
{
    CopyFixture f;
    PutUnits(f.source.RecordBytes(), 5138, u"short", true);
    PutUnits(f.source.RecordBytes(), 6604, std::u16string(1501, u'c'), false);

    RunRow(100, f.Context());

    EXPECT_EQ(UnitsAt(f.dest.RecordBytes(), 5138, 6), std::u16string(u"short\0", 6));
    EXPECT_EQ(UnitsAt(f.dest.RecordBytes(), 6604, 1501), std::u16string(1500, u'c') + u'\0');
}

// Option-keyword pairs: the source's value as its keyword, read back into the destination, so a
// value outside the pair's keywords arrives as the pair's fallback.
struct PairCase {
    FeatureId id;
    // Where the source byte is placed; the destination bytes to check are listed separately, since
    // a single keyword can set more than one.
    size_t offset;
    unsigned char sourceValue;
    std::vector<std::pair<size_t, unsigned char>> expected;  // destination bytes afterwards
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << "feature " << c.id << " value " << static_cast<int>(c.sourceValue); }

class FeatureCopyKeywordPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(FeatureCopyKeywordPairs, DestinationReadsTheSourcesKeyword)
{
    const PairCase& c = GetParam();
    CopyFixture f;
    f.source.RecordBytes()[c.offset] = c.sourceValue;
    for (const auto& [offset, value] : c.expected) {
        // XOR with a non-zero constant makes each starting byte differ from the expected one, so a
        // byte the handler never writes fails the test. An expected 2 starts as 0x58, an expected
        // 0 as 0x5A.
        f.dest.RecordBytes()[offset] = static_cast<unsigned char>(value ^ 0x5A);
    }

    RunRow(c.id, f.Context());

    for (const auto& [offset, value] : c.expected) {
        EXPECT_EQ(f.dest.RecordBytes()[offset], value) << "offset " << offset;
    }
    EXPECT_TRUE(f.helper.calls.empty());
}

// For feature 31 only the byte at 5826 is set up in the source, yet three destination bytes follow
// it; 9 has no keyword, so all three fall back to 0. For feature 21, 0xFC is -4 as a signed byte
// and passes, while 9 lies above 6 and becomes 0. Feature 78 also writes a second field: bytes 100
// and 0 at 5974 are a little-endian 100.
INSTANTIATE_TEST_SUITE_P(
    Rows, FeatureCopyKeywordPairs,
    ::testing::Values(
        // JobCcCmykImgGphTxt: the images byte's keyword sets images, graphics and text.
        PairCase{31, 5826, 2, {{5826, 2}, {5827, 2}, {5828, 2}}},
        PairCase{31, 5826, 9, {{5826, 0}, {5827, 0}, {5828, 0}}},  // "USEPRINTER"
        // JobGreyBrightness, -6..6, a signed byte; out of range: "0".
        PairCase{21, 6167, 0xFC, {{6167, 0xFC}}}, PairCase{21, 6167, 9, {{6167, 0}}},
        // JobBookletCover: "ON" for any non-zero byte, read back as 1.
        PairCase{65, 6149, 7, {{6149, 1}}},
        // PagePosterOverlap: index 4 is "OVLP_1in", one inch of overlap.
        PairCase{78, 6166, 4, {{6166, 4}, {5974, 100}, {5975, 0}}}),
    testsupport::PrintedName());

TEST(FeatureCopyKeywordPairs, BookletFrontCoverOwnsOneBitOfItsFlags)
{
    CopyFixture f;
    // The source's low four bits are all set, but only 0x01 belongs to the row, so 0xF0 becomes
    // 0xF1 and not 0xFF.
    f.source.pdm.BookletCoverFlags = 0x0F;
    f.dest.pdm.BookletCoverFlags = 0xF0;
    RunRow(66, f.Context());  // JobBookletFFrontCover: bit 0x01
    EXPECT_EQ(f.dest.pdm.BookletCoverFlags, 0xF1);

    // This step continues from the 0xF1 left by the first call. The source now has every bit
    // except 0x01, so that one is cleared and the high bits stay.
    f.source.pdm.BookletCoverFlags = 0xFE;
    RunRow(66, f.Context());
    EXPECT_EQ(f.dest.pdm.BookletCoverFlags, 0xF0);
}

TEST(FeatureCopyResolution, PairInModesZeroAndTwoOnly)
{
    // Unlike row 44's public fields, which copy in each mode tried, its private resolution value
    // is transferred only in these two.
    for (WORD mode : {0, 2}) {
        CopyFixture f;
        f.source.pdm.JobEnhancedPageResolution = 3;  // "Qnd1200IQ"
        f.dest.pdm.JobEnhancedPageResolution = 1;
        RunRow(44, f.Context(mode));
        EXPECT_EQ(f.dest.pdm.JobEnhancedPageResolution, 3u) << "mode " << mode;
    }
    {
        CopyFixture f;
        f.source.pdm.JobEnhancedPageResolution = 9;  // no keyword: "Qnd300dpi"
        // Starting from 1 separates the outcomes: 0 is the fallback written by the handler,
        // whereas 1 would mean the byte was never touched.
        f.dest.pdm.JobEnhancedPageResolution = 1;
        RunRow(44, f.Context(0));
        EXPECT_EQ(f.dest.pdm.JobEnhancedPageResolution, 0u);
    }
    // In the remaining modes the private value must stay at 1 although the source offers a valid
    // 3.
    for (WORD mode : {1, 3, 5, 6}) {
        CopyFixture f;
        f.source.pdm.JobEnhancedPageResolution = 3;
        f.dest.pdm.JobEnhancedPageResolution = 1;
        RunRow(44, f.Context(mode));
        EXPECT_EQ(f.dest.pdm.JobEnhancedPageResolution, 1u) << "mode " << mode;
    }
}

// Inputs and result of row 86, which copies the hold value but works out the mode from that value,
// the destination's own switch and the mode already there.
struct HoldValueCase {
    unsigned char sourceValue;
    unsigned char destEnable;
    DWORD destModeBefore;
    DWORD expectedMode;
};

void PrintTo(const HoldValueCase& c, std::ostream* os)
{
    *os << "value " << static_cast<int>(c.sourceValue) << " enable " << static_cast<int>(c.destEnable) << " mode "
        << c.destModeBefore;
}

class FeatureCopyHoldValue : public ::testing::TestWithParam<HoldValueCase> {};

TEST_P(FeatureCopyHoldValue, ModeFollowsTheValueWhenHoldingIsOn)
{
    const HoldValueCase& c = GetParam();
    CopyFixture f;
    f.source.pdm.PrintAndHoldValue = c.sourceValue;
    f.source.pdm.PrintAndHoldEnable = 0;  // the destination's switch decides
    // All ones in the source's mode would be plain to see in the result if the handler copied the
    // mode instead of deriving it.
    f.source.pdm.PrintAndHoldMode = 0xFFFFFFFF;
    f.dest.pdm.PrintAndHoldEnable = c.destEnable;
    f.dest.pdm.PrintAndHoldMode = c.destModeBefore;

    RunRow(86, f.Context());

    EXPECT_EQ(f.dest.pdm.PrintAndHoldValue, c.sourceValue);
    EXPECT_EQ(f.dest.pdm.PrintAndHoldEnable, c.destEnable);
    EXPECT_EQ(f.dest.pdm.PrintAndHoldMode, c.expectedMode);
}

// The four hold bits are 0x20, 0x40, 0x80 and 0x100, together 0x1E0. With holding on, the whole
// mode is replaced, so 0x1E1F with value 1 becomes just 0x80. With holding off, the mode is only
// masked: 0x1FFF without 0x1E0 leaves 0x1E1F, and 0x20 alone leaves 0.
INSTANTIATE_TEST_SUITE_P(Cases, FeatureCopyHoldValue,
                         ::testing::Values(HoldValueCase{2, 1, 0x20, 0x40},    // Repeat
                                           HoldValueCase{2, 0, 0x20, 0x00},    // holding off
                                           HoldValueCase{1, 1, 0x100, 0x80},   // Reserve
                                           HoldValueCase{3, 1, 0x40, 0x100},   // Verify
                                           HoldValueCase{0, 1, 0x80, 0x20},    // Confidential
                                           HoldValueCase{7, 1, 0x00, 0x20},    // any other value
                                           // Holding on: exactly the one hold mode, which the job code needs
                                           HoldValueCase{1, 1, 0x1E1F, 0x80},
                                           HoldValueCase{0, 1, 0x01, 0x20},  // the fax bit goes
                                           // Holding off: only the four hold bits are cleared
                                           HoldValueCase{3, 0, 0x1FFF, 0x1E1F}),
                         testsupport::PrintedName());

// Row 84 is the counterpart of row 86: it takes the switch and the mode verbatim, including bits
// outside the four hold bits, and leaves the hold value alone. The mode may therefore disagree
// with the destination's value afterwards, as here, where value 1 sits beside a mode containing
// 0x40.
TEST(FeatureCopyHoldEnable, CopiesTheSwitchAndTheWholeMode)
{
    CopyFixture f;
    f.source.pdm.PrintAndHoldEnable = 1;
    f.source.pdm.PrintAndHoldMode = 0x12345640;
    f.source.pdm.PrintAndHoldValue = 3;
    f.dest.pdm.PrintAndHoldValue = 1;

    RunRow(84, f.Context());

    EXPECT_EQ(f.dest.pdm.PrintAndHoldEnable, 1);
    EXPECT_EQ(f.dest.pdm.PrintAndHoldMode, 0x12345640u);
    EXPECT_EQ(f.dest.pdm.PrintAndHoldValue, 1);
}

TEST(FeatureCopyNothing, ListRowsLeaveTheDestinationAlone)
{
    for (FeatureId id : {108u, 115u, 116u}) {
        CopyFixture f;
        // Filling starts at offset 12 so the bytes before it keep what the fixture put there; a
        // spoiled header would make the handlers refuse the record and the test would pass for the
        // wrong reason. Multiplying by 7 gives neighbouring bytes different values.
        for (size_t i = 12; i < 9608; ++i) {
            f.source.RecordBytes()[i] = static_cast<unsigned char>(i * 7 + 1);
        }
        // Both parts are saved because these rows must touch neither the public fields nor the
        // record.
        const auto publicBefore = f.dest.PublicCopy();
        const auto recordBefore = f.dest.RecordCopy();
        EXPECT_EQ(RunRow(id, f.Context()), TRUE);
        EXPECT_EQ(f.dest.PublicCopy(), publicBefore) << id;
        EXPECT_EQ(f.dest.RecordCopy(), recordBefore) << id;
    }
}

// Records that are absent, or whose header says they are not a whole record of this layout.
enum class BadRecord { SourceMissing, DestMissing, SourceShort, DestShort, SourceForeign, DestOldVersion };

void PrintTo(BadRecord bad, std::ostream* os)
{
    // Indexed by the enumerator's value, so the names must stay in the order of BadRecord, and a
    // new enumerator needs a name here or the lookup runs past the array.
    static const char* const names[] = {"SourceMissing", "DestMissing", "SourceShort",
                                        "DestShort",     "SourceForeign", "DestOldVersion"};
    *os << names[static_cast<int>(bad)];
}

// Needs both arguments because the faults live in two places: a missing record is a null pointer
// in the context, while the other cases alter one header member of a record in the fixture.
void Spoil(CopyFixture& f, FeatureCopyContext& context, BadRecord bad)
{
    switch (bad) {
    case BadRecord::SourceMissing:
        context.sourcePrivate = nullptr;
        break;
    case BadRecord::DestMissing:
        context.destPrivate = nullptr;
        break;
    case BadRecord::SourceShort:
        // A short record is refused as a whole, not field by field as in the public part. The text
        // of row 88 starts at 2492 and takes 320 bytes, well inside 6000, and still must not be
        // copied.
        f.source.pdm.dwSize = 6000;
        break;
    case BadRecord::DestShort:
        // Close to the full length, yet still refused, even for rows whose fields lie far below
        // 9600, such as the flag byte of row 7 at 6116.
        f.dest.pdm.dwSize = 9600;
        break;
    case BadRecord::SourceForeign:
        f.source.pdm.dwSignature = 0x12345678;
        break;
    case BadRecord::DestOldVersion:
        f.dest.pdm.dwVersion = 7;
        break;
    }
}

class FeatureCopyRefusedRecords : public ::testing::TestWithParam<BadRecord> {};

TEST_P(FeatureCopyRefusedRecords, RecordRowsChangeNothing)
{
    // A field, a bit, a text, a keyword pair and the held-job rules.
    for (FeatureId id : {6u, 7u, 31u, 84u, 86u, 88u, 100u, 2u, 63u, 124u, 44u}) {
        CopyFixture f;
        for (size_t i = 12; i < 9608; ++i) {
            f.source.RecordBytes()[i] = static_cast<unsigned char>(i * 7 + 1);
        }
        // Mode 0 matters for row 44: it is one of the modes in which its private value is normally
        // copied, so an unchanged record here is due to the refusal and not to the mode.
        FeatureCopyContext context = f.Context(0, false);
        Spoil(f, context, GetParam());
        // Copied after Spoil, so the altered header of the destination does not count as a change.
        const auto before = f.dest.RecordCopy();

        EXPECT_EQ(RunRow(id, context), TRUE) << id;
        // When the destination pointer is null, this compares the fixture's own record, which the
        // handler was never given.
        EXPECT_EQ(f.dest.RecordCopy(), before) << "row " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureCopyRefusedRecords,
                         ::testing::Values(BadRecord::SourceMissing, BadRecord::DestMissing, BadRecord::SourceShort,
                                           BadRecord::DestShort, BadRecord::SourceForeign,
                                           BadRecord::DestOldVersion),
                         testsupport::PrintedName());

// Row 44 has a public and a private half. A missing record stops only the private one, so the
// resolution and its bit must still arrive, even in mode 0, where the row would also work on the
// record.
TEST(FeatureCopyRefusedRecords, PublicPartStillCopiedBesideAMissingRecord)
{
    CopyFixture f;
    f.source.dm.dmYResolution = 600;
    f.source.dm.dmFields = DM_YRESOLUTION;
    FeatureCopyContext context = f.Context(0, false);
    context.destPrivate = nullptr;

    RunRow(44, context);

    EXPECT_EQ(f.dest.dm.dmYResolution, 600);
    EXPECT_EQ(f.dest.dm.dmFields, static_cast<DWORD>(DM_YRESOLUTION));
}

}  // namespace
