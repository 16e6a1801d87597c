// The plug-in's private part of the DEVMODE. The spooler stores it with every DEVMODE (document
// and printer defaults, every job), so the layout is a persisted format: every offset is fixed
// and asserted below, and a record written by one build must read unchanged in another.
// Multi-byte fields are naturally aligned; the gaps between them are named pad members, which
// nothing writes or reads. Text fields hold NUL-terminated UTF-16 text of fixed capacity.
#pragma once

#include <cstddef>
#include <type_traits>

#include "settings/devmode/overlay_record.h"
#include "settings/devmode/watermark_record.h"
#include "win/types.h"

// Equals the offset of the last byte, 9607, plus one. It is also a multiple of the record's
// alignment of 4, so the compiler adds no tail padding. The converter writes this number into
// dwSize whatever length the stored record claimed.
inline constexpr DWORD kPrivateDevmodeSize = 9608;
// Stored little-endian as the bytes "VZQJ".
inline constexpr DWORD kPrivateDevmodeSignature = 0x4A515A56;
// ConvertPrivateDevmode compares this for equality, not for order: a stored record with a lower or
// a higher version is replaced by the defaults. Raising the number therefore drops the settings
// users have already stored.
inline constexpr DWORD kPrivateDevmodeVersion = 8;

// Held-job modes of PrintAndHoldMode.
inline constexpr DWORD kPrintAndHoldNone = 0;
// Each hold mode is a single bit of its own, so the four can be masked together as 32 + 64 + 128 +
// 256 = 480. A held job must carry exactly one of them, because IsHeldJobMode compares whole
// values and rejects 32 + 64 = 96.
inline constexpr DWORD kPrintAndHoldConfidential = 32;
inline constexpr DWORD kPrintAndHoldRepeat = 64;
// The bit order differs from the numbering of PrintAndHoldValue: choice 1 is Reserve with bit 128,
// and choice 2 is Repeat with bit 64. Shifting a bit by the choice would swap the two, which is
// why the conversion goes through a table.
inline constexpr DWORD kPrintAndHoldReserve = 128;
inline constexpr DWORD kPrintAndHoldVerify = 256;

// Bits of ExtraPaperFlags.
inline constexpr BYTE kExtraPaperFrontCoverDifferent = 0x01;
inline constexpr BYTE kExtraPaperBackCoverDifferent = 0x02;
inline constexpr BYTE kExtraPaperFirstPageDifferent = 0x04;
// The four bits combine freely in one byte: 0x09 marks both the front cover and the last page as
// different.
inline constexpr BYTE kExtraPaperLastPageDifferent = 0x08;

// Bits of BookletCoverFlags.
inline constexpr BYTE kBookletFrontCoverFront = 0x01;  // JobBookletFFrontCover
inline constexpr BYTE kBookletFrontCoverBack = 0x02;   // JobBookletFBackCover
inline constexpr BYTE kBookletBackCoverFront = 0x04;   // JobBookletBFrontCover
inline constexpr BYTE kBookletBackCoverBack = 0x08;    // JobBookletBBackCover

// The value of FitToPageSizeName that means no fitting.
inline constexpr const WCHAR* kFitToPageSameSize = u"UseSameSize";

// Capacities of the text fields, in UTF-16 units with the terminator.
inline constexpr size_t kFaxCommentsShortCapacity = 81;
// Larger than the short capacity, so the converter can copy a whole short comment into the long
// field and still leave a zero after it, even when all 81 units are used.
inline constexpr size_t kFaxCommentsCapacity = 1501;

// The whole record is moved as raw bytes, so it holds no pointers, and its texts are stored in
// place. Member order has a meaning beyond layout: for a shorter stored record the converter keeps
// the leading bytes and uses defaults for the rest. With 6000 stored bytes, for example,
// everything below offset 6000 comes from the input, and a text field cut by that boundary gets
// its start from the input and its tail from the default record.
struct PrivateDevmode {
    // Header, laid out as the platform's extra-part header.
    DWORD dwSize;
    // Checked together with dwVersion before any setting is taken over. If either differs, the
    // converter ignores dwSize and all the bytes behind the header.
    DWORD dwSignature;
    DWORD dwVersion;

