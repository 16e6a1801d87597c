// Held jobs in the job settings: the four modes with and without a PIN that decodes, the PIN read
// within its field, the one QTY line of a job, and the duplicate-jobs line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/pjl/pjl_held_jobs.h"
#include "plugin/pjl/pjl_job_settings.h"
#include "pjl_test_fixture.h"
#include "settings/text/pin_text.h"
#include "support/case_names.h"

namespace {

using pjltest::SetField;

// Common ground for the held job tests: a model that can hold jobs, three copies and a printer
// that collates. QTY=3 in an expected list is therefore dmCopies unchanged.
class HeldJobs : public pjltest::PjlFixture {
protected:
    HeldJobs()
    {
        snapshot.features.insert("HasPrintAndHold");
        dm().dmCopies = 3;
        // The printer collates: the held job's count is the public copies.
        Select("JobCollationOrigin", "PRINTER");
    }
    // The held-job lines of the job settings, without the lines every job gets.
    std::vector<std::string> HeldLines()
    {
        // Each call writes the job settings again, so a test calls this once and sets its modes
        // and PIN beforehand.
        WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
        std::vector<std::string> held;
        for (const std::string& line : Lines()) {
            // rfind with position 0 matches only at the start of the line. The prefix "@PJL SET
            // HOLD" also takes in HOLDTYPE and HOLDKEY, and the lines keep their order.
            if (line.rfind("@PJL SET HOLD", 0) == 0 || line.rfind("@PJL SET QTY", 0) == 0 ||
                line.rfind("@PJL SET LDUPLICATEHELDJOBS", 0) == 0) {
                held.push_back(line);
            }
        }
        return held;
    }
    void StorePin(const char16_t* pin)
    {
        WCHAR stored[kEncodedPinCapacity] = {};
        // The PIN goes through EncodePinText because the settings expect the stored form. Plain
        // digits copied into the field would not decode and would give an empty key.
        ASSERT_TRUE(EncodePinText(pin, stored));
        SetField(pdm().Pin, stored);
    }
};

struct ModeCase {
    const char* name;
    DWORD mode;
    std::vector<std::string> lines;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class HeldJobMode : public HeldJobs, public ::testing::WithParamInterface<ModeCase> {};

// A valid PIN is stored for every mode, so the table also shows that only mode 32 writes it.
TEST_P(HeldJobMode, LinesWithAValidPin)
{
    const ModeCase& c = GetParam();
    pdm().PrintAndHoldMode = c.mode;
    StorePin(u"4711");
    EXPECT_EQ(HeldLines(), c.lines);
}

// Mode 32 gives five lines because of HOLDKEY, while 64, 128 and 256 give four and differ only in
// the HOLD value. Mode 16 gives none, even with a PIN stored.
INSTANTIATE_TEST_SUITE_P(
    Table, HeldJobMode,
    ::testing::Values(
        ModeCase{"Private32", 32,
                 {"@PJL SET HOLD=ON\n", "@PJL SET HOLDTYPE=PRIVATE\n", "@PJL SET HOLDKEY=\"4711\"\n",
                  "@PJL SET QTY=3\n", "@PJL SET LDUPLICATEHELDJOBS=DELETE\n"}},
        ModeCase{"Public64", 64,
                 {"@PJL SET HOLD=ON\n", "@PJL SET HOLDTYPE=PUBLIC\n", "@PJL SET QTY=3\n",
                  "@PJL SET LDUPLICATEHELDJOBS=DELETE\n"}},
        ModeCase{"Store128", 128,
                 {"@PJL SET HOLD=STORE\n", "@PJL SET HOLDTYPE=PUBLIC\n", "@PJL SET QTY=3\n",
                  "@PJL SET LDUPLICATEHELDJOBS=DELETE\n"}},
        ModeCase{"Proof256", 256,
                 {"@PJL SET HOLD=PROOF\n", "@PJL SET HOLDTYPE=PUBLIC\n", "@PJL SET QTY=3\n",
                  "@PJL SET LDUPLICATEHELDJOBS=DELETE\n"}},
        ModeCase{"OtherModeIsNoHeldJob", 16, {}}),
    testsupport::PrintedName());

struct PinCase {
    const char* name;
    std::u16string stored;  // the field as stored
    const char* holdKeyLine;
};
void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

class HoldKey : public HeldJobs, public ::testing::WithParamInterface<PinCase> {};

TEST_P(HoldKey, Line)
{
    const PinCase& c = GetParam();
    pdm().PrintAndHoldMode = 32;
    // The field is written directly, without the encoder, so that it can hold texts the encoder
    // might not produce. It is zeroed first so that short texts are terminated, whereas the
    // ten-digit case leaves no terminator.
    std::fill(std::begin(pdm().Pin), std::end(pdm().Pin), WCHAR{0});
    std::copy_n(c.stored.begin(), std::min<std::size_t>(c.stored.size(), 10), pdm().Pin);
    pdm().PrintAndHoldEnable = 0x41;  // the byte after the field: must never join the key
    const std::vector<std::string> lines = HeldLines();
    // Five lines are expected in every case: a PIN that cannot be decoded empties the key but does
    // not drop the HOLDKEY line. Index 2 is that line, after HOLD and HOLDTYPE.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], c.holdKeyLine);
}

// A quote or line feed in the field makes the whole PIN undecodable, so neither can end the quoted
// value or start a new PJL line.
INSTANTIATE_TEST_SUITE_P(
    Table, HoldKey,
    ::testing::Values(PinCase{"Empty", u"", "@PJL SET HOLDKEY=\"\"\n"},
                      // "0000" is stored as four markers.
                      PinCase{"AllZero", u"####", "@PJL SET HOLDKEY=\"0000\"\n"},
                      PinCase{"NotDecodable", u"12\"4", "@PJL SET HOLDKEY=\"\"\n"},
                      PinCase{"PlainDigitsAreNotTheStoredForm", u"99999", "@PJL SET HOLDKEY=\"\"\n"},
                      PinCase{"Unterminated", u"1234567890", "@PJL SET HOLDKEY=\"\"\n"},
                      PinCase{"ControlCharacters", u"1\n@PJL", "@PJL SET HOLDKEY=\"\"\n"}),
    testsupport::PrintedName());

TEST_F(HeldJobs, QuantityIsOneWhenTheHostCollates)
{
    pdm().PrintAndHoldMode = 64;
    // dmCopies is still 3, but a host that collates sends the copies itself, so the printer is
    // told 1.
    Select("JobCollationOrigin", "HOST");
    EXPECT_EQ(HeldLines(), (std::vector<std::string>{"@PJL SET HOLD=ON\n", "@PJL SET HOLDTYPE=PUBLIC\n",
                                                     "@PJL SET QTY=1\n", "@PJL SET LDUPLICATEHELDJOBS=DELETE\n"}));
}

TEST_F(HeldJobs, KeptPreviousJobsAreSaved)
{
    pdm().PrintAndHoldMode = 128;
    pdm().KeepPreviousJobs = 1;
    const std::vector<std::string> lines = HeldLines();
    // back() needs at least one line. The duplicates line closes the held job block, so it is the
    // last one kept by the filter.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "@PJL SET LDUPLICATEHELDJOBS=SAVE\n");
}

TEST_F(HeldJobs, NothingOnAModelWithoutHeldJobs)
{
    // This removes HasPrintAndHold while the mode and PIN stay valid, so the missing feature alone
    // must suppress the lines.
    snapshot.features.clear();
    pdm().PrintAndHoldMode = 32;
    StorePin(u"1234");
    EXPECT_TRUE(HeldLines().empty());
}

// Manual duplex with the host making the copies, on a model of another vendor whose printer
// collates: the held job and the copies line would each write QTY.
class HeldJobWithHostCopies : public HeldJobs {
protected:
    // A vertical duplex job without a duplexer and with MANUAL support is what makes the host
    // produce the copies. The printer collation and the three copies come from HeldJobs.
    HeldJobWithHostCopies()
    {
        pdm().PrintAndHoldMode = 64;
        snapshot.features.insert("IsThirdPartyModel");
        Select("Collate", "ON");
        Select("JobDuplexSupport", "MANUAL");
        Select("Duplexer", "NotInstalled");
        dm().dmDuplex = DMDUP_VERTICAL;
        pdm().NUpPagesPerSheet = 1;
    }
};

TEST_F(HeldJobWithHostCopies, OneQuantityLineThatDoesNotMultiplyTheCopies)
{
    WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
    std::vector<std::string> quantities;
    for (const std::string& line : Lines()) {
        if (line.rfind("@PJL SET QTY", 0) == 0) {
            quantities.push_back(line);
        }
    }
    // The host already sends three copies, so a QTY of 3 here would print 3 x 3 = 9.
    EXPECT_EQ(quantities, std::vector<std::string>{"@PJL SET QTY=1\n"});
    // The one line is the copies line near the end, after the output settings.
    const std::vector<std::string> lines = Lines();
    const auto qty = std::find(lines.begin(), lines.end(), "@PJL SET QTY=1\n");
    const auto timeout = std::find(lines.begin(), lines.end(), "@PJL SET TIMEOUT=0\n");
    // Vector iterators compare by position. If the TIMEOUT line were missing, timeout would be
    // end(), nothing could be greater, and the check would fail.
    EXPECT_GT(qty, timeout);
}

TEST_F(HeldJobWithHostCopies, PrinterCopiesStayOneLineWithTheCopies)
{
    // AUTO takes away the manual duplex condition, so the printer makes the copies and the single
    // QTY line carries dmCopies, 3.
    Select("JobDuplexSupport", "AUTO");
    WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
    std::vector<std::string> quantities;
    for (const std::string& line : Lines()) {
        if (line.rfind("@PJL SET QTY", 0) == 0) {
            quantities.push_back(line);
        }
    }
    EXPECT_EQ(quantities, std::vector<std::string>{"@PJL SET QTY=3\n"});
}

}  // namespace
