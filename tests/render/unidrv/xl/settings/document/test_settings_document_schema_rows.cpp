// The schema tables of the settings document row by row: for every table that the four roots
// reach, each row's element name, handler, GPD keyword, value map (word by word), lock id, lock
// path and child table, in order; and every option row run with each word of its map. A swapped
// pair of words, a wrong keyword or lock id, or a row pointing at the wrong child table or map
// fails here even when every round trip still passes.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_root_tables.h"
#include "settings/document/settings_walker.h"
#include "settings_branch_fixture.h"
#include "settings_document_fixture.h"

namespace {

using settingstest::Narrow;

// Holds a second, hand-written copy of the schema tables and compares the real ones with it. kRows
// lists the expected rows, and the maps below it turn the names used there into value lists, table
// addresses and handler addresses. The first test compares each table row by row, the second
// drives the plain option rows through import and export for each word, and the last walks from
// the roots to show that no table or row is missing from the list. A change to a schema therefore
// needs the same change here, in the same position.
struct ExpectedRow {
    // The key into kTables. Rows are grouped by this name and keep their order within the group,
    // so the order of the rows of one table matters and the order of the tables does not.
    const char* table;
    // Unique only together with the table: Enable, for instance, appears in the cover tables, in
    // PrintAndHoldSchema and in FaxSchema, with another lock id in each.
    const char16_t* element;
    // "option", "numeric option", "container", "no-op", a PrivateDevmode template ("boolean field",
    // "choice field", "number field", "string field") or a handler's own name.
    const char* handler;
    // Empty rather than null when the row has none, because it is turned into a std::string for
    // the comparison. Field rows may have one too, such as JobColorBalance, but the word-by-word
    // test uses the keyword of option rows alone.
    const char* keyword;
    // Looked up in kOptionMaps first and then in kNumberMaps, so a name should stand in one of
    // them only. A null asks for more than a missing name: both pointers of the row's value map
    // must then be null.
    const char* map;  // null: none
    // -1 for a row without a lock id, as with containers and the rows that have a lock path. The
    // partial tables repeat the ids of the full ones: DuplexType has 47 in both DuplexSchema and
    // PartialDuplexSchema.
    LONG lockId;
    // The elements above the row, each followed by a slash, as in InstallableOptions/Trays/ for
    // Tray2. An empty path is not the same as null: PageProtect sits right under the printer root
    // and has an empty one, while TopBin has none.
    const char16_t* lockPath;  // null: none
    // Also a key into kTables. Several rows may name the same child, as GrayCorrectionSchema is
    // reached from ColorInformationSchema and from QualitySettingsSchema. A no-op row may have one
    // as well: Fax names FaxSchema.
    const char* childTable;    // null: none
};

// clang-format off
const ExpectedRow kRows[] = {
    // DocumentSettingsSchema
    {"DocumentSettingsSchema", u"PaperSettings", "container", "", nullptr, -1, nullptr, "PaperSettingsSchema"},
    {"DocumentSettingsSchema", u"PageOrientation", "container", "", nullptr, -1, nullptr, "PageOrientationSchema"},
    {"DocumentSettingsSchema", u"Quality", "ProcessQualityElement", "", nullptr, -1, nullptr, "QualitySchema"},
    {"DocumentSettingsSchema", u"PageLayout", "ProcessPageLayoutElement", "", nullptr, -1, nullptr, "PageLayoutSchema"},
    {"DocumentSettingsSchema", u"Duplex", "container", "", nullptr, -1, nullptr, "DuplexSchema"},
    {"DocumentSettingsSchema", u"FinishingSettings", "container", "", nullptr, -1, nullptr, "FinishingSettingsSchema"},
    {"DocumentSettingsSchema", u"Copies", "container", "", nullptr, -1, nullptr, "CopiesSchema"},
    {"DocumentSettingsSchema", u"PostScript", "container", "", nullptr, -1, nullptr, "PostScriptSchema"},
    {"DocumentSettingsSchema", u"Watermark", "container", "", nullptr, -1, nullptr, "WatermarkSchema"},
    {"DocumentSettingsSchema", u"Overlay", "ProcessOverlayElement", "", nullptr, -1, nullptr, "OverlaySchema"},
    {"DocumentSettingsSchema", u"PrintAndHold", "ProcessPrintAndHoldElement", "", nullptr, -1, nullptr,
        "PrintAndHoldSchema"},
    {"DocumentSettingsSchema", u"BinNames", "ProcessBinNamesElement", "", nullptr, -1, nullptr, nullptr},
    {"DocumentSettingsSchema", u"Fax", "no-op", "", nullptr, -1, nullptr, "FaxSchema"},
    {"DocumentSettingsSchema", u"AccountTrackingSettings", "ProcessAccountTrackingSettingsElement", "", nullptr, -1,
        nullptr, "AccountTrackingSettingsSchema"},
    {"DocumentSettingsSchema", u"OtherSettings", "container", "", nullptr, -1, nullptr, "OtherSettingsSchema"},
    {"DocumentSettingsSchema", u"RFID", "ProcessRFIDElement", "", nullptr, -1, nullptr, "RFIDSchema"},
    {"DocumentSettingsSchema", u"NaturalReadingOrder", "container", "", nullptr, -1, nullptr,
        "NaturalReadingOrderSchema"},
    {"DocumentSettingsSchema", u"ImageCompression", "ProcessImageCompressionElement", "", nullptr, -1, nullptr,
        "ImageCompressionSchema"},
    // PaperSettingsSchema
    {"PaperSettingsSchema", u"PaperSize", "ProcessPaperSizeElement", "PaperSize", "PaperSizeMap", 0, nullptr, nullptr},
    {"PaperSettingsSchema", u"Resizing", "container", "", nullptr, -1, nullptr, "ResizingSchema"},
    {"PaperSettingsSchema", u"PaperSource", "option", "InputBin", "InputBinMap", 4, nullptr, nullptr},
    {"PaperSettingsSchema", u"MediaType", "option", "MediaType", "MediaTypeMap", 5, nullptr, nullptr},
    {"PaperSettingsSchema", u"MoreInputOptions", "container", "", nullptr, -1, nullptr, "MoreInputOptionsSchema"},
    {"PaperSettingsSchema", u"UseNoMargins", "option", "JobUsePrinterMargins", "OnOffMap", 105, nullptr, nullptr},
    {"PaperSettingsSchema", u"JobMixedMediaDuplex", "option", "JobMixedMediaDuplex", "MixedMediaDuplexMap", 145,
        nullptr, nullptr},
    // ResizingSchema
    {"ResizingSchema", u"ResizingMethod", "option", "PageScaling", "ResizingMethodMap", 1, nullptr, nullptr},
    {"ResizingSchema", u"FitToPage", "ProcessFitToPageElement", "FitToPageSize", "FitToPageMap", 2, nullptr, nullptr},
    {"ResizingSchema", u"Scaling", "ProcessScalingElement", "Scaling", nullptr, 3, nullptr, nullptr},
    // MoreInputOptionsSchema
    {"MoreInputOptionsSchema", u"Enable", "option", "UseMultipleInputSources", "OnOffMap", 6, nullptr, nullptr},
    {"MoreInputOptionsSchema", u"FrontCover", "container", "", nullptr, -1, nullptr, "FrontCoverSchema"},
    {"MoreInputOptionsSchema", u"FirstPage", "container", "", nullptr, -1, nullptr, "FirstPageSchema"},
    {"MoreInputOptionsSchema", u"LastPage", "container", "", nullptr, -1, nullptr, "LastPageSchema"},
    {"MoreInputOptionsSchema", u"BackCover", "container", "", nullptr, -1, nullptr, "BackCoverSchema"},
    // FrontCoverSchema
    {"FrontCoverSchema", u"Enable", "option", "FrontCoverDifferent", "OnOffMap", 7, nullptr, nullptr},
    {"FrontCoverSchema", u"PaperSource", "option", "FrontCoverInputBin", "InputBinMap", 8, nullptr, nullptr},
    {"FrontCoverSchema", u"PaperType", "option", "FrontCoverMediaType", "MediaTypeMap", 9, nullptr, nullptr},
    // FirstPageSchema
    {"FirstPageSchema", u"Enable", "option", "FirstPageDifferent", "OnOffMap", 10, nullptr, nullptr},
    {"FirstPageSchema", u"PaperSource", "option", "FirstPageInputBin", "InputBinMap", 11, nullptr, nullptr},
    {"FirstPageSchema", u"PaperType", "option", "FirstPageMediaType", "MediaTypeMap", 12, nullptr, nullptr},
    // LastPageSchema
    {"LastPageSchema", u"Enable", "option", "LastPageDifferent", "OnOffMap", 13, nullptr, nullptr},
    {"LastPageSchema", u"PaperSource", "option", "LastPageInputBin", "InputBinMap", 14, nullptr, nullptr},
    {"LastPageSchema", u"PaperType", "option", "LastPageMediaType", "MediaTypeMap", 15, nullptr, nullptr},
    // BackCoverSchema
    {"BackCoverSchema", u"Enable", "option", "BackCoverDifferent", "OnOffMap", 16, nullptr, nullptr},
    {"BackCoverSchema", u"PaperSource", "option", "BackCoverInputBin", "InputBinMap", 17, nullptr, nullptr},
    {"BackCoverSchema", u"PaperType", "option", "BackCoverMediaType", "MediaTypeMap", 18, nullptr, nullptr},
    // PageOrientationSchema
    {"PageOrientationSchema", u"Orientation", "option", "Orientation", "OrientationMap", 19, nullptr, nullptr},
    {"PageOrientationSchema", u"Rotate180", "option", "PageRotate180", "OnOffMap", 20, nullptr, nullptr},
    // QualitySchema
    {"QualitySchema", u"ColorInformation", "container", "", nullptr, -1, nullptr, "ColorInformationSchema"},
    {"QualitySchema", u"TonerDarknessSetting", "container", "", nullptr, -1, nullptr, "TonerDarknessSettingSchema"},
    {"QualitySchema", u"Resolution", "ProcessResolutionElement", "Resolution", "ResolutionMap", 44, nullptr, nullptr},
    {"QualitySchema", u"PQPresets", "option", "JobPQPresets", "PQPresetsMap", 118, nullptr, nullptr},
    {"QualitySchema", u"PrintQualityPresets", "option", "JobPrintQualityPresets", "PrintQualityPresetsMap", 139,
        nullptr, nullptr},
    {"QualitySchema", u"PrintTxtAsBlack", "ProcessPrintTxtAsBlackElement", "JobPrtTxtAsBlk", "OnOffMap", 39, nullptr,
        nullptr},
    {"QualitySchema", u"AllColorsToBlack", "option", "PrintInBW", "OnOffMap", 54, nullptr, nullptr},
    {"QualitySchema", u"PrintInColor", "option", "PrintInColor", "OnOffMap", -1, nullptr, nullptr},
    {"QualitySchema", u"EnhanceFineLines", "option", "JobEnhanceFineLines", "AutoOffOnMap", 40, nullptr, nullptr},
    {"QualitySchema", u"SmallFontEnhancer", "option", "JobPixelBoost", "PixelBoostMap", 135, nullptr, nullptr},
    {"QualitySchema", u"SharpenOutput", "option", "JobSharpenOutput", "OnOffMap", 45, nullptr, nullptr},
    {"QualitySchema", u"BlackInkToUse", "option", "JobBlackInkToUse", "BlackInkMap", 132, nullptr, nullptr},
    {"QualitySchema", u"ColorInkToUse", "option", "JobColorInkToUse", "ColorInkMap", 133, nullptr, nullptr},
    // ColorInformationSchema
    {"ColorInformationSchema", u"RGBCorrection", "container", "", nullptr, -1, nullptr, "RGBCorrectionSchema"},
    {"ColorInformationSchema", u"GrayCorrection", "container", "", nullptr, -1, nullptr, "GrayCorrectionSchema"},
    {"ColorInformationSchema", u"ColorCorrection", "container", "", nullptr, -1, nullptr, "ColorCorrectionSchema"},
    {"ColorInformationSchema", u"ColorBalance", "container", "", nullptr, -1, nullptr, "ColorBalanceSchema"},
    {"ColorInformationSchema", u"ColorSaver", "option", "JobColorSaver", "AutoOffOnMap", 37, nullptr, nullptr},
    {"ColorInformationSchema", u"ColorMethod", "option", "JobColorMatching", "ColorMethodMap", 38, nullptr, nullptr},
    {"ColorInformationSchema", u"ColorIntent", "option", "JobColorMatchingType", "ColorIntentMap", 128, nullptr,
        nullptr},
    {"ColorInformationSchema", u"ColorOutput", "option", "JobColorOutput", "ColorOutputMap", 129, nullptr, nullptr},
    {"ColorInformationSchema", u"ColorPreference", "option", "JobColorPreference", "ColorPreferenceMap", 130,
        nullptr, nullptr},
    {"ColorInformationSchema", u"AdvancedColorOptions", "option", "JobAdvancedColorOptions",
        "AdvancedColorOptionsMap", 131, nullptr, nullptr},
    {"ColorInformationSchema", u"RichBlack", "option", "JobRichBlack", "AutoOffOnMap", 141, nullptr, nullptr},
    // RGBCorrectionSchema
    {"RGBCorrectionSchema", u"RGBCorrectionSource", "option", "JobRGBCorrection", "RGBCorrectionSourceMap", 23,
        nullptr, nullptr},
    {"RGBCorrectionSchema", u"Brightness", "numeric option", "JobRGBBrightness", nullptr, 24, nullptr, nullptr},
    {"RGBCorrectionSchema", u"Contrast", "numeric option", "JobRGBContrast", nullptr, 25, nullptr, nullptr},
    {"RGBCorrectionSchema", u"Saturation", "numeric option", "JobRGBSaturation", nullptr, 26, nullptr, nullptr},
    // GrayCorrectionSchema
    {"GrayCorrectionSchema", u"EnableGrayCorrection", "option", "JobGreyCorrection", "GrayCorrectionMap", 137,
        nullptr, nullptr},
    {"GrayCorrectionSchema", u"GrayBrightness", "numeric option", "JobGreyBrightness", nullptr, 21, nullptr, nullptr},
    {"GrayCorrectionSchema", u"GrayContrast", "numeric option", "JobGreyContrast", nullptr, 22, nullptr, nullptr},
    // ColorCorrectionSchema
    {"ColorCorrectionSchema", u"ColorCorrectionActivation", "choice field", "JobColorCorrection",
        "ColorCorrectionModeMap", 27, nullptr, nullptr},
    {"ColorCorrectionSchema", u"ManualRGBImage", "choice field", "JobCcRgbImages", "RgbCorrectionMap", 28, nullptr,
        nullptr},
    {"ColorCorrectionSchema", u"ManualRGBText", "choice field", "JobCcRgbText", "RgbCorrectionMap", 29, nullptr,
        nullptr},
    {"ColorCorrectionSchema", u"ManualRGBGraphics", "choice field", "JobCcRgbGraphics", "RgbCorrectionMap", 30,
        nullptr, nullptr},
    {"ColorCorrectionSchema", u"ManualCMYKImgGphTxt", "choice field", "JobCcCmykImgGphTxt", "CmykCorrectionMap", 31,
        nullptr, nullptr},
    // ColorBalanceSchema
    {"ColorBalanceSchema", u"ColorBalanceActivation", "choice field", "JobColorBalance", "ColorBalanceModeMap", 32,
        nullptr, nullptr},
    {"ColorBalanceSchema", u"CyanAdjustment", "number field", "JobCbRedCyn", nullptr, 33, nullptr, nullptr},
    {"ColorBalanceSchema", u"MagentaAdjustment", "number field", "JobCbGrnMag", nullptr, 34, nullptr, nullptr},
    {"ColorBalanceSchema", u"YellowAdjustment", "number field", "JobCbBluYel", nullptr, 35, nullptr, nullptr},
    {"ColorBalanceSchema", u"BlackAdjustment", "number field", "JobCbWhtBlk", nullptr, 36, nullptr, nullptr},
    // TonerDarknessSettingSchema
    {"TonerDarknessSettingSchema", u"TonerDarkness", "option", "GPDTonerDarkness", "TonerDarknessMap", 41, nullptr,
        nullptr},
    {"TonerDarknessSettingSchema", u"ColorTonerDarkness", "option", "ColorTonerDarknessValue",
        "TonerDarknessLevelMap", 42, nullptr, nullptr},
    {"TonerDarknessSettingSchema", u"MonoTonerDarkness", "option", "MonoTonerDarknessValue", "TonerDarknessLevelMap",
        43, nullptr, nullptr},
    // PageLayoutSchema
    {"PageLayoutSchema", u"Normal", "layout flag", "PageLayoutNormal", "OffOnFlagMap", 125, nullptr, nullptr},
    {"PageLayoutSchema", u"Mirroring", "option", "Mirror", "OnOffMap", 123, nullptr, nullptr},
    {"PageLayoutSchema", u"NUpSettings", "container", "", nullptr, -1, nullptr, "NUpSettingsSchema"},
    {"PageLayoutSchema", u"BookletSettings", "container", "", nullptr, -1, nullptr, "BookletSettingsSchema"},
    {"PageLayoutSchema", u"PosterSettings", "container", "", nullptr, -1, nullptr, "PosterSettingsSchema"},
    // NUpSettingsSchema
    {"NUpSettingsSchema", u"PagesPerSheetSetting", "layout flag", "PageLayoutNUp", "OffOnFlagMap", 127, nullptr,
        nullptr},
    {"NUpSettingsSchema", u"PagesPerSheet", "ProcessPagesPerSheetElement", "JobNUpAllDocumentsContiguously",
        "PagesPerSheetMap", 63, nullptr, nullptr},
    {"NUpSettingsSchema", u"MultiPageBorder", "option", "JobNUpBorders", "MultiPageBorderMap", 64, nullptr, nullptr},
    {"NUpSettingsSchema", u"NupDirection", "option", "JobNUpPresentationDirection", "NupDirectionMap", -1, nullptr,
        nullptr},
    // BookletSettingsSchema
    {"BookletSettingsSchema", u"Booklet", "option", "JobBindAllDocuments", "BookletMap", 124, nullptr, nullptr},
    {"BookletSettingsSchema", u"BookletCover", "option", "JobBookletCover", "OnOffMap", 65, nullptr, nullptr},
    {"BookletSettingsSchema", u"BookletFFrontCover", "option", "JobBookletFFrontCover", "OnOffMap", 66, nullptr,
        nullptr},
    {"BookletSettingsSchema", u"BookletBFrontCover", "option", "JobBookletBFrontCover", "OnOffMap", 67, nullptr,
        nullptr},
    {"BookletSettingsSchema", u"BookletFBackCover", "option", "JobBookletFBackCover", "OnOffMap", 68, nullptr, nullptr},
    {"BookletSettingsSchema", u"BookletBBackCover", "option", "JobBookletBBackCover", "OnOffMap", 69, nullptr, nullptr},
    {"BookletSettingsSchema", u"BookletMaintain", "option", "MaintainOriginalBookletSize", "OnOffMap", 70, nullptr,
        nullptr},
    {"BookletSettingsSchema", u"CoverMediaType", "option", "BookletCoverMediaType", "MediaTypeMap", 71, nullptr,
        nullptr},
    {"BookletSettingsSchema", u"CoverPaperSource", "option", "BookletCoverInputBin", "InputBinMap", 72, nullptr,
        nullptr},
    {"BookletSettingsSchema", u"PrintFoldmark", "option", "JobPrintFoldmark", "OnOffMap", 73, nullptr, nullptr},
    {"BookletSettingsSchema", u"SheetsPerBundle", "option", "JobBindAllDocumentsSheetsPerBundle",
        "SheetsPerBundleMap", 74, nullptr, nullptr},
    {"BookletSettingsSchema", u"BookletBindingEdge", "option", "JobBindAllDocumentsBindingEdge", "BindingEdgeMap",
        -1, nullptr, nullptr},
    // PosterSettingsSchema
    {"PosterSettingsSchema", u"Poster", "option", "PagePosterEnabled", "OnOffMap", 75, nullptr, nullptr},
    {"PosterSettingsSchema", u"PosterSize", "ProcessPosterSizeElement", "PagePoster", "PosterSizeMap", 76, nullptr,
        nullptr},
    {"PosterSettingsSchema", u"CropMarks", "option", "PagePosterCropMarks", "OnOffMap", 77, nullptr, nullptr},
    {"PosterSettingsSchema", u"Overlap", "option", "PagePosterOverlap", "PosterOverlapMap", 78, nullptr, nullptr},
    // DuplexSchema
    {"DuplexSchema", u"JobDuplex", "option", "JobDuplexSupport", "JobDuplexMap", 46, nullptr, nullptr},
    {"DuplexSchema", u"DuplexType", "ProcessDuplexTypeElement", "Duplex", "DuplexTypeMap", 47, nullptr, nullptr},
    {"DuplexSchema", u"DryTimeDelay", "option", "JobDryTimeDelay", "DryTimeDelayMap", 134, nullptr, nullptr},
    {"DuplexSchema", u"PrintDuplexInstrPage", "option", "JobQndDuplexInstructions", "OnOffMap", 48, nullptr, nullptr},
    // CopiesSchema
    {"CopiesSchema", u"NumCopies", "ProcessNumCopiesElement", "", nullptr, 56, nullptr, nullptr},
    {"CopiesSchema", u"Collate", "option", "Collate", "OnOffMap", 57, nullptr, nullptr},
    {"CopiesSchema", u"LastPageFirst", "option", "ReverseOrderPrinting", "LastPageFirstMap", 58, nullptr, nullptr},
    // PostScriptSchema
    {"PostScriptSchema", u"PSErrorHandler", "option", "JobPrintErrorInformation", "OnOffMap", 59, nullptr, nullptr},
    {"PostScriptSchema", u"PSPassthrough", "option", "JobPSInApplication", "OnOffMap", 60, nullptr, nullptr},
    {"PostScriptSchema", u"PSOutputFormat", "option", "JobOptimizeOutputFormat", "PSOutputFormatMap", 61, nullptr,
        nullptr},
    {"PostScriptSchema", u"OutputPSLevel", "numeric option", "JobPSLanguageLevel", nullptr, 62, nullptr, nullptr},
    // OtherSettingsSchema
    {"OtherSettingsSchema", u"TrueTypeFormat", "option", "TrueTypeFormat", "TrueTypeFormatMap", 55, nullptr, nullptr},
    {"OtherSettingsSchema", u"MetafileSpooling", "option", "JobMetafileSpooling", "MetafileSpoolingMap", 117,
        nullptr, nullptr},
    {"OtherSettingsSchema", u"GraphicsMode", "option", "GraphicsMode", "GraphicsModeMap", 119, nullptr, nullptr},
    {"OtherSettingsSchema", u"ContinuousImage", "option", "JobContinuousImage", "OnOffMap", 140, nullptr, nullptr},
    {"OtherSettingsSchema", u"ExpressMode", "option", "JobExpressMode", "ExpressModeMap", 146, nullptr, nullptr},
    // NaturalReadingOrderSchema
    {"NaturalReadingOrderSchema", u"JobNaturalReadingOrder", "option", "JobNaturalReadingOrder", "ReadingOrderMap",
        -1, nullptr, nullptr},
    // ImageCompressionSchema
    {"ImageCompressionSchema", u"JobImageCompression", "boolean field", "JobImageCompression", "FalseTrueMap", 142,
        nullptr, nullptr},
    {"ImageCompressionSchema", u"JobImageCompressionQualityValue", "ProcessJobImageCompressionQualityValueElement",
        "JobImageCompressionQualityValue", nullptr, 143, nullptr, nullptr},
    {"ImageCompressionSchema", u"JobImageCompressionMethods", "option", "JobImageCompressionMethods",
        "ImageCompressionMethodMap", 144, nullptr, nullptr},
    // LayoutDuplexSettingsSchema
    {"LayoutDuplexSettingsSchema", u"PageLayout", "container", "", nullptr, -1, nullptr, "PartialPageLayoutSchema"},
    {"LayoutDuplexSettingsSchema", u"Duplex", "container", "", nullptr, -1, nullptr, "PartialDuplexSchema"},
    // PartialPageLayoutSchema
    {"PartialPageLayoutSchema", u"NUpSettings", "container", "", nullptr, -1, nullptr, "PartialNUpSettingsSchema"},
    {"PartialPageLayoutSchema", u"PosterSettings", "container", "", nullptr, -1, nullptr,
        "PartialPosterSettingsSchema"},
    // PartialNUpSettingsSchema
    {"PartialNUpSettingsSchema", u"PagesPerSheetSetting", "layout flag", "PageLayoutNUp", "OffOnFlagMap", 127,
        nullptr, nullptr},
    {"PartialNUpSettingsSchema", u"PagesPerSheet", "ProcessPagesPerSheetElement", "JobNUpAllDocumentsContiguously",
        "PagesPerSheetMap", 63, nullptr, nullptr},
    // PartialPosterSettingsSchema
    {"PartialPosterSettingsSchema", u"Poster", "option", "PagePosterEnabled", "OnOffMap", 75, nullptr, nullptr},
    // PartialDuplexSchema
    {"PartialDuplexSchema", u"JobDuplex", "option", "JobDuplexSupport", "JobDuplexMap", 46, nullptr, nullptr},
    {"PartialDuplexSchema", u"DuplexType", "option", "Duplex", "DuplexTypeMap", 47, nullptr, nullptr},
    // QualitySettingsSchema
    {"QualitySettingsSchema", u"Quality", "container", "", nullptr, -1, nullptr, "QualitySchema"},
    {"QualitySettingsSchema", u"GrayCorrection", "container", "", nullptr, -1, nullptr, "GrayCorrectionSchema"},
    {"QualitySettingsSchema", u"RGBCorrection", "container", "", nullptr, -1, nullptr, "RGBCorrectionSchema"},
    {"QualitySettingsSchema", u"ColorCorrection", "container", "", nullptr, -1, nullptr, "ColorCorrectionSchema"},
    {"QualitySettingsSchema", u"Colorbalance", "container", "", nullptr, -1, nullptr, "ColorBalanceSchema"},
    {"QualitySettingsSchema", u"ColorInfo", "container", "", nullptr, -1, nullptr, "ColorInformationSchema"},
    // FinishingSettingsSchema
    {"FinishingSettingsSchema", u"OutputBin", "option", "OutputBin", "OutputBinMap", 49, nullptr, nullptr},
    {"FinishingSettingsSchema", u"Stapling", "option", "JobStapleAllDocuments", "StaplingMap", 50, nullptr, nullptr},
    {"FinishingSettingsSchema", u"HolePunchLocation", "option", "JobHolePunch", "HolePunchLocationMap", -1, nullptr,
        nullptr},
    {"FinishingSettingsSchema", u"HolePunchNumber", "option", "NumberOfHolePunch", "HolePunchNumberMap", 51, nullptr,
        nullptr},
    {"FinishingSettingsSchema", u"OffsetPages", "option", "JobJobOffset", "OffsetPagesMap", 52, nullptr, nullptr},
    {"FinishingSettingsSchema", u"FoldFinish", "option", "JobFinisherFold", "FoldFinishMap", 53, nullptr, nullptr},
    // WatermarkSchema
    {"WatermarkSchema", u"WatermarkOn", "boolean field", "", "FalseTrueMap", 79, nullptr, nullptr},
    {"WatermarkSchema", u"WatermarkPages", "ProcessWatermarkPagesElement", "", "PageSelectionMap", 80, nullptr,
        nullptr},
    {"WatermarkSchema", u"Watermark1Name", "ProcessWatermark1NameElement", "", nullptr, -1, nullptr, nullptr},
    {"WatermarkSchema", u"Watermark2Name", "ProcessWatermark2NameElement", "", nullptr, -1, nullptr, nullptr},
    // OverlaySchema
    {"OverlaySchema", u"OverlayOn", "no-op", "", "FalseTrueMap", 81, nullptr, nullptr},
    {"OverlaySchema", u"OverlayPages", "no-op", "", "PageSelectionMap", 82, nullptr, nullptr},
    {"OverlaySchema", u"OverlayPlace", "no-op", "", "FalseTrueMap", 83, nullptr, nullptr},
    {"OverlaySchema", u"Overlay1Name", "no-op", "", nullptr, -1, nullptr, nullptr},
    {"OverlaySchema", u"Overlay2Name", "no-op", "", nullptr, -1, nullptr, nullptr},
    // PrintAndHoldSchema
    {"PrintAndHoldSchema", u"Enable", "boolean field", "", "FalseTrueMap", 84, nullptr, nullptr},
    {"PrintAndHoldSchema", u"UseLoggedInUser", "boolean field", "", "FalseTrueMap", 85, nullptr, nullptr},
    {"PrintAndHoldSchema", u"UserName", "string field", "", nullptr, 138, nullptr, nullptr},
    {"PrintAndHoldSchema", u"PrintAndHoldValue", "choice field", "", "HoldTypeMap", 86, nullptr, nullptr},
    {"PrintAndHoldSchema", u"KeepPreviousJobs", "boolean field", "", "FalseTrueMap", 87, nullptr, nullptr},
    {"PrintAndHoldSchema", u"PIN", "ProcessPinElement", "", nullptr, 136, nullptr, nullptr},
    // FaxSchema
    {"FaxSchema", u"Enable", "no-op", "", "FalseTrueMap", 126, nullptr, nullptr},
    {"FaxSchema", u"DestinationFaxNumber", "no-op", "", nullptr, 88, nullptr, nullptr},
    {"FaxSchema", u"DialingPrefix", "no-op", "", nullptr, 89, nullptr, nullptr},
    {"FaxSchema", u"StationID", "no-op", "", nullptr, 90, nullptr, nullptr},
    {"FaxSchema", u"Recipient", "no-op", "", nullptr, 91, nullptr, nullptr},
    {"FaxSchema", u"CoverPage", "container", "", nullptr, -1, nullptr, "CoverPageSchema"},
    {"FaxSchema", u"DisplayPerJobFaxPopup", "no-op", "", "FalseTrueMap", 104, nullptr, nullptr},
    // CoverPageSchema
    {"CoverPageSchema", u"IncludeCoverPage", "no-op", "", "FalseTrueMap", 92, nullptr, nullptr},
    {"CoverPageSchema", u"Sender", "no-op", "", nullptr, 93, nullptr, nullptr},
    {"CoverPageSchema", u"Company", "no-op", "", nullptr, 94, nullptr, nullptr},
    {"CoverPageSchema", u"AddressLine1", "no-op", "", nullptr, 95, nullptr, nullptr},
    {"CoverPageSchema", u"AddressLine2", "no-op", "", nullptr, 96, nullptr, nullptr},
    {"CoverPageSchema", u"SenderFaxNumber", "no-op", "", nullptr, 97, nullptr, nullptr},
    {"CoverPageSchema", u"SenderNumber", "no-op", "", nullptr, 98, nullptr, nullptr},
    {"CoverPageSchema", u"SenderEMail", "no-op", "", nullptr, 99, nullptr, nullptr},
    {"CoverPageSchema", u"Comments", "no-op", "", nullptr, 100, nullptr, nullptr},
    {"CoverPageSchema", u"ImageFile", "no-op", "", nullptr, 101, nullptr, nullptr},
    {"CoverPageSchema", u"IncludeRecipient", "no-op", "", "FalseTrueMap", 102, nullptr, nullptr},
    {"CoverPageSchema", u"IncludeSender", "no-op", "", "FalseTrueMap", 103, nullptr, nullptr},
    // AccountTrackingSettingsSchema
    {"AccountTrackingSettingsSchema", u"AccountTracking", "ProcessAccountTrackingElement", "", nullptr, -1, nullptr,
        "AccountTrackingSchema"},
    {"AccountTrackingSettingsSchema", u"AccountTrackingQuota", "ProcessAccountTrackingQuotaElement", "", nullptr, -1,
        nullptr, "AccountTrackingQuotaSchema"},
    // AccountTrackingSchema
    {"AccountTrackingSchema", u"AccountTrackingOn", "boolean field", "", "FalseTrueMap", 106, nullptr, nullptr},
    {"AccountTrackingSchema", u"AccountNumber", "string field", "", nullptr, 107, nullptr, nullptr},
    {"AccountTrackingSchema", u"AccountNumberList", "ProcessAccountIdListElement", "", nullptr, 108, nullptr, nullptr},
    // AccountTrackingQuotaSchema
    {"AccountTrackingQuotaSchema", u"AccountTrackSource", "boolean field", "", "AccountTrackSourceMap", 109, nullptr,
        nullptr},
    {"AccountTrackingQuotaSchema", u"AccountTrackKeepSettings", "boolean field", "", "FalseTrueMap", 110, nullptr,
        nullptr},
    {"AccountTrackingQuotaSchema", u"AccountTrackUseLoggedUserName", "boolean field", "", "FalseTrueMap", 111,
        nullptr, nullptr},
    {"AccountTrackingQuotaSchema", u"AccountTrackUserName", "string field", "", nullptr, 112, nullptr, nullptr},
    {"AccountTrackingQuotaSchema", u"AccountTrackAccountNumber", "string field", "", nullptr, 113, nullptr, nullptr},
    {"AccountTrackingQuotaSchema", u"AccountTrackDeptNumber", "string field", "", nullptr, 114, nullptr, nullptr},
    {"AccountTrackingQuotaSchema", u"UserNameList", "ProcessUserNameListElement", "", nullptr, -1, nullptr, nullptr},
    {"AccountTrackingQuotaSchema", u"AccountNumberList", "ProcessAccountNumberListElement", "", nullptr, 115,
        nullptr, nullptr},
    {"AccountTrackingQuotaSchema", u"DepartmentNumberList", "ProcessDepartmentNumberListElement", "", nullptr, 116,
        nullptr, nullptr},
    // RFIDSchema
    {"RFIDSchema", u"RFIDEnabled", "boolean field", "", "FalseTrueMap", 120, nullptr, nullptr},
    {"RFIDSchema", u"RFIDDataFormat", "boolean field", "", "RFIDDataFormatMap", 121, nullptr, nullptr},
    {"RFIDSchema", u"RFIDData", "string field", "", nullptr, 122, nullptr, nullptr},
    // PrinterSettingsSchema
    {"PrinterSettingsSchema", u"InstallableOptions", "ProcessDeviceContainerElement", "", nullptr, -1, nullptr,
        "InstallableOptionsSchema"},
    // A plain container that, unlike the others, runs without a DEVMODE.
    {"PrinterSettingsSchema", u"FormToTrayAssignment", "ProcessFormToTrayAssignmentElement", "", nullptr, -1,
        nullptr, "FormToTrayAssignmentSchema"},
    {"PrinterSettingsSchema", u"PostScriptSettings", "ProcessDeviceContainerElement", "", nullptr, -1, nullptr,
        "PostScriptSettingsSchema"},
    {"PrinterSettingsSchema", u"FaxSettings", "no-op", "", nullptr, -1, nullptr, "FaxSettingsSchema"},
    {"PrinterSettingsSchema", u"AccountTrackingQuota", "ProcessPrinterAccountTrackingQuotaElement", "", nullptr, -1,
        nullptr, "PrinterAccountTrackingQuotaSchema"},
    {"PrinterSettingsSchema", u"PrinterConfiguration", "ProcessDeviceContainerElement", "", nullptr, -1, nullptr,
        "PrinterConfigurationSchema"},
    {"PrinterSettingsSchema", u"PageProtect", "option", "PageProtect", "OnOffMap", -1, u"", nullptr},
    {"PrinterSettingsSchema", u"PrinterBasedCollate", "option", "JobCollationOrigin", "CollationMap", -1, u"", nullptr},
    {"PrinterSettingsSchema", u"A4Width", "option", "A4Width", "OnOffMap", -1, u"", nullptr},
    {"PrinterSettingsSchema", u"ShowAllSystemForms", "option", "ShowAllSystemForms", "OnOffMap", -1, u"", nullptr},
    {"PrinterSettingsSchema", u"Language", "ProcessLanguageElement", "DisplayLanguage", "LanguageMap", -1, u"",
        nullptr},
    {"PrinterSettingsSchema", u"JobEnableJPEGPassThrough", "option", "JobEnableJPEGPassThrough", "OnOffMap", -1, u"",
        nullptr},
    // InstallableOptionsSchema
    {"InstallableOptionsSchema", u"Trays", "ProcessDeviceContainerElement", "", nullptr, -1, nullptr, "TraysSchema"},
    {"InstallableOptionsSchema", u"DuplexUnit", "option", "Duplexer", "InstalledMap", -1, u"InstallableOptions/",
        nullptr},
    {"InstallableOptionsSchema", u"Flash", "option", "Flash", "InstalledMap", -1, u"InstallableOptions/", nullptr},
    {"InstallableOptionsSchema", u"HardDisk", "ProcessHardDiskElement", "HardDisk", "InstalledMap", -1,
        u"InstallableOptions/", nullptr},
    {"InstallableOptionsSchema", u"Bins", "ProcessDeviceContainerElement", "", nullptr, -1, nullptr, "BinsSchema"},
    {"InstallableOptionsSchema", u"FinishingOptions", "ProcessDeviceContainerElement", "", nullptr, -1, nullptr,
        "FinishingOptionsSchema"},
    {"InstallableOptionsSchema", u"Fax", "option", "Fax", "InstalledMap", -1, u"InstallableOptions/", nullptr},
    {"InstallableOptionsSchema", u"FaxOnly", "option", "FaxOnly", "InstalledMap", -1, u"InstallableOptions/", nullptr},
    // TraysSchema
    {"TraysSchema", u"Tray2", "option", "Tray2", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"Tray3", "option", "Tray3", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"Tray4", "option", "Tray4", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"Tray5", "option", "Tray5", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"Tray6", "option", "Tray6", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"Tray7", "option", "Tray7", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"MultiPurpose", "option", "MPFeeder", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"ManualEnvelope", "option", "ManualEnv", "InstalledMap", -1, u"InstallableOptions/Trays/",
        nullptr},
    {"TraysSchema", u"ManualFeeder", "option", "Manual", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"EnvelopeFeeder", "option", "Envelope", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"RFIDTray", "option", "TrayRFID", "InstalledMap", -1, u"InstallableOptions/Trays/", nullptr},
    {"TraysSchema", u"Continuous", "option", "ContinuousFeeder", "InstalledMap", -1, u"InstallableOptions/Trays/",
        nullptr},
    // BinsSchema
    {"BinsSchema", u"Bin1", "option", "OutputExpander_1", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin2", "option", "OutputExpander_2", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin3", "option", "OutputExpander_3", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin4", "option", "OutputExpander_4", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin5", "option", "OutputExpander_5", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin6", "option", "OutputExpander_6", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin7", "option", "OutputExpander_7", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin8", "option", "OutputExpander_8", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin9", "option", "OutputExpander_9", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin10", "option", "OutputExpander_10", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin11", "option", "OutputExpander_11", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin12", "option", "OutputExpander_12", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin13", "option", "OutputExpander_13", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin14", "option", "OutputExpander_14", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin15", "option", "OutputExpander_15", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin16", "option", "OutputExpander_16", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin17", "option", "OutputExpander_17", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin18", "option", "OutputExpander_18", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin19", "option", "OutputExpander_19", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"Bin20", "option", "OutputExpander_20", "InstalledMap", -1, u"InstallableOptions/Bins/", nullptr},
    {"BinsSchema", u"TopBin", "option", "TopBin", "InstalledMap", -1, nullptr, nullptr},
    {"BinsSchema", u"RearBin", "option", "RearBin", "InstalledMap", -1, nullptr, nullptr},
    {"BinsSchema", u"SideBin", "option", "SideBin", "InstalledMap", -1, nullptr, nullptr},
    // FinishingOptionsSchema
    {"FinishingOptionsSchema", u"Offset", "option", "Offset", "InstalledMap", -1,
        u"InstallableOptions/FinishingOptions/", nullptr},
    {"FinishingOptionsSchema", u"Staple", "option", "Staple", "InstalledMap", -1,
        u"InstallableOptions/FinishingOptions/", nullptr},
    {"FinishingOptionsSchema", u"HolePunch", "option", "HolePunch", "InstalledMap", -1,
        u"InstallableOptions/FinishingOptions/", nullptr},
    {"FinishingOptionsSchema", u"Fold", "option", "Fold", "InstalledMap", -1,
        u"InstallableOptions/FinishingOptions/", nullptr},
    // FormToTrayAssignmentSchema
    {"FormToTrayAssignmentSchema", u"UsePrinterSettings", "ProcessTrayPaperElement", "UsePrinterSettingsPaperSize",
        "TrayPaperSizeMap", -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"Tray1Settings", "ProcessTrayPaperElement", "Tray1PaperSize", "TrayPaperSizeMap",
        -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"Tray2Settings", "ProcessTrayPaperElement", "Tray2PaperSize", "TrayPaperSizeMap",
        -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"Tray3Settings", "ProcessTrayPaperElement", "Tray3PaperSize", "TrayPaperSizeMap",
        -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"Tray4Settings", "ProcessTrayPaperElement", "Tray4PaperSize", "TrayPaperSizeMap",
        -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"Tray5Settings", "ProcessTrayPaperElement", "Tray5PaperSize", "TrayPaperSizeMap",
        -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"Tray6Settings", "ProcessTrayPaperElement", "Tray6PaperSize", "TrayPaperSizeMap",
        -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"Tray7Settings", "ProcessTrayPaperElement", "Tray7PaperSize", "TrayPaperSizeMap",
        -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"MultiPurposeSettings", "ProcessTrayPaperElement", "MPFeederPaperSize",
        "TrayPaperSizeMap", -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"ManualPaperSettings", "ProcessTrayPaperElement", "ManualPaperSize",
        "TrayPaperSizeMap", -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"ManualEnvelopeSettings", "ProcessTrayPaperElement", "ManualEnvelopePaperSize",
        "TrayPaperSizeMap", -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"EnvelopeSettings", "ProcessTrayPaperElement", "EnvelopePaperSize",
        "TrayPaperSizeMap", -1, u"FormToTrayAssignment/", nullptr},
    {"FormToTrayAssignmentSchema", u"ContinuousSettings", "ProcessTrayPaperElement", "ContinuousFeederPaperSize",
        "TrayPaperSizeMap", -1, u"FormToTrayAssignment/", nullptr},
    // PostScriptSettingsSchema
    {"PostScriptSettingsSchema", u"PSMemory", "ProcessPSMemoryElement", "%PSMemory", nullptr, -1,
        u"PostScriptSettings/", nullptr},
    {"PostScriptSettingsSchema", u"OutputProtocol", "option", "JobOutputProtocol", "OutputProtocolMap", -1,
        u"PostScriptSettings/", nullptr},
    {"PostScriptSettingsSchema", u"SendCtrlDAtStart", "option", "JobCtrlDAtStart", "OnOffMap", -1,
        u"PostScriptSettings/", nullptr},
    {"PostScriptSettingsSchema", u"SendCtrlDAtEnd", "option", "JobCtrlDAtEnd", "OnOffMap", -1,
        u"PostScriptSettings/", nullptr},
    // FaxSettingsSchema
    {"FaxSettingsSchema", u"DestinationFaxNumber", "no-op", "", nullptr, -1, u"FaxSettings/", nullptr},
    {"FaxSettingsSchema", u"DialingPrefix", "no-op", "", nullptr, -1, u"FaxSettings/", nullptr},
    {"FaxSettingsSchema", u"AlwaysUseProperties", "no-op", "", "FalseTrueMap", -1, u"FaxSettings/", nullptr},
    // PrinterAccountTrackingQuotaSchema
    {"PrinterAccountTrackingQuotaSchema", u"AccountTrackingQuotaOn", "ProcessAccountTrackingQuotaOnElement", "",
        "FalseTrueMap", -1, u"AccountTrackingQuota/", nullptr},
    {"PrinterAccountTrackingQuotaSchema", u"AccountTrackSource", "ProcessPrinterAccountTrackSourceElement", "",
        "PrinterAccountTrackSourceMap", -1, u"AccountTrackingQuota/", nullptr},
    {"PrinterAccountTrackingQuotaSchema", u"AccountTrackKeepSettings",
        "ProcessPrinterAccountTrackKeepSettingsElement", "", "FalseTrueMap", -1, u"AccountTrackingQuota/", nullptr},
    {"PrinterAccountTrackingQuotaSchema", u"AccountTrackUseLoggedUserName",
        "ProcessPrinterAccountTrackUseLoggedUserNameElement", "", "FalseTrueMap", -1, u"AccountTrackingQuota/",
        nullptr},
    {"PrinterAccountTrackingQuotaSchema", u"AccountTrackUserName", "ProcessPrinterAccountTrackUserNameElement", "",
        nullptr, -1, u"AccountTrackingQuota/", nullptr},
    {"PrinterAccountTrackingQuotaSchema", u"AccountTrackAccountNumber",
        "ProcessPrinterAccountTrackAccountNumberElement", "", nullptr, -1, u"AccountTrackingQuota/", nullptr},
    {"PrinterAccountTrackingQuotaSchema", u"AccountTrackDeptNumber", "ProcessPrinterAccountTrackDeptNumberElement",
        "", nullptr, -1, u"AccountTrackingQuota/", nullptr},
    // PrinterConfigurationSchema
    {"PrinterConfigurationSchema", u"ConfigurationFromPrinter", "option", "UpdateConfigurationFromPrinter",
        "OnOffMap", -1, u"PrinterConfiguration/", nullptr},
    {"PrinterConfigurationSchema", u"AutoBidi", "option", "AutoAskPrinter", "OnOffMap", -1, u"PrinterConfiguration/",
        nullptr},
    {"PrinterConfigurationSchema", u"UpdateOnPortChange", "option", "UpdateOnPortChange", "OnOffMap", -1,
        u"PrinterConfiguration/", nullptr},
};

// The document's word and the printer's option name, in table order. Case counts: in MediaTypeMap
// PrinterSetting stands for AUTO and Auto for Auto. The three paper size maps look alike but
// differ: UserDefined is in PaperSizeMap alone, SameSize in FitToPageMap alone, and
// TrayPaperSizeMap ends with NotAvailable and has no IndexCard Borderless. Within a map each
// option may appear once only, or the export check below could not tell which word to expect.
const std::map<std::string, std::vector<std::pair<std::u16string, std::string>>> kOptionMaps = {
    {"AdvancedColorOptionsMap", {{u"Auto", "AUTO"}, {u"ICCTest", "ICC_TEST"}}},
    {"AutoOffOnMap", {{u"PrinterSetting", "AUTO"}, {u"Off", "OFF"}, {u"On", "ON"}}},
    {"BindingEdgeMap", {{u"Left", "Left"}, {u"Right", "Right"}}},
    {"BlackInkMap", {{u"Auto", "AUTO"}, {u"BlackAndColor", "BLACKANDCOLOR"}, {u"BlackOnly", "BLACKONLY"}}},
    {"BookletMap", {{u"Off", "NONE"}, {u"On", "Fold"}}},
    {"CollationMap", {{u"Off", "HOST"}, {u"On", "PRINTER"}}},
    {"ColorInkMap", {{u"Auto", "AUTO"}, {u"ColorAndBlack", "COLORANDBLACK"}, {u"ColorOnly", "COLORONLY"}}},
    {"ColorIntentMap", {{u"Contrast", "Contrast"}, {u"Saturation", "Saturation"}, {u"Colorimetric", "Colorimetric"}}},
    {"ColorMethodMap", {{u"Off", "OFF"}, {u"On", "ON"}, {u"System", "SYSTEM"}}},
    {"ColorOutputMap", {{u"BlackAndWhite", "BLACKANDWHITE"}, {u"Color", "COLOR"}}},
    {"ColorPreferenceMap", {{u"Auto", "AUTO"}, {u"Natural", "NATURAL"}, {u"Vivid", "VIVID"}}},
    {"DryTimeDelayMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Normal", "NORMAL"}, {u"Medium", "MEDIUM"},
        {u"Extended", "EXTENDED"}}},
    {"DuplexTypeMap", {{u"None", "NONE"}, {u"Vertical", "VERTICAL"}, {u"Horizontal", "HORIZONTAL"}}},
    {"ExpressModeMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Off", "OFF"}, {u"On", "ON"}}},
    {"FitToPageMap", {{u"Letter", "LETTER"}, {u"Legal", "LEGAL"}, {u"A3", "A3"}, {u"Statement", "STATEMENT"},
        {u"Executive", "EXECUTIVE"}, {u"Folio", "FOLIO"}, {u"A4", "A4"}, {u"A5", "A5"}, {u"A6", "A6"}, {u"B4", "B4"},
        {u"B5", "B5"}, {u"Tabloid", "TABLOID"}, {u"Env-10", "ENV_10"}, {u"Env-Monarch", "ENV_MONARCH"},
        {u"Env-9", "ENV_9"}, {u"Env-DL", "ENV_DL"}, {u"Env-C5", "ENV_C5"}, {u"Env-B5", "ENV_B5"},
        {u"Universal", "UNIVERSAL"}, {u"Banner1", "Banner1"}, {u"Banner2", "Banner2"}, {u"Banner3", "Banner3"},
        {u"Banner4", "Banner4"}, {u"Oficio", "QndMexicanOficio"}, {u"4 x 6 in", "Qnd4x6in"},
        {u"10 x 15 cm", "Qnd10x15cm"}, {u"4 x 8 in", "Qnd4x8in"}, {u"10 x 20 cm", "Qnd10x20cm"},
        {u"IndexCard", "IndexCard"}, {u"5 x 7 in", "Qnd5x7in"}, {u"13 x 18 cm", "Qnd13x18cm"},
        {u"3 1/2 x 5 in", "Qnd35x5in"}, {u"L", "QndL"}, {u"2L", "Qnd2L"}, {u"Hagaki", "JAPANESE_POSTCARD"},
        {u"A2 Baronial", "QndA2Baronial"}, {u"Env-Personal", "ENV_PERSONAL"}, {u"Env-C6", "ENV_C6"},
        {u"Chokei 3", "JENV_CHOU3"}, {u"Chokei 4", "JENV_CHOU4"}, {u"Chokei 40", "QndChokei40"},
        {u"Kakugata 3", "JENV_KAKU3"}, {u"Kakugata 4", "QndKaku4Env"}, {u"Kakugata 5", "QndKaku5Env"},
        {u"Kakugata 6", "QndKaku6Env"}, {u"SRA3", "QndSRA3"}, {u"12 x 18 in", "Qnd12x18in"},
        {u"Letter Borderless", "QndLetterBorderless"}, {u"Legal Borderless", "QndLegalBorderless"},
        {u"A4 Borderless", "QndA4Borderless"}, {u"B5 Borderless", "QndB5Borderless"},
        {u"A5 Borderless", "QndA5Borderless"}, {u"A6 Borderless", "QndA6Borderless"},
        {u"Hagaki Borderless", "QndHagakiBorderless"}, {u"IndexCard Borderless", "IndexCardBorderless"},
        {u"3 1/2 x 5 in Borderless", "Qnd35x5inBorderless"}, {u"4 x 6 in Borderless", "Qnd4x6inBorderless"},
        {u"4 x 8 in Borderless", "Qnd4x8inBorderless"}, {u"10 x 15 cm Borderless", "Qnd10x15cmBorderless"},
        {u"10 x 20 cm Borderless", "Qnd10x20cmBorderless"}, {u"5 x 7 in Borderless", "Qnd5x7inBorderless"},
        {u"13 x 18 cm Borderless", "Qnd13x18cmBorderless"}, {u"L Borderless", "QndLBorderless"},
        {u"2L Borderless", "Qnd2LBorderless"}, {u"Other", "Other"}, {u"Prescription", "Prescription"},
        {u"SameSize", "SelectedSize"}}},
    {"FoldFinishMap", {{u"Off", "Off"}, {u"Fold", "FOLD"}, {u"FoldStaple", "FOLDANDSTAPLE"},
        {u"FoldPage", "FOLDINDIVIDUALPAGES"}, {u"TriFoldPage", "TRIFOLD"}}},
    {"GraphicsModeMap", {{u"Raster", "RASTERMODE"}, {u"GL/2", "HPGL2MODE"}}},
    {"GrayCorrectionMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Off", "OFF"}, {u"Manual", "MANUAL"}}},
    {"HolePunchLocationMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Off", "NONE"}, {u"LeftEdge", "LEFTEDGE"},
        {u"TopEdge", "TOPEDGE"}, {u"BottomEdge", "BOTTOMEDGE"}, {u"RightEdge", "RIGHTEDGE"}}},
    {"HolePunchNumberMap", {{u"PrinterSetting", "USEPRINTER"}, {u"_4HolePunch", "4"}, {u"_3HolePunch", "3"},
        {u"_2HolePunch", "2"}, {u"NONE", "NONE"}}},
    {"ImageCompressionMethodMap", {{u"NONE", "NONE"}, {u"LZW", "LZW"}, {u"JPEG", "JPEG"}}},
    {"InputBinMap", {{u"Auto", "FORMSOURCE"}, {u"PrinterSetting", "USEPRINTER"}, {u"Tray1", "QndTray1"},
        {u"Tray2", "QndTray2"}, {u"Tray3", "QndTray3"}, {u"Tray4", "QndTray4"}, {u"Tray5", "QndTray5"},
        {u"Tray6", "QndTray6"}, {u"Tray7", "QndTray7"}, {u"MultiPurpose", "QndMultipurpose"},
        {u"ManualPaper", "MANUAL"}, {u"ManualEnvelope", "QndManualEnv"}, {u"EnvelopeFeeder", "QndEnvelope"},
        {u"Continuous", "QndContinuous"}}},
    {"InstalledMap", {{u"NotInstalled", "NotInstalled"}, {u"Installed", "Installed"}}},
    {"JobDuplexMap", {{u"PrinterSetting", "USEPRINTER"}, {u"BothSides", "AUTO"}, {u"OneSide", "NONE"},
        {u"ManualDuplex", "MANUAL"}}},
    {"LanguageMap", {{u"DEFAULT_LANGUAGE", "DEFAULT_LANGUAGE"}, {u"ARABIC", "ARABIC"}, {u"CZECH", "CZECH"},
        {u"DANISH", "DANISH"}, {u"DUTCH", "DUTCH"}, {u"ENGLISH", "ENGLISH"}, {u"FINNISH", "FINNISH"},
        {u"FRENCH", "FRENCH"}, {u"GERMAN", "GERMAN"}, {u"GREEK", "GREEK"}, {u"HUNGARIAN", "HUNGARIAN"},
        {u"JAPANESE", "JAPANESE"}, {u"KOREAN", "KOREAN"}, {u"NORWEGAN", "NORWEGAN"}, {u"POLISH", "POLISH"},
        {u"PORTBRZL", "PORTBRZL"}, {u"ROMANIAN", "ROMANIAN"}, {u"RUSSIAN", "RUSSIAN"}, {u"CHI_SIMP", "CHI_SIMP"},
        {u"SPANISH", "SPANISH"}, {u"SWEDISH", "SWEDISH"}, {u"CHI_TRAD", "CHI_TRAD"}, {u"TURKISH", "TURKISH"}}},
    {"LastPageFirstMap", {{u"False", "Standard"}, {u"True", "Reverse"}}},
    {"MediaTypeMap", {{u"Automatic", "AUTOMATIC"}, {u"PrinterSetting", "AUTO"}, {u"Auto", "Auto"},
        {u"Plain", "STANDARD"}, {u"PremiumPlain", "QndPremiumPlain"}, {u"RichColor", "QndRichColor"},
        {u"Letterhead", "STATIONARY"}, {u"Labels", "LABEL"}, {u"Envelope", "ENVELOPEPLAIN"},
        {u"MultiPurpose", "QndMultiPurpose"}, {u"Inkjet", "Inkjet"}, {u"HeavyWeightMatte", "HeavyWeightMatte"},
        {u"PhotoGlossy", "PhotoGlossy"}, {u"HeavyPlain", "QndHeavyPlain"}, {u"HeavyRichColor", "QndHeavyRichColor"},
        {u"BusinessCard", "QndBusinessCard"}, {u"PhotoGreetingCard", "QndPhotoGreetingCard"},
        {u"SatinairePhoto", "QuendalSatinairePhoto"}, {u"PhotoPaper", "QuendalPhotoPaper"},
        {u"GlossyPhoto", "QndGlossyPhoto"}, {u"MattePhoto", "MattePhoto"}, {u"PremiumPhoto", "QuendalPremiumPhoto"},
        {u"MatteBrochureLight", "QndMatteBrochureLight"}, {u"MatteBrochureHeavy", "QndMatteBrochureHeavy"},
        {u"GlossyBrochureLight", "QndGlossyBrochureLight"}, {u"GlossyBrochureHeavy", "QndGlossyBrochureHeavy"},
        {u"Recycled", "QndRecycled"}, {u"Glossy", "GLOSSY"}, {u"HeavyGlossy", "QndHeavyGlossy"},
        {u"Vinyl", "QndVinyl"}, {u"Bond", "BOND"}, {u"RoughEnvelope", "QndRoughEnvelope"},
        {u"Transparency", "TRANSPARENCY"}, {u"IronOnTransfer", "IronOnTransfer"}, {u"Preprinted", "QndPrePrinted"},
        {u"ColorPaper", "QndColorPaper"}, {u"Light", "QndLight"}, {u"Heavy", "QndHeavy"},
        {u"ExtraHeavy", "QndExtraHeavy"}, {u"Rough", "QndRough"}, {u"Type1", "QndCustom1"}, {u"Type2", "QndCustom2"},
        {u"Type3", "QndCustom3"}, {u"Type4", "QndCustom4"}, {u"Type5", "QndCustom5"}, {u"Type6", "QndCustom6"},
        {u"CardStock", "CARDSTOCK"}, {u"CardStockExtraHeavy", "CardStockExtraHeavy"},
        {u"AveryLabel", "QndAveryLabel"}, {u"SpecialtyLabel", "QndSpecialtyLabel"}, {u"CDDVDLabel", "QndCdDvdLabel"},
        {u"AveryBusinessCard", "QndAveryBusinessCard"}}},
    {"MetafileSpoolingMap", {{u"Auto", "AUTO"}, {u"Off", "OFF"}, {u"On", "ON"}}},
    {"MixedMediaDuplexMap", {{u"Off", "OFF"}, {u"A3", "A3"}, {u"SRA3", "QndSRA3"}, {u"A4", "A4"},
        {u"Letter", "LETTER"}, {u"Legal", "LEGAL"}, {u"Tabloid", "TABLOID"}, {u"12 x 18 in", "Qnd12x18in"}}},
    {"MultiPageBorderMap", {{u"Off", "None"}, {u"Solid", "Solid"}, {u"Shadow", "Shadow"},
        {u"SolidShadow", "SolidShadow"}, {u"RightThenDown", "RightBottom"}, {u"DownThenRight", "BottomRight"},
        {u"LeftThenDown", "LeftBottom"}, {u"DownThenLeft", "BottomLeft"}, {u"FitToPaper", "FITTOPAPER"},
        {u"ActualSize", "ACTUALSIZE"}, {u"Custom", "CUSTOM"}, {u"2X2", "4"}, {u"3X3", "9"}, {u"4X4", "16"}}},
    {"NupDirectionMap", {{u"RightThenDown", "RightBottom"}, {u"DownThenRight", "BottomRight"},
        {u"LeftThenDown", "LeftBottom"}, {u"DownThenLeft", "BottomLeft"}, {u"FitToPaper", "FITTOPAPER"},
        {u"ActualSize", "ACTUALSIZE"}, {u"Custom", "CUSTOM"}, {u"2X2", "4"}, {u"3X3", "9"}, {u"4X4", "16"}}},
    {"OffsetPagesMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Off", "Off"}, {u"BetweenCopies", "BetweenCopies"}}},
    {"OnOffMap", {{u"Off", "OFF"}, {u"On", "ON"}}},
    {"OrientationMap", {{u"Portrait", "PORTRAIT"}, {u"Landscape", "LANDSCAPE_CC90"},
        {u"ReverseLandscape", "LANDSCAPE_CC270"}}},
    {"OutputBinMap", {{u"PrinterSetting", "USEPRINTER"}, {u"StandardBin", "QndStandardOut"},
        {u"Bin1", "QndOutputBin1"}, {u"Bin2", "QndOutputBin2"}, {u"Bin3", "QndOutputBin3"},
        {u"Bin4", "QndOutputBin4"}, {u"Bin5", "QndOutputBin5"}, {u"Bin6", "QndOutputBin6"},
        {u"Bin7", "QndOutputBin7"}, {u"Bin8", "QndOutputBin8"}, {u"Bin9", "QndOutputBin9"},
        {u"Bin10", "QndOutputBin10"}, {u"Bin11", "QndOutputBin11"}, {u"Bin12", "QndOutputBin12"},
        {u"Bin13", "QndOutputBin13"}, {u"Bin14", "QndOutputBin14"}, {u"Bin15", "QndOutputBin15"},
        {u"Bin16", "QndOutputBin16"}, {u"Bin17", "QndOutputBin17"}, {u"Bin18", "QndOutputBin18"},
        {u"Bin19", "QndOutputBin19"}, {u"Bin20", "QndOutputBin20"}, {u"TopBin", "TopBin"}, {u"RearBin", "RearBin"},
        {u"SideBin", "SideBin"}}},
    {"OutputProtocolMap", {{u"ASCII", "ASCII"}, {u"BINARY", "BINARY"}}},
    {"PQPresetsMap", {{u"Level1", "PQLEVEL1"}, {u"Level2", "PQLEVEL2"}, {u"Level3", "PQLEVEL3"},
        {u"Custom", "PQCUSTOM"}}},
    {"PSOutputFormatMap", {{u"Speed", "SPEED"}, {u"Portability", "PORTABILITY"}, {u"Encapsulated", "ENCAPSULATED"},
        {u"Archive", "ARCHIVE"}}},
    {"PagesPerSheetMap", {{u"1", "1"}, {u"2", "2"}, {u"4", "4"}, {u"6", "6"}, {u"9", "9"}, {u"16", "16"},
        {u"Booklet", "Fold"}}},
    {"PaperSizeMap", {{u"Letter", "LETTER"}, {u"Legal", "LEGAL"}, {u"A3", "A3"}, {u"A4", "A4"}, {u"A5", "A5"},
        {u"A6", "A6"}, {u"Executive", "EXECUTIVE"}, {u"B4", "B4"}, {u"B5", "B5"}, {u"Tabloid", "TABLOID"},
        {u"Folio", "FOLIO"}, {u"Statement", "STATEMENT"}, {u"Env-Monarch", "ENV_MONARCH"}, {u"Env-9", "ENV_9"},
        {u"Env-10", "ENV_10"}, {u"Env-DL", "ENV_DL"}, {u"Env-C5", "ENV_C5"}, {u"Env-B5", "ENV_B5"},
        {u"Universal", "UNIVERSAL"}, {u"Banner1", "Banner1"}, {u"Banner2", "Banner2"}, {u"Banner3", "Banner3"},
        {u"Banner4", "Banner4"}, {u"UserDefined", "UserDefined"}, {u"Oficio", "QndMexicanOficio"},
        {u"4 x 6 in", "Qnd4x6in"}, {u"10 x 15 cm", "Qnd10x15cm"}, {u"4 x 8 in", "Qnd4x8in"},
        {u"10 x 20 cm", "Qnd10x20cm"}, {u"IndexCard", "IndexCard"}, {u"5 x 7 in", "Qnd5x7in"},
        {u"13 x 18 cm", "Qnd13x18cm"}, {u"3 1/2 x 5 in", "Qnd35x5in"}, {u"L", "QndL"}, {u"2L", "Qnd2L"},
        {u"Hagaki", "JAPANESE_POSTCARD"}, {u"A2 Baronial", "QndA2Baronial"}, {u"Env-Personal", "ENV_PERSONAL"},
        {u"Env-C6", "ENV_C6"}, {u"Chokei 3", "JENV_CHOU3"}, {u"Chokei 4", "JENV_CHOU4"},
        {u"Chokei 40", "QndChokei40"}, {u"Kakugata 3", "JENV_KAKU3"}, {u"Kakugata 4", "QndKaku4Env"},
        {u"Kakugata 5", "QndKaku5Env"}, {u"Kakugata 6", "QndKaku6Env"}, {u"12 x 18 in", "Qnd12x18in"},
        {u"SRA3", "QndSRA3"}, {u"Letter Borderless", "QndLetterBorderless"},
        {u"Legal Borderless", "QndLegalBorderless"}, {u"A4 Borderless", "QndA4Borderless"},
        {u"B5 Borderless", "QndB5Borderless"}, {u"A5 Borderless", "QndA5Borderless"},
        {u"A6 Borderless", "QndA6Borderless"}, {u"Hagaki Borderless", "QndHagakiBorderless"},
        {u"IndexCard Borderless", "IndexCardBorderless"}, {u"3 1/2 x 5 in Borderless", "Qnd35x5inBorderless"},
        {u"4 x 6 in Borderless", "Qnd4x6inBorderless"}, {u"4 x 8 in Borderless", "Qnd4x8inBorderless"},
        {u"10 x 15 cm Borderless", "Qnd10x15cmBorderless"}, {u"10 x 20 cm Borderless", "Qnd10x20cmBorderless"},
        {u"5 x 7 in Borderless", "Qnd5x7inBorderless"}, {u"13 x 18 cm Borderless", "Qnd13x18cmBorderless"},
        {u"L Borderless", "QndLBorderless"}, {u"2L Borderless", "Qnd2LBorderless"}}},
    {"PixelBoostMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Off", "OFF"}, {u"Fonts", "FONT"},
        {u"Horizontally", "HORIZONTALLY"}, {u"Vertically", "VERTICALLY"}, {u"Bothdirections", "BOTHDIRECTIONS"},
        {u"Isolated", "ISOLATED"}}},
    {"PosterOverlapMap", {{u"None", "NONE"}, {u"1/4 in", "OVLP_25in"}, {u"1/2 in", "OVLP_50in"},
        {u"3/4 in", "OVLP_75in"}, {u"1 in", "OVLP_1in"}, {u"1 1/4 in", "OVLP_1_25in"}, {u"1 1/2 in", "OVLP_1_50in"},
        {u"1 3/4 in", "OVLP_1_75in"}, {u"2 in", "OVLP_2in"}, {u"5 mm", "OVLP_5mm"}, {u"10 mm", "OVLP_10mm"},
        {u"15 mm", "OVLP_15mm"}, {u"20 mm", "OVLP_20mm"}, {u"25 mm", "OVLP_25mm"}, {u"30 mm", "OVLP_30mm"},
        {u"35 mm", "OVLP_35mm"}, {u"40 mm", "OVLP_40mm"}, {u"45 mm", "OVLP_45mm"}, {u"50 mm", "OVLP_50mm"}}},
    {"PosterSizeMap", {{u"2X2", "4"}, {u"3X3", "9"}, {u"4X4", "16"}}},
    {"PrintQualityPresetsMap", {{u"Auto", "AUTO"}, {u"Draft", "DRAFT"}, {u"Normal", "NORMAL"}, {u"Best", "BEST"}}},
    {"RGBCorrectionSourceMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Manual", "MANUAL"}}},
    {"ReadingOrderMap", {{u"LeftToRight", "LeftToRight"}, {u"RightToLeft", "RightToLeft"}}},
    {"ResizingMethodMap", {{u"FitToPaper", "FITTOPAPER"}, {u"ActualSize", "ACTUALSIZE"}, {u"Custom", "CUSTOM"},
        {u"2X2", "4"}, {u"3X3", "9"}, {u"4X4", "16"}}},
    {"ResolutionMap", {{u"1200dpi", "Qnd1200dpi"}, {u"600dpi", "Qnd600dpi"}, {u"2400IQ", "Qnd2400IQ"},
        {u"1200IQ", "Qnd1200IQ"}, {u"4800CQ", "Qnd4800CQ"}, {u"300dpi", "Qnd300dpi"},
        {u"300dpiEnhanced", "Qnd300dpiEnhanced"}}},
    {"SheetsPerBundleMap", {{u"1", "1"}, {u"2", "2"}, {u"3", "3"}, {u"5", "5"}, {u"8", "8"}, {u"16", "16"},
        {u"Max", "Max"}}},
    {"StaplingMap", {{u"PrinterSetting", "USEPRINTER"}, {u"Off", "NONE"}, {u"FrontStaple", "FRONT"},
        {u"BackStaple", "BACK"}, {u"DualStaple", "DUAL"}, {u"DualDoubleStaple", "DOUBLEDUAL"}, {u"_1Staple", "ON"},
        {u"StapleTopLeft", "STAPLETOPLEFT"}, {u"StapleTopRight", "STAPLETOPRIGHT"},
        {u"StapleBottomLeft", "STAPLEBOTTOMLEFT"}, {u"StapleBottomRight", "STAPLEBOTTOMRIGHT"},
        {u"StapleDualLeft", "STAPLEDUALLEFT"}, {u"StapleDualRight", "STAPLEDUALRIGHT"},
        {u"StapleDualTop", "STAPLEDUALTOP"}, {u"StapleDualBottom", "STAPLEDUALBOTTOM"}, {u"StapleTop", "TOP"},
        {u"StapleRight", "RIGHT"}, {u"StapleLeft", "LEFT"}, {u"StapleBottom", "BOTTOM"},
        {u"StapleDoubleDualLeft", "STAPLEDOUBLEDUALLEFT"}, {u"StapleDoubleDualRight", "STAPLEDOUBLEDUALRIGHT"},
        {u"StapleDoubleDualTop", "STAPLEDOUBLEDUALTOP"}, {u"StapleDoubleDualBottom", "STAPLEDOUBLEDUALBOTTOM"}}},
    {"TonerDarknessLevelMap", {{u"1", "1"}, {u"2", "2"}, {u"3", "3"}, {u"4", "4"}, {u"5", "5"}, {u"6", "6"},
        {u"7", "7"}, {u"8", "8"}, {u"9", "9"}, {u"10", "10"}}},
    {"TonerDarknessMap", {{u"PrinterSetting", "AUTO"}, {u"Value", "VALUE"}}},
    {"TrayPaperSizeMap", {{u"Letter", "LETTER"}, {u"Legal", "LEGAL"}, {u"A3", "A3"}, {u"Statement", "STATEMENT"},
        {u"Executive", "EXECUTIVE"}, {u"Folio", "FOLIO"}, {u"A4", "A4"}, {u"A5", "A5"}, {u"A6", "A6"}, {u"B4", "B4"},
        {u"B5", "B5"}, {u"Tabloid", "TABLOID"}, {u"Env-10", "ENV_10"}, {u"Env-Monarch", "ENV_MONARCH"},
        {u"Env-9", "ENV_9"}, {u"Env-DL", "ENV_DL"}, {u"Env-C5", "ENV_C5"}, {u"Env-B5", "ENV_B5"},
        {u"Universal", "UNIVERSAL"}, {u"Banner1", "Banner1"}, {u"Banner2", "Banner2"}, {u"Banner3", "Banner3"},
        {u"Banner4", "Banner4"}, {u"Oficio", "QndMexicanOficio"}, {u"4 x 6 in", "Qnd4x6in"},
        {u"10 x 15 cm", "Qnd10x15cm"}, {u"4 x 8 in", "Qnd4x8in"}, {u"10 x 20 cm", "Qnd10x20cm"},
        {u"IndexCard", "IndexCard"}, {u"5 x 7 in", "Qnd5x7in"}, {u"13 x 18 cm", "Qnd13x18cm"},
        {u"3 1/2 x 5 in", "Qnd35x5in"}, {u"L", "QndL"}, {u"2L", "Qnd2L"}, {u"Hagaki", "JAPANESE_POSTCARD"},
        {u"A2 Baronial", "QndA2Baronial"}, {u"Env-Personal", "ENV_PERSONAL"}, {u"Env-C6", "ENV_C6"},
        {u"Chokei 3", "JENV_CHOU3"}, {u"Chokei 4", "JENV_CHOU4"}, {u"Chokei 40", "QndChokei40"},
        {u"Kakugata 3", "JENV_KAKU3"}, {u"Kakugata 4", "QndKaku4Env"}, {u"Kakugata 5", "QndKaku5Env"},
        {u"Kakugata 6", "QndKaku6Env"}, {u"SRA3", "QndSRA3"}, {u"12 x 18 in", "Qnd12x18in"},
        {u"Letter Borderless", "QndLetterBorderless"}, {u"Legal Borderless", "QndLegalBorderless"},
        {u"A4 Borderless", "QndA4Borderless"}, {u"B5 Borderless", "QndB5Borderless"},
        {u"A5 Borderless", "QndA5Borderless"}, {u"A6 Borderless", "QndA6Borderless"},
        {u"Hagaki Borderless", "QndHagakiBorderless"}, {u"3 1/2 x 5 in Borderless", "Qnd35x5inBorderless"},
        {u"4 x 6 in Borderless", "Qnd4x6inBorderless"}, {u"4 x 8 in Borderless", "Qnd4x8inBorderless"},
        {u"10 x 15 cm Borderless", "Qnd10x15cmBorderless"}, {u"10 x 20 cm Borderless", "Qnd10x20cmBorderless"},
        {u"5 x 7 in Borderless", "Qnd5x7inBorderless"}, {u"13 x 18 cm Borderless", "Qnd13x18cmBorderless"},
        {u"L Borderless", "QndLBorderless"}, {u"2L Borderless", "Qnd2LBorderless"}, {u"Other", "Other"},
        {u"Prescription", "Prescription"}, {u"NotAvailable", "NOTAVAILABLE"}}},
    {"TrueTypeFormatMap", {{u"Outline", "OUTLINE"}, {u"Bitmap", "BITMAP"}, {u"Graphics", "GRAPHICS"},
        {u"Automatic", "AUTO"}, {u"Type1", "TYPE1"}, {u"NativeTrueType", "TYPE42"}}},
};

