// The job and session callbacks (1001, 1012), the resolution index they use, and the device state
// that every callback needs.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "plugin/callbacks/command_callbacks.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/pjl/pjl_buffer.h"
#include "settings/codec/option_keyword_resolution_pair.h"
#include "xl_test_callbacks.h"

namespace {

using xltest::Bytes;
using xltest::CallbackFixture;
using xltest::Join;

// The leading ")" announces low byte first binary data, which is why the units in the session
// start are written lo before hi. The line is 64 bytes long including the newline, and a later
// test checks that length.
const std::string kHeaderLine = ") HP-PCL XL;2;1;Comment Parvex render plug-in, class 2.1 stream\n";

// UnitsPerMeasure (r, r), Measure inch, ErrorReport 6, BeginSession, SourceType 0, DataOrg 1,
// OpenDataSource.
std::vector<BYTE> SessionStart(int lo, int hi)
{
    // The resolution appears twice, once for each axis, as a 16-bit pair: 1200 is 0x04B0, so lo is
    // 0xB0 and hi is 0x04.
    return Bytes({0xD1, lo, hi, lo, hi, 0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0xC0, 0x06, 0xF8, 0x8F, 0x41, 0xC0, 0x00,
                  0xF8, 0x88, 0xC0, 0x01, 0xF8, 0x82, 0x48});
}
// 0x17 is the length of the text, 23 characters. It has to change together with the text, or a
// reader of the stream would lose its place.
const std::vector<BYTE> kComment =
    Join({Bytes({0xC8, 0xC0, 0x17}), Bytes(std::string("Quendal Enhanced XL=1.0")), Bytes({0xF8, 0x81, 0x47})});

// One resolution and the bytes it must produce. unitsLo and unitsHi are the two halves of the
// units per inch, which can be lower than the enhanced mode's name suggests: indexes 3 to 5 all
// print at 600.
struct SessionCase {
    const char* name;
    const char* resolution;    // the selected Resolution option
    bool snapshotListsIt;      // the model has that option
    DWORD enhancedResolution;  // the private DEVMODE's index
    std::string preamble;
    int unitsLo;
    int unitsHi;
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class BeginSession : public CallbackFixture, public ::testing::WithParamInterface<SessionCase> {};

// The whole output is compared at once, so the order of preamble, header line, session start and
// comment counts, and an extra byte anywhere fails the test.
TEST_P(BeginSession, WritesPreambleHeaderAndSessionStart)
{
    const SessionCase& c = GetParam();
    helper.settings["Resolution"] = c.resolution;
    // Whether the model lists the option decides which source the index comes from. When listed,
    // the DEVMODE's index is used; otherwise the name alone decides.
    if (c.snapshotListsIt) {
        snapshot->options.insert({"Resolution", c.resolution});
    }
    device.privateDm.JobEnhancedPageResolution = c.enhancedResolution;
    ASSERT_EQ(Run(kCallbackBeginSession), S_OK);
    EXPECT_EQ(helper.Bytes(), Join({Bytes(c.preamble), Bytes(kHeaderLine), SessionStart(c.unitsLo, c.unitsHi),
                                    kComment}));
}

// The first three rows leave the DEVMODE at 0 and still get 300, 600 and 1200 from the name. The
// listed rows all select Qnd600dpi and differ by index: 3 writes enhancement type 2 and 2 bits per
// pixel, 4 and 5 write type 4 and 4 bits, and 5 omits the colour extension line. In the last row
// the DEVMODE's 2 would mean 1200, but the unlisted, unknown name gives 600.
INSTANTIATE_TEST_SUITE_P(
    Table, BeginSession,
    ::testing::Values(
        SessionCase{"Index0", "Qnd300dpi", false, 0,
                    "@PJL SET RESOLUTION=300\n@PJL ENTER LANGUAGE=PCLXL\n", 0x2C, 0x01},
        SessionCase{"Index1", "Qnd600dpi", false, 0,
                    "@PJL SET RESOLUTION=600\n@PJL ENTER LANGUAGE=PCLXL\n", 0x58, 0x02},
        SessionCase{"Index2", "Qnd1200dpi", false, 0,
                    "@PJL SET RESOLUTION=1200\n@PJL ENTER LANGUAGE=PCLXL\n", 0xB0, 0x04},
        SessionCase{"Index3", "Qnd600dpi", true, 3,
                    "@PJL SET RESOLUTION=600\n@PJL SET LIMAGEENHANCE=ON\n@PJL SET LIMAGEENHANCETYPE=2\n"
                    "@PJL SET BITSPERPIXEL=2\n@PJL SET LPARM : PCL LCOLOREXTENSIONS=ON\n@PJL ENTER LANGUAGE=PCLXL\n",
                    0x58, 0x02},
        SessionCase{"Index4", "Qnd600dpi", true, 4,
                    "@PJL SET RESOLUTION=600\n@PJL SET LIMAGEENHANCE=ON\n@PJL SET LIMAGEENHANCETYPE=4\n"
                    "@PJL SET BITSPERPIXEL=4\n@PJL SET LPARM : PCL LCOLOREXTENSIONS=ON\n@PJL ENTER LANGUAGE=PCLXL\n",
                    0x58, 0x02},
        SessionCase{"Index5", "Qnd600dpi", true, 5,
                    "@PJL SET RESOLUTION=600\n@PJL SET LIMAGEENHANCE=ON\n@PJL SET LIMAGEENHANCETYPE=4\n"
                    "@PJL SET BITSPERPIXEL=4\n@PJL ENTER LANGUAGE=PCLXL\n",
                    0x58, 0x02},
        SessionCase{"UnknownNameReadsAs600", "Qnd9999dpi", false, 2,
                    "@PJL SET RESOLUTION=600\n@PJL ENTER LANGUAGE=PCLXL\n", 0x58, 0x02}),
    [](const auto& info) { return std::string(info.param.name); });

// The feature removes just the trailing comment. The preamble, the header line and the session
// start are the same as for other models.
TEST_F(CallbackFixture, ThirdPartyModelGetsNoComment)
{
    helper.settings["Resolution"] = "Qnd1200dpi";
    snapshot->features.insert("IsThirdPartyModel");
    ASSERT_EQ(Run(kCallbackBeginSession), S_OK);
    EXPECT_EQ(helper.Bytes(), Join({Bytes(std::string("@PJL SET RESOLUTION=1200\n@PJL ENTER LANGUAGE=PCLXL\n")),
                                    Bytes(kHeaderLine), SessionStart(0xB0, 0x04)}));
    // The preamble and the header line go out in one write each.
    ASSERT_GE(helper.writes.size(), 2u);
    // writes[0] is the preamble and writes[1] the header line, so 64 is the length of kHeaderLine
    // with its newline.
    EXPECT_EQ(helper.writes[1].size(), 64u);
}

// ---- the resolution index ---------------------------------------------------------------------

TEST_F(CallbackFixture, ResolutionNameUnknownToTheModelLeavesTheDevmodeAlone)
{
    // The name maps to 2 while the DEVMODE says 4. The returned 2 shows that the name was used,
    // and the unchanged 4 shows that nothing was written back.
    helper.settings["Resolution"] = "Qnd1200dpi";
    device.privateDm.JobEnhancedPageResolution = 4;
    EXPECT_EQ(GetResolutionIndex(&device.device, pdev->adapter, snapshot), 2u);
    EXPECT_EQ(device.privateDm.JobEnhancedPageResolution, 4u);
}

// The DEVMODE starts at 1, the index of the selected Qnd600dpi. The snapshot pairs that name with
// Qnd2400IQ, whose index is 4, and the lookup both returns 4 and stores it in the DEVMODE, so this
// query can change its input.
TEST_F(CallbackFixture, ResolutionIndexFollowsTheSnapshotsEnhancedResolution)
{
    helper.settings["Resolution"] = "Qnd600dpi";
    snapshot->options.insert({"Resolution", "Qnd600dpi"});
    snapshot->enhancedForResolution["Qnd600dpi"] = "Qnd2400IQ";
    device.privateDm.JobEnhancedPageResolution = 1;
    EXPECT_EQ(GetResolutionIndex(&device.device, pdev->adapter, snapshot), 4u);
    EXPECT_EQ(device.privateDm.JobEnhancedPageResolution, 4u);
}

// Index 1 is the 600 dpi entry. It is the answer when the option cannot be read, and a null
// snapshot or a null device is tolerated in the same way.
TEST_F(CallbackFixture, ResolutionIndexDefaultsTo1)
{
    EXPECT_EQ(GetResolutionIndex(&device.device, pdev->adapter, snapshot), 1u);  // Resolution unreadable
    EXPECT_EQ(GetResolutionIndex(&device.device, pdev->adapter, nullptr), 1u);
    EXPECT_EQ(GetResolutionIndex(nullptr, pdev->adapter, snapshot), 1u);
}

// With the snapshot, Qnd2400IQ is not among the model's options, so its default Qnd600dpi is
// stored as 1. With a null snapshot there is no such check and the keyword's own index 4 is
// stored. A keyword that matches nothing leaves the field as it was.
TEST_F(CallbackFixture, EnhancedResolutionKeywordTheModelLacksBecomesItsDefault)
{
    snapshot->features.insert("JobEnhancedPageResolution");
    snapshot->defaultOptions["JobEnhancedPageResolution"] = "Qnd600dpi";
    PrivateDevmode& pdm = device.privateDm;
    SetJobEnhancedPageResolutionFromKeyword("Qnd2400IQ", &pdm, snapshot);
    EXPECT_EQ(pdm.JobEnhancedPageResolution, 1u);
    SetJobEnhancedPageResolutionFromKeyword("Qnd2400IQ", &pdm, nullptr);
    EXPECT_EQ(pdm.JobEnhancedPageResolution, 4u);
    SetJobEnhancedPageResolutionFromKeyword("qnd300dpi", &pdm, nullptr);  // exact comparison
    EXPECT_EQ(pdm.JobEnhancedPageResolution, 4u);

    // The way back from index to keyword. An index outside the table, here 9, reads as the first
    // keyword. Index 5 is in the table, but the model does not offer it, so the snapshot's default
    // is returned.
    char keyword[260] = "unchanged";
    pdm.JobEnhancedPageResolution = 9;
    GetJobEnhancedPageResolutionKeyword(keyword, &pdm, nullptr);
    EXPECT_STREQ(keyword, "Qnd300dpi");
    pdm.JobEnhancedPageResolution = 5;
    GetJobEnhancedPageResolutionKeyword(keyword, &pdm, snapshot);
    EXPECT_STREQ(keyword, "Qnd600dpi");
}

// ---- the job start ---------------------------------------------------------------------------

TEST_F(CallbackFixture, StartJobRenewsTheFontTable)
{
    // The table is made to look used, with 3 slots taken and 7 free, and the ids have moved on.
    // After the callback all 10 slots are free and the ids are back at their start values.
    pdev->fontTable->usedSlots = 3;
    pdev->fontTable->freeSlots = 7;
    pdev->currentFontId = 0x4002;
    pdev->nextFontId = 0x4003;
    ASSERT_EQ(Run(kCallbackStartJob, {1, 2}), S_OK);
    ASSERT_NE(pdev->fontTable, nullptr);
    EXPECT_EQ(pdev->fontTable->usedSlots, 0);
    EXPECT_EQ(pdev->fontTable->freeSlots, 10);
    EXPECT_EQ(pdev->currentFontId, 0xFFFF);
    EXPECT_EQ(pdev->nextFontId, 0x4000);
    // Fewer than 3 parameters: the job settings are written, but no custom paper lines.
    EXPECT_EQ(helper.Text().find("LCUSTOMPAPER"), std::string::npos);
}

TEST_F(CallbackFixture, StartJobWithoutAnOfferedFormWritesNoCustomPaper)
{
    // 14 bytes are the six UTF-16 characters of the name and the terminating zero.
    std::memcpy(device.publicDm.dmFormName, u"Custom", 14);
    // All three parameters are present this time, so the missing custom paper lines are due to the
    // form and not to the parameter count.
    ASSERT_EQ(Run(kCallbackStartJob, {0, 13200, 10200}), S_OK);
    EXPECT_EQ(helper.Text().find("LCUSTOMPAPER"), std::string::npos);
}

// The sizes are divided by 1200: 13200 gives 11.00 and 10200 gives 8.50. A size of 1 rounds to
// 0.00. The largest DWORD gives about 3579139.41, but single precision has steps of 0.25 at that
// size, so 3579139.50 is printed.
TEST(CustomPaperPjl, HeightAndWidthInInches)
{
    PjlBuffer buffer{};
    ASSERT_TRUE(FormatCustomPaperPjl(buffer, 13200, 10200));
    EXPECT_STREQ(buffer.text,
                 "@PJL SET LCUSTOMPAPERUNITS=INCHES\n@PJL SET LCUSTOMPAPERHEIGHT=11.00\n"
                 "@PJL SET LCUSTOMPAPERWIDTH=8.50\n");
    ASSERT_TRUE(FormatCustomPaperPjl(buffer, 1, 4294967295u));
    EXPECT_STREQ(buffer.text,
                 "@PJL SET LCUSTOMPAPERUNITS=INCHES\n@PJL SET LCUSTOMPAPERHEIGHT=0.00\n"
                 "@PJL SET LCUSTOMPAPERWIDTH=3579139.50\n");
}

// ---- what every callback needs ---------------------------------------------------------------

TEST_F(CallbackFixture, OtherIdsWriteNothing)
{
    // Ids without output still succeed, since a failure here would be reported to the caller as a
    // broken callback.
    for (DWORD id : {1002u, 1005u, 0u}) {
        EXPECT_EQ(Run(id, {3}), S_OK) << id;
        EXPECT_TRUE(helper.writes.empty()) << id;
    }
}

// remove gets a copy of the device object but the real record, because the copy still points to
// that record. A change to the record therefore has to be undone by the test.
struct MissingCase {
    const char* name;
    std::function<void(DEVOBJ&, XlPdev&)> remove;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingDeviceState : public CallbackFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDeviceState, FailsBeforeWritingAndLeavesTheResult)
{
    DEVOBJ copy = device.device;
    XlPdev& record = *pdev;
    DriverHelperAdapter* adapter = record.adapter;
    PjlBuffer* pjl = record.pjlBuffer;
    GdlSnapshot* snap = record.snapshot;
    GetParam().remove(copy, record);
    // A value the callback would not produce by chance. It must survive the failed call, since the
    // caller's result is left untouched on E_FAIL.
    INT result = 99;
    DWORD params[] = {3};
    EXPECT_EQ(plugin->CommandCallback(&copy, kCallbackEndPage, 1, params, &result), E_FAIL);
    EXPECT_EQ(result, 99);
    EXPECT_TRUE(helper.writes.empty());
    // The pointers are put back whichever one was cleared, so that the fixture finds its record
    // complete when it takes the device down.
    record.adapter = adapter;
    record.pjlBuffer = pjl;
    record.snapshot = snap;
}

// The first three rows clear a pointer in the device object, the last three one in the record.
// Each row clears a single one, so every one of the six is shown to be required by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingDeviceState,
    ::testing::Values(MissingCase{"PrivateDevmode", [](DEVOBJ& d, XlPdev&) { d.pOEMDM = nullptr; }},
                      MissingCase{"Record", [](DEVOBJ& d, XlPdev&) { d.pdevOEM = nullptr; }},
                      MissingCase{"PublicDevmode", [](DEVOBJ& d, XlPdev&) { d.pPublicDM = nullptr; }},
                      MissingCase{"Snapshot", [](DEVOBJ&, XlPdev& p) { p.snapshot = nullptr; }},
                      MissingCase{"Adapter", [](DEVOBJ&, XlPdev& p) { p.adapter = nullptr; }},
                      MissingCase{"PjlBuffer", [](DEVOBJ&, XlPdev& p) { p.pjlBuffer = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Here there are no parameters either, so the null device has to be noticed before the device
// object is read.
TEST_F(CallbackFixture, NoDeviceObjectFails)
{
    INT result = 99;
    EXPECT_EQ(plugin->CommandCallback(nullptr, kCallbackEndPage, 0, nullptr, &result), E_FAIL);
    EXPECT_EQ(result, 99);
}

}  // namespace
