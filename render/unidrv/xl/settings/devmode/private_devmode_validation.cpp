#include "settings/devmode/private_devmode_validation.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "settings/files/module_variant.h"
#include "settings/devmode/held_job_mode.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/devmode/private_devmode_keyword_passes.h"

namespace {

// The last unit of a text field becomes its terminator.
template <std::size_t N>
void Terminate(WCHAR (&text)[N])
{
    text[N - 1] = 0;
}

bool IsFlag(BYTE value) { return value == 0 || value == 1; }

template <std::size_t N>
bool IsOneOf(BYTE value, const int (&values)[N])
{
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

constexpr int kNUpPageCounts[] = {1, 2, 4, 6, 9, 16};
constexpr int kPagesPerSheetCounts[] = {1, 2, 3, 4, 6, 9, 16};

constexpr BYTE kWatermarkPagesAll = 1;
constexpr BYTE kMaxPagesChoice = 3;
constexpr DWORD kMaxOverlayNumber = 32767;
constexpr BYTE kMaxPrintAndHoldValue = 3;
constexpr BYTE kFaxRecipientSenderBits = 0x03;
constexpr WORD kMaxPosterOverlapAmount = 200;
constexpr SHORT kDefaultScalingPercent = 100;
constexpr SHORT kMaxCompressionQuality = 100;
constexpr SHORT kDefaultCompressionQuality = 90;
constexpr BYTE kMaxCompressionMethod = 2;

void ValidateOverlay(OverlayRecord& overlay)
{
    Terminate(overlay.name);
    if (overlay.number < 1 || overlay.number > kMaxOverlayNumber) {
        overlay.number = 0;
    }
}

void ValidateMarksAndHolds(PrivateDevmode& r)
{
    if (!IsFlag(r.WatermarkOn)) {
        r.WatermarkOn = 0;
    }
    if (!IsFlag(r.OverlayOn)) {
        r.OverlayOn = 0;
    }
    if (r.WatermarkPages > kMaxPagesChoice) {
        r.WatermarkPages = kWatermarkPagesAll;
    }
    if (r.OverlayPages > kMaxPagesChoice) {
        r.OverlayPages = kWatermarkPagesAll;
    }
    ValidateWatermark(&r.Watermark1);
    ValidateWatermark(&r.Watermark2);
    ValidateOverlay(r.Overlay1);
    ValidateOverlay(r.Overlay2);
    if (r.PrintAndHoldMode > kPrintAndHoldVerify) {
        r.PrintAndHoldMode = kPrintAndHoldNone;
    }
}

void ValidateHeldJobAndAccount(PrivateDevmode& r)
{
    Terminate(r.PrintAndHoldUserName);
    Terminate(r.Pin);
    if (r.PrintAndHoldValue > kMaxPrintAndHoldValue) {
        r.PrintAndHoldValue = 0;
    }
    // The mode is what the job prints; the switch and the choice are what a settings export
    // writes and its import makes the mode from again, so they must say the same.
    AlignHeldJobSwitchWithMode(r);
    if (!IsFlag(r.UseLoggedInUser)) {
        r.UseLoggedInUser = IsModuleVariantIJ() ? 0 : 1;
    }
    if (!IsFlag(r.AccountTrackUseLoggedUserName)) {
        r.AccountTrackUseLoggedUserName = 1;
    }
    Terminate(r.AccountNumber);
}

void ValidateFax(PrivateDevmode& r)
{
    Terminate(r.FaxDestinationNumber);
    Terminate(r.FaxDialingPrefix);
    Terminate(r.FaxStationId);
    if (!IsFlag(r.FaxIncludeCoverPage)) {
        r.FaxIncludeCoverPage = 0;
    }
    for (WCHAR* text : {r.FaxRecipient, r.FaxSender, r.FaxCompany, r.FaxAddressLine1, r.FaxAddressLine2,
                        r.FaxSenderFaxNumber, r.FaxSenderNumber, r.FaxSenderEMail}) {
        text[std::size(r.FaxRecipient) - 1] = 0;  // all eight are of the same capacity
    }
    Terminate(r.FaxCommentsShort);
    Terminate(r.FaxComments);
    Terminate(r.FaxImageFile);
    if ((r.FaxIncludeRecipientSender & ~kFaxRecipientSenderBits) != 0) {
        r.FaxIncludeRecipientSender = 0;
    }
}

void ValidatePageCounts(PrivateDevmode& r)
{
    if (!IsOneOf(r.NUpPagesPerSheet, kNUpPageCounts)) {
        r.NUpPagesPerSheet = 1;
    }
    if (!IsOneOf(r.NUpPagesPerSheetSetting, kNUpPageCounts)) {
        r.NUpPagesPerSheetSetting = 1;
    }
    if (!IsOneOf(r.PagesPerSheet, kPagesPerSheetCounts)) {
        r.PagesPerSheet = 1;
    }
}

void TerminateAccountingTexts(PrivateDevmode& r)
{
    Terminate(r.AccountTrackUserName);
    Terminate(r.AccountTrackAccountNumber);
    Terminate(r.AccountTrackDeptNumber);
    Terminate(r.RFIDData);
    Terminate(r.FitToPageSizeName);
}

void ValidateScalingAndCompression(PrivateDevmode& r)
{
    if (r.CustomScalingPercent < 1) {
        r.CustomScalingPercent = kDefaultScalingPercent;
    }
    if (!IsFlag(r.JobImageCompression)) {
        r.JobImageCompression = 0;
    }
    if (r.JobImageCompressionQualityValue < 0 || r.JobImageCompressionQualityValue > kMaxCompressionQuality) {
        r.JobImageCompressionQualityValue = kDefaultCompressionQuality;
    }
    if (r.JobImageCompressionMethods > kMaxCompressionMethod) {
        r.JobImageCompressionMethods = 0;
    }
}

// Bytes that the job writers, the escapes and the settings document read as booleans, some as
// "not 0" and some as "exactly 1"; any other value would mean one thing to one reader and another
// to the next (on to one, off to the other), and the settings export has no word for it. The
// held-job switch is not among them: it follows the held-job mode (above).
constexpr BYTE PrivateDevmode::*kFlagBytes[] = {
    &PrivateDevmode::OverlayPlace,
    &PrivateDevmode::JobPSInApplication,
    &PrivateDevmode::JobUsePrinterMargins,
    &PrivateDevmode::AccountTrackingOn,
    &PrivateDevmode::SuppressOutput,
    &PrivateDevmode::KeepPreviousJobs,
    &PrivateDevmode::JobBindAllDocuments,
    &PrivateDevmode::MaintainOriginalBookletSize,
    &PrivateDevmode::DisplayPerJobFaxPopup,
    &PrivateDevmode::UseMultipleInputSources,
    &PrivateDevmode::JobPrtTxtAsBlk,
    &PrivateDevmode::JobBookletCover,
    &PrivateDevmode::JobPrintFoldmark,
    &PrivateDevmode::JobQndDuplexInstructions,
    &PrivateDevmode::AccountTrackKeepSettings,
    &PrivateDevmode::AccountTrackSource,
    &PrivateDevmode::RFIDEnabled,
    &PrivateDevmode::RFIDDataFormat,
    &PrivateDevmode::NUpLockIsMinimum,
    &PrivateDevmode::JobContinuousImage,
};

// A flag byte other than 0 or 1 becomes its default, as the flags checked above do.
void ValidateFlagBytes(PrivateDevmode& r)
{
    PrivateDevmode defaults{};
    WritePrivateDevmodeDefaults(nullptr, defaults);
    for (BYTE PrivateDevmode::*flag : kFlagBytes) {
        if (!IsFlag(r.*flag)) {
            r.*flag = defaults.*flag;
        }
    }
}

}  // namespace

BOOL ValidatePrivateDevmode(PrivateDevmode* record, DEVMODEW* publicDevmode)
{
    if (record == nullptr) {
        return FALSE;
    }
    PrivateDevmode& r = *record;
    r.dwSize = kPrivateDevmodeSize;
    r.dwSignature = kPrivateDevmodeSignature;
    r.dwVersion = kPrivateDevmodeVersion;

    ValidateMarksAndHolds(r);
    RunPaperSizeSubstitutionPass(r);
    ValidateHeldJobAndAccount(r);
    ValidateFax(r);

    RunToneAndColourPasses(r);
    if (r.PosterOverlapAmount > kMaxPosterOverlapAmount) {
        r.PosterOverlapAmount = 0;
    }
    RunAdjustmentAndLayoutPasses(r);
    ValidatePageCounts(r);
    Terminate(r.CustomFormName);
    RunFinishingPasses(r);
    TerminateAccountingTexts(r);
    RunPagesPerSheetPass(r);
    RunQualityAndInkPasses(r, publicDevmode);
    if (r.reserved6500 < 0) {
        r.reserved6500 = 0;
    }
    RunPageScalingPass(r);
    ValidateScalingAndCompression(r);
    ValidateFlagBytes(r);
    return TRUE;
}
