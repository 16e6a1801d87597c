// Output bins and the one-line value settings of the job: dry time, sharpen, print quality,
// express mode, and the fixed lines.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/pjl/pjl_output_bin.h"
#include "plugin/pjl/pjl_value_writers.h"
#include "pjl_test_fixture.h"
#include "support/case_names.h"

namespace {

using Texts = std::vector<std::string>;

// One row holds a selection, an installed option and a model option, and the text they must
// produce. The test puts the selection and expander into the recording helper's settings and the
// model option into the snapshot, runs the writer once, and compares the recorded spool text split
// into lines. A null line means that nothing may be written.
struct BinCase {
    const char* name;
    const char* selection;        // null: OutputBin cannot be read
    const char* expander;         // the installable option that is installed, or null
    const char* modelOption;      // the OutputBin option the model has, or null
    const char* line;
};
// Googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BinCase. Without it a row would be printed as raw bytes.
void PrintTo(const BinCase& c, std::ostream* os) { *os << c.name; }

// PjlFixture already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base. Each row gets a new fixture, so no setting or
// output carries over from the row before.
class OutputBin : public pjltest::PjlFixture, public ::testing::WithParamInterface<BinCase> {};

TEST_P(OutputBin, Line)
{
    const BinCase& c = GetParam();
    // A null selection leaves the settings map without an OutputBin entry, which is not the same
    // as selecting an empty text.
    if (c.selection != nullptr) {
        Select("OutputBin", c.selection);
    }
    if (c.expander != nullptr) {
        Select(c.expander, "Installed");
    }
    if (c.modelOption != nullptr) {
        // AddOption also records the feature itself, so a row with a null modelOption has neither
        // the feature nor the option in its snapshot.
        snapshot.AddOption("OutputBin", c.modelOption);
    }
    WritePjlOutputBin(Writer());
    EXPECT_EQ(Lines(), c.line ? Texts{c.line} : Texts{});
}

// An optional bin is written only when its own expander is installed and the model has the option:
// bin 3 with OutputExpander_2 gives nothing. Numbers 1 and 20 pass, while 0 and 21 give nothing
// even with both conditions met. The selection is matched without regard to case, but the snapshot
// compares exactly, so QNDOUTPUTBIN20 still has to be looked up there as QndOutputBin20.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputBin,
    ::testing::Values(
        BinCase{"Standard", "QndStandardOut", nullptr, nullptr, "@PJL SET OUTBIN=UPPER\n"},
        BinCase{"StandardLowerCase", "qndstandardout", nullptr, nullptr, "@PJL SET OUTBIN=UPPER\n"},
        BinCase{"Optional1", "QndOutputBin1", "OutputExpander_1", "QndOutputBin1",
                "@PJL SET OUTBIN=OPTIONALOUTBIN1\n"},
        BinCase{"Optional20", "QNDOUTPUTBIN20", "OutputExpander_20", "QndOutputBin20",
                "@PJL SET OUTBIN=OPTIONALOUTBIN20\n"},
        BinCase{"Optional3WithoutExpander", "QndOutputBin3", nullptr, "QndOutputBin3", nullptr},
        BinCase{"Optional3OtherExpander", "QndOutputBin3", "OutputExpander_2", "QndOutputBin3", nullptr},
        BinCase{"Optional3NotOnModel", "QndOutputBin3", "OutputExpander_3", nullptr, nullptr},
        BinCase{"Bin21", "QndOutputBin21", "OutputExpander_21", "QndOutputBin21", nullptr},
        BinCase{"Bin0", "QndOutputBin0", "OutputExpander_0", "QndOutputBin0", nullptr},
        BinCase{"Other", "FaceUp", nullptr, nullptr, nullptr},
        BinCase{"Unreadable", nullptr, nullptr, nullptr, nullptr}),
    testsupport::PrintedName());