    BYTE WatermarkOn;
    BYTE WatermarkPages;  // 0 None, 1 All, 2 EvenOdd, 3 FirstOther
    // The defaults write 1 here, while the other reserved members get 0, so clearing all reserved
    // bytes alike would change the default record.
    BYTE reserved14;
    BYTE pad15;
    // Each watermark record takes 804 bytes: 16 + 804 = 820 for the second one, and 820 + 804 =
    // 1624 for OverlayOn. A change of size in WatermarkRecord would move every later field.
    WatermarkRecord Watermark1;
    WatermarkRecord Watermark2;

    BYTE OverlayOn;
    BYTE OverlayPages;  // as WatermarkPages
    BYTE OverlayPlace;  // 0: under the page content, else on top
    // Fills the one byte after the three overlay settings, so that the first overlay record starts
    // at 1628, a multiple of the 4 its DWORD member needs.
    BYTE pad1627;
    OverlayRecord Overlay1;
    OverlayRecord Overlay2;

    // Must agree with PrintAndHoldEnable and PrintAndHoldValue. After a change to the switch or
    // the choice, ApplyHeldJobMode brings this field up to date; after a change here,
    // AlignHeldJobSwitchWithMode updates the other two. Bits outside the four hold bits survive
    // only while the switch is off.
    DWORD PrintAndHoldMode;
    BYTE JobPaperSizeSubstitutionPolicy;
    BYTE pad1913;
    WCHAR PrintAndHoldUserName[257];
    // Room for nine characters and the terminator: 20 bytes, from 2428 up to PrintAndHoldEnable at
    // 2448.
    WCHAR Pin[10];  // stored text form of the held-job PIN
    // Any non-zero value counts as on when the mode is derived; AlignHeldJobSwitchWithMode itself
    // stores only 0 or 1.
    BYTE PrintAndHoldEnable;
    // The default depends on the module variant: 0 when IsModuleVariantIJ is true, otherwise 1.
    BYTE UseLoggedInUser;
    // A value above 3 is tolerated and acts as Confidential. It is not rewritten as long as the
    // mode is Confidential too.
    BYTE PrintAndHoldValue;  // 0 Confidential, 1 Reserve, 2 Repeat, 3 Verify
    BYTE JobPSInApplication;
    BYTE JobUsePrinterMargins;
    BYTE AccountTrackingOn;
    BYTE AccountTrackUseLoggedUserName;
    BYTE pad2455;
    WCHAR AccountNumber[17];
    BYTE SuppressOutput;  // non-zero: WritePrinter drops the job data
    BYTE pad2491;

    WCHAR FaxDestinationNumber[160];
    WCHAR FaxDialingPrefix[65];
    WCHAR FaxStationId[65];
    BYTE FaxIncludeCoverPage;
    BYTE pad3073;
    // The eight texts from here to FaxSenderEMail share one capacity, 128 characters and a
    // terminator, or 258 bytes each. Together they take 8 * 258 = 2064 bytes, which leads from
    // 3074 to FaxCommentsShort at 5138.
    WCHAR FaxRecipient[129];
    WCHAR FaxSender[129];
    WCHAR FaxCompany[129];
    WCHAR FaxAddressLine1[129];
    WCHAR FaxAddressLine2[129];
    WCHAR FaxSenderFaxNumber[129];
    WCHAR FaxSenderNumber[129];
    WCHAR FaxSenderEMail[129];
    // On conversion this text is copied into FaxComments if that one is empty; a long comment
    // already present wins. The short text itself stays as it was.
    WCHAR FaxCommentsShort[kFaxCommentsShortCapacity];
    WCHAR FaxImageFile[260];
    BYTE FaxIncludeRecipientSender;  // two flag bits
    BYTE pad5821;

    BYTE JobColorCorrection;
    BYTE JobCcRgbImages;
    BYTE JobCcRgbGraphics;
    BYTE JobCcRgbText;
    BYTE JobCcCmykImages;
    BYTE JobCcCmykGraphics;
    BYTE JobCcCmykText;
    BYTE JobColorBalance;
    // The balance values need a signed type: stored in a BYTE, -5 would read back as 251.
    signed char JobCbRedCyn;  // -5..5
    signed char JobCbGrnMag;
    signed char JobCbBluYel;
    signed char JobCbWhtBlk;
    BYTE KeepPreviousJobs;
    BYTE reserved5835;
    BYTE reserved5836;
    signed char JobRGBBrightness;  // -6..6
    BYTE JobRGBContrast;           // 0..5
    BYTE JobRGBSaturation;         // 0..5
    BYTE JobGreyCorrection;
    BYTE pad5841;

