// The feature table's copy handlers by name, grouped by the kind of copy; the handlers with a
// rule of their own are in feature_copy_rows.h.
#pragma once

#include "settings/features/feature_copy_families.h"
#include "settings/features/feature_copy_rows.h"
#include "settings/codec/option_keyword_choice_pairs.h"
#include "settings/codec/option_keyword_number_pairs.h"
#include "settings/codec/option_keyword_poster_pair.h"
#include "settings/codec/option_keyword_switch_pairs.h"

// ---- public DEVMODE fields --------------------------------------------------------------------

inline constexpr FeatureCopyHandler CopyPaperSize =
    CopyPublicFields<DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, PUBLIC_DEVMODE_FIELD(dmPaperSize),
                     PUBLIC_DEVMODE_FIELD(dmPaperLength), PUBLIC_DEVMODE_FIELD(dmPaperWidth)>;
// The source's scale arrives whether or not its DM_SCALE bit is set. A source of 50 with the bit
// set gives the destination 50 and the bit; with the bit clear the 50 still arrives, but the
// destination's bit stays as it was.
inline constexpr FeatureCopyHandler CopyScaling = CopyPublicFields<DM_SCALE, PUBLIC_DEVMODE_FIELD(dmScale)>;
// Only the public paper source moves here. The bins for the covers and for the first and last
// pages are private fields with handlers of their own.
inline constexpr FeatureCopyHandler CopyInputBin =
    CopyPublicFields<DM_DEFAULTSOURCE, PUBLIC_DEVMODE_FIELD(dmDefaultSource)>;
// dmMediaType lies late in DEVMODEW, at bytes 196 to 199. If either DEVMODE has a dmSize below 200
// the media type is not copied, while the handlers of earlier fields such as the scale can still
// do their work.
inline constexpr FeatureCopyHandler CopyMediaType = CopyPublicFields<DM_MEDIATYPE, PUBLIC_DEVMODE_FIELD(dmMediaType)>;
inline constexpr FeatureCopyHandler CopyOrientation =
    CopyPublicFields<DM_ORIENTATION, PUBLIC_DEVMODE_FIELD(dmOrientation)>;
// The ICM method and the ICM intent are two fields with two bits, so CopyJobColorMatchingType has
// to run as well to carry the whole choice.
inline constexpr FeatureCopyHandler CopyJobColorMatching =
    CopyPublicFields<DM_ICMMETHOD, PUBLIC_DEVMODE_FIELD(dmICMMethod)>;
// This moves the public duplex field alone. JobDuplexSupport, JobMixedMediaDuplex and
// JobQndDuplexInstructions have their own handlers and do not come along with it.
inline constexpr FeatureCopyHandler CopyDuplex = CopyPublicFields<DM_DUPLEX, PUBLIC_DEVMODE_FIELD(dmDuplex)>;
// The copy applies no range of its own and passes on the dmCopies that the source holds. Collation
// is a separate field and bit, moved by CopyCollate.
inline constexpr FeatureCopyHandler CopyNumCopies = CopyPublicFields<DM_COPIES, PUBLIC_DEVMODE_FIELD(dmCopies)>;
inline constexpr FeatureCopyHandler CopyCollate = CopyPublicFields<DM_COLLATE, PUBLIC_DEVMODE_FIELD(dmCollate)>;
inline constexpr FeatureCopyHandler CopyJobColorMatchingType =
    CopyPublicFields<DM_ICMINTENT, PUBLIC_DEVMODE_FIELD(dmICMIntent)>;

// ---- private bytes, words and dwords ------------------------------------------------------------

inline constexpr FeatureCopyHandler CopyUseMultipleInputSources =
    CopyRecordField<&PrivateDevmode::UseMultipleInputSources>;
