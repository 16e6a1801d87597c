// Feature-copy handlers of GPD options through the core helper: the keyword each row asks for
// in each mode, the DEVMODE sizes the helper is told, no selection after a failed read, failures
// that leave the destination's option, the poster rule, and no helper at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feature_copy_test_support.h"
#include "settings/features/feature_option_copy.h"
#include "settings/features/feature_table.h"
#include "support/case_names.h"

namespace {

using feature_copy_test::CopyFixture;
using feature_copy_test::FakeCoreHelper;
using feature_copy_test::RunRow;
using Features = std::vector<std::string>;

// Every feature a row may ask for, selected in the source as "SRC-<feature>".
const Features kAllFeatures = {
    "PageScaling", "PageRotate180", "JobColorSaver", "JobEnhanceFineLines", "JCLJobEnhanceFineLines",
    "JobDuplexSupport", "OutputBin", "JobStapleAllDocuments", "StapleLocation", "JobJobOffset", "JCLJog",
    "PrintInBW", "TrueTypeFormat", "ReverseOrderPrinting", "%PageOrder", "%PSErrorHandler",
    "JobOptimizeOutputFormat", "%OutputFormat", "%OutputPSLevel", "%PagePerSheet", "PagePosterEnabled",
    "PagePoster", "PagePosterCropMarks", "GraphicsMode", "Mirror", "%Mirroring", "JobPixelBoost",
    "JCLJobPixelBoost", "JobRichBlack", "JobPrintErrorInformation", "JobPSLanguageLevel"};

// Gives each feature a different text on each side, so a destination value tells which feature and
// which DEVMODE it came from. The maps are keyed by the address of the fixture's DEVMODEs, so the
// fixture must stay where it is afterwards.
void SelectAll(CopyFixture& f)
{
    for (const std::string& feature : kAllFeatures) {
        f.helper.options[&f.source.dm][feature] = "SRC-" + feature;
        f.helper.options[&f.dest.dm][feature] = "DST-" + feature;
    }
}

// One table row run in one mode, with the keywords it should copy; an empty list means that the
// helper must not be called.
struct OptionRow {
    FeatureId id;
    WORD mode;
    Features copied;  // in order
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `OptionRow`.
void PrintTo(const OptionRow& r, std::ostream* os) { *os << "feature " << r.id << " mode " << r.mode; }

class FeatureCopyGpdOptions : public ::testing::TestWithParam<OptionRow> {};

TEST_P(FeatureCopyGpdOptions, RowCopiesItsKeywordsOfTheMode)
{
    const OptionRow& row = GetParam();
    CopyFixture f;
    SelectAll(f);

    // `RunRow` takes the context by reference, and the temporary lives until the call is over.
    EXPECT_EQ(RunRow(row.id, f.Context(row.mode)), TRUE);

    // Reads and selections must name the same keywords in the same order. For row 58 in mode 0
    // that is "ReverseOrderPrinting", then "%PageOrder", in both lists.
    EXPECT_EQ(f.helper.Features('G'), row.copied);
    EXPECT_EQ(f.helper.Features('S'), row.copied);
    // Also covers the features that were not meant to be copied: each must still hold its "DST-"
    // text.
    for (const std::string& feature : kAllFeatures) {
        const bool copied = std::find(row.copied.begin(), row.copied.end(), feature) != row.copied.end();
        EXPECT_EQ(f.helper.options[&f.dest.dm][feature], (copied ? "SRC-" : "DST-") + feature);
    }
    for (const FakeCoreHelper::Call& call : f.helper.calls) {
        // Reads go to the source and selections to the destination; a swap would overwrite the
        // settings being copied from.
        EXPECT_EQ(call.devmode, call.kind == 'G' ? &f.source.dm : &f.dest.dm);
        if (call.kind == 'S') {
            EXPECT_EQ(call.option, "SRC-" + call.feature);
            EXPECT_EQ(call.resolveConflicts, TRUE);
            // One pair for each call, so a row with two keywords makes two selections and does not
            // batch them.
            EXPECT_EQ(call.pairCount, 1u);
        }
    }
}

// Row 49 copies the same keyword in modes 3 and 5 but nothing in mode 6, which is beyond the
// accepted range. Rows such as 40 and 52 choose by mode instead, and have modes without a keyword,
// such as 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, FeatureCopyGpdOptions,
    ::testing::Values(OptionRow{1, 0, {"PageScaling"}}, OptionRow{20, 2, {"PageRotate180"}},
                      OptionRow{37, 1, {"JobColorSaver"}}, OptionRow{46, 4, {"JobDuplexSupport"}},
                      OptionRow{49, 3, {"OutputBin"}}, OptionRow{49, 5, {"OutputBin"}}, OptionRow{49, 6, {}},
                      OptionRow{54, 0, {"PrintInBW"}}, OptionRow{55, 0, {"TrueTypeFormat"}},
                      OptionRow{76, 0, {"PagePoster"}}, OptionRow{77, 0, {"PagePosterCropMarks"}},
                      OptionRow{119, 0, {"GraphicsMode"}}, OptionRow{141, 0, {"JobRichBlack"}},
                      // The stored keyword is not the one copied, in every mode.
                      OptionRow{59, 0, {"%PSErrorHandler"}}, OptionRow{59, 1, {"%PSErrorHandler"}},
                      OptionRow{62, 0, {"%OutputPSLevel"}}, OptionRow{62, 3, {"%OutputPSLevel"}},
                      // Rows with a keyword of the mode.
                      OptionRow{40, 0, {"JobEnhanceFineLines"}}, OptionRow{40, 1, {"JCLJobEnhanceFineLines"}},
                      OptionRow{40, 2, {"JobEnhanceFineLines"}}, OptionRow{40, 3, {}},
                      OptionRow{50, 2, {"JobStapleAllDocuments"}}, OptionRow{50, 1, {"StapleLocation"}},
                      OptionRow{52, 0, {"JobJobOffset"}}, OptionRow{52, 1, {"JCLJog"}}, OptionRow{52, 4, {}},
                      OptionRow{61, 0, {"JobOptimizeOutputFormat"}}, OptionRow{61, 1, {"%OutputFormat"}},
                      OptionRow{123, 0, {"Mirror"}}, OptionRow{123, 1, {"%Mirroring"}}, OptionRow{123, 5, {}},
                      OptionRow{135, 2, {"JobPixelBoost"}}, OptionRow{135, 1, {"JCLJobPixelBoost"}},
                      OptionRow{58, 0, {"ReverseOrderPrinting", "%PageOrder"}},
                      OptionRow{58, 2, {"ReverseOrderPrinting", "%PageOrder"}}, OptionRow{58, 1, {"%PageOrder"}},
                      OptionRow{58, 3, {}},
                      // Record bytes and an option.
                      OptionRow{63, 1, {"%PagePerSheet"}}, OptionRow{124, 3, {"%PagePerSheet"}}),
    testsupport::PrintedName());

// These two rows copy fields of the private record besides "%PagePerSheet". The four fields get
// different values, so a copy into the wrong field would show.
TEST(FeatureCopyGpdOptions, NUpAndBindingRowsAlsoCopyTheirBytes)
{
    CopyFixture f;
    SelectAll(f);
    f.source.pdm.NUpLockIsMinimum = 1;
    f.source.pdm.NUpPagesPerSheet = 4;
    f.source.pdm.NUpPagesPerSheetSetting = 9;
    f.source.pdm.JobBindAllDocuments = 2;

    RunRow(63, f.Context());
    RunRow(124, f.Context());

    EXPECT_EQ(f.dest.pdm.NUpLockIsMinimum, 1);
    EXPECT_EQ(f.dest.pdm.NUpPagesPerSheet, 4);
    EXPECT_EQ(f.dest.pdm.NUpPagesPerSheetSetting, 9);
    EXPECT_EQ(f.dest.pdm.JobBindAllDocuments, 2);
    EXPECT_EQ(f.helper.options[&f.dest.dm]["%PagePerSheet"], "SRC-%PagePerSheet");
}

// `told` is the sum of the two sizes, for example 156 + 9608 = 9764.
struct SizeCase {
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD told;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << "size " << c.dmSize << " extra " << c.dmDriverExtra; }

class FeatureCopyDevmodeSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FeatureCopyDevmodeSize, HelperIsToldThePublicPartAndTheExtraBytes)
{
    const SizeCase& c = GetParam();
    CopyFixture f;
    SelectAll(f);
    // Only the declared sizes change; the storage behind both images stays the full one. The
    // helper has to be told what the header says and not a fixed structure size.
    f.source.dm.dmSize = c.dmSize;
    f.source.dm.dmDriverExtra = c.dmDriverExtra;
    f.dest.dm.dmSize = c.dmSize;
    f.dest.dm.dmDriverExtra = c.dmDriverExtra;

