// The per-device methods: the private DEVMODE part, EnablePDEV with its caps and EMF decision,
// ResetPDEV's hand-over and DisablePDEV.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/escapes/page_record.h"
#include "plugin/pjl/pjl_buffer.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "recording_driver_helper.h"
#include "xl_test_device.h"
#include "xl_test_snapshot.h"

namespace {

using xltest::RecordingDriverHelper;
using xltest::TestDevice;

// The plug-in is created and given its helper before each test and released after it. helper_ is a
// member of the fixture and so outlives the plug-in, which keeps using the pointer it was given.
class PluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugin_ = new XlRenderPlugin();
        // This comes before EnablePDEV because the adapter that each device record gets is built
        // around the published helper.
        ASSERT_EQ(plugin_->PublishDriverInterface(&helper_), S_OK);
    }
    // The plug-in is reference counted, so the test gives up its reference with Release and does
    // not delete the object.
    void TearDown() override { plugin_->Release(); }

    // Enables a device and stores the record in its device object, as the later calls expect to
    // find it there. out is read after the call whatever the result, so it must point to an
    // initialized variable; a test for a missing out pointer has to call the plug-in directly.
    HRESULT Enable(TestDevice& d, PDEVOEM* out, DRVENABLEDATA* unidrv = nullptr)
    {
        // Stands in for the driver's function table when a test does not care about hooks. It
        // lists no functions, so no driver hook is found.
        DRVENABLEDATA none{};
        const HRESULT hr = plugin_->EnablePDEV(&d.device, nullptr, 0, nullptr, sizeof(GDIINFO), &d.gdiInfo,
                                               sizeof(DEVINFO), &d.devInfo, unidrv != nullptr ? unidrv : &none, out);
        d.device.pdevOEM = *out;
        return hr;
    }

    RecordingDriverHelper helper_;
    XlRenderPlugin* plugin_ = nullptr;
};

// ---- DevMode ---------------------------------------------------------------------------------

class DevModeTest : public PluginTest {
protected:
    // The public and private parts, each as input and output. The private input is all zero, while
    // the private output is filled with 0xEE so that a byte the plug-in did not write can be
    // recognized.
    DEVMODEW publicIn_{};
    DEVMODEW publicOut_{};
    std::vector<BYTE> privateIn_ = std::vector<BYTE>(kPrivateDevmodeSize, 0);
    std::vector<BYTE> privateOut_ = std::vector<BYTE>(kPrivateDevmodeSize, 0xEE);

    // Builds the request from the fixture's buffers. It also sets both TrueType options back to
    // DMTT_BITMAP, so a later DMTT_DOWNLOAD must come from the call under test. The pointers stay
    // valid only while the vectors keep their storage.
    OEMDMPARAM Param()
    {
        publicIn_.dmTTOption = DMTT_BITMAP;
        publicOut_.dmTTOption = DMTT_BITMAP;
        OEMDMPARAM p{};
        p.cbSize = sizeof p;
        p.pPublicDMIn = &publicIn_;
        p.pPublicDMOut = &publicOut_;
        p.pOEMDMIn = privateIn_.data();
        p.pOEMDMOut = privateOut_.data();
        p.cbBufSize = kPrivateDevmodeSize;
        return p;
    }
    // Reads the raw output bytes as the record. The fields mean something only after a call that
    // filled the buffer.
    const PrivateDevmode& Out() const { return *reinterpret_cast<const PrivateDevmode*>(privateOut_.data()); }
};

TEST_F(DevModeTest, SizeStoresTheRecordSizeAndTouchesNoDevmode)
{
    OEMDMPARAM p = Param();
    // A size query is made before the caller has a buffer, so 0 must be accepted here, although
    // the converting modes refuse a buffer that is too small.
    p.cbBufSize = 0;
    EXPECT_EQ(plugin_->DevMode(OEMDM_SIZE, &p), S_OK);
    EXPECT_EQ(p.cbBufSize, 9608u);
    EXPECT_EQ(publicOut_.dmTTOption, DMTT_BITMAP);
    // The fill byte is still there, so the private output was not written.
    EXPECT_EQ(privateOut_[0], 0xEE);
}