    // The "no fitting" state is the text UseSameSize, not an empty string, and the defaults write
    // that text. The field takes 65 * 2 = 130 bytes, from 5842 to 5972.
    WCHAR FitToPageSizeName[65];
    WORD FitToPagePaperCode;
    // The unit makes the top of the range, 200, two inches. The amount is held apart from
    // PagePosterOverlap, which is an index and not a length.
    WORD PosterOverlapAmount;  // 1/100 inch, 0..200
    BYTE JobRGBCorrection;
    BYTE TonerDarknessMode;  // 0 AUTO, 1 VALUE
    BYTE JobPQPresets;
    // Stored separately from PagesPerSheet and NUpPagesPerSheetSetting further down. All three
    // default to 1, and nothing in the layout ties them together, so writing one leaves the others
    // as they are.
    BYTE NUpPagesPerSheet;
    BYTE JobBindAllDocuments;
    BYTE MaintainOriginalBookletSize;
    WCHAR CustomFormName[65];
    BYTE DisplayPerJobFaxPopup;
    BYTE reserved6113;
    BYTE JobNUpBorders;
    BYTE UseMultipleInputSources;
    BYTE ExtraPaperFlags;
    BYTE pad6117;

    // From here each special page has a tray and a media type. In both, 0 means not set: when the
    // converter is given a public DEVMODE, it replaces 0 with dmDefaultSource or dmMediaType. A 0
    // stored on purpose therefore does not survive such a conversion.
    WORD FrontCoverInputBin;
    DWORD FrontCoverMediaType;
    WORD FirstPageInputBin;
    // The WORD before it ends at 6126, and the DWORD after it must start on a multiple of 4, hence
    // two bytes up to 6128. The front cover pair needs no such gap, because its WORD ends at 6120
    // already.
    BYTE pad6126[2];
    DWORD FirstPageMediaType;
    WORD LastPageInputBin;
    BYTE pad6134[2];
    DWORD LastPageMediaType;
    WORD BackCoverInputBin;
    BYTE pad6142[2];
    DWORD BackCoverMediaType;

    BYTE JobPrtTxtAsBlk;
    BYTE JobBookletCover;
    BYTE BookletCoverFlags;
    BYTE pad6151;
    // Follows the same rule as the trays above: 0 is unset and takes the public DEVMODE's tray on
    // conversion.
    WORD BookletCoverInputBin;
    BYTE pad6154[2];
    DWORD BookletCoverMediaType;

    BYTE JobPrintFoldmark;
    BYTE JobBindAllDocumentsSheetsPerBundle;
    BYTE JobHolePunch;
    BYTE NumberOfHolePunch;
    BYTE JobFinisherFold;
    BYTE JobQndDuplexInstructions;
    BYTE PagePosterOverlap;       // index 0..18
    // Signed like JobRGBBrightness, since the range goes below zero, while the contrast next to it
    // starts at 0 and is a plain BYTE.
    signed char JobGreyBrightness;  // -6..6
    BYTE JobGreyContrast;         // 0..5
    BYTE AccountTrackKeepSettings;
    BYTE AccountTrackSource;
    BYTE pad6171;
    WCHAR AccountTrackUserName[65];
    WCHAR AccountTrackAccountNumber[33];
    WCHAR AccountTrackDeptNumber[33];
    BYTE RFIDEnabled;
    BYTE RFIDDataFormat;  // 1 ASCII, 0 Hex
    // Holds 24 characters and the terminator, whichever format RFIDDataFormat names; its 50 bytes
    // end at 6486.
    WCHAR RFIDData[25];
    BYTE reserved6486;
    BYTE PagesPerSheet;