// CopyRecordField assigns the member as a whole, so it fits numbers but not arrays, which C++
// cannot assign; texts go through CopyRecordTextField. The assignment happens only when
// GetFeatureCopyRecords accepts both records, and the handler returns TRUE either way.
inline constexpr FeatureCopyHandler CopyFrontCoverInputBin = CopyRecordField<&PrivateDevmode::FrontCoverInputBin>;
inline constexpr FeatureCopyHandler CopyFrontCoverMediaType = CopyRecordField<&PrivateDevmode::FrontCoverMediaType>;
// The bin and the media type are copied whether or not the source marks its first page as
// different. That mark is a bit of ExtraPaperFlags, moved by CopyFirstPageDifferent, so it takes
// three handlers to carry the whole first-page choice. The last page and the covers work the same
// way.
inline constexpr FeatureCopyHandler CopyFirstPageInputBin = CopyRecordField<&PrivateDevmode::FirstPageInputBin>;
inline constexpr FeatureCopyHandler CopyFirstPageMediaType = CopyRecordField<&PrivateDevmode::FirstPageMediaType>;
inline constexpr FeatureCopyHandler CopyLastPageInputBin = CopyRecordField<&PrivateDevmode::LastPageInputBin>;
inline constexpr FeatureCopyHandler CopyLastPageMediaType = CopyRecordField<&PrivateDevmode::LastPageMediaType>;
inline constexpr FeatureCopyHandler CopyBackCoverInputBin = CopyRecordField<&PrivateDevmode::BackCoverInputBin>;
inline constexpr FeatureCopyHandler CopyBackCoverMediaType = CopyRecordField<&PrivateDevmode::BackCoverMediaType>;
// This field and the three JobCcRgb fields after it move by plain assignment, whereas
// CopyJobRGBCorrection and CopyJobCcCmykImgGphTxt further down go through keyword text.
inline constexpr FeatureCopyHandler CopyJobColorCorrection = CopyRecordField<&PrivateDevmode::JobColorCorrection>;
inline constexpr FeatureCopyHandler CopyJobCcRgbImages = CopyRecordField<&PrivateDevmode::JobCcRgbImages>;
inline constexpr FeatureCopyHandler CopyJobCcRgbText = CopyRecordField<&PrivateDevmode::JobCcRgbText>;
inline constexpr FeatureCopyHandler CopyJobCcRgbGraphics = CopyRecordField<&PrivateDevmode::JobCcRgbGraphics>;
inline constexpr FeatureCopyHandler CopyJobPrtTxtAsBlk = CopyRecordField<&PrivateDevmode::JobPrtTxtAsBlk>;
inline constexpr FeatureCopyHandler CopyJobQndDuplexInstructions =
    CopyRecordField<&PrivateDevmode::JobQndDuplexInstructions>;
inline constexpr FeatureCopyHandler CopyNumberOfHolePunch = CopyRecordField<&PrivateDevmode::NumberOfHolePunch>;
inline constexpr FeatureCopyHandler CopyJobFinisherFold = CopyRecordField<&PrivateDevmode::JobFinisherFold>;
inline constexpr FeatureCopyHandler CopyBookletCoverMediaType =
    CopyRecordField<&PrivateDevmode::BookletCoverMediaType>;
// The cover's bin and media type are plain values, but the JobBookletCover settings travel as
// keywords. Both kinds of handler must run before the destination has the source's complete
// booklet cover.
inline constexpr FeatureCopyHandler CopyBookletCoverInputBin = CopyRecordField<&PrivateDevmode::BookletCoverInputBin>;
inline constexpr FeatureCopyHandler CopyJobBindAllDocumentsSheetsPerBundle =
    CopyRecordField<&PrivateDevmode::JobBindAllDocumentsSheetsPerBundle>;
