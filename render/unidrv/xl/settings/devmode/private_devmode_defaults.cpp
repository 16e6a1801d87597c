/*
 * Fills a private DEVMODE record with its default settings. SetDefaultPrivateDevmode serves raw
 * buffers: it copies the bytes into a local record, lets WritePrivateDevmodeDefaults set the
 * fields, and copies the result back. The converter calls WritePrivateDevmodeDefaults directly,
 * for foreign records and as the base under short ones. Trays and media types come from the public
 * DEVMODE if there is one, and three settings depend on the module variant.
 */
#include "settings/devmode/private_devmode_defaults.h"

#include <cstring>
#include <iterator>

#include "settings/files/module_variant.h"
#include "win/strsafe.h"

namespace {

// The five extra-paper trays follow the public DEVMODE's tray and media type.
void WriteExtraPaperSources(const DEVMODEW* publicDevmode, PrivateDevmode& record)
{
    // Without a public DEVMODE both stay 0, the value that a later conversion treats as unset and
    // can still fill. The cast is needed because dmDefaultSource is a signed short while the
    // private field is a WORD.
    const WORD bin = publicDevmode != nullptr ? static_cast<WORD>(publicDevmode->dmDefaultSource) : 0;
    const DWORD media = publicDevmode != nullptr ? publicDevmode->dmMediaType : 0;
    record.FrontCoverInputBin = bin;
    record.FirstPageInputBin = bin;
    record.LastPageInputBin = bin;
    record.BackCoverInputBin = bin;
    record.BookletCoverInputBin = bin;
    record.FrontCoverMediaType = media;
    record.FirstPageMediaType = media;
    record.LastPageMediaType = media;
    record.BackCoverMediaType = media;
    record.BookletCoverMediaType = media;
}

}  // namespace