    BYTE JobMetafileSpooling;
    BYTE JobPrintQualityPresets;
    BYTE PrintQuality;
    BYTE JobSharpenOutput;
    BYTE JobColorPreference;
    BYTE JobAdvancedColorOptions;
    BYTE JobColorOutput;
    BYTE JobBlackInkToUse;
    BYTE JobColorInkToUse;
    BYTE JobDryTimeDelay;
    // The two darkness values use different scales, so a number cannot be copied from one to the
    // other: the defaults are 4 of 5 here and 8 of 10 for mono. Neither range includes 0.
    BYTE ColorTonerDarknessValue;  // 1..5
    BYTE MonoTonerDarknessValue;   // 1..10
    SHORT reserved6500;            // kept at 0 or above
    BYTE NUpLockIsMinimum;
    BYTE JobContinuousImage;
    BYTE reserved6504[16];

    // 32 bytes give room for 256 lock bits. The defaults clear them all, so a stored record that
    // ends before offset 6520 comes out of the conversion with no global lock set.
    BYTE GlobalLocks[32];  // one bit per FeatureId, see feature_lock_state.h
    // The same size as GlobalLocks but a separate set. LocalLocksApply tells whether this set
    // counts, from the host process and the caller's flags.
    BYTE LocalLocks[32];

    BYTE PageLayoutFlags;  // 0x01 PageLayoutNormal, 0x02 PageLayoutNUp
    BYTE reserved6585;
    BYTE PageScaling;  // 0 FITTOPAPER, 1 CUSTOM, 2 ACTUALSIZE
    BYTE pad6587;
    // Kept even when PageScaling is not CUSTOM; the defaults pair ACTUALSIZE with 100 here.
    SHORT CustomScalingPercent;  // at least 1
    BYTE JobBindAllDocumentsBindingEdge;
    BYTE reserved6591;
    BYTE NUpPagesPerSheetSetting;
    BYTE pad6593[3];
    DWORD JobEnhancedPageResolution;  // index 0..5
    BYTE JobExpressMode;
    BYTE JobImageCompression;
    SHORT JobImageCompressionQualityValue;  // 0..100
    // The converter looks only at the first unit to decide whether this is empty. Before it copies
    // the short comment in, it zeroes the whole array, so old text cannot remain behind the new
    // terminator.
    WCHAR FaxComments[kFaxCommentsCapacity];
    BYTE JobMixedMediaDuplex;
    BYTE JobImageCompressionMethods;  // 0 LZW, 1 NONE, 2 JPEG
};

// Standard layout is what makes the offsetof checks below well defined, and trivial copying is
// what allows memcpy between the record and a raw buffer. A member with a constructor or a virtual
// function would break one or both.
static_assert(std::is_standard_layout_v<PrivateDevmode> && std::is_trivially_copyable_v<PrivateDevmode>);
// The offset checks pin where each member starts but not where the last one ends; this one also
// catches a member added at the end.
static_assert(sizeof(PrivateDevmode) == kPrivateDevmodeSize);
static_assert(alignof(PrivateDevmode) == 4);