// Only the switch moves. The Watermark1 and Watermark2 records are touched neither by this handler
// nor by CopyWatermarkPages, so the destination keeps its own watermarks.
inline constexpr FeatureCopyHandler CopyWatermarkOn = CopyRecordField<&PrivateDevmode::WatermarkOn>;
// The number is assigned without any side effect. The settings import makes the second watermark
// equal to the first when this value is 1; this copy leaves both records alone.
inline constexpr FeatureCopyHandler CopyWatermarkPages = CopyRecordField<&PrivateDevmode::WatermarkPages>;
// The overlay's switch, pages and place are three independent copies; the pages and the place are
// copied even when the switch is off.
inline constexpr FeatureCopyHandler CopyOverlayOn = CopyRecordField<&PrivateDevmode::OverlayOn>;
inline constexpr FeatureCopyHandler CopyOverlayPages = CopyRecordField<&PrivateDevmode::OverlayPages>;
inline constexpr FeatureCopyHandler CopyOverlayPlace = CopyRecordField<&PrivateDevmode::OverlayPlace>;
inline constexpr FeatureCopyHandler CopyUseLoggedInUser = CopyRecordField<&PrivateDevmode::UseLoggedInUser>;
inline constexpr FeatureCopyHandler CopyKeepPreviousJobs = CopyRecordField<&PrivateDevmode::KeepPreviousJobs>;
inline constexpr FeatureCopyHandler CopyFaxIncludeCoverPage = CopyRecordField<&PrivateDevmode::FaxIncludeCoverPage>;
// One handler for both flags of the byte: the recipient row and the sender row.
inline constexpr FeatureCopyHandler CopyFaxIncludeRecipientSender =
    CopyRecordField<&PrivateDevmode::FaxIncludeRecipientSender>;
inline constexpr FeatureCopyHandler CopyDisplayPerJobFaxPopup =
    CopyRecordField<&PrivateDevmode::DisplayPerJobFaxPopup>;
// Account tracking is spread over four plain fields here and the user name, account number and
// department number texts below. Each handler moves one of them, and none looks at this switch
// first.
inline constexpr FeatureCopyHandler CopyAccountTrackingOn = CopyRecordField<&PrivateDevmode::AccountTrackingOn>;
inline constexpr FeatureCopyHandler CopyAccountTrackSource = CopyRecordField<&PrivateDevmode::AccountTrackSource>;
inline constexpr FeatureCopyHandler CopyAccountTrackKeepSettings =
    CopyRecordField<&PrivateDevmode::AccountTrackKeepSettings>;
inline constexpr FeatureCopyHandler CopyAccountTrackUseLoggedUserName =
    CopyRecordField<&PrivateDevmode::AccountTrackUseLoggedUserName>;
// The switch and the data format are plain fields, while the data itself is a text moved by
// CopyRFIDData. A copy of the switch alone leaves the destination with its former data.
inline constexpr FeatureCopyHandler CopyRFIDEnabled = CopyRecordField<&PrivateDevmode::RFIDEnabled>;
inline constexpr FeatureCopyHandler CopyRFIDDataFormat = CopyRecordField<&PrivateDevmode::RFIDDataFormat>;
// The fax row of the settings document stands for the whole held-job mode.
inline constexpr FeatureCopyHandler CopyFaxEnable = CopyRecordField<&PrivateDevmode::PrintAndHoldMode>;
// The stored number is passed on as it is; the words of the settings document play no part. Both
// records must therefore give a number the same meaning, which is what the version test in
// GetFeatureCopyRecords guards.
inline constexpr FeatureCopyHandler CopyJobColorOutput = CopyRecordField<&PrivateDevmode::JobColorOutput>;
inline constexpr FeatureCopyHandler CopyJobColorPreference = CopyRecordField<&PrivateDevmode::JobColorPreference>;
inline constexpr FeatureCopyHandler CopyJobAdvancedColorOptions =
    CopyRecordField<&PrivateDevmode::JobAdvancedColorOptions>;