    RunRow(49, f.Context());

    // One read and one selection, in that order; the lines below index both.
    ASSERT_EQ(f.helper.calls.size(), 2u);
    EXPECT_EQ(f.helper.calls[0].size, c.told);
    EXPECT_EQ(f.helper.calls[1].size, c.told);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureCopyDevmodeSize,
                         ::testing::Values(SizeCase{220, 9608, 9828}, SizeCase{220, 0, 220},
                                           // An older, shorter public part: its extra bytes start sooner.
                                           SizeCase{156, 9608, 9764}, SizeCase{188, 100, 288}),
                         testsupport::PrintedName());

// Only the destination grows, by 100 bytes. The read is told 220 + 9608 = 9828 and the selection
// 220 + 9708 = 9928, so one size cannot serve for both calls.
TEST(FeatureCopyDevmodeSize, SourceAndDestinationEachTheirOwn)
{
    CopyFixture f;
    SelectAll(f);
    f.dest.dm.dmDriverExtra = 9708;
    RunRow(1, f.Context());
    ASSERT_EQ(f.helper.calls.size(), 2u);
    EXPECT_EQ(f.helper.calls[0].size, 9828u);
    EXPECT_EQ(f.helper.calls[1].size, 9928u);
}

TEST(FeatureCopyOptionFailures, SourceWithoutTheOptionSelectsNothing)
{
    // `S_FALSE` passes `SUCCEEDED` but is not `S_OK`. It must stop the selection just as the
    // failures do, while the text read is still handed back.
    for (HRESULT answer : {E_INVALIDARG, E_FAIL, S_FALSE}) {
        CopyFixture f;
        SelectAll(f);
        f.helper.getOptionAnswers["OutputBin"] = answer;
        // A non-null start value, so that a null afterwards proves the function wrote to the
        // output.
        const char* option = "untouched";

        EXPECT_EQ(CopyDevmodeFeatureOption(f.At(), "OutputBin", &option), answer);
        // The table row swallows the error: a failed option copy still answers TRUE.
        EXPECT_EQ(RunRow(49, f.Context()), TRUE);

        EXPECT_TRUE(f.helper.Features('S').empty());
        EXPECT_EQ(f.helper.options[&f.dest.dm]["OutputBin"], "DST-OutputBin");
        if (FAILED(answer)) {
            EXPECT_EQ(option, nullptr);
        } else {
            ASSERT_NE(option, nullptr);
            EXPECT_STREQ(option, "SRC-OutputBin");
        }
    }
}