// Words that stand for a number in a record instead of an option name. The order is the table's
// and not the numbers': RFIDDataFormatMap has 1 before 0. The same word may differ between maps,
// as PrintTime is 1 in AccountTrackSourceMap and 2 in PrinterAccountTrackSourceMap, so a row that
// points at the wrong one of the two would store another meaning without failing to parse.
const std::map<std::string, std::vector<std::pair<std::u16string, LONG>>> kNumberMaps = {
    {"AccountTrackSourceMap", {{u"PrintTime", 1}, {u"DoNotPrompt", 0}}},
    {"CmykCorrectionMap", {{u"PrinterSetting", 0}, {u"SWOP", 1}, {u"Euro", 2}, {u"Vivid", 3}, {u"Off", 4}}},
    {"ColorBalanceModeMap", {{u"PrinterSetting", 0}, {u"Manual", 1}}},
    {"ColorCorrectionModeMap", {{u"PrinterSetting", 0}, {u"Off", 1}, {u"Auto", 2}, {u"Manual", 3}}},
    {"FalseTrueMap", {{u"False", 0}, {u"True", 1}}},
    {"HoldTypeMap", {{u"Confidential", 0}, {u"Reserve", 1}, {u"Repeat", 2}, {u"Verify", 3}}},
    {"OffOnFlagMap", {{u"Off", 0}, {u"On", 1}}},
    {"PageSelectionMap", {{u"None", 0}, {u"All", 1}, {u"EvenOdd", 2}, {u"FirstOther", 3}}},
    {"PrinterAccountTrackSourceMap", {{u"Preferences", 1}, {u"PrintTime", 2}, {u"Properties", 3}}},
    {"RFIDDataFormatMap", {{u"ASCII", 1}, {u"Hex", 0}}},
    {"RgbCorrectionMap", {{u"PrinterSetting", 0}, {u"Display", 1}, {u"Graphics", 2}, {u"Vivid", 3}, {u"Off", 4},
        {u"TrueBlack", 5}}},
};
// clang-format on