// The output starts as 0xEE bytes, so the size, signature and version must all have been written
// by this call. The TrueType option keeps its value here, in contrast to the convert and merge
// modes.
TEST_F(DevModeTest, DefaultWritesTheRecordAndLeavesTrueTypeOptionAlone)
{
    OEMDMPARAM p = Param();
    EXPECT_EQ(plugin_->DevMode(OEMDM_DEFAULT, &p), S_OK);
    EXPECT_EQ(Out().dwSize, 9608u);
    EXPECT_EQ(Out().dwSignature, 0x4A515A56u);
    EXPECT_EQ(Out().dwVersion, 8u);
    EXPECT_EQ(publicOut_.dmTTOption, DMTT_BITMAP);
}

struct ConvertCase {
    const char* name;
    DWORD mode;
};
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class DevModeConvert : public DevModeTest, public ::testing::WithParamInterface<ConvertCase> {};

// A default record is made first and then used as input, so the conversion starts from a valid
// record and not from the zeros of privateIn_.
TEST_P(DevModeConvert, ConvertsAndForcesTrueTypeDownload)
{
    OEMDMPARAM p = Param();
    ASSERT_EQ(plugin_->DevMode(OEMDM_DEFAULT, &p), S_OK);
    // Both vectors have the same size, so the bytes are copied into the storage that p already
    // points to, and p can be used again without being rebuilt.
    privateIn_ = privateOut_;
    // Clears the result of the default call. Without this the size check below would pass even if
    // the conversion wrote nothing.
    std::fill(privateOut_.begin(), privateOut_.end(), 0);
    EXPECT_EQ(plugin_->DevMode(GetParam().mode, &p), S_OK);
    EXPECT_EQ(Out().dwSize, 9608u);
    EXPECT_EQ(publicOut_.dmTTOption, DMTT_DOWNLOAD);

    // The public output is optional: without it there is no TrueType option to force, and the
    // private record is still converted.
    p.pPublicDMOut = nullptr;
    EXPECT_EQ(plugin_->DevMode(GetParam().mode, &p), S_OK);

    // An output buffer smaller than the record is refused, not overrun.
    p = Param();
    p.cbBufSize = 100;
    EXPECT_EQ(plugin_->DevMode(GetParam().mode, &p), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Modes, DevModeConvert,
                         ::testing::Values(ConvertCase{"Convert", OEMDM_CONVERT}, ConvertCase{"Merge", OEMDM_MERGE}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last error is cleared before each call so that a code left by an earlier one cannot satisfy
// the check. The modes 0 and 5 stand for values the plug-in does not know, and a null parameter
// block fails with the same code even for a known mode.
TEST_F(DevModeTest, BadArgumentsSetInvalidParameter)
{
    for (DWORD mode : {0u, 5u}) {
        OEMDMPARAM p = Param();
        SetLastError(0);
        EXPECT_EQ(plugin_->DevMode(mode, &p), E_FAIL) << mode;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << mode;
    }
    SetLastError(0);
    EXPECT_EQ(plugin_->DevMode(OEMDM_SIZE, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// ---- EnablePDEV ------------------------------------------------------------------------------

LONG_PTR UnidrvBitBltFirst() { return 1; }
// These functions return different numbers, so their bodies differ. A linker that merges identical
// functions can then not give two of them the same address, which would make the pointer
// comparisons below meaningless.
LONG_PTR UnidrvBitBltSecond() { return 2; }
LONG_PTR UnidrvTextOut() { return 3; }
LONG_PTR UnidrvOther() { return 4; }

// Checks the record field by field after a plain enable, with no edge-to-edge printing and no
// options selected. Tests that switch something on can be read against these values.
TEST_F(PluginTest, EnableBuildsTheRecord)
{
    TestDevice d;
    // Index 18 appears twice, with another entry between, so a search that let the later entry win
    // would store UnidrvBitBltSecond and fail. Index 1 is listed although the plug-in does not
    // hook it.
    DRVFN fns[] = {{18, UnidrvBitBltFirst}, {1, UnidrvOther}, {18, UnidrvBitBltSecond}, {23, UnidrvTextOut}};
    // The 4 is the number of entries in fns and must follow it, since the plug-in has no other way
    // to tell where the table ends.
    DRVENABLEDATA unidrv{0x10000, 4, fns};
    PDEVOEM out = nullptr;
    ASSERT_EQ(Enable(d, &out, &unidrv), S_OK);
    auto* pdev = static_cast<XlPdev*>(out);
    ASSERT_NE(pdev, nullptr);

    EXPECT_EQ(pdev->driverHooks[18], &UnidrvBitBltFirst);  // the first entry of an index counts
    EXPECT_EQ(pdev->driverHooks[23], &UnidrvTextOut);
    EXPECT_EQ(pdev->driverHooks[1], nullptr);  // not a hooked index
    EXPECT_EQ(pdev->driverHooks[32], nullptr);  // hooked, but Unidrv did not list it
    ASSERT_NE(pdev->adapter, nullptr);
    EXPECT_EQ(pdev->adapter->unidrvHelper(), &helper_);
    EXPECT_NE(pdev->pjlBuffer, nullptr);
    // The same start values that the start job callback restores: current id 0xFFFF and next id
    // 0x4000.
    EXPECT_EQ(pdev->currentFontId, 0xFFFF);
    EXPECT_EQ(pdev->nextFontId, 0x4000);
    ASSERT_NE(pdev->fontTable, nullptr);
    EXPECT_EQ(pdev->fontTable->freeSlots, 10);
    EXPECT_EQ(pdev->fontTable->usedSlots, 0);
    // 0x40000 is 262144 bytes. The buffer is allocated at this size but holds nothing yet.
    EXPECT_EQ(pdev->xlBufferCapacity, 0x40000u);
    EXPECT_EQ(pdev->xlBufferLength, 0u);
    EXPECT_NE(pdev->xlBuffer, nullptr);
    EXPECT_EQ(pdev->mirroring, 0u);
    EXPECT_TRUE(d.devInfo.flGraphicsCaps & GCAPS_GEOMETRICWIDE);
    EXPECT_FALSE(d.devInfo.flGraphicsCaps2 & GCAPS2_JPEGSRC);
    // Without edge-to-edge printing the geometry is only recorded.
    EXPECT_EQ(pdev->physOffsetX, 100u);
    EXPECT_EQ(pdev->physOffsetY, 150u);
    EXPECT_EQ(pdev->edgeOffsetX, 0u);
    // The horizontal resolution stays at 4800, the value the edge-to-edge test sees grow to 5000.
    EXPECT_EQ(d.gdiInfo.ulHorzRes, 4800u);

    // DisablePDEV also clears the pointer in the device object, so a second call on the same
    // device would find no record.
    EXPECT_EQ(plugin_->DisablePDEV(&d.device), S_OK);
    EXPECT_EQ(d.device.pdevOEM, nullptr);
}

// The offset is added on both sides: 4800 + 2 * 100 gives 5000 across. The GDI offset then becomes
// 0, and the old offset is kept in edgeOffsetX and edgeOffsetY so that it is not lost. The
// record's own resolution follows the enlarged values.
TEST_F(PluginTest, EdgeToEdgeMovesThePhysicalOffsetIntoThePrintableArea)
{
    TestDevice d;
    // This field switches edge-to-edge printing on when it is 1, which its name does not suggest.
    d.privateDm.JobUsePrinterMargins = 1;
    PDEVOEM out = nullptr;
    ASSERT_EQ(Enable(d, &out), S_OK);
    auto* pdev = static_cast<XlPdev*>(out);
    EXPECT_EQ(d.gdiInfo.ulHorzRes, 5000u);
    EXPECT_EQ(d.gdiInfo.ulVertRes, 6700u);
    EXPECT_EQ(d.gdiInfo.ptlPhysOffset.x, 0);
    EXPECT_EQ(d.gdiInfo.ptlPhysOffset.y, 0);
    EXPECT_EQ(pdev->edgeOffsetX, 100u);
    EXPECT_EQ(pdev->edgeOffsetY, 150u);
    EXPECT_EQ(pdev->physOffsetX, 0u);
    EXPECT_EQ(pdev->physOffsetY, 0u);
    EXPECT_EQ(pdev->horzRes, 5000u);
    EXPECT_EQ(pdev->vertRes, 6700u);
    plugin_->DisablePDEV(&d.device);
}

// The two values are written in different case to show that case does not matter. The JPEG option
// ends up as a capability bit reported to GDI, mirroring as a field of the record.
TEST_F(PluginTest, JpegPassThroughAndMirroringFromTheSelectedOptions)
{
    helper_.settings = {{"JobEnableJPEGPassThrough", "on"}, {"Mirror", "ON"}};
    TestDevice d;
    PDEVOEM out = nullptr;
    ASSERT_EQ(Enable(d, &out), S_OK);
    EXPECT_TRUE(d.devInfo.flGraphicsCaps2 & GCAPS2_JPEGSRC);
    EXPECT_EQ(static_cast<XlPdev*>(out)->mirroring, 1u);
    plugin_->DisablePDEV(&d.device);
}

// Calls the plug-in itself, because the Enable helper reads through the out pointer after the
// call.
TEST_F(PluginTest, EnableWithoutOutPointerFails)
{
    TestDevice d;
    EXPECT_EQ(plugin_->EnablePDEV(&d.device, nullptr, 0, nullptr, sizeof(GDIINFO), &d.gdiInfo, sizeof(DEVINFO),
                                  &d.devInfo, nullptr, nullptr),
              E_FAIL);
}

// The bit is set beforehand, so finding it clear proves that EnablePDEV removed it. A device
// without a private DEVMODE is still enabled.
TEST_F(PluginTest, DevicesWithoutDevmodeLeaveMetafileSpoolingAllowed)
{
    TestDevice d;
    d.devInfo.flGraphicsCaps = GCAPS_DONTJOURNAL;
    d.device.pOEMDM = nullptr;
    PDEVOEM out = nullptr;
    ASSERT_EQ(Enable(d, &out), S_OK);
    EXPECT_FALSE(d.devInfo.flGraphicsCaps & GCAPS_DONTJOURNAL);
    plugin_->DisablePDEV(&d.device);
}

// ---- EMF spooling decision -------------------------------------------------------------------

struct EmfCase {
    const char* name;
    std::map<std::string, std::string> settings;
    std::vector<standin::PrinterDataValue> printerData;
    // Runs after the device is built and before it is enabled, so a row can overwrite the default
    // DEVMODE fields in time for the decision.
    std::function<void(PrivateDevmode&, DEVMODEW&)> change;
    // True means that GDI is told not to spool a metafile, so true is the case where EMF spooling
    // is refused.
    bool dontJournal;
};
void PrintTo(const EmfCase& c, std::ostream* os) { *os << c.name; }

// Makes a value that is exactly one byte long. The length matters, because a four-byte
// OutputBinFacing is treated like a missing one.
standin::PrinterDataValue Byte(const char16_t* name, BYTE value)
{
    return standin::PrinterDataValue::Binary(name, {value});
}

// Nothing that allows EMF spooling: printer collation, a face-down bin in normal order.
const std::map<std::string, std::string> kQuietSettings = {{"JobCollationOrigin", "PRINTER"}};
// A facing of 0 refuses EMF spooling in normal order and allows it in reverse order. A facing of 1
// does the opposite, so the bin and the page order have to be looked at together.
const std::vector<standin::PrinterDataValue> kFaceDown = {Byte(u"OutputBinFacing", 0)};
void NoChange(PrivateDevmode&, DEVMODEW&) {}

// insert leaves existing keys alone, so a value in extra wins over the quiet one. Without the
// quiet setting the collation would count as host collation, which allows EMF spooling by itself
// and would hide what the row tests.
std::map<std::string, std::string> With(std::map<std::string, std::string> extra)
{
    extra.insert(kQuietSettings.begin(), kQuietSettings.end());
    return extra;
}
// Adds the quiet bin value to the row's own printer data. Without it the missing OutputBinFacing
// would allow EMF spooling whatever else the row sets.
std::vector<standin::PrinterDataValue> FaceDownAnd(std::vector<standin::PrinterDataValue> extra)
{
    extra.insert(extra.end(), kFaceDown.begin(), kFaceDown.end());
    return extra;
}

class EmfDecision : public PluginTest, public ::testing::WithParamInterface<EmfCase> {};

TEST_P(EmfDecision, DecidesDontJournal)
{
    const EmfCase& c = GetParam();
    helper_.settings = c.settings;
    TestDevice d(c.printerData);
    c.change(d.privateDm, d.publicDm);
    // The bit starts as the opposite of what the row expects. The decision must therefore set it
    // or clear it actively, and a call that left the capabilities alone would fail every row.
    d.devInfo.flGraphicsCaps = c.dontJournal ? 0 : GCAPS_DONTJOURNAL;
    PDEVOEM out = nullptr;
    ASSERT_EQ(Enable(d, &out), S_OK);
    EXPECT_EQ((d.devInfo.flGraphicsCaps & GCAPS_DONTJOURNAL) != 0, c.dontJournal);
    plugin_->DisablePDEV(&d.device);
}

// The first row has no reason for EMF spooling, and most later rows add a single condition to it.
// A JobMetafileSpooling of 1 refuses even when mirroring asks for it, while 2 allows it without
// another reason unless account tracking objects. Rows ending in true check near misses, such as a
// custom scale of exactly 100, a fit to the same size spelled in lower case, or manual duplex on a
// printer that has a duplexer.
INSTANTIATE_TEST_SUITE_P(
    Table, EmfDecision,
    ::testing::Values(
        EmfCase{"NothingAllowsIt", kQuietSettings, kFaceDown, NoChange, true},
        EmfCase{"OffWinsOverMirroring", With({{"Mirror", "ON"}}), kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) { p.JobMetafileSpooling = 1; }, true},
        EmfCase{"On", kQuietSettings, kFaceDown, [](PrivateDevmode& p, DEVMODEW&) { p.JobMetafileSpooling = 2; },
                false},
        EmfCase{"OnButAccountTrackingWithoutNumber", kQuietSettings, kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) {
                    // Spooling is switched on, but tracking is on and the account number is empty,
                    // so it is refused all the same.
                    p.JobMetafileSpooling = 2;
                    p.AccountTrackingOn = 1;
                },
                true},
        EmfCase{"OnWithAccountNumber", kQuietSettings, kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) {
                    // The same as the row before with one character in the account number, which
                    // is enough to allow spooling again.
                    p.JobMetafileSpooling = 2;
                    p.AccountTrackingOn = 1;
                    p.AccountNumber[0] = u'7';
                },
                false},
        EmfCase{"PrinterAccountTrackingAtLocation2", kQuietSettings,
                FaceDownAnd({Byte(u"AccountTrackEnable", 1), Byte(u"AccountTrackSettingsLocation", 2)}),
                [](PrivateDevmode& p, DEVMODEW&) {
                    // With the settings location 2 the printer's tracking refuses spooling even
                    // though AccountTrackSource is 0.
                    p.JobMetafileSpooling = 2;
                    p.AccountTrackSource = 0;
                },
                true},
        EmfCase{"PrinterAccountTrackingWithJobSource", kQuietSettings,
                FaceDownAnd({Byte(u"AccountTrackEnable", 1), Byte(u"AccountTrackSettingsLocation", 1)}),
                [](PrivateDevmode& p, DEVMODEW&) {
                    // With location 1 the job's AccountTrackSource decides, and 1 refuses
                    // spooling.
                    p.JobMetafileSpooling = 2;
                    p.AccountTrackSource = 1;
                },
                true},
        EmfCase{"PrinterAccountTrackingWithoutJobSource", kQuietSettings,
                FaceDownAnd({Byte(u"AccountTrackEnable", 1), Byte(u"AccountTrackSettingsLocation", 1)}),
                [](PrivateDevmode& p, DEVMODEW&) {
                    // The counterpart with source 0: the printer's tracking is still enabled, but
                    // it no longer stands in the way.
                    p.JobMetafileSpooling = 2;
                    p.AccountTrackSource = 0;
                },
                false},
        EmfCase{"OutputBinFacingMissing", kQuietSettings, {}, NoChange, false},
        EmfCase{"OutputBinFacingLongerThanOneByte", kQuietSettings,
                {standin::PrinterDataValue::Dword(u"OutputBinFacing", 0)}, NoChange, false},
        EmfCase{"HostCollation", {}, kFaceDown, NoChange, false},
        EmfCase{"NUp", kQuietSettings, kFaceDown, [](PrivateDevmode& p, DEVMODEW&) { p.NUpPagesPerSheet = 2; },
                false},
        EmfCase{"Booklet", kQuietSettings, kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) { p.JobBindAllDocuments = 1; }, false},
        EmfCase{"Poster", With({{"PagePosterEnabled", "True"}}), kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) { p.PageLayoutFlags = 1; }, false},
        EmfCase{"MirroringOption", With({{"%Mirroring", "True"}}), kFaceDown, NoChange, false},
        EmfCase{"FitToOtherPaper", With({{"PageScaling", "FITTOPAPER"}}), kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) { std::memcpy(p.FitToPageSizeName, u"A4", 6); }, false},
        EmfCase{"FitToSameSizeInOtherCase", With({{"PageScaling", "FITTOPAPER"}}), kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) { std::memcpy(p.FitToPageSizeName, u"usesamesize", 24); },
                true},
        EmfCase{"CustomScale", With({{"PageScaling", "CUSTOM"}}), kFaceDown,
                [](PrivateDevmode&, DEVMODEW& dm) { dm.dmScale = 150; }, false},
        EmfCase{"CustomScaleOf100", With({{"PageScaling", "CUSTOM"}}), kFaceDown,
                [](PrivateDevmode&, DEVMODEW& dm) { dm.dmScale = 100; }, true},
        EmfCase{"SpecialPagesFromOtherTrays", kQuietSettings, kFaceDown,
                [](PrivateDevmode& p, DEVMODEW&) {
                    // Both fields are set together here, so the row does not show what either of
                    // them does alone.
                    p.UseMultipleInputSources = 1;
                    p.ExtraPaperFlags = 0x04;
                },
                false},
        EmfCase{"ManualDuplex", With({{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "NotInstalled"}}), kFaceDown,
                [](PrivateDevmode&, DEVMODEW& dm) { dm.dmDuplex = DMDUP_VERTICAL; }, false},
        EmfCase{"ManualDuplexWithDuplexer", With({{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "Installed"}}),
                kFaceDown, [](PrivateDevmode&, DEVMODEW& dm) { dm.dmDuplex = DMDUP_VERTICAL; }, true},
        EmfCase{"FaceUpBinInNormalOrder", kQuietSettings, {Byte(u"OutputBinFacing", 1)}, NoChange, false},
        EmfCase{"FaceDownBinInReverseOrder", With({{"ReverseOrderPrinting", "Reverse"}}), kFaceDown, NoChange,
                false},
        EmfCase{"FaceUpBinInReverseOrder", With({{"ReverseOrderPrinting", "Reverse"}}),
                {Byte(u"OutputBinFacing", 1)}, NoChange, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ResetPDEV and DisablePDEV ---------------------------------------------------------------

void Append(XlPdev& pdev, const char* text)
{
    // The terminating zero is not counted, so texts appended one after another join without a gap
    // in the buffer.
    XlBufferAppend(pdev, reinterpret_cast<const BYTE*>(text), std::strlen(text));
}

// The buffer has no terminating zero, so the text is cut by xlBufferLength. A record without a
// buffer must not be passed in.
std::string Pending(const XlPdev& pdev)
{
    return std::string(reinterpret_cast<const char*>(pdev.xlBuffer), pdev.xlBufferLength);
}

// The size includes the terminating zero, which lets the tests read the bytes as a C string later.
// The array comes from new[] and belongs to the record it is stored in; the test does not delete
// it.
BYTE* HeapString(const char* text, DWORD& size)
{
    size = static_cast<DWORD>(std::strlen(text) + 1);
    BYTE* copy = new BYTE[size];
    std::memcpy(copy, text, size);
    return copy;
}

// Two enabled devices, as they exist while Unidrv replaces one by the other. Each test changes the
// two records and then hands over, and TearDown disables both, so an object left in both records
// would be released twice.
class ResetTest : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        PDEVOEM out = nullptr;
        ASSERT_EQ(Enable(oldDevice_, &out), S_OK);
        // out can be used again because Enable has already stored the first record in oldDevice_.
        ASSERT_EQ(Enable(newDevice_, &out), S_OK);
        old_ = static_cast<XlPdev*>(oldDevice_.device.pdevOEM);
        new_ = static_cast<XlPdev*>(newDevice_.device.pdevOEM);
    }
    void TearDown() override
    {
        // Both devices are disabled, as Unidrv does: whatever stayed with the old one goes with it.
        EXPECT_EQ(plugin_->DisablePDEV(&oldDevice_.device), S_OK);
        EXPECT_EQ(plugin_->DisablePDEV(&newDevice_.device), S_OK);
        PluginTest::TearDown();
    }

    TestDevice oldDevice_;
    TestDevice newDevice_;
    XlPdev* old_ = nullptr;
    XlPdev* new_ = nullptr;
};