TEST(FeatureCopyOptionFailures, FailedSelectionIsTheResultAndGivesNoOption)
{
    CopyFixture f;
    SelectAll(f);
    f.helper.setOptionsAnswer = E_OUTOFMEMORY;
    const char* option = "untouched";

    // The read succeeds and a text is at hand, but the refused selection decides both the result
    // and the null output.
    EXPECT_EQ(CopyDevmodeFeatureOption(f.At(), "OutputBin", &option), E_OUTOFMEMORY);
    EXPECT_EQ(option, nullptr);
    EXPECT_EQ(RunRow(49, f.Context()), TRUE);
    EXPECT_EQ(f.helper.options[&f.dest.dm]["OutputBin"], "DST-OutputBin");
}

TEST(FeatureCopyOptionFailures, NoHelperOrAModeAboveFive)
{
    CopyFixture f;
    SelectAll(f);
    const char* option = "untouched";
    // Three refusals: no helper, the first mode above five, and the largest `WORD`.
    for (FeatureCopyContext context : {f.Context(0, false), f.Context(6), f.Context(0xFFFF)}) {
        // Reset for each call, because the previous one has just set it to null.
        option = "untouched";
        EXPECT_EQ(CopyDevmodeFeatureOption(&context, "OutputBin", &option), E_FAIL);
        EXPECT_EQ(option, nullptr);
        option = "untouched";
        EXPECT_EQ(GetDevmodeFeatureOption(&context, &f.dest.dm, "OutputBin", &option), E_FAIL);
        EXPECT_EQ(option, nullptr);
        EXPECT_EQ(SetDevmodeFeatureOption(&context, &f.dest.dm, "OutputBin", "X"), E_FAIL);
    }
    // Neither a read nor a selection got through, so the mode is checked before the helper is
    // used.
    EXPECT_TRUE(f.helper.calls.empty());
}