const std::map<std::string, const SettingSchemaEntry*> kTables = {
    {"DocumentSettingsSchema", DocumentSettingsSchema},
    {"PaperSettingsSchema", PaperSettingsSchema},
    {"ResizingSchema", ResizingSchema},
    {"MoreInputOptionsSchema", MoreInputOptionsSchema},
    {"FrontCoverSchema", FrontCoverSchema},
    {"FirstPageSchema", FirstPageSchema},
    {"LastPageSchema", LastPageSchema},
    {"BackCoverSchema", BackCoverSchema},
    {"PageOrientationSchema", PageOrientationSchema},
    {"QualitySchema", QualitySchema},
    {"ColorInformationSchema", ColorInformationSchema},
    {"RGBCorrectionSchema", RGBCorrectionSchema},
    {"GrayCorrectionSchema", GrayCorrectionSchema},
    {"ColorCorrectionSchema", ColorCorrectionSchema},
    {"ColorBalanceSchema", ColorBalanceSchema},
    {"TonerDarknessSettingSchema", TonerDarknessSettingSchema},
    {"PageLayoutSchema", PageLayoutSchema},
    {"NUpSettingsSchema", NUpSettingsSchema},
    {"BookletSettingsSchema", BookletSettingsSchema},
    {"PosterSettingsSchema", PosterSettingsSchema},
    {"DuplexSchema", DuplexSchema},
    {"CopiesSchema", CopiesSchema},
    {"PostScriptSchema", PostScriptSchema},
    {"OtherSettingsSchema", OtherSettingsSchema},
    {"NaturalReadingOrderSchema", NaturalReadingOrderSchema},
    {"ImageCompressionSchema", ImageCompressionSchema},
    {"LayoutDuplexSettingsSchema", LayoutDuplexSettingsSchema},
    {"PartialPageLayoutSchema", PartialPageLayoutSchema},
    {"PartialNUpSettingsSchema", PartialNUpSettingsSchema},
    {"PartialPosterSettingsSchema", PartialPosterSettingsSchema},
    {"PartialDuplexSchema", PartialDuplexSchema},
    {"QualitySettingsSchema", QualitySettingsSchema},
    {"FinishingSettingsSchema", FinishingSettingsSchema},
    {"WatermarkSchema", WatermarkSchema},
    {"OverlaySchema", OverlaySchema},
    {"PrintAndHoldSchema", PrintAndHoldSchema},
    {"FaxSchema", FaxSchema},
    {"CoverPageSchema", CoverPageSchema},
    {"AccountTrackingSettingsSchema", AccountTrackingSettingsSchema},
    {"AccountTrackingSchema", AccountTrackingSchema},
    {"AccountTrackingQuotaSchema", AccountTrackingQuotaSchema},
    {"RFIDSchema", RFIDSchema},
    {"PrinterSettingsSchema", PrinterSettingsSchema},
    {"InstallableOptionsSchema", InstallableOptionsSchema},
    {"TraysSchema", TraysSchema},
    {"BinsSchema", BinsSchema},
    {"FinishingOptionsSchema", FinishingOptionsSchema},
    {"FormToTrayAssignmentSchema", FormToTrayAssignmentSchema},
    {"PostScriptSettingsSchema", PostScriptSettingsSchema},
    {"FaxSettingsSchema", FaxSettingsSchema},
    {"PrinterAccountTrackingQuotaSchema", PrinterAccountTrackingQuotaSchema},
    {"PrinterConfigurationSchema", PrinterConfigurationSchema},
};