// The checks run in member order, so the first one that fails points at the member whose size or
// place changed. Pad and reserved members carry their offset in their name, and a moved one needs
// both the name and the number looked at.
static_assert(offsetof(PrivateDevmode, dwSize) == 0);
static_assert(offsetof(PrivateDevmode, dwSignature) == 4);
static_assert(offsetof(PrivateDevmode, dwVersion) == 8);
static_assert(offsetof(PrivateDevmode, WatermarkOn) == 12);
static_assert(offsetof(PrivateDevmode, WatermarkPages) == 13);
static_assert(offsetof(PrivateDevmode, reserved14) == 14);
static_assert(offsetof(PrivateDevmode, pad15) == 15);
static_assert(offsetof(PrivateDevmode, Watermark1) == 16);
static_assert(offsetof(PrivateDevmode, Watermark2) == 820);
static_assert(offsetof(PrivateDevmode, OverlayOn) == 1624);
static_assert(offsetof(PrivateDevmode, OverlayPages) == 1625);
static_assert(offsetof(PrivateDevmode, OverlayPlace) == 1626);
static_assert(offsetof(PrivateDevmode, pad1627) == 1627);
static_assert(offsetof(PrivateDevmode, Overlay1) == 1628);
static_assert(offsetof(PrivateDevmode, Overlay2) == 1768);
// The two overlay records before this take 140 bytes each: 1628 + 140 = 1768, and 1768 + 140 =
// 1908.
static_assert(offsetof(PrivateDevmode, PrintAndHoldMode) == 1908);
static_assert(offsetof(PrivateDevmode, JobPaperSizeSubstitutionPolicy) == 1912);
static_assert(offsetof(PrivateDevmode, pad1913) == 1913);
static_assert(offsetof(PrivateDevmode, PrintAndHoldUserName) == 1914);
static_assert(offsetof(PrivateDevmode, Pin) == 2428);
static_assert(offsetof(PrivateDevmode, PrintAndHoldEnable) == 2448);
static_assert(offsetof(PrivateDevmode, UseLoggedInUser) == 2449);
static_assert(offsetof(PrivateDevmode, PrintAndHoldValue) == 2450);
static_assert(offsetof(PrivateDevmode, JobPSInApplication) == 2451);
static_assert(offsetof(PrivateDevmode, JobUsePrinterMargins) == 2452);
static_assert(offsetof(PrivateDevmode, AccountTrackingOn) == 2453);
static_assert(offsetof(PrivateDevmode, AccountTrackUseLoggedUserName) == 2454);
static_assert(offsetof(PrivateDevmode, pad2455) == 2455);
static_assert(offsetof(PrivateDevmode, AccountNumber) == 2456);
static_assert(offsetof(PrivateDevmode, SuppressOutput) == 2490);
static_assert(offsetof(PrivateDevmode, pad2491) == 2491);
static_assert(offsetof(PrivateDevmode, FaxDestinationNumber) == 2492);
static_assert(offsetof(PrivateDevmode, FaxDialingPrefix) == 2812);
static_assert(offsetof(PrivateDevmode, FaxStationId) == 2942);
static_assert(offsetof(PrivateDevmode, FaxIncludeCoverPage) == 3072);
static_assert(offsetof(PrivateDevmode, pad3073) == 3073);
static_assert(offsetof(PrivateDevmode, FaxRecipient) == 3074);
static_assert(offsetof(PrivateDevmode, FaxSender) == 3332);
static_assert(offsetof(PrivateDevmode, FaxCompany) == 3590);
static_assert(offsetof(PrivateDevmode, FaxAddressLine1) == 3848);
static_assert(offsetof(PrivateDevmode, FaxAddressLine2) == 4106);
static_assert(offsetof(PrivateDevmode, FaxSenderFaxNumber) == 4364);
static_assert(offsetof(PrivateDevmode, FaxSenderNumber) == 4622);
static_assert(offsetof(PrivateDevmode, FaxSenderEMail) == 4880);
// This offset also matters at run time: the converter takes a short comment only from records with
// more than 5138 copied bytes. With 5148 bytes it reads at most (5148 - 5138) / 2 = 5 units.
static_assert(offsetof(PrivateDevmode, FaxCommentsShort) == 5138);
static_assert(offsetof(PrivateDevmode, FaxImageFile) == 5300);
static_assert(offsetof(PrivateDevmode, FaxIncludeRecipientSender) == 5820);
static_assert(offsetof(PrivateDevmode, pad5821) == 5821);
static_assert(offsetof(PrivateDevmode, JobColorCorrection) == 5822);
static_assert(offsetof(PrivateDevmode, JobCcRgbImages) == 5823);
static_assert(offsetof(PrivateDevmode, JobCcRgbGraphics) == 5824);
static_assert(offsetof(PrivateDevmode, JobCcRgbText) == 5825);
static_assert(offsetof(PrivateDevmode, JobCcCmykImages) == 5826);
static_assert(offsetof(PrivateDevmode, JobCcCmykGraphics) == 5827);
static_assert(offsetof(PrivateDevmode, JobCcCmykText) == 5828);
static_assert(offsetof(PrivateDevmode, JobColorBalance) == 5829);
static_assert(offsetof(PrivateDevmode, JobCbRedCyn) == 5830);
static_assert(offsetof(PrivateDevmode, JobCbGrnMag) == 5831);
static_assert(offsetof(PrivateDevmode, JobCbBluYel) == 5832);
static_assert(offsetof(PrivateDevmode, JobCbWhtBlk) == 5833);
static_assert(offsetof(PrivateDevmode, KeepPreviousJobs) == 5834);
static_assert(offsetof(PrivateDevmode, reserved5835) == 5835);
static_assert(offsetof(PrivateDevmode, reserved5836) == 5836);
static_assert(offsetof(PrivateDevmode, JobRGBBrightness) == 5837);
static_assert(offsetof(PrivateDevmode, JobRGBContrast) == 5838);
static_assert(offsetof(PrivateDevmode, JobRGBSaturation) == 5839);
static_assert(offsetof(PrivateDevmode, JobGreyCorrection) == 5840);
static_assert(offsetof(PrivateDevmode, pad5841) == 5841);
static_assert(offsetof(PrivateDevmode, FitToPageSizeName) == 5842);
static_assert(offsetof(PrivateDevmode, FitToPagePaperCode) == 5972);
static_assert(offsetof(PrivateDevmode, PosterOverlapAmount) == 5974);
static_assert(offsetof(PrivateDevmode, JobRGBCorrection) == 5976);
static_assert(offsetof(PrivateDevmode, TonerDarknessMode) == 5977);
static_assert(offsetof(PrivateDevmode, JobPQPresets) == 5978);
static_assert(offsetof(PrivateDevmode, NUpPagesPerSheet) == 5979);
static_assert(offsetof(PrivateDevmode, JobBindAllDocuments) == 5980);
static_assert(offsetof(PrivateDevmode, MaintainOriginalBookletSize) == 5981);
static_assert(offsetof(PrivateDevmode, CustomFormName) == 5982);
static_assert(offsetof(PrivateDevmode, DisplayPerJobFaxPopup) == 6112);
static_assert(offsetof(PrivateDevmode, reserved6113) == 6113);
static_assert(offsetof(PrivateDevmode, JobNUpBorders) == 6114);
static_assert(offsetof(PrivateDevmode, UseMultipleInputSources) == 6115);
static_assert(offsetof(PrivateDevmode, ExtraPaperFlags) == 6116);
static_assert(offsetof(PrivateDevmode, pad6117) == 6117);
static_assert(offsetof(PrivateDevmode, FrontCoverInputBin) == 6118);
static_assert(offsetof(PrivateDevmode, FrontCoverMediaType) == 6120);
static_assert(offsetof(PrivateDevmode, FirstPageInputBin) == 6124);
static_assert(offsetof(PrivateDevmode, pad6126) == 6126);
static_assert(offsetof(PrivateDevmode, FirstPageMediaType) == 6128);
static_assert(offsetof(PrivateDevmode, LastPageInputBin) == 6132);
static_assert(offsetof(PrivateDevmode, pad6134) == 6134);
static_assert(offsetof(PrivateDevmode, LastPageMediaType) == 6136);
static_assert(offsetof(PrivateDevmode, BackCoverInputBin) == 6140);
static_assert(offsetof(PrivateDevmode, pad6142) == 6142);
static_assert(offsetof(PrivateDevmode, BackCoverMediaType) == 6144);
static_assert(offsetof(PrivateDevmode, JobPrtTxtAsBlk) == 6148);
static_assert(offsetof(PrivateDevmode, JobBookletCover) == 6149);
static_assert(offsetof(PrivateDevmode, BookletCoverFlags) == 6150);
static_assert(offsetof(PrivateDevmode, pad6151) == 6151);
static_assert(offsetof(PrivateDevmode, BookletCoverInputBin) == 6152);
static_assert(offsetof(PrivateDevmode, pad6154) == 6154);
static_assert(offsetof(PrivateDevmode, BookletCoverMediaType) == 6156);
static_assert(offsetof(PrivateDevmode, JobPrintFoldmark) == 6160);
static_assert(offsetof(PrivateDevmode, JobBindAllDocumentsSheetsPerBundle) == 6161);
static_assert(offsetof(PrivateDevmode, JobHolePunch) == 6162);
static_assert(offsetof(PrivateDevmode, NumberOfHolePunch) == 6163);
static_assert(offsetof(PrivateDevmode, JobFinisherFold) == 6164);
static_assert(offsetof(PrivateDevmode, JobQndDuplexInstructions) == 6165);
static_assert(offsetof(PrivateDevmode, PagePosterOverlap) == 6166);
static_assert(offsetof(PrivateDevmode, JobGreyBrightness) == 6167);
static_assert(offsetof(PrivateDevmode, JobGreyContrast) == 6168);
static_assert(offsetof(PrivateDevmode, AccountTrackKeepSettings) == 6169);
static_assert(offsetof(PrivateDevmode, AccountTrackSource) == 6170);
static_assert(offsetof(PrivateDevmode, pad6171) == 6171);
static_assert(offsetof(PrivateDevmode, AccountTrackUserName) == 6172);
static_assert(offsetof(PrivateDevmode, AccountTrackAccountNumber) == 6302);
static_assert(offsetof(PrivateDevmode, AccountTrackDeptNumber) == 6368);
static_assert(offsetof(PrivateDevmode, RFIDEnabled) == 6434);
static_assert(offsetof(PrivateDevmode, RFIDDataFormat) == 6435);
static_assert(offsetof(PrivateDevmode, RFIDData) == 6436);
static_assert(offsetof(PrivateDevmode, reserved6486) == 6486);
static_assert(offsetof(PrivateDevmode, PagesPerSheet) == 6487);
static_assert(offsetof(PrivateDevmode, JobMetafileSpooling) == 6488);
static_assert(offsetof(PrivateDevmode, JobPrintQualityPresets) == 6489);
static_assert(offsetof(PrivateDevmode, PrintQuality) == 6490);
static_assert(offsetof(PrivateDevmode, JobSharpenOutput) == 6491);
static_assert(offsetof(PrivateDevmode, JobColorPreference) == 6492);
static_assert(offsetof(PrivateDevmode, JobAdvancedColorOptions) == 6493);
static_assert(offsetof(PrivateDevmode, JobColorOutput) == 6494);
static_assert(offsetof(PrivateDevmode, JobBlackInkToUse) == 6495);
static_assert(offsetof(PrivateDevmode, JobColorInkToUse) == 6496);
static_assert(offsetof(PrivateDevmode, JobDryTimeDelay) == 6497);
static_assert(offsetof(PrivateDevmode, ColorTonerDarknessValue) == 6498);
static_assert(offsetof(PrivateDevmode, MonoTonerDarknessValue) == 6499);
static_assert(offsetof(PrivateDevmode, reserved6500) == 6500);
static_assert(offsetof(PrivateDevmode, NUpLockIsMinimum) == 6502);
static_assert(offsetof(PrivateDevmode, JobContinuousImage) == 6503);
static_assert(offsetof(PrivateDevmode, reserved6504) == 6504);
// The 16 reserved bytes from 6504 end here, and 6520 + 32 = 6552 starts the local set.
static_assert(offsetof(PrivateDevmode, GlobalLocks) == 6520);
static_assert(offsetof(PrivateDevmode, LocalLocks) == 6552);
static_assert(offsetof(PrivateDevmode, PageLayoutFlags) == 6584);
static_assert(offsetof(PrivateDevmode, reserved6585) == 6585);
static_assert(offsetof(PrivateDevmode, PageScaling) == 6586);
static_assert(offsetof(PrivateDevmode, pad6587) == 6587);
static_assert(offsetof(PrivateDevmode, CustomScalingPercent) == 6588);
static_assert(offsetof(PrivateDevmode, JobBindAllDocumentsBindingEdge) == 6590);
static_assert(offsetof(PrivateDevmode, reserved6591) == 6591);
static_assert(offsetof(PrivateDevmode, NUpPagesPerSheetSetting) == 6592);
static_assert(offsetof(PrivateDevmode, pad6593) == 6593);
static_assert(offsetof(PrivateDevmode, JobEnhancedPageResolution) == 6596);
static_assert(offsetof(PrivateDevmode, JobExpressMode) == 6600);
static_assert(offsetof(PrivateDevmode, JobImageCompression) == 6601);
static_assert(offsetof(PrivateDevmode, JobImageCompressionQualityValue) == 6602);
static_assert(offsetof(PrivateDevmode, FaxComments) == 6604);
// The long comment takes 1501 * 2 = 3002 bytes, and 6604 + 3002 = 9606.
static_assert(offsetof(PrivateDevmode, JobMixedMediaDuplex) == 9606);
static_assert(offsetof(PrivateDevmode, JobImageCompressionMethods) == 9607);