inline constexpr FeatureCopyHandler CopyJobBlackInkToUse = CopyRecordField<&PrivateDevmode::JobBlackInkToUse>;
inline constexpr FeatureCopyHandler CopyJobColorInkToUse = CopyRecordField<&PrivateDevmode::JobColorInkToUse>;
inline constexpr FeatureCopyHandler CopyJobDryTimeDelay = CopyRecordField<&PrivateDevmode::JobDryTimeDelay>;
// Image compression is split three ways: this field, the quality value, and the methods, which
// CopyJobImageCompressionMethods moves as keyword text. Copying one leaves the other two as they
// were.
inline constexpr FeatureCopyHandler CopyJobImageCompression = CopyRecordField<&PrivateDevmode::JobImageCompression>;
inline constexpr FeatureCopyHandler CopyJobImageCompressionQualityValue =
    CopyRecordField<&PrivateDevmode::JobImageCompressionQualityValue>;
inline constexpr FeatureCopyHandler CopyJobMixedMediaDuplex = CopyRecordField<&PrivateDevmode::JobMixedMediaDuplex>;

// ---- private flag bits --------------------------------------------------------------------------

inline constexpr FeatureCopyHandler CopyFrontCoverDifferent =
    CopyRecordFlagBit<&PrivateDevmode::ExtraPaperFlags, kExtraPaperFrontCoverDifferent>;
// Only the masked bit is replaced, so the four handlers of this byte can run in any order, and a
// row left out keeps the destination's own bit. A CopyRecordField on ExtraPaperFlags would
// overwrite all of them at once.
inline constexpr FeatureCopyHandler CopyFirstPageDifferent =
    CopyRecordFlagBit<&PrivateDevmode::ExtraPaperFlags, kExtraPaperFirstPageDifferent>;
inline constexpr FeatureCopyHandler CopyLastPageDifferent =
    CopyRecordFlagBit<&PrivateDevmode::ExtraPaperFlags, kExtraPaperLastPageDifferent>;
inline constexpr FeatureCopyHandler CopyBackCoverDifferent =
    CopyRecordFlagBit<&PrivateDevmode::ExtraPaperFlags, kExtraPaperBackCoverDifferent>;
// With source flags 0x02 and destination flags 0x05, clearing bit 0x01 leaves 0x04 and the source
// adds nothing, so the destination ends with 0x04.
inline constexpr FeatureCopyHandler CopyPageLayoutNormal = CopyRecordFlagBit<&PrivateDevmode::PageLayoutFlags, 0x01>;
// Going on from that 0x04, the source's bit 0x02 is added and gives 0x06; the 0x04 survives
// because neither mask covers it. Both handlers are needed: with this one alone, a destination of
// 0x01 would become 0x03 and have both layout bits set.
inline constexpr FeatureCopyHandler CopyPageLayoutNUp = CopyRecordFlagBit<&PrivateDevmode::PageLayoutFlags, 0x02>;

// ---- private texts ------------------------------------------------------------------------------

inline constexpr FeatureCopyHandler CopyFaxDestinationNumber =
    CopyRecordTextField<&PrivateDevmode::FaxDestinationNumber>;