struct ValueCase {
    const char* name;
    std::function<void(const PjlWriter&)> write;
    const char* feature;
    // A pointer to member lets one test body set whichever byte of the private DEVMODE the row is
    // about.
    BYTE PrivateDevmode::*field;
    BYTE value;
    const char* line;  // with the feature; without it nothing is written
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueSetting : public pjltest::PjlFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueSetting, Line)
{
    const ValueCase& c = GetParam();
    pdm().*c.field = c.value;
    c.write(Writer());
    // The field is already set here, so an empty output shows that the missing feature alone holds
    // the line back. It also means the comparison below sees only what the second call wrote.
    EXPECT_TRUE(Lines().empty());
    snapshot.features.insert(c.feature);
    c.write(Writer());
    EXPECT_EQ(Lines(), c.line ? Texts{c.line} : Texts{});
}

void DryTime(const PjlWriter& w) { WritePjlDryTimeDelay(w); }
void Sharpen(const PjlWriter& w) { WritePjlSharpen(w); }
void Quality(const PjlWriter& w) { WritePjlPrintQuality(w); }
void Express(const PjlWriter& w) { WritePjlExpressMode(w); }

// The values outside the named ones differ by setting: dry time 0 and express mode 0 write
// nothing, print quality 0 falls back to AUTO, and sharpen takes a nonzero value such as 7 as ON.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueSetting,
    ::testing::Values(
        ValueCase{"DryNormal", DryTime, "JobDryTimeDelay", &PrivateDevmode::JobDryTimeDelay, 1,
                  "@PJL SET LDRYTIMEDELAY=NORMAL\n"},
        ValueCase{"DryMedium", DryTime, "JobDryTimeDelay", &PrivateDevmode::JobDryTimeDelay, 2,
                  "@PJL SET LDRYTIMEDELAY=MEDIUM\n"},
        ValueCase{"DryExtended", DryTime, "JobDryTimeDelay", &PrivateDevmode::JobDryTimeDelay, 3,
                  "@PJL SET LDRYTIMEDELAY=EXTENDED\n"},
        ValueCase{"DryOther", DryTime, "JobDryTimeDelay", &PrivateDevmode::JobDryTimeDelay, 0, nullptr},
        ValueCase{"SharpenOff", Sharpen, "JobSharpenOutput", &PrivateDevmode::JobSharpenOutput, 0,
                  "@PJL SET LSHARPEN=OFF\n"},
        ValueCase{"SharpenOn", Sharpen, "JobSharpenOutput", &PrivateDevmode::JobSharpenOutput, 7,
                  "@PJL SET LSHARPEN=ON\n"},
        ValueCase{"QualityDraft", Quality, "PrintQuality", &PrivateDevmode::PrintQuality, 1,
                  "@PJL SET PRINTQUALITY=DRAFT\n"},
        ValueCase{"QualityNormal", Quality, "PrintQuality", &PrivateDevmode::PrintQuality, 2,
                  "@PJL SET PRINTQUALITY=NORMAL\n"},
        ValueCase{"QualityHigh", Quality, "PrintQuality", &PrivateDevmode::PrintQuality, 3,
                  "@PJL SET PRINTQUALITY=HIGH\n"},
        ValueCase{"QualityOther", Quality, "PrintQuality", &PrivateDevmode::PrintQuality, 0,
                  "@PJL SET PRINTQUALITY=AUTO\n"},
        ValueCase{"ExpressOff", Express, "JobExpressMode", &PrivateDevmode::JobExpressMode, 1,
                  "@PJL SET LPRINTEXPRESSMODE=OFF\n"},
        ValueCase{"ExpressOn", Express, "JobExpressMode", &PrivateDevmode::JobExpressMode, 2,
                  "@PJL SET LPRINTEXPRESSMODE=ON\n"},
        ValueCase{"ExpressOther", Express, "JobExpressMode", &PrivateDevmode::JobExpressMode, 0, nullptr}),
    testsupport::PrintedName());

using FixedLines = pjltest::PjlFixture;

// No feature, selection or DEVMODE value is set, so both lines must come out unconditionally, in
// the order of the calls.
TEST_F(FixedLines, TimeoutAndFontPriority)
{
    WritePjlTimeout(Writer());
    WritePjlFontPriority(Writer());
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(Lines(), (Texts{"@PJL SET TIMEOUT=0\n", "@PJL SET LPARM:PCL LFONTPRIORITY=NORESOLUTION\n"}));
}

}  // namespace
