// Feature-copy handlers of the public DEVMODE fields: the fields copied whatever the source's
// dmFields says, the destination gaining only the row's bits the source has, and DEVMODEs whose
// public part is too short to hold a field. Offsets are those of the platform's DEVMODEW layout.
#include <gtest/gtest.h>

#include <vector>

#include "feature_copy_test_support.h"
#include "settings/features/feature_table.h"
#include "support/case_names.h"

namespace {

using feature_copy_test::CopyFixture;
using feature_copy_test::GetLe;
using feature_copy_test::PutLe;
using feature_copy_test::RunRow;

// Byte offset of the four-byte dmFields, so it occupies bytes 72 to 75; a dmSize of 74 therefore
// cuts it in half.
constexpr size_t kFieldsOffset = 72;

// One handler and the run of public bytes it must copy. Feature 0, for instance, covers bytes 78
// to 83, three adjacent two-byte fields, with the three bits 0x2, 0x4 and 0x8.
struct PublicRow {
    FeatureId id;
    size_t offset;
    size_t width;  // the row's fields run together from `offset`
    DWORD bits;
};

void PrintTo(const PublicRow& r, std::ostream* os) { *os << "feature " << r.id << " at " << r.offset; }

class FeatureCopyPublicFields : public ::testing::TestWithParam<PublicRow> {};

TEST_P(FeatureCopyPublicFields, FieldsAndTheirBitsOnly)
{
    const PublicRow row = GetParam();
    CopyFixture f;
    for (size_t i = 0; i < row.width; ++i) {
        // The bytes count up from 0x31, so a width of 6 gives 0x31 to 0x36. No two are alike,
        // which exposes bytes copied to the wrong place.
        f.source.PublicBytes()[row.offset + i] = static_cast<unsigned char>(0x31 + i);
    }
    // With every bit set in the source and none in the destination, a bit taken over beyond the
    // row's own shows up in the result.
    f.source.dm.dmFields = 0xFFFFFFFF;
    f.dest.dm.dmFields = 0;
    // The expectation starts from the destination itself and is patched only at the row's bytes
    // and at dmFields, so the final comparison also catches stray writes elsewhere in the public
    // part.
    auto expected = f.dest.PublicCopy();
    for (size_t i = 0; i < row.width; ++i) {
        expected[row.offset + i] = static_cast<unsigned char>(0x31 + i);
    }
    PutLe(expected.data(), kFieldsOffset, 4, row.bits);

    EXPECT_EQ(RunRow(row.id, f.Context()), TRUE);

    EXPECT_EQ(f.dest.PublicCopy(), expected);
    EXPECT_TRUE(f.helper.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FeatureCopyPublicFields,
    ::testing::Values(PublicRow{0, 78, 6, 0x2 | 0x4 | 0x8},  // dmPaperSize, dmPaperLength, dmPaperWidth
                      PublicRow{3, 84, 2, 0x10},             // dmScale
                      PublicRow{4, 88, 2, 0x200},            // dmDefaultSource
                      PublicRow{5, 196, 4, 0x2000000},       // dmMediaType
                      PublicRow{19, 76, 2, 0x1},             // dmOrientation
                      PublicRow{38, 188, 4, 0x800000},       // dmICMMethod
                      PublicRow{47, 94, 2, 0x1000},          // dmDuplex
                      PublicRow{56, 86, 2, 0x100},           // dmCopies
                      PublicRow{57, 100, 2, 0x8000},         // dmCollate
                      PublicRow{128, 192, 4, 0x1000000}),
                         testsupport::PrintedName());   // dmICMIntent

// The value travels even though the source's dmFields lacks DM_SCALE. The destination keeps the
// DM_SCALE it already had, and the source's DM_ORIENTATION is not added because it is not this
// row's bit.
TEST(FeatureCopyPublicFields, ScaleCopiedWithoutTheSourceBitAndNoBitCleared)
{
    CopyFixture f;
    f.source.dm.dmScale = 150;
    f.source.dm.dmFields = DM_ORIENTATION;
    f.dest.dm.dmScale = 100;
    f.dest.dm.dmFields = DM_SCALE | DM_COPIES;

    RunRow(3, f.Context());

    EXPECT_EQ(f.dest.dm.dmScale, 150);
    EXPECT_EQ(f.dest.dm.dmFields, static_cast<DWORD>(DM_SCALE | DM_COPIES));
}

TEST(FeatureCopyPublicFields, ResolutionFieldsInEveryMode)
{
    // Row 44 also handles a private resolution field that depends on the mode; its public half
    // must not, so the same result is expected for each mode here.
    for (WORD mode : {0, 1, 2, 3, 5, 6, 100}) {
        CopyFixture f;
        f.source.dm.dmPrintQuality = 1200;
        f.source.dm.dmYResolution = 600;
        f.source.dm.dmFields = DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR;
        RunRow(44, f.Context(mode));
        EXPECT_EQ(GetLe(f.dest.PublicBytes(), 90, 2), 1200u) << "mode " << mode;
        EXPECT_EQ(GetLe(f.dest.PublicBytes(), 96, 2), 600u) << "mode " << mode;
        // Only 0x2000 (DM_YRESOLUTION) and 0x400 (DM_PRINTQUALITY) arrive; DM_COLOR, set in the
        // source too, stays behind.
        EXPECT_EQ(f.dest.dm.dmFields, 0x2000u | 0x400u) << "mode " << mode;
    }
}

TEST(FeatureCopyPublicFields, WithoutAHelperOrInAnyModePublicRowsStillCopy)
{
    for (WORD mode : {0, 6}) {
        CopyFixture f;
        f.source.dm.dmCopies = 7;
        f.source.dm.dmFields = DM_COPIES;
        RunRow(56, f.Context(mode, false));
        EXPECT_EQ(f.dest.dm.dmCopies, 7);
        EXPECT_EQ(f.dest.dm.dmFields, static_cast<DWORD>(DM_COPIES));
    }
}

// A DEVMODE of an older, shorter layout: what lies beyond its dmSize is the private data.
struct ShortCase {
    WORD sourceSize;
    WORD destSize;
    FeatureId id;
    bool copied;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << "feature " << c.id << " sizes " << c.sourceSize << " " << c.destSize; }

class FeatureCopyShortPublicPart : public ::testing::TestWithParam<ShortCase> {};

TEST_P(FeatureCopyShortPublicPart, FieldsBeyondEitherPublicPartAreNotCopied)
{
    const ShortCase& c = GetParam();
    CopyFixture f;
    f.source.dm.dmSize = c.sourceSize;
    f.dest.dm.dmSize = c.destSize;
    f.source.dm.dmOrientation = 2;
    f.source.dm.dmICMMethod = 3;
    f.source.dm.dmMediaType = 0x1234;
    f.source.dm.dmFields = 0xFFFFFFFF;
    // Taken after dmSize is changed, so a difference found later comes from the handler alone.
    const auto before = f.dest.PublicCopy();

    RunRow(c.id, f.Context());

    EXPECT_EQ(f.dest.PublicCopy() != before, c.copied);
}

// A field is copied only if it ends within both sizes. dmICMMethod ends at 188 + 4 = 192, so 192
// on both sides is just enough while 188 on either side is not; dmMediaType likewise needs 200.
// The same short source of 188 still yields dmOrientation, since the check is per field.
INSTANTIATE_TEST_SUITE_P(Cases, FeatureCopyShortPublicPart,
                         ::testing::Values(ShortCase{188, 220, 19, true},    // dmOrientation held by both
                                           ShortCase{220, 188, 38, false},   // dmICMMethod at 188
                                           ShortCase{188, 220, 38, false},
                                           ShortCase{192, 192, 38, true},
                                           ShortCase{220, 196, 5, false},    // dmMediaType at 196
                                           ShortCase{200, 200, 5, true},
                                           ShortCase{74, 220, 19, false},    // no whole dmFields
                                           ShortCase{0, 0, 19, false}),
                         testsupport::PrintedName());

TEST(FeatureCopyPublicFields, MissingDevmodesAreLeftAlone)
{
    CopyFixture f;
    f.source.dm.dmOrientation = 2;
    FeatureCopyContext context = f.Context();
    context.sourceDevmode = nullptr;
    EXPECT_EQ(RunRow(19, context), TRUE);
    EXPECT_EQ(f.dest.dm.dmOrientation, 0);

    // A fresh context restores the source pointer, so only the destination is missing this time.
    // With no destination to inspect, the check is that the call returns TRUE.
    context = f.Context();
    context.destDevmode = nullptr;
    EXPECT_EQ(RunRow(19, context), TRUE);
}

}  // namespace