// Missing arguments give `E_INVALIDARG`, unlike a missing helper or a bad mode, which give
// `E_FAIL`.
TEST(FeatureCopyOptionFailures, MissingArgumentsAreRefusedWithoutACall)
{
    CopyFixture f;
    SelectAll(f);
    const char* option = nullptr;
    FeatureCopyContext noSource = f.Context();
    noSource.sourceDevmode = nullptr;
    FeatureCopyContext noDest = f.Context();
    noDest.destDevmode = nullptr;

    EXPECT_EQ(CopyDevmodeFeatureOption(nullptr, "OutputBin", &option), E_INVALIDARG);
    EXPECT_EQ(CopyDevmodeFeatureOption(f.At(), nullptr, &option), E_INVALIDARG);
    EXPECT_EQ(CopyDevmodeFeatureOption(&noSource, "OutputBin", &option), E_INVALIDARG);
    EXPECT_EQ(CopyDevmodeFeatureOption(&noDest, "OutputBin", &option), E_INVALIDARG);
    EXPECT_EQ(GetDevmodeFeatureOption(f.At(), nullptr, "OutputBin", &option), E_INVALIDARG);
    EXPECT_EQ(GetDevmodeFeatureOption(f.At(), &f.dest.dm, "OutputBin", nullptr), E_INVALIDARG);
    EXPECT_EQ(SetDevmodeFeatureOption(f.At(), &f.dest.dm, "OutputBin", nullptr), E_INVALIDARG);
    // Run through the table, the same missing destination is not reported; the row answers TRUE.
    EXPECT_EQ(RunRow(49, noDest), TRUE);
    EXPECT_TRUE(f.helper.calls.empty());
}

TEST(FeatureCopyOptionFailures, AnOptionlessAnswerSelectsNothing)
{
    // S_OK from GetOption without a text: nothing to hand to SetOptions.
    CopyFixture f;
    // `SelectAll` is left out on purpose for this: with no option stored, the fake answers `S_OK`
    // and a null text, which the copy turns into `E_FAIL`.
    f.helper.getOptionAnswers["OutputBin"] = S_OK;
    const char* option = "untouched";
    EXPECT_EQ(CopyDevmodeFeatureOption(f.At(), "OutputBin", &option), E_FAIL);
    EXPECT_EQ(option, nullptr);
    EXPECT_TRUE(f.helper.Features('S').empty());
}