// The values in the old record differ from those of a fresh one, so a field that was carried can
// be told from one that was left alone. Where both records hold an object of the same kind, the
// checks show which one survives.
TEST_F(ResetTest, MovesBufferFontsAndJobState)
{
    // Both buffers have content, to show that the new device's bytes are kept and come after the
    // old ones: the old output was produced first and has to reach the printer first.
    Append(*old_, "old-page;");
    Append(*new_, "new-device;");
    // The pointer is remembered now because the old record no longer holds it after the hand-over.
    // The snapshot and the page records below are treated the same way.
    FontSlotTable* fonts = old_->fontTable;
    fonts->usedSlots = 2;
    fonts->freeSlots = 8;
    // Both slots point to this one block, so whoever releases the table must free it once for the
    // chain and not once for each slot.
    void* shared = std::malloc(16);  // one chain of two slots shares its font data
    FontSlots(fonts)[0].fontData = shared;
    FontSlots(fonts)[1].fontData = shared;
    old_->nextFontId = 0x4002;
    old_->currentFontId = 0x4001;
    old_->mirroring = 1;
    old_->pageNumber = 5;
    old_->jobId = 77;
    old_->startTime.wYear = 2024;
    old_->pendingDuplexFlags = kPendingDuplexBack;
    old_->escapeValue0 = 10;
    old_->escapeValue1 = 11;
    old_->escapeValue2 = 12;
    old_->escapeValue5 = 15;
    old_->discardOutput = 1;
    old_->useLoggedInUser = 1;
    old_->shadingPercent = 40;
    // 14 bytes are the six characters of the name and its terminating zero.
    std::memcpy(old_->documentName, u"Report", 14);
    // Ten bytes for four characters and the zero. An empty old string must not wipe out a value
    // that the new device already has.
    std::memcpy(new_->accountId, u"Keep", 10);  // the old one is empty: not copied
    // Only the old device has a snapshot here, which is the case in which it moves; another test
    // covers two snapshots.
    old_->snapshot = new xltest::TestSnapshot();
    GdlSnapshot* snapshot = old_->snapshot;
    // Both devices get a string, so the test can tell that each one keeps its own.
    old_->escapeString = HeapString("old", old_->escapeStringSize);
    new_->escapeString = HeapString("new", new_->escapeStringSize);
    old_->pageRecords = new PageRecordNode{};
    new_->pageRecords = new PageRecordNode{};
    PageRecordNode* records = old_->pageRecords;

    ASSERT_EQ(plugin_->ResetPDEV(&oldDevice_.device, &newDevice_.device), S_OK);

    EXPECT_EQ(Pending(*new_), "old-page;new-device;");
    // The capacity is the usual one, so joining the two short texts did not enlarge the buffer.
    EXPECT_EQ(new_->xlBufferCapacity, 0x40000u);
    // Pointer, capacity and length are all reset, so disabling the old device cannot free the
    // buffer that the new one now uses.
    EXPECT_EQ(old_->xlBuffer, nullptr);
    EXPECT_EQ(old_->xlBufferCapacity, 0u);
    EXPECT_EQ(old_->xlBufferLength, 0u);
    EXPECT_EQ(new_->fontTable, fonts);
    EXPECT_EQ(old_->fontTable, nullptr);
    EXPECT_EQ(new_->nextFontId, 0x4002);
    EXPECT_EQ(new_->currentFontId, 0xFFFF);  // not carried
    EXPECT_EQ(new_->mirroring, 1u);
    EXPECT_EQ(new_->pageNumber, 5u);
    EXPECT_EQ(new_->jobId, 77u);
    EXPECT_EQ(new_->startTime.wYear, 2024);
    EXPECT_EQ(new_->pendingDuplexFlags, kPendingDuplexBack);
    EXPECT_EQ(new_->escapeValue0, 10u);
    EXPECT_EQ(new_->escapeValue1, 0u);  // not carried
    EXPECT_EQ(new_->escapeValue2, 12u);
    EXPECT_EQ(new_->escapeValue5, 15u);
    EXPECT_EQ(new_->discardOutput, 1);
    EXPECT_EQ(new_->useLoggedInUser, 1);
    // The old 40 is not carried over; the new device starts with 0.
    EXPECT_EQ(new_->shadingPercent, 0);
    EXPECT_EQ(std::u16string(new_->documentName), u"Report");
    EXPECT_EQ(std::u16string(new_->accountId), u"Keep");
    EXPECT_EQ(new_->snapshot, snapshot);
    EXPECT_EQ(old_->snapshot, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(new_->escapeString), "new");
    EXPECT_STREQ(reinterpret_cast<const char*>(old_->escapeString), "old");
    // The old device's records replace the one the new device had, unlike the snapshot and the
    // escape string, where the new device's own would stay.
    EXPECT_EQ(new_->pageRecords, records);
    EXPECT_EQ(old_->pageRecords, nullptr);
}