// Sets fields one by one and does not touch the pad members, so the record must already hold
// defined bytes; both callers copy the output buffer into it first. The public DEVMODE may be
// null.
void WritePrivateDevmodeDefaults(const DEVMODEW* publicDevmode, PrivateDevmode& record)
{
    const bool variantIJ = IsModuleVariantIJ();

    record.dwSize = kPrivateDevmodeSize;
    record.dwSignature = kPrivateDevmodeSignature;
    record.dwVersion = kPrivateDevmodeVersion;

    record.WatermarkOn = 0;
    record.WatermarkPages = 1;
    record.reserved14 = 1;
    SetDefaultWatermark(&record.Watermark1);
    SetDefaultWatermark(&record.Watermark2);

    record.OverlayOn = 0;
    record.OverlayPages = 1;
    record.OverlayPlace = 1;
    ClearOverlayRecord(&record.Overlay1);
    ClearOverlayRecord(&record.Overlay2);

    // Mode, switch and choice are set to agree: with the switch at 0 no hold bit may be set, and
    // choice 0 only preselects Confidential.
    record.PrintAndHoldMode = kPrintAndHoldNone;
    record.JobPaperSizeSubstitutionPolicy = 2;
    // Only the first unit is zeroed, here and for the other texts cleared this way. That makes the
    // text empty, but the units behind it keep what the buffer held.
    record.PrintAndHoldUserName[0] = 0;
    record.Pin[0] = 0;
    record.PrintAndHoldEnable = 0;
    record.UseLoggedInUser = variantIJ ? 0 : 1;
    record.PrintAndHoldValue = 0;
    record.JobPSInApplication = 1;
    record.JobUsePrinterMargins = 0;
    record.AccountTrackingOn = 0;
    record.AccountTrackUseLoggedUserName = 1;
    record.AccountNumber[0] = 0;
    record.SuppressOutput = 0;

    ClearPrivateDevmodeTexts(&record);

    record.JobColorCorrection = 0;
    record.JobCcRgbImages = 0;
    record.JobCcRgbGraphics = 0;
    record.JobCcRgbText = 0;
    record.JobCcCmykImages = 0;
    record.JobCcCmykGraphics = 0;
    record.JobCcCmykText = 0;
    record.JobColorBalance = 0;
    record.JobCbRedCyn = 0;
    record.JobCbGrnMag = 0;
    record.JobCbBluYel = 0;
    record.JobCbWhtBlk = 0;
    record.KeepPreviousJobs = 0;
    record.reserved5835 = 0;
    record.reserved5836 = 0;
    record.JobRGBBrightness = 0;
    record.JobRGBContrast = 0;
    record.JobRGBSaturation = 0;
    record.JobGreyCorrection = 0;

    // The capacity is taken from the array in units, not bytes. The 11 characters and their
    // terminator fit well within 65.
    StringCchCopyW(record.FitToPageSizeName, std::size(record.FitToPageSizeName), kFitToPageSameSize);
    record.FitToPagePaperCode = 0;
    record.PosterOverlapAmount = 0;
    record.JobRGBCorrection = 0;
    record.TonerDarknessMode = 0;
    record.JobPQPresets = 0;
    record.NUpPagesPerSheet = 1;
    record.JobBindAllDocuments = 0;
    record.MaintainOriginalBookletSize = 0;
    record.CustomFormName[0] = 0;
    record.DisplayPerJobFaxPopup = 1;
    record.reserved6113 = 0;
    record.JobNUpBorders = 1;
    record.UseMultipleInputSources = 0;
    record.ExtraPaperFlags = 0;

    WriteExtraPaperSources(publicDevmode, record);

    record.JobPrtTxtAsBlk = 0;
    record.JobBookletCover = 0;
    record.BookletCoverFlags = 0;

    record.JobPrintFoldmark = 0;
    record.JobBindAllDocumentsSheetsPerBundle = 0;
    record.JobHolePunch = 0;
    record.NumberOfHolePunch = 0;
    record.JobFinisherFold = 0;
    record.JobQndDuplexInstructions = 1;
    record.PagePosterOverlap = 0;
    record.JobGreyBrightness = 0;
    record.JobGreyContrast = 0;
    record.AccountTrackKeepSettings = 0;
    record.AccountTrackSource = variantIJ ? 0 : 1;
    record.AccountTrackUserName[0] = 0;
    record.AccountTrackAccountNumber[0] = 0;
    record.AccountTrackDeptNumber[0] = 0;
    record.RFIDEnabled = 0;
    record.RFIDDataFormat = 1;
    record.RFIDData[0] = 0;
    record.reserved6486 = 0;
    record.PagesPerSheet = 1;

    record.JobMetafileSpooling = 0;
    record.JobPrintQualityPresets = 0;
    record.PrintQuality = 0;
    record.JobSharpenOutput = 1;
    record.JobColorPreference = 0;
    record.JobAdvancedColorOptions = 0;
    record.JobColorOutput = 0;
    record.JobBlackInkToUse = 0;
    record.JobColorInkToUse = 0;
    record.JobDryTimeDelay = 0;
    record.ColorTonerDarknessValue = 4;
    record.MonoTonerDarknessValue = 8;
    record.reserved6500 = 0;
    record.NUpLockIsMinimum = 0;
    record.JobContinuousImage = 1;
    std::memset(record.reserved6504, 0, sizeof record.reserved6504);
    // No feature is locked by default, in either set.
    std::memset(record.GlobalLocks, 0, sizeof record.GlobalLocks);
    std::memset(record.LocalLocks, 0, sizeof record.LocalLocks);

    // Normal layout goes with the one page per sheet set in NUpPagesPerSheet and
    // NUpPagesPerSheetSetting.
    record.PageLayoutFlags = 0x01;  // PageLayoutNormal
    record.reserved6585 = 0;
    record.PageScaling = 2;
    record.CustomScalingPercent = 100;
    record.JobBindAllDocumentsBindingEdge = 0;
    record.reserved6591 = 0;
    record.NUpPagesPerSheetSetting = 1;
    record.JobEnhancedPageResolution = 1;
    record.JobExpressMode = 0;
    record.JobImageCompression = IsModuleVariantN() ? 1 : 0;
    record.JobImageCompressionQualityValue = 90;
    record.JobMixedMediaDuplex = 0;
    record.JobImageCompressionMethods = 0;
}

// Refuses a missing or too small buffer before touching it. A larger buffer is accepted, and the
// bytes past the record stay unchanged.
BOOL SetDefaultPrivateDevmode(const DEVMODEW* publicDevmode, void* output, size_t outputSize)
{
    if (output == nullptr || outputSize < sizeof(PrivateDevmode)) {
        return FALSE;
    }
    // Worked on in a copy so that a caller's buffer of any alignment is fine and the bytes
    // without a default keep what they held.
    PrivateDevmode record;
    // Must come before the defaults are written: the local record starts uninitialised, and the
    // copy back would otherwise put undefined bytes into the gaps.
    std::memcpy(&record, output, sizeof record);
    WritePrivateDevmodeDefaults(publicDevmode, record);
    std::memcpy(output, &record, sizeof record);
    return TRUE;
}