// The helpers work on the DEVMODE passed to them, not on the context's source: the text read is
// the destination's "DST-PagePoster".
TEST(FeatureOptionHelpers, ReadAndSelectOnTheGivenDevmode)
{
    CopyFixture f;
    SelectAll(f);
    const char* option = nullptr;

    EXPECT_EQ(GetDevmodeFeatureOption(f.At(3), &f.dest.dm, "PagePoster", &option), S_OK);
    ASSERT_NE(option, nullptr);
    // Has to be checked before the selection below, because the fake overwrites the texts it
    // handed out on the next `SetOptions`.
    EXPECT_STREQ(option, "DST-PagePoster");
    EXPECT_EQ(SetDevmodeFeatureOption(f.At(5), &f.dest.dm, "PagePoster", "9"), S_OK);
    EXPECT_EQ(f.helper.options[&f.dest.dm]["PagePoster"], "9");
    ASSERT_EQ(f.helper.calls.size(), 2u);
    EXPECT_EQ(f.helper.calls[1].resolveConflicts, TRUE);
    EXPECT_EQ(f.helper.calls[1].size, 9828u);
}

TEST(FeatureCopyConflicts, SelectionAsksTheHelperToResolveConflicts)
{
    // A destination whose stapling cannot go with the copied bin: the helper resolves it.
    CopyFixture f;
    SelectAll(f);
    f.helper.options[&f.source.dm]["OutputBin"] = "FACEUP";
    // Called by the fake after a pair has been applied, and only if conflicts are to be resolved.
    // Copying "FACEUP" then turns the destination's stapling to "NONE".
    f.helper.conflictRule = [](FakeCoreHelper::Options& options, const std::string& feature,
                               const std::string& option) {
        if (feature == "OutputBin" && option == "FACEUP") {
            options["JobStapleAllDocuments"] = "NONE";
        }
    };

    RunRow(49, f.Context());

    EXPECT_EQ(f.helper.options[&f.dest.dm]["OutputBin"], "FACEUP");
    EXPECT_EQ(f.helper.options[&f.dest.dm]["JobStapleAllDocuments"], "NONE");
    // The rule receives the options of the DEVMODE being selected on, so the source keeps its
    // stapling.
    EXPECT_EQ(f.helper.options[&f.source.dm]["JobStapleAllDocuments"], "SRC-JobStapleAllDocuments");
}

// `selection` is the fake's answer to every `SetOptions` of the case; a failing one applies
// nothing.
struct PosterCase {
    const char* sourceEnabled;
    const char* destPoster;
    HRESULT selection;
    const char* expectedPoster;
};

void PrintTo(const PosterCase& c, std::ostream* os)
{
    // Held as a string to look at its last character: the values "1" and "1 " would be hard to
    // tell apart when printed.
    const std::string dest = c.destPoster;
    *os << "source " << c.sourceEnabled << " dest " << dest
        << (!dest.empty() && dest.back() == ' ' ? " with a space" : "") << (FAILED(c.selection) ? " refused" : "");
}

class FeatureCopyPoster : public ::testing::TestWithParam<PosterCase> {};