// The capacity is the array length of the destination field, so a resized field needs no change
// here. An empty source text writes just the terminator, which clears the destination's text.
inline constexpr FeatureCopyHandler CopyFaxDialingPrefix = CopyRecordTextField<&PrivateDevmode::FaxDialingPrefix>;
inline constexpr FeatureCopyHandler CopyFaxStationId = CopyRecordTextField<&PrivateDevmode::FaxStationId>;
inline constexpr FeatureCopyHandler CopyFaxRecipient = CopyRecordTextField<&PrivateDevmode::FaxRecipient>;
inline constexpr FeatureCopyHandler CopyFaxSender = CopyRecordTextField<&PrivateDevmode::FaxSender>;
inline constexpr FeatureCopyHandler CopyFaxCompany = CopyRecordTextField<&PrivateDevmode::FaxCompany>;
inline constexpr FeatureCopyHandler CopyFaxAddressLine1 = CopyRecordTextField<&PrivateDevmode::FaxAddressLine1>;
inline constexpr FeatureCopyHandler CopyFaxAddressLine2 = CopyRecordTextField<&PrivateDevmode::FaxAddressLine2>;
// FaxSenderFaxNumber and FaxSenderNumber are two separate fields in spite of their close names,
// and each needs its own handler.
inline constexpr FeatureCopyHandler CopyFaxSenderFaxNumber = CopyRecordTextField<&PrivateDevmode::FaxSenderFaxNumber>;
inline constexpr FeatureCopyHandler CopyFaxSenderNumber = CopyRecordTextField<&PrivateDevmode::FaxSenderNumber>;
inline constexpr FeatureCopyHandler CopyFaxSenderEMail = CopyRecordTextField<&PrivateDevmode::FaxSenderEMail>;
// The field's characters are copied and nothing more; no file is opened or duplicated here.
inline constexpr FeatureCopyHandler CopyFaxImageFile = CopyRecordTextField<&PrivateDevmode::FaxImageFile>;
// AccountNumber is a different field from AccountTrackAccountNumber, which has its own handler
// below.
inline constexpr FeatureCopyHandler CopyAccountNumber = CopyRecordTextField<&PrivateDevmode::AccountNumber>;
inline constexpr FeatureCopyHandler CopyAccountTrackUserName = CopyRecordTextField<&PrivateDevmode::AccountTrackUserName>;
inline constexpr FeatureCopyHandler CopyAccountTrackAccountNumber =
    CopyRecordTextField<&PrivateDevmode::AccountTrackAccountNumber>;
inline constexpr FeatureCopyHandler CopyAccountTrackDeptNumber =
    CopyRecordTextField<&PrivateDevmode::AccountTrackDeptNumber>;
inline constexpr FeatureCopyHandler CopyRFIDData = CopyRecordTextField<&PrivateDevmode::RFIDData>;
// The field is a text and not a number, so leading zeros survive: "0042" arrives as the same four
// characters.
inline constexpr FeatureCopyHandler CopyPin = CopyRecordTextField<&PrivateDevmode::Pin>;
// This carries the name alone. The mode it belongs to, PrintAndHoldMode, is copied by
// CopyFaxEnable, and the Pin by CopyPin.
inline constexpr FeatureCopyHandler CopyPrintAndHoldUserName = CopyRecordTextField<&PrivateDevmode::PrintAndHoldUserName>;

// ---- option-keyword pairs -----------------------------------------------------------------------

inline constexpr FeatureCopyHandler CopyJobGreyBrightness =
    CopyKeywordPair<GetJobGreyBrightnessKeyword, SetJobGreyBrightnessFromKeyword>;
// The get and set functions have the same types in every pair, so the compiler would accept the
// get of one setting with the set of another. Check that both names match when adding a pair.
inline constexpr FeatureCopyHandler CopyJobGreyContrast =
    CopyKeywordPair<GetJobGreyContrastKeyword, SetJobGreyContrastFromKeyword>;
// The text side sees only the source record, and the value side only the text and the destination
// record. Whatever the keyword does not express is therefore not carried over.
inline constexpr FeatureCopyHandler CopyJobRGBCorrection =
    CopyKeywordPair<GetJobRGBCorrectionKeyword, SetJobRGBCorrectionFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobRGBBrightness =
    CopyKeywordPair<GetJobRGBBrightnessKeyword, SetJobRGBBrightnessFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobRGBContrast =
    CopyKeywordPair<GetJobRGBContrastKeyword, SetJobRGBContrastFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobRGBSaturation =
    CopyKeywordPair<GetJobRGBSaturationKeyword, SetJobRGBSaturationFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobCcCmykImgGphTxt =
    CopyKeywordPair<GetJobCcCmykImgGphTxtKeyword, SetJobCcCmykImgGphTxtFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobColorBalance =
    CopyKeywordPair<GetJobColorBalanceKeyword, SetJobColorBalanceFromKeyword>;