// Handler names as kRows writes them, with the functions they stand for. The first five are short
// names for handlers that many rows share or that do nothing; the rest are the functions' own
// names. The map serves twice: a row that names one of these must have exactly that address, and a
// field row must have none of them. A new handler has to be added here, or rows that name it stop
// the first test.
const std::map<std::string, SettingElementHandler> kHandlers = {
    {"option", ProcessGpdOptionElement},
    {"numeric option", ProcessNumericOptionElement},
    {"container", ProcessContainerElement},
    {"no-op", BranchNoOpElement},
    {"layout flag", ProcessPageLayoutFlagElement},
    {"ProcessAccountIdListElement", ProcessAccountIdListElement},
    {"ProcessAccountNumberListElement", ProcessAccountNumberListElement},
    {"ProcessAccountTrackingElement", ProcessAccountTrackingElement},
    {"ProcessAccountTrackingQuotaElement", ProcessAccountTrackingQuotaElement},
    {"ProcessAccountTrackingQuotaOnElement", ProcessAccountTrackingQuotaOnElement},
    {"ProcessAccountTrackingSettingsElement", ProcessAccountTrackingSettingsElement},
    {"ProcessBinNamesElement", ProcessBinNamesElement},
    {"ProcessDepartmentNumberListElement", ProcessDepartmentNumberListElement},
    {"ProcessDeviceContainerElement", ProcessDeviceContainerElement},
    {"ProcessDuplexTypeElement", ProcessDuplexTypeElement},
    {"ProcessFitToPageElement", ProcessFitToPageElement},
    {"ProcessFormToTrayAssignmentElement", ProcessFormToTrayAssignmentElement},
    {"ProcessHardDiskElement", ProcessHardDiskElement},
    {"ProcessImageCompressionElement", ProcessImageCompressionElement},
    {"ProcessJobImageCompressionQualityValueElement", ProcessJobImageCompressionQualityValueElement},
    {"ProcessLanguageElement", ProcessLanguageElement},
    {"ProcessNumCopiesElement", ProcessNumCopiesElement},
    {"ProcessOverlayElement", ProcessOverlayElement},
    {"ProcessPSMemoryElement", ProcessPSMemoryElement},
    {"ProcessPageLayoutElement", ProcessPageLayoutElement},
    {"ProcessPagesPerSheetElement", ProcessPagesPerSheetElement},
    {"ProcessPaperSizeElement", ProcessPaperSizeElement},
    {"ProcessPinElement", ProcessPinElement},
    {"ProcessPosterSizeElement", ProcessPosterSizeElement},
    {"ProcessPrintAndHoldElement", ProcessPrintAndHoldElement},
    {"ProcessPrintTxtAsBlackElement", ProcessPrintTxtAsBlackElement},
    {"ProcessPrinterAccountTrackAccountNumberElement", ProcessPrinterAccountTrackAccountNumberElement},
    {"ProcessPrinterAccountTrackDeptNumberElement", ProcessPrinterAccountTrackDeptNumberElement},
    {"ProcessPrinterAccountTrackKeepSettingsElement", ProcessPrinterAccountTrackKeepSettingsElement},
    {"ProcessPrinterAccountTrackSourceElement", ProcessPrinterAccountTrackSourceElement},
    {"ProcessPrinterAccountTrackUseLoggedUserNameElement", ProcessPrinterAccountTrackUseLoggedUserNameElement},
    {"ProcessPrinterAccountTrackUserNameElement", ProcessPrinterAccountTrackUserNameElement},
    {"ProcessPrinterAccountTrackingQuotaElement", ProcessPrinterAccountTrackingQuotaElement},
    {"ProcessQualityElement", ProcessQualityElement},
    {"ProcessRFIDElement", ProcessRFIDElement},
    {"ProcessResolutionElement", ProcessResolutionElement},
    {"ProcessScalingElement", ProcessScalingElement},
    {"ProcessTrayPaperElement", ProcessTrayPaperElement},
    {"ProcessUserNameListElement", ProcessUserNameListElement},
    {"ProcessWatermark1NameElement", ProcessWatermark1NameElement},
    {"ProcessWatermark2NameElement", ProcessWatermark2NameElement},
    {"ProcessWatermarkPagesElement", ProcessWatermarkPagesElement},
};