// With the source "ON" and the destination poster at "1", row 75 copies the switch and then
// selects "4". With "2" or "4" already there, nothing more is changed.
TEST_P(FeatureCopyPoster, SwitchedOnPosterOfOneSheetBecomesFour)
{
    const PosterCase& c = GetParam();
    CopyFixture f;
    f.helper.options[&f.source.dm]["PagePosterEnabled"] = c.sourceEnabled;
    // Different from all expected results, so a row that copied the source's poster value would be
    // noticed.
    f.helper.options[&f.source.dm]["PagePoster"] = "16";
    f.helper.options[&f.dest.dm]["PagePosterEnabled"] = "OFF";
    f.helper.options[&f.dest.dm]["PagePoster"] = c.destPoster;
    f.helper.setOptionsAnswer = c.selection;

    EXPECT_EQ(RunRow(75, f.Context()), TRUE);

    EXPECT_EQ(f.helper.options[&f.dest.dm]["PagePoster"], c.expectedPoster);
    // After a refused selection the destination's switch stays "OFF", so it is compared only when
    // the selection succeeded.
    if (SUCCEEDED(c.selection)) {
        EXPECT_EQ(f.helper.options[&f.dest.dm]["PagePosterEnabled"], c.sourceEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureCopyPoster,
                         ::testing::Values(PosterCase{"ON", "1", S_OK, "4"}, PosterCase{"ON", "2", S_OK, "2"},
                                           PosterCase{"ON", "4", S_OK, "4"}, PosterCase{"OFF", "1", S_OK, "1"},
                                           PosterCase{"on", "1", S_OK, "1"},    // exactly "ON"
                                           PosterCase{"ON", "1 ", S_OK, "1 "},  // exactly "1"
                                           PosterCase{"ON", "1", E_FAIL, "1"}),
                         testsupport::PrintedName());

// Mode 7 has a helper but lies above the accepted range, so it must end like the case without one.
TEST(FeatureCopyPoster, NoHelperNoPosterChange)
{
    CopyFixture f;
    EXPECT_EQ(RunRow(75, f.Context(0, false)), TRUE);
    EXPECT_EQ(RunRow(75, f.Context(7)), TRUE);
    EXPECT_TRUE(f.helper.calls.empty());
}

TEST(FeatureCopyWithoutHelper, OptionRowsLeaveTheDevmodeAndRecordRowsStillCopy)
{
    CopyFixture f;
    // Fills the source record from byte 12 on and leaves the first twelve at their defaults. Byte
    // 12 becomes 12 * 13 + 5 = 161. Neighbouring bytes differ by 13 modulo 256, so a copy shifted
    // by one byte would show.
    for (size_t i = 12; i < 9608; ++i) {
        f.source.RecordBytes()[i] = static_cast<unsigned char>(i * 13 + 5);
    }
    f.source.dm.dmCopies = 3;
    f.source.dm.dmFields = DM_COPIES;
    // Taken once, since no row in the list below may change the public part.
    const auto publicBefore = f.dest.PublicCopy();

    // Rows that copy only GPD options change nothing at all.
    for (FeatureId id : {1u, 20u, 37u, 40u, 46u, 49u, 50u, 52u, 54u, 55u, 58u, 59u, 61u, 62u, 75u, 76u, 77u, 119u,
                         123u, 135u, 141u}) {
        // Taken again for each row, so a failure is reported for the row that caused it.
        const auto recordBefore = f.dest.RecordCopy();
        EXPECT_EQ(RunRow(id, f.Context(0, false)), TRUE);
        EXPECT_EQ(f.dest.PublicCopy(), publicBefore) << id;
        EXPECT_EQ(f.dest.RecordCopy(), recordBefore) << id;
    }

    // Has to come after the check above, because this run of all rows does change the destination.
    for (FeatureId id = 0; id < 146; ++id) {
        EXPECT_EQ(RunRow(id, f.Context(0, false)), TRUE) << id;
    }
    EXPECT_EQ(f.dest.dm.dmCopies, 3);
    EXPECT_EQ(f.dest.pdm.JobPrtTxtAsBlk, f.source.pdm.JobPrtTxtAsBlk);
    EXPECT_EQ(f.dest.pdm.NUpPagesPerSheet, f.source.pdm.NUpPagesPerSheet);          // row 63
    EXPECT_EQ(f.dest.pdm.JobBindAllDocuments, f.source.pdm.JobBindAllDocuments);    // row 124
    // Compared by length and not up to a null: the fill pattern has no zero 16-bit unit that would
    // end the text.
    EXPECT_EQ(std::u16string(f.dest.pdm.FaxSender, 128), std::u16string(f.source.pdm.FaxSender, 128));
    EXPECT_TRUE(f.helper.calls.empty());
}

TEST(FeatureCopyWithHelper, EveryRowAnswersTrue)
{
    for (WORD mode : {0, 1, 2, 3, 5, 6}) {
        // A new fixture for each mode, so selections made in one mode do not carry over into the
        // next.
        CopyFixture f;
        SelectAll(f);
        for (FeatureId id = 0; id < 146; ++id) {
            EXPECT_EQ(RunRow(id, f.Context(mode)), TRUE) << id << " mode " << mode;
        }
    }
}

}  // namespace