// Each of the four colour balance numbers is a pair of its own, separate from CopyJobColorBalance.
// Every run starts with a freshly zeroed buffer, so no text is left over from the pair before.
inline constexpr FeatureCopyHandler CopyJobCbRedCyn = CopyKeywordPair<GetJobCbRedCynKeyword, SetJobCbRedCynFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobCbGrnMag = CopyKeywordPair<GetJobCbGrnMagKeyword, SetJobCbGrnMagFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobCbBluYel = CopyKeywordPair<GetJobCbBluYelKeyword, SetJobCbBluYelFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobCbWhtBlk = CopyKeywordPair<GetJobCbWhtBlkKeyword, SetJobCbWhtBlkFromKeyword>;
inline constexpr FeatureCopyHandler CopyGPDTonerDarkness =
    CopyKeywordPair<GetGPDTonerDarknessKeyword, SetGPDTonerDarknessFromKeyword>;
// The colour and mono darkness values have separate pairs, apart from CopyGPDTonerDarkness, so
// copying one of the three does not write the others' keywords.
inline constexpr FeatureCopyHandler CopyColorTonerDarknessValue =
    CopyKeywordPair<GetColorTonerDarknessValueKeyword, SetColorTonerDarknessValueFromKeyword>;
inline constexpr FeatureCopyHandler CopyMonoTonerDarknessValue =
    CopyKeywordPair<GetMonoTonerDarknessValueKeyword, SetMonoTonerDarknessValueFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobSharpenOutput =
    CopyKeywordPair<GetJobSharpenOutputKeyword, SetJobSharpenOutputFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobPSInApplication =
    CopyKeywordPair<GetJobPSInApplicationKeyword, SetJobPSInApplicationFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobNUpBorders =
    CopyKeywordPair<GetJobNUpBordersKeyword, SetJobNUpBordersFromKeyword>;
// The booklet cover takes five pairs, this one and the FFront, BFront, FBack and BBack ones, each
// with its own keyword text and its own write to the destination.
inline constexpr FeatureCopyHandler CopyJobBookletCover =
    CopyKeywordPair<GetJobBookletCoverKeyword, SetJobBookletCoverFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobBookletFFrontCover =
    CopyKeywordPair<GetJobBookletFFrontCoverKeyword, SetJobBookletFFrontCoverFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobBookletBFrontCover =
    CopyKeywordPair<GetJobBookletBFrontCoverKeyword, SetJobBookletBFrontCoverFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobBookletFBackCover =
    CopyKeywordPair<GetJobBookletFBackCoverKeyword, SetJobBookletFBackCoverFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobBookletBBackCover =
    CopyKeywordPair<GetJobBookletBBackCoverKeyword, SetJobBookletBBackCoverFromKeyword>;
inline constexpr FeatureCopyHandler CopyMaintainOriginalBookletSize =
    CopyKeywordPair<GetMaintainOriginalBookletSizeKeyword, SetMaintainOriginalBookletSizeFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobPrintFoldmark =
    CopyKeywordPair<GetJobPrintFoldmarkKeyword, SetJobPrintFoldmarkFromKeyword>;
// The overlap is held in the private record and goes through a keyword pair, while PagePoster and
// PagePosterCropMarks are copied as GPD options below. A complete poster setting needs both kinds
// of handler.
inline constexpr FeatureCopyHandler CopyPagePosterOverlap =
    CopyKeywordPair<GetPagePosterOverlapKeyword, SetPagePosterOverlapFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobUsePrinterMargins =
    CopyKeywordPair<GetJobUsePrinterMarginsKeyword, SetJobUsePrinterMarginsFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobMetafileSpooling =
    CopyKeywordPair<GetJobMetafileSpoolingKeyword, SetJobMetafileSpoolingFromKeyword>;
// JobPQPresets and the JobPrintQualityPresets pair below are separate settings with their own
// functions, despite the similar names.
inline constexpr FeatureCopyHandler CopyJobPQPresets =
    CopyKeywordPair<GetJobPQPresetsKeyword, SetJobPQPresetsFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobGreyCorrection =
    CopyKeywordPair<GetJobGreyCorrectionKeyword, SetJobGreyCorrectionFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobPrintQualityPresets =
    CopyKeywordPair<GetJobPrintQualityPresetsKeyword, SetJobPrintQualityPresetsFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobContinuousImage =
    CopyKeywordPair<GetJobContinuousImageKeyword, SetJobContinuousImageFromKeyword>;