// The names in kRows that have no single address to compare with, since each is a template made
// for a field of the record. Listing them separately lets the test tell such a row from one whose
// handler name is misspelled.
const std::set<std::string> kFieldTemplates = {"boolean field", "choice field", "number field", "string field"};

// Makes null comparable and printable. It also keeps null apart from an empty text, which matters
// for lock paths, where both occur: null gives (none) and an empty path stays empty.
std::string Text(const char16_t* text) { return text == nullptr ? "(none)" : Narrow(text); }

// The named tables whose address is `table`.
std::string TableName(const SettingSchemaEntry* table)
{
    // Compares addresses, not contents, so two tables with equal rows are still told apart. A
    // linear search is enough for a map of this size.
    for (const auto& [name, address] : kTables) {
        if (address == table) {
            return name;
        }
    }
    // Null also ends up here, since no entry of kTables holds a null address. A table that exists
    // but is not listed gets a text of its own, so a failure shows whether the child is absent or
    // merely unknown to this test.
    return table == nullptr ? "(none)" : "(a table of no name)";
}

// Compares one row's value map with the one its name stands for: none, an option map or a number
// map. It returns void because the ASSERT macros leave with a plain return. A failed one therefore
// ends this comparison only, and the caller goes on with the row's handler.
void ExpectMap(const ExpectedRow& expected, const SettingValueMap& map)
{
    // A row without a map must have neither kind. Checking one pointer alone would let a row pass
    // that had gained a map of the other kind.
    if (expected.map == nullptr) {
        EXPECT_EQ(nullptr, map.options);
        EXPECT_EQ(nullptr, map.numbers);
        return;
    }
    const auto options = kOptionMaps.find(expected.map);
    // Found among the option maps, so the row must carry option names; the number pointer is not
    // looked at on this path.
    if (options != kOptionMaps.end()) {
        // Stops here on null, because the loop below reads through the pointer at once.
        ASSERT_NE(nullptr, map.options) << expected.map;
        std::vector<std::pair<std::u16string, std::string>> got;
        // The end mark is an entry whose option is null or empty. Null has to be tested first, as
        // the second test reads the option's first character.
        for (const OptionValueMapEntry* entry = map.options; entry->option != nullptr && entry->option[0] != 0;
             ++entry) {
            got.emplace_back(entry->word, entry->option);
        }
        // Compares length, order and both halves of each pair. For OnOffMap, Off with ON and On
        // with OFF would fail, and so would a list that stops after Off.
        EXPECT_EQ(options->second, got) << expected.map;
        // Leaves before the number maps, where this name is not expected and the lookup would
        // fail.
        return;
    }
    const auto numbers = kNumberMaps.find(expected.map);
    // A name found in neither map stops here, so a misspelled map in kRows is reported and does
    // not pass as a row without a map.
    ASSERT_NE(numbers, kNumberMaps.end()) << expected.map;
    ASSERT_NE(nullptr, map.numbers) << expected.map;
    std::vector<std::pair<std::u16string, LONG>> got;
    // Ends at an empty word and not at a number, because 0 is a real value: False in FalseTrueMap
    // is 0, and the loop must go on to True. The word of the end entry must be an empty text
    // rather than null, since its first character is read.
    for (const IntValueMapEntry* entry = map.numbers; entry->word[0] != 0; ++entry) {
        got.emplace_back(entry->word, entry->number);
    }
    // As with the option maps, order and length count too. Swapping Display and Graphics in
    // RgbCorrectionMap would give 2 and 1 where 1 and 2 are expected.
    EXPECT_EQ(numbers->second, got) << expected.map;
}

