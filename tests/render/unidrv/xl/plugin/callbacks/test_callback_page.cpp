// The page callbacks: media source (1011), duplex (1004), page size (1007), copies and page end
// (1003); the envelope origin and the overlay names they go with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "plugin/callbacks/command_callbacks.h"
#include "plugin/callbacks/envelope_origin.h"
#include "plugin/hooks/overlay_names.h"
#include "plugin/hooks/printer_overlays.h"
#include "settings/devmode/overlay_record.h"
#include "standin/spooler_printers.h"
#include "xl_test_callbacks.h"

namespace {

using xltest::Bytes;
using xltest::CallbackFixture;
using Settings = std::map<std::string, std::string>;
using Options = std::set<std::pair<std::string, std::string>>;

// ---- 1011 media source -----------------------------------------------------------------------

struct SourceCase {
    // A row pairs a dmDefaultSource value with the settings of the job and the input bins the
    // model offers. An empty expected vector means that the callback succeeds and writes nothing.
    const char* name;
    SHORT defaultSource;
    Settings settings;
    Options inputBins;
    bool thirdParty;
    std::vector<BYTE> expected;
};
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class MediaSource : public CallbackFixture, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(MediaSource, WritesTheTraysMediaSource)
{
    const SourceCase& c = GetParam();
    helper.settings = c.settings;
    snapshot->options = c.inputBins;
    if (c.thirdParty) {
        snapshot->features.insert("IsThirdPartyModel");
    }
    // The source is a DEVMODE bin number: 15 is the Windows form source, and 257 to 261 lie in the
    // range Windows leaves to drivers.
    device.publicDm.dmDefaultSource = c.defaultSource;
    ASSERT_EQ(Run(kCallbackMediaSource), S_OK);
    EXPECT_EQ(helper.Bytes(), c.expected);
}

Options Bin(const char* option) { return {{"InputBin", option}}; }
// A one-byte value (0xC0) followed by the MediaSource attribute (0xF8 0x26).
std::vector<BYTE> Source(int value) { return Bytes({0xC0, value, 0xF8, 0x26}); }

// A tray is written when the model offers its bin and the setting, where the tray has one, says
// "Installed" or "True"; tray 1 and the printer's own choice pass without a setting. Tray 2 shows
// the second half: the same bin with "NotInstalled" writes nothing. Source 15 takes the bin from
// the InputBin setting, so "qndtray2" ends in the same value 5 as source 2. For another vendor's
// model tray 3 changes from 253 to 7.
INSTANTIATE_TEST_SUITE_P(
    Table, MediaSource,
    ::testing::Values(
        SourceCase{"Tray1", 1, {}, Bin("QndTray1"), false, Source(4)},
        SourceCase{"Tray1MissingFromModel", 1, {}, {}, false, {}},
        SourceCase{"Tray2", 2, {{"Tray2", "Installed"}}, Bin("QndTray2"), false, Source(5)},
        SourceCase{"Tray2NotInstalled", 2, {{"Tray2", "NotInstalled"}}, Bin("QndTray2"), false, {}},
        SourceCase{"Tray3", 3, {{"Tray3", "True"}}, Bin("QndTray3"), false, Source(253)},
        SourceCase{"Tray3OtherVendor", 3, {{"Tray3", "True"}}, Bin("QndTray3"), true, Source(7)},
        SourceCase{"Manual", 4, {{"Manual", "Installed"}}, Bin("MANUAL"), false, Source(2)},
        SourceCase{"Envelope", 5, {{"Envelope", "Installed"}}, Bin("QndEnvelope"), false, Source(6)},
        SourceCase{"ManualEnvelope", 6, {{"ManualEnv", "Installed"}}, Bin("QndManualEnv"), false, Source(2)},
        SourceCase{"PrinterChooses", 7, {}, Bin("USEPRINTER"), false, Source(1)},
        SourceCase{"Multipurpose", 14, {{"MPFeeder", "Installed"}}, Bin("QndMultipurpose"), false, Source(3)},
        SourceCase{"Tray4", 257, {{"Tray4", "Installed"}}, Bin("QndTray4"), false, Source(254)},
        SourceCase{"Tray5", 258, {{"Tray5", "Installed"}}, Bin("QndTray5"), false, Source(255)},
        SourceCase{"Tray6", 259, {{"Tray6", "Installed"}}, Bin("QndTray6"), false, Source(12)},
        SourceCase{"Tray7", 260, {{"Tray7", "Installed"}}, Bin("QndTray7"), false, Source(13)},
        SourceCase{"Continuous", 261, {{"ContinuousFeeder", "Installed"}}, Bin("QndContinuous"), false, Source(3)},
        SourceCase{"UnknownSource", 9, {}, Bin("QndTray1"), false, {}},
        SourceCase{"FormSourceSelectsTray2InAnyCase", 15, {{"InputBin", "qndtray2"}, {"Tray2", "Installed"}},
                   Bin("QndTray2"), false, Source(5)},
        SourceCase{"FormSourceWithUnknownBin", 15, {{"InputBin", "Drawer"}}, Bin("QndTray1"), false, {}},
        SourceCase{"FormSourceUnreadable", 15, {}, Bin("QndTray1"), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 1004 duplex ------------------------------------------------------------------------------

struct DuplexCase {
    // In a row, settings is what the job asks for and options is what the model offers; the two
    // can disagree. An empty expected vector stands for a callback that leaves the page mode
    // unsaid.
    const char* name;
    Settings settings;
    Options options;
    SHORT dmDuplex;
    bool thirdParty;
    bool escapeString;
    std::vector<BYTE> expected;
};
void PrintTo(const DuplexCase& c, std::ostream* os) { *os << c.name; }

class DuplexMode : public CallbackFixture, public ::testing::WithParamInterface<DuplexCase> {};

TEST_P(DuplexMode, WritesThePageMode)
{
    const DuplexCase& c = GetParam();
    helper.settings = c.settings;
    snapshot->options = c.options;
    if (c.thirdParty) {
        snapshot->features.insert("IsThirdPartyModel");
    }
    if (c.escapeString) {
        // The pdev keeps the string as a pointer and a separate size, so both are set together;
        // the 2 counts the closing zero.
        pdev->escapeString = new BYTE[2]{'1', 0};
        pdev->escapeStringSize = 2;
    }
    device.publicDm.dmDuplex = c.dmDuplex;
    ASSERT_EQ(Run(kCallbackDuplexMode), S_OK);
    EXPECT_EQ(helper.Bytes(), c.expected);
}

// The installed duplexer is what separates this from the next constant; the job asks for automatic
// duplex in both.
const Settings kAutoDuplexer = {{"JobDuplexSupport", "AUTO"}, {"Duplexer", "Installed"}};
const Settings kAutoNoDuplexer = {{"JobDuplexSupport", "AUTO"}, {"Duplexer", "NotInstalled"}};
const Options kAuto = {{"JobDuplexSupport", "AUTO"}};
const std::vector<BYTE> kSimplex = Bytes({0xC0, 0x00, 0xF8, 0x34});
// The binding is the value of the DuplexPageMode attribute: 0 binds on the long edge, 1 on the
// short edge. One-sided pages use a different attribute, 0x34 instead of 0x35.
std::vector<BYTE> Duplex(int binding) { return Bytes({0xC0, binding, 0xF8, 0x35}); }

// Entries of extra replace those of base with the same key, and the rest of base stays: adding
// {"JobDuplexSupport", "NONE"} to kAutoNoDuplexer changes the support and keeps "NotInstalled".
// Both maps are taken by value, so the shared constants do not change.
Settings Plus(Settings base, Settings extra)
{
    for (auto& [k, v] : extra) {
        base[k] = v;
    }
    return base;
}

// In dmDuplex, 1 is one-sided, 2 vertical and 3 horizontal. Vertical gives binding 0 and
// horizontal 1, and for another vendor's model the two are swapped. A missing duplexer keeps the
// callback silent, but an escape string brings the duplex mode back, and the setting "NONE" yields
// an explicit one-sided mode. Poster printing does the same even with a duplexer and dmDuplex 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DuplexMode,
    ::testing::Values(
        DuplexCase{"Simplex", kAutoDuplexer, kAuto, 1, false, false, kSimplex},
        DuplexCase{"VerticalIsLongEdge", kAutoDuplexer, kAuto, 2, false, false, Duplex(0)},
        DuplexCase{"Horizontal", kAutoDuplexer, kAuto, 3, false, false, Duplex(1)},
        DuplexCase{"OtherVendorHorizontalIsLongEdge", kAutoDuplexer, kAuto, 3, true, false, Duplex(0)},
        DuplexCase{"OtherVendorVertical", kAutoDuplexer, kAuto, 2, true, false, Duplex(1)},
        DuplexCase{"ModelWithoutAutoDuplex", kAutoDuplexer, {}, 2, false, false, {}},
        DuplexCase{"PrinterSetting", Plus(kAutoDuplexer, {{"JobDuplexSupport", "USEPRINTER"}}),
                   {{"JobDuplexSupport", "AUTO"}, {"JobDuplexSupport", "USEPRINTER"}}, 1, false, false, {}},
        DuplexCase{"NoDuplexerNothingSaid", kAutoNoDuplexer, kAuto, 2, false, false, {}},
        DuplexCase{"NoDuplexerButEscapeString", kAutoNoDuplexer, kAuto, 2, false, true, Duplex(0)},
        DuplexCase{"NoDuplexerAndDuplexUnavailable", Plus(kAutoNoDuplexer, {{"JobDuplexSupport", "NONE"}}), kAuto,
                   2, false, false, kSimplex},
        DuplexCase{"PosterPrintsOneSide", Plus(kAutoDuplexer, {{"PagePosterEnabled", "ON"}}), kAuto, 2, false, false,
                   kSimplex}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets up a job that asks for manual duplex on a model that offers it and has no duplexer, which
// is the state in which the pending side flags are used.
class ManualDuplex : public CallbackFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the helper and snapshot filled in below belong to it.
        CallbackFixture::SetUp();
        helper.settings = {{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "NotInstalled"}};
        snapshot->options = {{"JobDuplexSupport", "MANUAL"}};
    }
};

TEST_F(ManualDuplex, WritesAndClearsThePendingSides)
{
    // With both flags set, the back side (0xFE) is written before the front side (0xFF), whatever
    // the order of the flags in this expression.
    pdev->pendingDuplexFlags = kPendingDuplexBack | kPendingDuplexFront;
    ASSERT_EQ(Run(kCallbackDuplexMode), S_OK);
    EXPECT_EQ(helper.Bytes(), Bytes({0xC0, 0xFE, 0xF8, 0x35, 0xC0, 0xFF, 0xF8, 0x35}));
    EXPECT_EQ(pdev->pendingDuplexFlags, 0);
    // A second call without new flags must be silent; if the flags stayed set, the side commands
    // would be repeated at the next page.
    ASSERT_EQ(Run(kCallbackDuplexMode), S_OK);
    EXPECT_TRUE(helper.writes.empty());
}

TEST_F(ManualDuplex, OnlyTheFrontSidePending)
{
    pdev->pendingDuplexFlags = kPendingDuplexFront;
    ASSERT_EQ(Run(kCallbackDuplexMode), S_OK);
    EXPECT_EQ(helper.Bytes(), Bytes({0xC0, 0xFF, 0xF8, 0x35}));
}

// The setting still says MANUAL, but an installed duplexer takes precedence: dmDuplex 2 gives the
// long-edge mode, and the pending flag is neither written nor cleared.
TEST_F(ManualDuplex, InstalledDuplexerMeansAutomaticDuplex)
{
    // Lower case on purpose: the value is accepted without regard to case.
    helper.settings["Duplexer"] = "installed";
    // AUTO is added next to MANUAL, because the automatic mode is written just for a model that
    // offers it.
    snapshot->options.insert({"JobDuplexSupport", "AUTO"});
    pdev->pendingDuplexFlags = kPendingDuplexFront;
    device.publicDm.dmDuplex = 2;
    ASSERT_EQ(Run(kCallbackDuplexMode), S_OK);
    EXPECT_EQ(helper.Bytes(), Duplex(0));
    EXPECT_EQ(pdev->pendingDuplexFlags, kPendingDuplexFront);
}

// ---- 1007 page size ---------------------------------------------------------------------------

TEST_F(CallbackFixture, LetterPageInTenthsOfAMillimetre)
{
    // The size comes from the fixture's own paper, as nothing is changed here: 0x086F = 2159 and
    // 0x0AEA = 2794, low byte first, which is 215.9 x 279.4 mm.
    ASSERT_EQ(Run(kCallbackBeginPage), S_OK);
    EXPECT_EQ(helper.Bytes(), Bytes({0xD1, 0x6F, 0x08, 0xEA, 0x0A, 0xF8, 0x2F, 0xC0, 0x02, 0xF8, 0x30, 0x43}));
}

TEST_F(CallbackFixture, EnvelopePageGetsItsOrigin)
{
    // An envelope medium together with both maximum sizes is what brings the envelope origin; a
    // job without them gets the custom size of the test before.
    helper.settings["MediaType"] = "EnvelopePlain";
    snapshot->customPaperUnits = 600;
    snapshot->otherEnvMaxWidth = 3000;
    snapshot->otherEnvMaxHeight = 6000;
    snapshot->otherEnvFeedType = 0;
    // Tenths of a millimetre become snapshot units by 600 / 254 with the fraction dropped: 1100
    // gives 2598.4 and 2200 gives 5196.9.
    device.publicDm.dmPaperWidth = 1100;   // 2598 units of 1/600 inch
    device.publicDm.dmPaperLength = 2200;  // 5196
    device.publicDm.dmPrintQuality = 600;
    device.publicDm.dmYResolution = 600;
    // The gap of 402 halves to 201, which is the 0xC9 in the origin. The y value stays 0 although
    // the height has a gap of 804 as well. The media name, 14 characters long (0x0E), takes the
    // place of the size, and the origin follows the BeginPage operator 0x43.
    ASSERT_EQ(Run(kCallbackBeginPage), S_OK);
    // Centred feed, portrait: x = half of 3000 - 2598.
    EXPECT_EQ(helper.Bytes(), xltest::Join({Bytes({0xC8, 0xC0, 0x0E}), Bytes(std::string("OTHER ENVELOPE")),
                                            Bytes({0xF8, 0x25, 0x43, 0xD3, 0xC9, 0x00, 0x00, 0x00, 0xF8, 0x2A, 0x75})}));
}

TEST_F(CallbackFixture, EnvelopeLimitsAtTheEndsOfTheRangeDoNotWrap)
{
    // Snapshot limits at the 32-bit maximum and paper sizes at the ends of their range: the paper
    // size in snapshot units and the gaps saturate at the 32-bit ends instead of wrapping, so the
    // origin is the one of the largest gap, X(v) = v * 600 / (2^31 - 1), centred feed.
    struct Case {
        const char* what;
        SHORT orientation;
        SHORT width;
        SHORT length;
        std::vector<BYTE> origin;  // sint16_xy
    };
    const Case cases[] = {
        // Width gap 2^31 - 1 (half of it gives 300), length gap 0: (300, 0).
        {"portrait", DMORIENT_PORTRAIT, -32768, 32767, {0x2C, 0x01, 0x00, 0x00}},
        // Length gap 2^31 - 1 gives 600, width gap 0: (600, 0).
        {"landscape", DMORIENT_LANDSCAPE, 32767, -32768, {0x58, 0x02, 0x00, 0x00}},
    };
    helper.settings["MediaType"] = "EnvelopePlain";
    // At this many units per inch the paper sizes leave the 32-bit range at both ends. A side of
    // -32768 is held at -2^31, so its gap would be about 2^32 and is held at 2^31 - 1; a side of
    // 32767 is held at the maximum itself, and its gap is 0.
    snapshot->customPaperUnits = 0x7FFFFFFF;
    snapshot->otherEnvMaxWidth = 0x7FFFFFFF;
    snapshot->otherEnvMaxHeight = 0x7FFFFFFF;
    snapshot->otherEnvFeedType = 0;
    for (const Case& c : cases) {
        // Names the row in failure messages, as the loop runs both cases inside one test.
        SCOPED_TRACE(c.what);
        // The helper collects its writes, so they are emptied to compare the bytes of this case
        // alone.
        helper.writes.clear();
        device.publicDm.dmOrientation = c.orientation;
        device.publicDm.dmPaperWidth = c.width;
        device.publicDm.dmPaperLength = c.length;
        ASSERT_EQ(Run(kCallbackBeginPage), S_OK);
        EXPECT_EQ(helper.Bytes(),
                  xltest::Join({Bytes({0xC8, 0xC0, 0x0E}), Bytes(std::string("OTHER ENVELOPE")),
                                Bytes({0xF8, 0x25, 0x43, 0xD3}), c.origin, Bytes({0xF8, 0x2A, 0x75})}));
    }
}

// Centring needs both limits. With the height missing, the envelope is treated as ordinary paper,
// and the bytes are those of the Letter page above, without name or origin.
TEST_F(CallbackFixture, EnvelopeWithoutLimitsIsACustomSize)
{
    helper.settings["MediaType"] = "QndRoughEnvelope";
    snapshot->otherEnvMaxWidth = 3000;  // no maximum height
    ASSERT_EQ(Run(kCallbackBeginPage), S_OK);
    EXPECT_EQ(helper.Bytes(), Bytes({0xD1, 0x6F, 0x08, 0xEA, 0x0A, 0xF8, 0x2F, 0xC0, 0x02, 0xF8, 0x30, 0x43}));
}

// A row gives the feed type and the two turns, of the feed (rotated) and of the page (landscape),
// and the origin they must lead to.
struct OriginCase {
    const char* name;
    LONG feedType;
    bool rotated;
    bool landscape;
    SHORT x;
    SHORT y;
};
void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name; }

class EnvelopeOriginTable : public ::testing::TestWithParam<OriginCase> {};

// x resolution 600 and y 300 at 600 units per inch: X(v) = v, Y(v) = v / 2; width gap 200 (half
// 100), height gap 60.
TEST_P(EnvelopeOriginTable, PlacesTheOrigin)
{
    const OriginCase& c = GetParam();
    // The values go in by position, and landscape comes before rotated here, the other way round
    // from OriginCase. Swapping them would still compile.
    const EnvelopeOrigin o = ComputeEnvelopeOrigin({600, 300, 600, 200, 60, c.feedType, c.landscape, c.rotated});
    EXPECT_EQ(o.x, c.x);
    EXPECT_EQ(o.y, c.y);
}

// Feed types 0, 1 and 2 are straight centre, right and left; 3, 4 and 5 are the same turned, and
// the rotated flag exchanges the two groups. Straight: portrait puts 100, 200 or 0 of the width
// gap in x, while landscape puts the height gap 60 in x and Y of the width share in y, so 200
// gives 100. Turned: the height gap shows up in portrait, as Y(60) = 30, and the sides are
// mirrored, so left takes the full width gap and right takes none.
INSTANTIATE_TEST_SUITE_P(
    Table, EnvelopeOriginTable,
    ::testing::Values(OriginCase{"StraightCentrePortrait", 0, false, false, 100, 0},
                      OriginCase{"StraightCentreLandscape", 0, false, true, 60, 50},
                      OriginCase{"RotatedFeedRotatedPageIsStraight", 3, true, false, 100, 0},
                      OriginCase{"StraightRightPortrait", 1, false, false, 200, 0},
                      OriginCase{"StraightRightLandscape", 1, false, true, 60, 100},
                      OriginCase{"StraightRightByRotatedFeed", 4, true, false, 200, 0},
                      OriginCase{"StraightLeftPortrait", 2, false, false, 0, 0},
                      OriginCase{"StraightLeftLandscape", 2, false, true, 60, 0},
                      OriginCase{"TurnedCentrePortrait", 3, false, false, 100, 30},
                      OriginCase{"TurnedCentreLandscape", 0, true, true, 0, 50},
                      OriginCase{"TurnedLeftPortrait", 5, false, false, 200, 30},
                      OriginCase{"TurnedLeftLandscape", 5, false, true, 0, 100},
                      OriginCase{"TurnedRightPortrait", 4, false, false, 0, 30},
                      OriginCase{"TurnedRightLandscape", 1, true, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnvelopeOrigin, HalfGapRoundsTowardZero)
{
    // With equal resolutions and units the scaling changes nothing, so x shows the division
    // itself: -3 / 2 is -1, where a shift to the right would give -2.
    const EnvelopeOrigin o = ComputeEnvelopeOrigin({600, 600, 600, -3, 0, 0, false, false});
    EXPECT_EQ(o.x, -1);
    EXPECT_EQ(o.y, 0);
}

// ---- 1003 copies and page end ----------------------------------------------------------------

struct EndPageCase {
    // In a row, the features tell what the model can do and holdMode what the job asks for. The
    // params hold the copy count, or nothing at all.
    const char* name;
    Settings settings;
    std::set<std::string> features;
    DWORD holdMode;
    std::vector<DWORD> params;
    std::vector<BYTE> expected;
};
void PrintTo(const EndPageCase& c, std::ostream* os) { *os << c.name; }

class EndPage : public CallbackFixture, public ::testing::WithParamInterface<EndPageCase> {};

TEST_P(EndPage, WritesCopiesAndEndPage)
{
    const EndPageCase& c = GetParam();
    helper.settings = c.settings;
    snapshot->features = c.features;
    // The hold mode sits in the private DEVMODE, unlike the other inputs, which come from the
    // settings and the snapshot.
    device.privateDm.PrintAndHoldMode = c.holdMode;
    ASSERT_EQ(Run(kCallbackEndPage, c.params), S_OK);
    EXPECT_EQ(helper.Bytes(), c.expected);
}

const Settings kPrinterCollation = {{"JobCollationOrigin", "PRINTER"}};
// A 16-bit copy count, low byte first, with its attribute and the EndPage operator 0x44, so
// Copies(3, 0) is three copies.
std::vector<BYTE> Copies(int lo, int hi) { return Bytes({0xC1, lo, hi, 0xF8, 0x31, 0x44}); }

// Modes 64 and 256 end the page without a copy count, but just on a model with HasPrintAndHold;
// otherwise, or with mode 1, the count is written as usual. The count is the parameter when the
// printer collates and 1 when the host does, when another vendor's model collates, or when the
// parameter is missing. It is cut to 16 bits: 0x12345 becomes 0x2345, sent as 0x45 0x23.
INSTANTIATE_TEST_SUITE_P(
    Table, EndPage,
    ::testing::Values(
        EndPageCase{"HeldJob", kPrinterCollation, {"HasPrintAndHold"}, 64, {3}, Bytes({0x44})},
        EndPageCase{"VerifyJob", kPrinterCollation, {"HasPrintAndHold"}, 256, {3}, Bytes({0x44})},
        EndPageCase{"HoldModeOnModelWithoutHolding", kPrinterCollation, {}, 64, {3}, Copies(3, 0)},
        EndPageCase{"UnknownHoldMode", kPrinterCollation, {"HasPrintAndHold"}, 1, {3}, Copies(3, 0)},
        EndPageCase{"PrinterCollationPrintsTheCopies", kPrinterCollation, {}, 0, {3}, Copies(3, 0)},
        EndPageCase{"CopiesKeepTheirLow16Bits", kPrinterCollation, {}, 0, {0x12345}, Copies(0x45, 0x23)},
        EndPageCase{"HostCollation", {}, {}, 0, {3}, Copies(1, 0)},
        EndPageCase{"OtherVendorCollating", Plus(kPrinterCollation, {{"Collate", "on"}}), {"IsThirdPartyModel"}, 0,
                    {3}, Copies(1, 0)},
        EndPageCase{"OwnModelCollating", Plus(kPrinterCollation, {{"Collate", "ON"}}), {}, 0, {3}, Copies(3, 0)},
        EndPageCase{"NoCopiesParameter", kPrinterCollation, {}, 0, {}, Copies(1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Printer collation alone would let the 4 copies through, as in the table above; manual duplex
// overrides it and the page says 1.
TEST_F(CallbackFixture, ManualDuplexJobMakesItsCopiesOnTheHost)
{
    helper.settings = {{"JobCollationOrigin", "PRINTER"}, {"JobDuplexSupport", "MANUAL"}, {"Duplexer", "NotInstalled"}};
    device.publicDm.dmDuplex = DMDUP_HORIZONTAL;
    ASSERT_EQ(Run(kCallbackEndPage, {4}), S_OK);
    EXPECT_EQ(helper.Bytes(), Copies(1, 0));
}

// ---- overlay names ---------------------------------------------------------------------------

TEST_F(CallbackFixture, OverlayNamesThePrinterDoesNotHoldBecomeNone)
{
    // 22 bytes are the ten letters and the closing null at two bytes each.
    std::memcpy(device.privateDm.Overlay1.name, u"Letterhead", 22);
    device.privateDm.Overlay2.name[0] = 0;
    // The return value tells that the names could be checked, not that they were found: it is 1
    // although both are replaced here, and 0 for the bare device object below, which has nothing
    // to check.
    EXPECT_EQ(ValidateOverlayNames(&device.device), 1);
    EXPECT_EQ(std::u16string(device.privateDm.Overlay1.name), u"None");
    EXPECT_EQ(std::u16string(device.privateDm.Overlay2.name), u"None");
    DEVOBJ bare{};
    EXPECT_EQ(ValidateOverlayNames(&bare), 0);
}

// A stored overlay: the 140-byte record with its name and number, or `size` bytes of it.
std::vector<BYTE> OverlayBytes(const std::u16string& name, DWORD number, std::size_t size = sizeof(OverlayRecord))
{
    // The record starts zeroed, so the copied name is terminated and the remaining bytes are
    // known.
    OverlayRecord record{};
    std::copy(name.begin(), name.end(), record.name);
    record.number = number;
    std::vector<BYTE> bytes(size, 0);
    // The smaller of the two sizes limits the copy, so neither side is overrun. With size 24 the
    // value holds "Letterhead", its null and one more unit; with 141 a zero byte follows the whole
    // record.
    std::memcpy(bytes.data(), &record, std::min(size, sizeof record));
    return bytes;
}

// A row describes one value stored at the printer and one name held by the job, and expected is
// what both overlay records must contain afterwards.
struct OverlayNameCase {
    const char* name;
    const char16_t* key;       // printer-data key of the stored value
    const char16_t* stored;    // its value name
    std::size_t storedSize;    // its size in bytes
    const char16_t* overlay;   // the name both overlay records hold
    bool printerHandle;
    const char16_t* expected;
};
void PrintTo(const OverlayNameCase& c, std::ostream* os) { *os << c.name; }

class OverlayNames : public CallbackFixture, public ::testing::WithParamInterface<OverlayNameCase> {};

TEST_P(OverlayNames, HeldNamesStayAndOthersBecomeNone)
{
    const OverlayNameCase& c = GetParam();
    ASSERT_TRUE(standin::SetKeyedPrinterData(xltest::kTestPrinterName, c.key,
                                             standin::PrinterDataValue::Binary(c.stored,
                                                                               OverlayBytes(c.stored, 3, c.storedSize))));
    // Both records get the same name, so the two checks at the end show that the second is treated
    // like the first.
    for (OverlayRecord* record : {&device.privateDm.Overlay1, &device.privateDm.Overlay2}) {
        // The copy below leaves out the terminator, so the field must be cleared for the name to
        // end where it should.
        std::memset(record->name, 0, sizeof record->name);
        std::memcpy(record->name, c.overlay, std::char_traits<char16_t>::length(c.overlay) * sizeof(WCHAR));
    }
    if (!c.printerHandle) {
        // The stored value is still there, but it cannot be read without a handle, so the name
        // counts as not held.
        device.device.hPrinter = nullptr;
    }
    EXPECT_EQ(ValidateOverlayNames(&device.device), 1);
    EXPECT_EQ(std::u16string(device.privateDm.Overlay1.name), c.expected);
    EXPECT_EQ(std::u16string(device.privateDm.Overlay2.name), c.expected);
}

// A name stays when a value of that name exists under "Overlays" and fits a record: 24 bytes are
// enough, 140 is the full size, and one byte more turns the name into "None". The key matters too,
// as the same value under "Watermarks" does not count. An empty name becomes "None" even though
// the printer holds an overlay.
INSTANTIATE_TEST_SUITE_P(
    Table, OverlayNames,
    ::testing::Values(
        OverlayNameCase{"HeldByThePrinter", u"Overlays", u"Letterhead", 140, u"Letterhead", true, u"Letterhead"},
        OverlayNameCase{"ShorterStoredValue", u"Overlays", u"Letterhead", 24, u"Letterhead", true, u"Letterhead"},
        OverlayNameCase{"StoredValueLargerThanARecord", u"Overlays", u"Letterhead", 141, u"Letterhead", true,
                        u"None"},
        OverlayNameCase{"HeldUnderAnotherKey", u"Watermarks", u"Letterhead", 140, u"Letterhead", true, u"None"},
        OverlayNameCase{"OtherOverlayHeld", u"Overlays", u"Logo", 140, u"Letterhead", true, u"None"},
        OverlayNameCase{"EmptyName", u"Overlays", u"Letterhead", 140, u"", true, u"None"},
        OverlayNameCase{"WithoutAPrinterHandle", u"Overlays", u"Letterhead", 140, u"Letterhead", false, u"None"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallbackFixture, PrinterOverlayRecordIsReadOverAClearedRecord)
{
    ASSERT_TRUE(standin::SetKeyedPrinterData(xltest::kTestPrinterName, u"Overlays",
                                             standin::PrinterDataValue::Binary(u"Letterhead",
                                                                               OverlayBytes(u"Letterhead", 7))));
    ASSERT_TRUE(standin::SetKeyedPrinterData(xltest::kTestPrinterName, u"Overlays",
                                             standin::PrinterDataValue::Binary(u"Logo", OverlayBytes(u"Logo", 9, 10))));
    OverlayRecord record;
    // The fill makes leftovers visible: a byte that the read neither clears nor writes would still
    // be 0xAB.
    std::memset(&record, 0xAB, sizeof record);
    ASSERT_TRUE(ReadPrinterOverlay(device.printerHandle, &record, u"Letterhead"));
    EXPECT_EQ(std::u16string(record.name), u"Letterhead");
    EXPECT_EQ(record.number, 7u);

    // Ten stored bytes: the rest of the record is zero, the number and reserved bytes included.
    std::memset(&record, 0xAB, sizeof record);
    // "Logo" and its null fill the ten bytes exactly, so the 9 given as its number was cut off
    // when it was stored and reads back as 0.
    ASSERT_TRUE(ReadPrinterOverlay(device.printerHandle, &record, u"Logo"));
    EXPECT_EQ(std::u16string(record.name), u"Logo");
    EXPECT_EQ(record.number, 0u);
    EXPECT_EQ(record.reserved136[3], 0);

    // A name that is not stored and a null record, name or handle all give a plain false.
    EXPECT_FALSE(ReadPrinterOverlay(device.printerHandle, &record, u"Banner"));
    EXPECT_FALSE(ReadPrinterOverlay(device.printerHandle, nullptr, u"Letterhead"));
    EXPECT_FALSE(ReadPrinterOverlay(device.printerHandle, &record, nullptr));
    EXPECT_FALSE(ReadPrinterOverlay(nullptr, &record, u"Letterhead"));
}

}  // namespace