inline constexpr FeatureCopyHandler CopyJobImageCompressionMethods =
    CopyKeywordPair<GetJobImageCompressionMethodsKeyword, SetJobImageCompressionMethodsFromKeyword>;

// ---- GPD options --------------------------------------------------------------------------------

inline constexpr FeatureCopyHandler CopyPageScaling = CopyGpdOption<"PageScaling">;
// The literal becomes part of the template's type, as an array of 14 chars with its terminator.
// That object has static storage, so the pointer handed to CopyDevmodeFeatureOption stays valid.
inline constexpr FeatureCopyHandler CopyPageRotate180 = CopyGpdOption<"PageRotate180">;
// A misspelt keyword still compiles, because the template accepts any literal; the spelling has to
// match the feature's name exactly.
inline constexpr FeatureCopyHandler CopyJobColorSaver = CopyGpdOption<"JobColorSaver">;
inline constexpr FeatureCopyHandler CopyJobDuplexSupport = CopyGpdOption<"JobDuplexSupport">;
inline constexpr FeatureCopyHandler CopyOutputBin = CopyGpdOption<"OutputBin">;
inline constexpr FeatureCopyHandler CopyPrintInBW = CopyGpdOption<"PrintInBW">;
inline constexpr FeatureCopyHandler CopyTrueTypeFormat = CopyGpdOption<"TrueTypeFormat">;
// These two rows name their GPD feature but copy the PostScript one, in every mode.
inline constexpr FeatureCopyHandler CopyJobPrintErrorInformation = CopyGpdOption<"%PSErrorHandler">;
// The percent sign is part of the keyword and is passed on with it.
inline constexpr FeatureCopyHandler CopyJobPSLanguageLevel = CopyGpdOption<"%OutputPSLevel">;
inline constexpr FeatureCopyHandler CopyPagePoster = CopyGpdOption<"PagePoster">;
inline constexpr FeatureCopyHandler CopyPagePosterCropMarks = CopyGpdOption<"PagePosterCropMarks">;
// CopyGpdOption does not look at the mode and passes the same keyword in mode 1 too. An option
// that bears another name there belongs in the group below, with CopyGpdOptionByMode.
inline constexpr FeatureCopyHandler CopyGraphicsMode = CopyGpdOption<"GraphicsMode">;
inline constexpr FeatureCopyHandler CopyJobRichBlack = CopyGpdOption<"JobRichBlack">;

// Modes 0 and 2 pass the first keyword and mode 1 the second, so the order of the arguments
// matters; swapped, they would still compile.
inline constexpr FeatureCopyHandler CopyJobEnhanceFineLines =
    CopyGpdOptionByMode<"JobEnhanceFineLines", "JCLJobEnhanceFineLines">;
// The two names need not resemble each other: in mode 1 this row copies StapleLocation. Change one
// only with the other in mind.
inline constexpr FeatureCopyHandler CopyJobStapleAllDocuments =
    CopyGpdOptionByMode<"JobStapleAllDocuments", "StapleLocation">;
inline constexpr FeatureCopyHandler CopyJobJobOffset = CopyGpdOptionByMode<"JobJobOffset", "JCLJog">;
inline constexpr FeatureCopyHandler CopyJobOptimizeOutputFormat =
    CopyGpdOptionByMode<"JobOptimizeOutputFormat", "%OutputFormat">;
// As an example, mode 2 passes "Mirror", mode 1 passes "%Mirroring", and mode 4 passes nothing, so
// the destination keeps its own option.
inline constexpr FeatureCopyHandler CopyMirror = CopyGpdOptionByMode<"Mirror", "%Mirroring">;
inline constexpr FeatureCopyHandler CopyJobPixelBoost = CopyGpdOptionByMode<"JobPixelBoost", "JCLJobPixelBoost">;