// Compares each real table with its rows in kRows by position. The work goes from coarse to fine:
// first the set of tables, then the number of rows, then each row's members. The ASSERT checks
// guard the steps that would otherwise read past an end or through an iterator that found nothing,
// and a failed one here ends the whole test. The EXPECT checks let a row report each of its
// differences in one run.
TEST(SchemaRows, EveryTableHoldsItsRowsInOrder)
{
    // Holds pointers into kRows, which lives as long as the program, so no row is copied.
    std::map<std::string, std::vector<const ExpectedRow*>> byTable;
    for (const ExpectedRow& row : kRows) {
        // Appending keeps the order of kRows, and so gives each table's rows the index they must
        // have in the schema.
        byTable[row.table].push_back(&row);
    }
    // Equal sizes here, and each name found in kTables below, together mean that both hold the
    // same tables. Without the size check, a table listed in kTables but with no rows in kRows
    // would go unnoticed.
    ASSERT_EQ(kTables.size(), byTable.size());
    for (const auto& [name, rows] : byTable) {
        // Puts the table's name into each failure message of this round; the element name is added
        // further down.
        SCOPED_TRACE(name);
        const auto table = kTables.find(name);
        // A table name in kRows that is not in kTables stops the test before the iterator is used.
        ASSERT_NE(table, kTables.end());
        size_t count = 0;
        // A schema table has no stored length; it ends at the first row whose handler is null.
        // That end row is not counted, so DuplexSchema with its four settings gives 4. It also
        // means that a real row must have a handler, since one without it would cut the table
        // short.
        for (const SettingSchemaEntry* row = table->second; row->handler != nullptr; ++row) {
            ++count;
        }
        // Must hold before the loop, which uses one index for both sides. With 4 expected rows and
        // 5 in the table, the fifth step would read past the end of the expected ones.
        ASSERT_EQ(rows.size(), count);
        // Matches by position and not by name. Two rows in the wrong order therefore fail at both
        // places, even if each is right in itself.
        for (size_t i = 0; i < count; ++i) {
            const ExpectedRow& expected = *rows[i];
            const SettingSchemaEntry& row = table->second[i];
            // Uses the expected name, so the message stays useful when the table's own element
            // name is the thing that is wrong.
            SCOPED_TRACE(Text(expected.element));
            // Both sides go through Text, so a failure prints readable names in place of UTF-16
            // text or an address.
            EXPECT_EQ(Text(expected.element), Text(row.elementName));
            // The explicit std::string makes this a comparison of characters. A row without a
            // keyword must hold an empty one.
            EXPECT_EQ(std::string(expected.keyword), row.gpdKeyword);
            // Catches a wrong id that a round trip may miss: if export and import use the same
            // wrong id, they still agree with each other.
            EXPECT_EQ(expected.lockId, row.lockId);
            // Text keeps an empty path and a missing one apart, so TopBin with an empty path in
            // place of null would fail here.
            EXPECT_EQ(Text(expected.lockPath), Text(row.lockPath));
            // Compares names rather than addresses, so a row that points at the wrong child shows
            // which table it reached, such as PartialDuplexSchema where DuplexSchema was expected.
            // Only the pointer of this row is checked; the child's own rows are compared when its
            // turn comes in the outer loop.
            EXPECT_EQ(expected.childTable == nullptr ? "(none)" : expected.childTable, TableName(row.childTable));
            // The contents of the map are compared, not its address, so a row may use any map that
            // holds the same pairs in the same order.
            ExpectMap(expected, row.valueMap);
            const auto handler = kHandlers.find(expected.handler);
            // Decides between the two ways of checking: a handler with a known address is compared
            // exactly, and a field template by what it is not.
            if (handler != kHandlers.end()) {
                // The message gives the expected handler's name, as a bare code address would say
                // little.
                EXPECT_TRUE(handler->second == row.handler) << "handler " << expected.handler;
            } else {
                // A handler name in neither list is a mistake in kRows and stops the test;
                // otherwise the row would count as a field row and its handler would hardly be
                // checked.
                ASSERT_EQ(1u, kFieldTemplates.count(expected.handler)) << expected.handler;
                // A field row's handler must differ from each function in kHandlers. If
                // CyanAdjustment were switched to the numeric option handler, the round for that
                // name would fail and say so.
                for (const auto& [family, address] : kHandlers) {
                    EXPECT_FALSE(address == row.handler) << "a field row handled as " << family;
                }
            }
        }
    }
}

