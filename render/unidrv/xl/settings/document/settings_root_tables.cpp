/*
 * Declares, as constant tables, which elements a settings document may hold and how each is
 * processed. A row gives the element name, its handler, the printer feature, the value map, the
 * table of child elements and the lock id. Container handlers receive the child table, so control
 * runs from a root table down through nested tables to the rows that carry a value, in the same
 * way for export and import. Three tables are roots here: the full document, a layout and duplex
 * subset, and a quality subset. The subsets reuse or repeat rows of the full tree, so one setting
 * can appear in several places with the same lock id.
 */
#include "settings/document/settings_root_tables.h"

#include "settings/devmode/private_devmode.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_value_maps.h"
#include "settings/document/settings_walker.h"

namespace {

// The colour elements on PrivateDevmode fields, shown only where the printer has their feature.
template <auto Field>
constexpr SettingElementHandler kColourChoice = ProcessChoiceFieldElement<Field, FieldGate::RowFeature>;
// The colour balance adjustments take -5..5, the fields' range.
template <auto Field>
constexpr SettingElementHandler kColourBalance =
    ProcessNumberFieldElement<Field, kColourBalanceRange, FieldGate::RowFeature>;

}  // namespace

// Root of the full document. Its rows carry no feature, map or lock id of their own: those belong
// to the rows below them. A branch with conditions or follow-up work names its own handler, as
// Quality does for the presets; the others use the plain container. BinNames has no child table,
// so its handler does all the work. The end row must stay last, since rows after it would not be
// reached.
const SettingSchemaEntry DocumentSettingsSchema[] = {
    {u"PaperSettings", ProcessContainerElement, "", {}, PaperSettingsSchema, kNoLockId, nullptr},
    {u"PageOrientation", ProcessContainerElement, "", {}, PageOrientationSchema, kNoLockId, nullptr},
    {u"Quality", ProcessQualityElement, "", {}, QualitySchema, kNoLockId, nullptr},
    {u"PageLayout", ProcessPageLayoutElement, "", {}, PageLayoutSchema, kNoLockId, nullptr},
    {u"Duplex", ProcessContainerElement, "", {}, DuplexSchema, kNoLockId, nullptr},
    {u"FinishingSettings", ProcessContainerElement, "", {}, FinishingSettingsSchema, kNoLockId, nullptr},
    {u"Copies", ProcessContainerElement, "", {}, CopiesSchema, kNoLockId, nullptr},
    {u"PostScript", ProcessContainerElement, "", {}, PostScriptSchema, kNoLockId, nullptr},
    {u"Watermark", ProcessContainerElement, "", {}, WatermarkSchema, kNoLockId, nullptr},
    {u"Overlay", ProcessOverlayElement, "", {}, OverlaySchema, kNoLockId, nullptr},
    {u"PrintAndHold", ProcessPrintAndHoldElement, "", {}, PrintAndHoldSchema, kNoLockId, nullptr},
    {u"BinNames", ProcessBinNamesElement, "", {}, nullptr, kNoLockId, nullptr},
    // The fax branch is never written or read, but its row needs a handler: a null one ends the table.
    {u"Fax", BranchNoOpElement, "", {}, FaxSchema, kNoLockId, nullptr},
    {u"AccountTrackingSettings", ProcessAccountTrackingSettingsElement, "", {}, AccountTrackingSettingsSchema,
     kNoLockId, nullptr},
    {u"OtherSettings", ProcessContainerElement, "", {}, OtherSettingsSchema, kNoLockId, nullptr},
    {u"RFID", ProcessRFIDElement, "", {}, RFIDSchema, kNoLockId, nullptr},
    {u"NaturalReadingOrder", ProcessContainerElement, "", {}, NaturalReadingOrderSchema, kNoLockId, nullptr},
    {u"ImageCompression", ProcessImageCompressionElement, "", {}, ImageCompressionSchema, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Value rows and nested containers stand side by side here. PaperSize carries lock id 0, a number
// like its neighbours' ids; a row without a lock says kNoLockId instead. InputBinMap and
// MediaTypeMap also serve the cover, first page, last page and booklet cover rows, so a change to
// either map reaches all of those.
const SettingSchemaEntry PaperSettingsSchema[] = {
    {u"PaperSize", ProcessPaperSizeElement, "PaperSize", PaperSizeMap, nullptr, 0, nullptr},
    {u"Resizing", ProcessContainerElement, "", {}, ResizingSchema, kNoLockId, nullptr},
    {u"PaperSource", ProcessGpdOptionElement, "InputBin", InputBinMap, nullptr, 4, nullptr},
    {u"MediaType", ProcessGpdOptionElement, "MediaType", MediaTypeMap, nullptr, 5, nullptr},
    {u"MoreInputOptions", ProcessContainerElement, "", {}, MoreInputOptionsSchema, kNoLockId, nullptr},
    {u"UseNoMargins", ProcessGpdOptionElement, "JobUsePrinterMargins", OnOffMap, nullptr, 105, nullptr},
    {u"JobMixedMediaDuplex", ProcessGpdOptionElement, "JobMixedMediaDuplex",
     MixedMediaDuplexMap, nullptr, 145, nullptr},
    kSchemaTableEnd,
};

// The document's ResizingMethod is the PageScaling feature, while the element called Scaling
// belongs to the Scaling feature; the two are easily mixed up. Scaling has an empty map, so its
// handler gets no word list to translate with.
const SettingSchemaEntry ResizingSchema[] = {
    {u"ResizingMethod", ProcessGpdOptionElement, "PageScaling", ResizingMethodMap, nullptr, 1, nullptr},
    {u"FitToPage", ProcessFitToPageElement, "FitToPageSize", FitToPageMap, nullptr, 2, nullptr},
    {u"Scaling", ProcessScalingElement, "Scaling", {}, nullptr, 3, nullptr},
    kSchemaTableEnd,
};

// Enable switches multiple input sources as a whole. Each of the four child tables has an Enable
// of its own on another feature, so an element name identifies a setting only together with its
// parent.
const SettingSchemaEntry MoreInputOptionsSchema[] = {
    {u"Enable", ProcessGpdOptionElement, "UseMultipleInputSources", OnOffMap, nullptr, 6, nullptr},
    {u"FrontCover", ProcessContainerElement, "", {}, FrontCoverSchema, kNoLockId, nullptr},
    {u"FirstPage", ProcessContainerElement, "", {}, FirstPageSchema, kNoLockId, nullptr},
    {u"LastPage", ProcessContainerElement, "", {}, LastPageSchema, kNoLockId, nullptr},
    {u"BackCover", ProcessContainerElement, "", {}, BackCoverSchema, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// First of four tables of the same shape: a switch, an input bin and a media type. Their lock ids
// run in threes from 7, so the table at place k, counted from 0, starts at 7 + 3k: the last page,
// k = 2, starts at 13. The media type is called PaperType here but MediaType under PaperSettings.
const SettingSchemaEntry FrontCoverSchema[] = {
    {u"Enable", ProcessGpdOptionElement, "FrontCoverDifferent", OnOffMap, nullptr, 7, nullptr},
    {u"PaperSource", ProcessGpdOptionElement, "FrontCoverInputBin", InputBinMap, nullptr, 8, nullptr},
    {u"PaperType", ProcessGpdOptionElement, "FrontCoverMediaType", MediaTypeMap, nullptr, 9, nullptr},
    kSchemaTableEnd,
};

// A row copied between these four tables needs both its feature and its lock id changed. With only
// one changed, the element would select one page's option under another page's lock.
const SettingSchemaEntry FirstPageSchema[] = {
    {u"Enable", ProcessGpdOptionElement, "FirstPageDifferent", OnOffMap, nullptr, 10, nullptr},
    {u"PaperSource", ProcessGpdOptionElement, "FirstPageInputBin", InputBinMap, nullptr, 11, nullptr},
    {u"PaperType", ProcessGpdOptionElement, "FirstPageMediaType", MediaTypeMap, nullptr, 12, nullptr},
    kSchemaTableEnd,
};

const SettingSchemaEntry LastPageSchema[] = {
    {u"Enable", ProcessGpdOptionElement, "LastPageDifferent", OnOffMap, nullptr, 13, nullptr},
    {u"PaperSource", ProcessGpdOptionElement, "LastPageInputBin", InputBinMap, nullptr, 14, nullptr},
    {u"PaperType", ProcessGpdOptionElement, "LastPageMediaType", MediaTypeMap, nullptr, 15, nullptr},
    kSchemaTableEnd,
};

// These rows are separate from the booklet's cover rows, which have features of their own and lock
// ids 71 and 72.
const SettingSchemaEntry BackCoverSchema[] = {
    {u"Enable", ProcessGpdOptionElement, "BackCoverDifferent", OnOffMap, nullptr, 16, nullptr},
    {u"PaperSource", ProcessGpdOptionElement, "BackCoverInputBin", InputBinMap, nullptr, 17, nullptr},
    {u"PaperType", ProcessGpdOptionElement, "BackCoverMediaType", MediaTypeMap, nullptr, 18, nullptr},
    kSchemaTableEnd,
};

// Orientation and the half turn are two independent features with a lock each, so one can be
// locked while the other is still imported.
const SettingSchemaEntry PageOrientationSchema[] = {
    {u"Orientation", ProcessGpdOptionElement, "Orientation", OrientationMap, nullptr, 19, nullptr},
    {u"Rotate180", ProcessGpdOptionElement, "PageRotate180", OnOffMap, nullptr, 20, nullptr},
    kSchemaTableEnd,
};

// The handlers of Resolution and PrintTxtAsBlack choose their feature themselves, so editing the
// keyword in those two rows has no effect. ResolutionMap is handed on for the plain and the
// enhanced feature alike and has to hold the words for both. PrintInColor has no lock id, unlike
// AllColorsToBlack above it. The quality subset at the end uses this same table, so a row added
// here appears there as well.
const SettingSchemaEntry QualitySchema[] = {
    {u"ColorInformation", ProcessContainerElement, "", {}, ColorInformationSchema, kNoLockId, nullptr},
    {u"TonerDarknessSetting", ProcessContainerElement, "", {}, TonerDarknessSettingSchema, kNoLockId, nullptr},
    {u"Resolution", ProcessResolutionElement, "Resolution", ResolutionMap, nullptr, 44, nullptr},
    {u"PQPresets", ProcessGpdOptionElement, "JobPQPresets", PQPresetsMap, nullptr, 118, nullptr},
    {u"PrintQualityPresets", ProcessGpdOptionElement, "JobPrintQualityPresets",
     PrintQualityPresetsMap, nullptr, 139, nullptr},
    {u"PrintTxtAsBlack", ProcessPrintTxtAsBlackElement, "JobPrtTxtAsBlk", OnOffMap, nullptr, 39, nullptr},
    {u"AllColorsToBlack", ProcessGpdOptionElement, "PrintInBW", OnOffMap, nullptr, 54, nullptr},
    {u"PrintInColor", ProcessGpdOptionElement, "PrintInColor", OnOffMap, nullptr, kNoLockId, nullptr},
    {u"EnhanceFineLines", ProcessGpdOptionElement, "JobEnhanceFineLines", AutoOffOnMap, nullptr, 40, nullptr},
    {u"SmallFontEnhancer", ProcessGpdOptionElement, "JobPixelBoost", PixelBoostMap, nullptr, 135, nullptr},
    {u"SharpenOutput", ProcessGpdOptionElement, "JobSharpenOutput", OnOffMap, nullptr, 45, nullptr},
    {u"BlackInkToUse", ProcessGpdOptionElement, "JobBlackInkToUse", BlackInkMap, nullptr, 132, nullptr},
    {u"ColorInkToUse", ProcessGpdOptionElement, "JobColorInkToUse", ColorInkMap, nullptr, 133, nullptr},
    kSchemaTableEnd,
};

// Reached under two names: ColorInformation inside Quality and ColorInfo in the quality subset.
// The four corrections come as nested containers, the rest as plain options. ColorSaver and
// RichBlack take the map with an automatic choice, not the OnOffMap used for simple switches.
const SettingSchemaEntry ColorInformationSchema[] = {
    {u"RGBCorrection", ProcessContainerElement, "", {}, RGBCorrectionSchema, kNoLockId, nullptr},
    {u"GrayCorrection", ProcessContainerElement, "", {}, GrayCorrectionSchema, kNoLockId, nullptr},
    {u"ColorCorrection", ProcessContainerElement, "", {}, ColorCorrectionSchema, kNoLockId, nullptr},
    {u"ColorBalance", ProcessContainerElement, "", {}, ColorBalanceSchema, kNoLockId, nullptr},
    {u"ColorSaver", ProcessGpdOptionElement, "JobColorSaver", AutoOffOnMap, nullptr, 37, nullptr},
    {u"ColorMethod", ProcessGpdOptionElement, "JobColorMatching", ColorMethodMap, nullptr, 38, nullptr},
    {u"ColorIntent", ProcessGpdOptionElement, "JobColorMatchingType", ColorIntentMap, nullptr, 128, nullptr},
    {u"ColorOutput", ProcessGpdOptionElement, "JobColorOutput", ColorOutputMap, nullptr, 129, nullptr},
    {u"ColorPreference", ProcessGpdOptionElement, "JobColorPreference", ColorPreferenceMap, nullptr, 130, nullptr},
    {u"AdvancedColorOptions", ProcessGpdOptionElement, "JobAdvancedColorOptions",
     AdvancedColorOptionsMap, nullptr, 131, nullptr},
    {u"RichBlack", ProcessGpdOptionElement, "JobRichBlack", AutoOffOnMap, nullptr, 141, nullptr},
    kSchemaTableEnd,
};

// The source is a choice between words and needs a map. The three adjustments are numeric options,
// so their maps are empty and the numeric handler does the conversion.
const SettingSchemaEntry RGBCorrectionSchema[] = {
    {u"RGBCorrectionSource", ProcessGpdOptionElement, "JobRGBCorrection", RGBCorrectionSourceMap, nullptr, 23, nullptr},
    {u"Brightness", ProcessNumericOptionElement, "JobRGBBrightness", {}, nullptr, 24, nullptr},
    {u"Contrast", ProcessNumericOptionElement, "JobRGBContrast", {}, nullptr, 25, nullptr},
    {u"Saturation", ProcessNumericOptionElement, "JobRGBSaturation", {}, nullptr, 26, nullptr},
    kSchemaTableEnd,
};

// The elements are spelled "Gray" and the features "Grey". Both are looked up by name, so neither
// spelling can be brought into line with the other. The switch has lock id 137, away from the 21
// and 22 of its two numbers.
const SettingSchemaEntry GrayCorrectionSchema[] = {
    {u"EnableGrayCorrection", ProcessGpdOptionElement, "JobGreyCorrection", GrayCorrectionMap, nullptr, 137, nullptr},
    {u"GrayBrightness", ProcessNumericOptionElement, "JobGreyBrightness", {}, nullptr, 21, nullptr},
    {u"GrayContrast", ProcessNumericOptionElement, "JobGreyContrast", {}, nullptr, 22, nullptr},
    kSchemaTableEnd,
};

// These choices are stored in private devmode fields. The field is fixed in the handler's template
// argument, while the feature name in the row only decides whether the printer has the setting.
// That is why the CMYK row can pair the field JobCcCmykImages with the feature JobCcCmykImgGphTxt.
// A new row must get both right, as nothing here ties one to the other.
const SettingSchemaEntry ColorCorrectionSchema[] = {
    {u"ColorCorrectionActivation", kColourChoice<&PrivateDevmode::JobColorCorrection>, "JobColorCorrection",
     ColorCorrectionModeMap, nullptr, 27, nullptr},
    {u"ManualRGBImage", kColourChoice<&PrivateDevmode::JobCcRgbImages>, "JobCcRgbImages",
     RgbCorrectionMap, nullptr, 28, nullptr},
    {u"ManualRGBText", kColourChoice<&PrivateDevmode::JobCcRgbText>, "JobCcRgbText",
     RgbCorrectionMap, nullptr, 29, nullptr},
    {u"ManualRGBGraphics", kColourChoice<&PrivateDevmode::JobCcRgbGraphics>, "JobCcRgbGraphics",
     RgbCorrectionMap, nullptr, 30, nullptr},
    {u"ManualCMYKImgGphTxt", kColourChoice<&PrivateDevmode::JobCcCmykImages>, "JobCcCmykImgGphTxt",
     CmykCorrectionMap, nullptr, 31, nullptr},
    kSchemaTableEnd,
};

// The activation is a choice with a map; the four adjustments are numbers whose range of -5 to 5
// is part of the handler, not of the row. Each field is named after a pair of colours but fills
// the element of one: CyanAdjustment is kept in JobCbRedCyn.
const SettingSchemaEntry ColorBalanceSchema[] = {
    {u"ColorBalanceActivation", kColourChoice<&PrivateDevmode::JobColorBalance>, "JobColorBalance",
     ColorBalanceModeMap, nullptr, 32, nullptr},
    {u"CyanAdjustment", kColourBalance<&PrivateDevmode::JobCbRedCyn>, "JobCbRedCyn", {}, nullptr, 33, nullptr},
    {u"MagentaAdjustment", kColourBalance<&PrivateDevmode::JobCbGrnMag>, "JobCbGrnMag", {}, nullptr, 34, nullptr},
    {u"YellowAdjustment", kColourBalance<&PrivateDevmode::JobCbBluYel>, "JobCbBluYel", {}, nullptr, 35, nullptr},
    {u"BlackAdjustment", kColourBalance<&PrivateDevmode::JobCbWhtBlk>, "JobCbWhtBlk", {}, nullptr, 36, nullptr},
    kSchemaTableEnd,
};

// The general setting has its own map, while the colour and mono levels share
// TonerDarknessLevelMap, so a change to that map affects both.
const SettingSchemaEntry TonerDarknessSettingSchema[] = {
    {u"TonerDarkness", ProcessGpdOptionElement, "GPDTonerDarkness", TonerDarknessMap, nullptr, 41, nullptr},
    {u"ColorTonerDarkness", ProcessGpdOptionElement, "ColorTonerDarknessValue",
     TonerDarknessLevelMap, nullptr, 42, nullptr},
    {u"MonoTonerDarkness", ProcessGpdOptionElement, "MonoTonerDarknessValue",
     TonerDarknessLevelMap, nullptr, 43, nullptr},
    kSchemaTableEnd,
};

// Normal is a layout flag with its own handler and OffOnFlagMap, whereas Mirroring is an ordinary
// option with OnOffMap. The other layouts are containers, each of which holds its own activation
// row beside its details.
const SettingSchemaEntry PageLayoutSchema[] = {
    {u"Normal", ProcessPageLayoutFlagElement, "PageLayoutNormal", OffOnFlagMap, nullptr, 125, nullptr},
    {u"Mirroring", ProcessGpdOptionElement, "Mirror", OnOffMap, nullptr, 123, nullptr},
    {u"NUpSettings", ProcessContainerElement, "", {}, NUpSettingsSchema, kNoLockId, nullptr},
    {u"BookletSettings", ProcessContainerElement, "", {}, BookletSettingsSchema, kNoLockId, nullptr},
    {u"PosterSettings", ProcessContainerElement, "", {}, PosterSettingsSchema, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// PagesPerSheetSetting is the flag for this layout and PagesPerSheet the count, under separate
// locks 127 and 63. The first two rows are repeated in PartialNUpSettingsSchema and have to be
// kept the same there. NupDirection has no lock id.
const SettingSchemaEntry NUpSettingsSchema[] = {
    {u"PagesPerSheetSetting", ProcessPageLayoutFlagElement, "PageLayoutNUp", OffOnFlagMap, nullptr, 127, nullptr},
    {u"PagesPerSheet", ProcessPagesPerSheetElement, "JobNUpAllDocumentsContiguously",
     PagesPerSheetMap, nullptr, 63, nullptr},
    {u"MultiPageBorder", ProcessGpdOptionElement, "JobNUpBorders", MultiPageBorderMap, nullptr, 64, nullptr},
    {u"NupDirection", ProcessGpdOptionElement, "JobNUpPresentationDirection",
     NupDirectionMap, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Booklet selects the layout and has lock id 124; the ten rows from BookletCover to
// SheetsPerBundle run from 65 to 74 in table order. The last row, the binding edge, has no lock
// id. The sheets per bundle and the binding edge have features of their own, though their names
// begin with that of the Booklet feature.
const SettingSchemaEntry BookletSettingsSchema[] = {
    {u"Booklet", ProcessGpdOptionElement, "JobBindAllDocuments", BookletMap, nullptr, 124, nullptr},
    {u"BookletCover", ProcessGpdOptionElement, "JobBookletCover", OnOffMap, nullptr, 65, nullptr},
    {u"BookletFFrontCover", ProcessGpdOptionElement, "JobBookletFFrontCover", OnOffMap, nullptr, 66, nullptr},
    {u"BookletBFrontCover", ProcessGpdOptionElement, "JobBookletBFrontCover", OnOffMap, nullptr, 67, nullptr},
    {u"BookletFBackCover", ProcessGpdOptionElement, "JobBookletFBackCover", OnOffMap, nullptr, 68, nullptr},
    {u"BookletBBackCover", ProcessGpdOptionElement, "JobBookletBBackCover", OnOffMap, nullptr, 69, nullptr},
    {u"BookletMaintain", ProcessGpdOptionElement, "MaintainOriginalBookletSize", OnOffMap, nullptr, 70, nullptr},
    {u"CoverMediaType", ProcessGpdOptionElement, "BookletCoverMediaType", MediaTypeMap, nullptr, 71, nullptr},
    {u"CoverPaperSource", ProcessGpdOptionElement, "BookletCoverInputBin", InputBinMap, nullptr, 72, nullptr},
    {u"PrintFoldmark", ProcessGpdOptionElement, "JobPrintFoldmark", OnOffMap, nullptr, 73, nullptr},
    {u"SheetsPerBundle", ProcessGpdOptionElement, "JobBindAllDocumentsSheetsPerBundle",
     SheetsPerBundleMap, nullptr, 74, nullptr},
    {u"BookletBindingEdge", ProcessGpdOptionElement, "JobBindAllDocumentsBindingEdge",
     BindingEdgeMap, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Whether a poster is printed and how large it is are two features, PagePosterEnabled and
// PagePoster, with a lock each. Only the first of them also appears in the partial poster table.
const SettingSchemaEntry PosterSettingsSchema[] = {
    {u"Poster", ProcessGpdOptionElement, "PagePosterEnabled", OnOffMap, nullptr, 75, nullptr},
    {u"PosterSize", ProcessPosterSizeElement, "PagePoster", PosterSizeMap, nullptr, 76, nullptr},
    {u"CropMarks", ProcessGpdOptionElement, "PagePosterCropMarks", OnOffMap, nullptr, 77, nullptr},
    {u"Overlap", ProcessGpdOptionElement, "PagePosterOverlap", PosterOverlapMap, nullptr, 78, nullptr},
    kSchemaTableEnd,
};

// JobDuplex and DuplexType are different features, JobDuplexSupport and Duplex. DuplexType has a
// handler of its own here, while the partial duplex table runs the same feature through the plain
// option handler.
const SettingSchemaEntry DuplexSchema[] = {
    {u"JobDuplex", ProcessGpdOptionElement, "JobDuplexSupport", JobDuplexMap, nullptr, 46, nullptr},
    {u"DuplexType", ProcessDuplexTypeElement, "Duplex", DuplexTypeMap, nullptr, 47, nullptr},
    {u"DryTimeDelay", ProcessGpdOptionElement, "JobDryTimeDelay", DryTimeDelayMap, nullptr, 134, nullptr},
    {u"PrintDuplexInstrPage", ProcessGpdOptionElement, "JobQndDuplexInstructions", OnOffMap, nullptr, 48, nullptr},
    kSchemaTableEnd,
};

// NumCopies names no feature and no map, so its handler has to know where the count is kept. The
// other two rows are ordinary options.
const SettingSchemaEntry CopiesSchema[] = {
    {u"NumCopies", ProcessNumCopiesElement, "", {}, nullptr, 56, nullptr},
    {u"Collate", ProcessGpdOptionElement, "Collate", OnOffMap, nullptr, 57, nullptr},
    {u"LastPageFirst", ProcessGpdOptionElement, "ReverseOrderPrinting", LastPageFirstMap, nullptr, 58, nullptr},
    kSchemaTableEnd,
};

// The language level is a number and therefore uses the numeric handler with an empty map; the
// other rows translate words.
const SettingSchemaEntry PostScriptSchema[] = {
    {u"PSErrorHandler", ProcessGpdOptionElement, "JobPrintErrorInformation", OnOffMap, nullptr, 59, nullptr},
    {u"PSPassthrough", ProcessGpdOptionElement, "JobPSInApplication", OnOffMap, nullptr, 60, nullptr},
    {u"PSOutputFormat", ProcessGpdOptionElement, "JobOptimizeOutputFormat", PSOutputFormatMap, nullptr, 61, nullptr},
    {u"OutputPSLevel", ProcessNumericOptionElement, "JobPSLanguageLevel", {}, nullptr, 62, nullptr},
    kSchemaTableEnd,
};

// ExpressMode takes its lock id from a shared constant, not a number written in the row, so that
// id is changed at the constant's definition.
const SettingSchemaEntry OtherSettingsSchema[] = {
    {u"TrueTypeFormat", ProcessGpdOptionElement, "TrueTypeFormat", TrueTypeFormatMap, nullptr, 55, nullptr},
    {u"MetafileSpooling", ProcessGpdOptionElement, "JobMetafileSpooling", MetafileSpoolingMap, nullptr, 117, nullptr},
    {u"GraphicsMode", ProcessGpdOptionElement, "GraphicsMode", GraphicsModeMap, nullptr, 119, nullptr},
    {u"ContinuousImage", ProcessGpdOptionElement, "JobContinuousImage", OnOffMap, nullptr, 140, nullptr},
    {u"ExpressMode", ProcessGpdOptionElement, "JobExpressMode", ExpressModeMap, nullptr, kExpressModeLockId, nullptr},
    kSchemaTableEnd,
};

// A container for a single option, which has no lock id and is therefore not tied to any lock.
const SettingSchemaEntry NaturalReadingOrderSchema[] = {
    {u"JobNaturalReadingOrder", ProcessGpdOptionElement, "JobNaturalReadingOrder",
     ReadingOrderMap, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Two kinds of storage meet here: the switch and the quality are private devmode fields, the
// method is a printer option. The container's handler therefore wants the private record first
// and, on export, at least one of the two features. The keyword in the quality row is not read by
// its handler.
const SettingSchemaEntry ImageCompressionSchema[] = {
    {u"JobImageCompression", ProcessBooleanFieldElement<&PrivateDevmode::JobImageCompression>, "JobImageCompression",
     FalseTrueMap, nullptr, 142, nullptr},
    {u"JobImageCompressionQualityValue", ProcessJobImageCompressionQualityValueElement, "JobImageCompressionQualityValue",
     {}, nullptr, 143, nullptr},
    {u"JobImageCompressionMethods", ProcessGpdOptionElement, "JobImageCompressionMethods",
     ImageCompressionMethodMap, nullptr, 144, nullptr},
    kSchemaTableEnd,
};

// Root of the layout and duplex subset. PageLayout goes through the plain container here, so the
// work ProcessPageLayoutElement does for the full document is not part of this path.
const SettingSchemaEntry LayoutDuplexSettingsSchema[] = {
    {u"PageLayout", ProcessContainerElement, "", {}, PartialPageLayoutSchema, kNoLockId, nullptr},
    {u"Duplex", ProcessContainerElement, "", {}, PartialDuplexSchema, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Keeps only the N-up and poster branches; the normal layout, mirroring and the booklet are left
// out of the subset.
const SettingSchemaEntry PartialPageLayoutSchema[] = {
    {u"NUpSettings", ProcessContainerElement, "", {}, PartialNUpSettingsSchema, kNoLockId, nullptr},
    {u"PosterSettings", ProcessContainerElement, "", {}, PartialPosterSettingsSchema, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// The same two rows as at the head of NUpSettingsSchema. Feature, map and lock id must match
// there, or one setting would follow different rules depending on the document it came in.
const SettingSchemaEntry PartialNUpSettingsSchema[] = {
    {u"PagesPerSheetSetting", ProcessPageLayoutFlagElement, "PageLayoutNUp", OffOnFlagMap, nullptr, 127, nullptr},
    {u"PagesPerSheet", ProcessPagesPerSheetElement, "JobNUpAllDocumentsContiguously",
     PagesPerSheetMap, nullptr, 63, nullptr},
    kSchemaTableEnd,
};

// Carries only the poster switch, so the poster's size, crop marks and overlap are not part of
// this subset.
const SettingSchemaEntry PartialPosterSettingsSchema[] = {
    {u"Poster", ProcessGpdOptionElement, "PagePosterEnabled", OnOffMap, nullptr, 75, nullptr},
    kSchemaTableEnd,
};

// Takes over the first two duplex settings with their lock ids 46 and 47, but not the drying delay
// or the instruction page.
const SettingSchemaEntry PartialDuplexSchema[] = {
    {u"JobDuplex", ProcessGpdOptionElement, "JobDuplexSupport", JobDuplexMap, nullptr, 46, nullptr},
    {u"DuplexType", ProcessGpdOptionElement, "Duplex", DuplexTypeMap, nullptr, 47, nullptr},
    kSchemaTableEnd,
};

// Root of the quality subset. Quality uses the plain container, so the preset comparison made by
// ProcessQualityElement does not run here. The correction tables can be reached by more than one
// path: RGBCorrection stands directly in this table, inside ColorInfo, and inside Quality under
// ColorInformation. The name "Colorbalance" has a small b, unlike the element in
// ColorInformationSchema; XML names are case-sensitive, so the two are different elements.
const SettingSchemaEntry QualitySettingsSchema[] = {
    {u"Quality", ProcessContainerElement, "", {}, QualitySchema, kNoLockId, nullptr},
    {u"GrayCorrection", ProcessContainerElement, "", {}, GrayCorrectionSchema, kNoLockId, nullptr},
    {u"RGBCorrection", ProcessContainerElement, "", {}, RGBCorrectionSchema, kNoLockId, nullptr},
    {u"ColorCorrection", ProcessContainerElement, "", {}, ColorCorrectionSchema, kNoLockId, nullptr},
    {u"Colorbalance", ProcessContainerElement, "", {}, ColorBalanceSchema, kNoLockId, nullptr},
    {u"ColorInfo", ProcessContainerElement, "", {}, ColorInformationSchema, kNoLockId, nullptr},
    kSchemaTableEnd,
};