// When both have a snapshot nothing moves, and each is released with its own device. Overwriting
// the new pointer would lose the snapshot it held.
TEST_F(ResetTest, NewDeviceKeepsItsOwnSnapshot)
{
    old_->snapshot = new xltest::TestSnapshot();
    new_->snapshot = new xltest::TestSnapshot();
    GdlSnapshot* mine = new_->snapshot;
    GdlSnapshot* theirs = old_->snapshot;
    ASSERT_EQ(plugin_->ResetPDEV(&oldDevice_.device, &newDevice_.device), S_OK);
    EXPECT_EQ(new_->snapshot, mine);
    EXPECT_EQ(old_->snapshot, theirs);
}

TEST_F(ResetTest, OldDeviceWithoutBufferLeavesTheNewOneItsOwn)
{
    // Leaves the old device without a buffer, so there is nothing to move and the new device's
    // pending byte must stay as it is.
    XlBufferFree(*old_);
    Append(*new_, "x");
    ASSERT_EQ(plugin_->ResetPDEV(&oldDevice_.device, &newDevice_.device), S_OK);
    EXPECT_EQ(Pending(*new_), "x");
}

// A device object without a record is refused on either side, and so is a null old device. The
// refused calls must leave the real records in place, because TearDown still expects to disable
// both devices successfully.
TEST_F(ResetTest, MissingRecordsFail)
{
    DEVOBJ bare{};
    EXPECT_EQ(plugin_->ResetPDEV(&oldDevice_.device, &bare), E_FAIL);
    EXPECT_EQ(plugin_->ResetPDEV(nullptr, &newDevice_.device), E_FAIL);
    EXPECT_EQ(plugin_->ResetPDEV(&bare, &newDevice_.device), E_FAIL);
}

// Both a device without a record and a null device must be survived. The return values are not
// checked, so the test fixes only that nothing crashes and that the pointer stays null.
TEST_F(PluginTest, DisableWithoutRecordDoesNothing)
{
    DEVOBJ bare{};
    plugin_->DisablePDEV(&bare);
    plugin_->DisablePDEV(nullptr);
    EXPECT_EQ(bare.pdevOEM, nullptr);
}

}  // namespace