// Every row of the option family, run: each word of its map imported selects that word's option,
// and each option exported writes its word.
class OptionRows : public settingstest::SettingsBranchTest {};

// Takes each plain option row of kRows through a full turn: a word in a document becomes a
// selection in the helper, and that selection becomes a word in a new document. The two halves are
// checked separately, so an error that export and import share cannot cancel itself out. The
// expected pairs come from kOptionMaps and not from the schema's own map, which would agree with
// itself even if it were wrong.
TEST_F(OptionRows, EachWordSelectsItsOptionAndEachOptionWritesItsWord)
{
    // Set once for all rows, which include those of the printer's own tables, such as Tray2 in
    // TraysSchema, as well as the document's.
    RunAsAdministrator();
    for (const ExpectedRow& expected : kRows) {
        // Leaves out rows with a handler of their own even when they have an option map: PaperSize
        // has PaperSizeMap but goes through ProcessPaperSizeElement. Numeric options have no words
        // to try. The test for null protects the lookup below, which would otherwise build a
        // std::string from a null pointer.
        if (std::string(expected.handler) != "option" || expected.map == nullptr) {
            continue;
        }
        // Gives the table and the element, as in DuplexSchema/JobDuplex, since the element name
        // alone may belong to several tables.
        SCOPED_TRACE(expected.table + std::string("/") + Narrow(expected.element));
        const auto words = kOptionMaps.find(expected.map);
        // An option row must name an option map; one that names a number map, such as
        // FalseTrueMap, stops the test here.
        ASSERT_NE(words, kOptionMaps.end());
        for (const auto& [word, option] : words->second) {
            // Puts all the options of the map into the snapshot before the first word is tried, so
            // each word is tested on a printer that offers the whole range. The entries stay there
            // for later rows, some of which share a keyword: PagePosterEnabled is used by both
            // poster tables.
            snapshot.options.insert({expected.keyword, option});
        }
        // Made a std::u16string because two character pointers cannot be joined with a plus sign
        // when the XML text is built.
        const std::u16string element = expected.element;
        for (const auto& [word, option] : words->second) {
            // The third part of the trail in a failure message: table, element and now the word
            // that went wrong.
            SCOPED_TRACE(Narrow(word));
            // A value that is in none of the maps. An import that selected nothing would leave it
            // in place and fail the check below, instead of passing on an option left over from an
            // earlier row with the same keyword.
            helper.selected[expected.keyword] = "(none)";
            // Group is only a parent for the row to look in; its name plays no part. The words go
            // into the attribute unescaped, which works because none of them holds a quote, an
            // ampersand or an angle bracket. Spaces and slashes, as in 3 1/2 x 5 in, are allowed
            // there.
            DomRef<IXMLDOMElement> parent =
                settingstest::LoadDocumentElement(u"<Group><" + element + u" value='" + word + u"'/></Group>");
            // FALSE runs the row as an import. The table lookup uses at, which throws if the name
            // is not listed, instead of adding an empty entry as the index operator would; on this
            // const map the index operator would not even compile.
            Row(parent.get(), kTables.at(expected.table), expected.element, FALSE);
            // The helper must now hold exactly the option paired with the word. For
            // OrientationMap, Landscape has to give LANDSCAPE_CC90 and not LANDSCAPE_CC270, a
            // mix-up that would still round-trip if both directions shared it.
            EXPECT_EQ(option, helper.selected[expected.keyword]);

            // A new document, so the word found afterwards can only have been written by the
            // export and not be left over from the one that was imported.
            DomRef<IXMLDOMElement> exported = NewDocument();
            // TRUE runs the same row as an export. It starts from the selection that the import
            // just made, so the two halves depend on this order within the loop.
            Row(exported.get(), kTables.at(expected.table), expected.element, TRUE);
            // The way back must lead to the word the round began with, for example On to ON to On.
            // This needs options that are unique within their map: if two words shared one option,
            // the export could write only one of them and the round for the other would fail.
            EXPECT_EQ(word, settingstest::AttributeOf(settingstest::ElementAt(exported.get(), expected.element).get(),
                                                      u"value"));
        }
    }
}

// Walks the real schema from its four roots and counts what it finds, so the list above cannot
// fall behind. The first test shows that the listed tables are right; this one shows that the list
// is complete. A table that a row points to but that is missing from kTables and kRows would raise
// the totals here, and a listed table that no root leads to any more would leave them short of the
// list.
TEST(SchemaRows, TheRootsReachEveryTableAndRow)
{
    // A set of addresses, so a table reached by several ways is one entry. QualitySchema, for
    // example, lies under the document root and under the quality root.
    std::set<const SettingSchemaEntry*> tables;
    // The running total for all four roots. It has to count the rows of a shared table once, or it
    // could not equal the length of kRows, where each table is written out once.
    size_t rows = 0;
    // All four are needed: the partial layout and duplex tables are listed only under
    // LayoutDuplexSettingsSchema, and the tray and bin tables only under PrinterSettingsSchema.
    for (const SettingSchemaEntry* root :
         {DocumentSettingsSchema, PrinterSettingsSchema, LayoutDuplexSettingsSchema, QualitySettingsSchema}) {
        // The same set and total are passed for each root, so they build up over the whole loop.
        // Child tables must be followed for rows that do nothing as well, since FaxSchema and
        // CoverPageSchema are reached only through the no-op Fax row and are part of the totals.
        settingstest::CountTables(root, tables, rows);
    }
    // The same number as the entries in kTables. A new table needs an entry there, its rows in
    // kRows and a higher number here.
    EXPECT_EQ(52u, tables.size());
    // Written out as a number so that a change to the size of the schema has to be confirmed by
    // hand. Adding one row to a table means 298 here and one more line in kRows, at the matching
    // position.
    EXPECT_EQ(297u, rows);
    // Ties the walk to the written list: with equal totals, and each listed table already compared
    // row by row, no reachable row is left unchecked. This holds even if the fixed number above
    // was changed without changing kRows.
    EXPECT_EQ(std::size(kRows), rows);
}

}  // namespace
