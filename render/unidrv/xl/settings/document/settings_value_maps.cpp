/*
 * Holds the constant tables that translate words in the settings document into GPD option keywords
 * or into numbers kept in the private DEVMODE, and back. Short tables are written out; the long
 * paper lists and the layout lists are joined from shared runs, so a change to one run reaches
 * every map built from it. Each table closes with an entry whose word is empty, which is what a
 * walk relies on, since the schema rows carry a bare pointer without a length. The words belong to
 * the document format and the keywords to the printer description, so neither side can be renamed
 * here alone.
 */
#include "settings/document/settings_value_maps.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Runs of rows that several maps share, word for word: each map below is put together from them so
// that a row is written once.
template <std::size_t N>
using MapRun = std::array<OptionValueMapEntry, N>;

// The runs in order, then the terminator entry.
template <std::size_t... N>
constexpr std::array<OptionValueMapEntry, (N + ... + 1)> JoinMapRuns(const MapRun<N>&... runs)
{
    // The fold adds the run lengths and 1 for the terminator, so two runs of 3 give an array of 7.
    // The declared size of each joined map must equal this sum, or the initialization does not
    // compile.
    std::array<OptionValueMapEntry, (N + ... + 1)> map{};
    // Start of the next run in the result. The comma fold works from left to right, so rows keep
    // the order of the arguments: runs of 4, 3 and 3 are copied to 0, 4 and 7, and the terminator
    // lands at index 10.
    std::size_t next = 0;
    ((std::copy(runs.begin(), runs.end(), map.begin() + next), next += N), ...);
    map[next] = {u"", ""};
    return map;
}

// Paper sizes.
constexpr MapRun<15> kSizesLetterToEnv9 = {{
    {u"Letter", "LETTER"},
    {u"Legal", "LEGAL"},
    {u"A3", "A3"},
    {u"Statement", "STATEMENT"},
    {u"Executive", "EXECUTIVE"},
    {u"Folio", "FOLIO"},
    {u"A4", "A4"},
    {u"A5", "A5"},
    {u"A6", "A6"},
    {u"B4", "B4"},
    {u"B5", "B5"},
    {u"Tabloid", "TABLOID"},
    {u"Env-10", "ENV_10"},
    {u"Env-Monarch", "ENV_MONARCH"},
    {u"Env-9", "ENV_9"},
}};

// Shared by the three paper maps, where it follows the fifteen common sizes each time.
constexpr MapRun<8> kSizesEnvDlToBanner4 = {{
    {u"Env-DL", "ENV_DL"},
    {u"Env-C5", "ENV_C5"},
    {u"Env-B5", "ENV_B5"},
    {u"Universal", "UNIVERSAL"},
    {u"Banner1", "Banner1"},
    {u"Banner2", "Banner2"},
    {u"Banner3", "Banner3"},
    {u"Banner4", "Banner4"},
}};

// Inch and metric sizes that lie close together are separate options: "4 x 6 in" and "10 x 15 cm"
// each have their own keyword, so one must not stand in for the other. Spaces and fractions are
// part of the word, as in "3 1/2 x 5 in".
constexpr MapRun<22> kSizesOficioToKakugata6 = {{
    {u"Oficio", "QndMexicanOficio"},
    {u"4 x 6 in", "Qnd4x6in"},
    {u"10 x 15 cm", "Qnd10x15cm"},
    {u"4 x 8 in", "Qnd4x8in"},
    {u"10 x 20 cm", "Qnd10x20cm"},
    {u"IndexCard", "IndexCard"},
    {u"5 x 7 in", "Qnd5x7in"},
    {u"13 x 18 cm", "Qnd13x18cm"},
    {u"3 1/2 x 5 in", "Qnd35x5in"},
    {u"L", "QndL"},
    {u"2L", "Qnd2L"},
    {u"Hagaki", "JAPANESE_POSTCARD"},
    {u"A2 Baronial", "QndA2Baronial"},
    {u"Env-Personal", "ENV_PERSONAL"},
    {u"Env-C6", "ENV_C6"},
    {u"Chokei 3", "JENV_CHOU3"},
    {u"Chokei 4", "JENV_CHOU4"},
    {u"Chokei 40", "QndChokei40"},
    {u"Kakugata 3", "JENV_KAKU3"},
    {u"Kakugata 4", "QndKaku4Env"},
    {u"Kakugata 5", "QndKaku5Env"},
    {u"Kakugata 6", "QndKaku6Env"},
}};

// This row and the 12 x 18 row are runs of their own because PaperSizeMap takes them in the
// opposite order from FitToPageMap and TrayPaperSizeMap.
constexpr MapRun<1> kSizeSra3 = {{{u"SRA3", "QndSRA3"}}};
constexpr MapRun<1> kSize12x18 = {{{u"12 x 18 in", "Qnd12x18in"}}};

constexpr MapRun<7> kBorderlessLetterToHagaki = {{
    {u"Letter Borderless", "QndLetterBorderless"},
    {u"Legal Borderless", "QndLegalBorderless"},
    {u"A4 Borderless", "QndA4Borderless"},
    {u"B5 Borderless", "QndB5Borderless"},
    {u"A5 Borderless", "QndA5Borderless"},
    {u"A6 Borderless", "QndA6Borderless"},
    {u"Hagaki Borderless", "QndHagakiBorderless"},
}};

// Kept out of the neighbouring borderless runs because FitToPageMap and PaperSizeMap include this
// row while TrayPaperSizeMap does not.
constexpr MapRun<1> kBorderlessIndexCard = {{{u"IndexCard Borderless", "IndexCardBorderless"}}};

constexpr MapRun<9> kBorderless35x5To2L = {{
    {u"3 1/2 x 5 in Borderless", "Qnd35x5inBorderless"},
    {u"4 x 6 in Borderless", "Qnd4x6inBorderless"},
    {u"4 x 8 in Borderless", "Qnd4x8inBorderless"},
    {u"10 x 15 cm Borderless", "Qnd10x15cmBorderless"},
    {u"10 x 20 cm Borderless", "Qnd10x20cmBorderless"},
    {u"5 x 7 in Borderless", "Qnd5x7inBorderless"},
    {u"13 x 18 cm Borderless", "Qnd13x18cmBorderless"},
    {u"L Borderless", "QndLBorderless"},
    {u"2L Borderless", "Qnd2LBorderless"},
}};

// Joined into FitToPageMap and TrayPaperSizeMap; PaperSizeMap has neither word.
constexpr MapRun<2> kSizesOtherAndPrescription = {{
    {u"Other", "Other"},
    {u"Prescription", "Prescription"},
}};

// Page layout: border styles, n-up directions, scaling, poster sizes.
constexpr MapRun<4> kBorderStyles = {{
    {u"Off", "None"},
    {u"Solid", "Solid"},
    {u"Shadow", "Shadow"},
    {u"SolidShadow", "SolidShadow"},
}};

// Both sides name the first movement first, so "RightThenDown" is "RightBottom" and
// "DownThenRight" is "BottomRight". Swapping the halves of a keyword selects a different page
// order.
constexpr MapRun<4> kNupDirections = {{
    {u"RightThenDown", "RightBottom"},
    {u"DownThenRight", "BottomRight"},
    {u"LeftThenDown", "LeftBottom"},
    {u"DownThenLeft", "BottomLeft"},
}};

constexpr MapRun<3> kScalingMethods = {{
    {u"FitToPaper", "FITTOPAPER"},
    {u"ActualSize", "ACTUALSIZE"},
    {u"Custom", "CUSTOM"},
}};

// The word gives the grid and the keyword its number of sheets: 2 x 2 is "4", 3 x 3 is "9" and 4 x
// 4 is "16".
constexpr MapRun<3> kPosterSizes = {{
    {u"2X2", "4"},
    {u"3X3", "9"},
    {u"4X4", "16"},
}};

}  // namespace

const OptionValueMapEntry AdvancedColorOptionsMap[3] = {
    {u"Auto", "AUTO"},
    {u"ICCTest", "ICC_TEST"},
    {u"", ""},
};

// "PrinterSetting" has no single keyword across the maps: here it is "AUTO", while ExpressModeMap,
// with the same three words, uses "USEPRINTER". The two maps are therefore not interchangeable.
const OptionValueMapEntry AutoOffOnMap[4] = {
    {u"PrinterSetting", "AUTO"},
    {u"Off", "OFF"},
    {u"On", "ON"},
    {u"", ""},
};

const OptionValueMapEntry BindingEdgeMap[3] = {
    {u"Left", "Left"},
    {u"Right", "Right"},
    {u"", ""},
};

const OptionValueMapEntry BlackInkMap[4] = {
    {u"Auto", "AUTO"},
    {u"BlackAndColor", "BLACKANDCOLOR"},
    {u"BlackOnly", "BLACKONLY"},
    {u"", ""},
};

// "On" selects "Fold", the same keyword that PagesPerSheetMap gives for "Booklet".
const OptionValueMapEntry BookletMap[3] = {
    {u"Off", "NONE"},
    {u"On", "Fold"},
    {u"", ""},
};

// The numbers are stored values, so renumbering a row changes the meaning of settings already
// saved. They are also specific to this map: 1 is "SWOP" here but "Display" in RgbCorrectionMap.
const IntValueMapEntry CmykCorrectionMap[6] = {
    {u"PrinterSetting", 0},
    {u"SWOP", 1},
    {u"Euro", 2},
    {u"Vivid", 3},
    {u"Off", 4},
    {u"", 0},
};

// The terminator's number is 0, the same as that of "PrinterSetting". A search by number must
// therefore test for the empty word to find the end, as 0 is a real setting.
const IntValueMapEntry ColorBalanceModeMap[3] = {
    {u"PrinterSetting", 0},
    {u"Manual", 1},
    {u"", 0},
};

// "Off" is 1 in this map, whereas the CMYK and RGB correction maps store it as 4.
const IntValueMapEntry ColorCorrectionModeMap[5] = {
    {u"PrinterSetting", 0},
    {u"Off", 1},
    {u"Auto", 2},
    {u"Manual", 3},
    {u"", 0},
};

const OptionValueMapEntry ColorInkMap[4] = {
    {u"Auto", "AUTO"},
    {u"ColorAndBlack", "COLORANDBLACK"},
    {u"ColorOnly", "COLORONLY"},
    {u"", ""},
};

const OptionValueMapEntry ColorIntentMap[4] = {
    {u"Contrast", "Contrast"},
    {u"Saturation", "Saturation"},
    {u"Colorimetric", "Colorimetric"},
    {u"", ""},
};

const OptionValueMapEntry ColorMethodMap[4] = {
    {u"Off", "OFF"},
    {u"On", "ON"},
    {u"System", "SYSTEM"},
    {u"", ""},
};

const OptionValueMapEntry ColorOutputMap[3] = {
    {u"BlackAndWhite", "BLACKANDWHITE"},
    {u"Color", "COLOR"},
    {u"", ""},
};

const OptionValueMapEntry ColorPreferenceMap[4] = {
    {u"Auto", "AUTO"},
    {u"Natural", "NATURAL"},
    {u"Vivid", "VIVID"},
    {u"", ""},
};

const OptionValueMapEntry DryTimeDelayMap[5] = {
    {u"PrinterSetting", "USEPRINTER"},
    {u"Normal", "NORMAL"},
    {u"Medium", "MEDIUM"},
    {u"Extended", "EXTENDED"},
    {u"", ""},
};

const OptionValueMapEntry DuplexTypeMap[4] = {
    {u"None", "NONE"},
    {u"Vertical", "VERTICAL"},
    {u"Horizontal", "HORIZONTAL"},
    {u"", ""},
};

const OptionValueMapEntry ExpressModeMap[4] = {
    {u"PrinterSetting", "USEPRINTER"},
    {u"Off", "OFF"},
    {u"On", "ON"},
    {u"", ""},
};

// Same numbers as OffOnFlagMap under different words; the row's map decides whether the document
// says "True" or "On" for 1.
const IntValueMapEntry FalseTrueMap[3] = {
    {u"False", 0},
    {u"True", 1},
    {u"", 0},
};

// The ten runs hold 67 rows, and the terminator makes 68. "SameSize" exists in this paper map
// alone and stands for the keyword "SelectedSize" instead of a fixed size.
const std::array<OptionValueMapEntry, 68> FitToPageMap =
    JoinMapRuns(kSizesLetterToEnv9, kSizesEnvDlToBanner4, kSizesOficioToKakugata6, kSizeSra3, kSize12x18,
                kBorderlessLetterToHagaki, kBorderlessIndexCard, kBorderless35x5To2L, kSizesOtherAndPrescription,
                MapRun<1>{{{u"SameSize", "SelectedSize"}}});

const OptionValueMapEntry GraphicsModeMap[3] = {
    {u"Raster", "RASTERMODE"},
    {u"GL/2", "HPGL2MODE"},
    {u"", ""},
};

// Unlike RGBCorrectionSourceMap, this map has an "Off" row, so that word is known for gray but not
// for the RGB source.
const OptionValueMapEntry GrayCorrectionMap[4] = {
    {u"PrinterSetting", "USEPRINTER"},
    {u"Off", "OFF"},
    {u"Manual", "MANUAL"},
    {u"", ""},
};

const OptionValueMapEntry ImageCompressionMethodMap[4] = {
    {u"NONE", "NONE"},
    {u"LZW", "LZW"},
    {u"JPEG", "JPEG"},
    {u"", ""},
};

// "Auto" and "PrinterSetting" are different choices here: the first selects "FORMSOURCE", the
// second "USEPRINTER".
const OptionValueMapEntry InputBinMap[15] = {
    {u"Auto", "FORMSOURCE"},
    {u"PrinterSetting", "USEPRINTER"},
    {u"Tray1", "QndTray1"},
    {u"Tray2", "QndTray2"},
    {u"Tray3", "QndTray3"},
    {u"Tray4", "QndTray4"},
    {u"Tray5", "QndTray5"},
    {u"Tray6", "QndTray6"},
    {u"Tray7", "QndTray7"},
    {u"MultiPurpose", "QndMultipurpose"},
    {u"ManualPaper", "MANUAL"},
    {u"ManualEnvelope", "QndManualEnv"},
    {u"EnvelopeFeeder", "QndEnvelope"},
    {u"Continuous", "QndContinuous"},
    {u"", ""},
};

// "BothSides" maps to "AUTO", which in this map means two-sided output, not a choice left to the
// printer; that choice is "USEPRINTER".
const OptionValueMapEntry JobDuplexMap[5] = {
    {u"PrinterSetting", "USEPRINTER"},
    {u"BothSides", "AUTO"},
    {u"OneSide", "NONE"},
    {u"ManualDuplex", "MANUAL"},
    {u"", ""},
};

// The document's yes-or-no word becomes a named page order: "True" selects "Reverse" and "False"
// selects "Standard".
const OptionValueMapEntry LastPageFirstMap[3] = {
    {u"False", "Standard"},
    {u"True", "Reverse"},
    {u"", ""},
};

// The keywords "AUTO" and "Auto" differ only in case and belong to different words,
// "PrinterSetting" and "Auto". A lookup by keyword must respect case here, or an export could
// write the wrong word.
const OptionValueMapEntry MediaTypeMap[53] = {
    {u"Automatic", "AUTOMATIC"},
    {u"PrinterSetting", "AUTO"},
    {u"Auto", "Auto"},
    {u"Plain", "STANDARD"},
    {u"PremiumPlain", "QndPremiumPlain"},
    {u"RichColor", "QndRichColor"},
    {u"Letterhead", "STATIONARY"},
    {u"Labels", "LABEL"},
    {u"Envelope", "ENVELOPEPLAIN"},
    {u"MultiPurpose", "QndMultiPurpose"},
    {u"Inkjet", "Inkjet"},
    {u"HeavyWeightMatte", "HeavyWeightMatte"},
    {u"PhotoGlossy", "PhotoGlossy"},
    {u"HeavyPlain", "QndHeavyPlain"},
    {u"HeavyRichColor", "QndHeavyRichColor"},
    {u"BusinessCard", "QndBusinessCard"},
    {u"PhotoGreetingCard", "QndPhotoGreetingCard"},
    {u"SatinairePhoto", "QuendalSatinairePhoto"},
    {u"PhotoPaper", "QuendalPhotoPaper"},
    {u"GlossyPhoto", "QndGlossyPhoto"},
    {u"MattePhoto", "MattePhoto"},
    {u"PremiumPhoto", "QuendalPremiumPhoto"},
    {u"MatteBrochureLight", "QndMatteBrochureLight"},
    {u"MatteBrochureHeavy", "QndMatteBrochureHeavy"},
    {u"GlossyBrochureLight", "QndGlossyBrochureLight"},
    {u"GlossyBrochureHeavy", "QndGlossyBrochureHeavy"},
    {u"Recycled", "QndRecycled"},
    {u"Glossy", "GLOSSY"},
    {u"HeavyGlossy", "QndHeavyGlossy"},
    {u"Vinyl", "QndVinyl"},
    {u"Bond", "BOND"},
    {u"RoughEnvelope", "QndRoughEnvelope"},
    {u"Transparency", "TRANSPARENCY"},
    {u"IronOnTransfer", "IronOnTransfer"},
    {u"Preprinted", "QndPrePrinted"},
    {u"ColorPaper", "QndColorPaper"},
    {u"Light", "QndLight"},
    {u"Heavy", "QndHeavy"},
    {u"ExtraHeavy", "QndExtraHeavy"},
    {u"Rough", "QndRough"},
    {u"Type1", "QndCustom1"},
    {u"Type2", "QndCustom2"},
    {u"Type3", "QndCustom3"},
    {u"Type4", "QndCustom4"},
    {u"Type5", "QndCustom5"},
    {u"Type6", "QndCustom6"},
    {u"CardStock", "CARDSTOCK"},
    {u"CardStockExtraHeavy", "CardStockExtraHeavy"},
    {u"AveryLabel", "QndAveryLabel"},
    {u"SpecialtyLabel", "QndSpecialtyLabel"},
    {u"CDDVDLabel", "QndCdDvdLabel"},
    {u"AveryBusinessCard", "QndAveryBusinessCard"},
    {u"", ""},
};

const OptionValueMapEntry MetafileSpoolingMap[4] = {
    {u"Auto", "AUTO"},
    {u"Off", "OFF"},
    {u"On", "ON"},
    {u"", ""},
};

const OptionValueMapEntry MixedMediaDuplexMap[9] = {
    {u"Off", "OFF"},
    {u"A3", "A3"},
    {u"SRA3", "QndSRA3"},
    {u"A4", "A4"},
    {u"Letter", "LETTER"},
    {u"Legal", "LEGAL"},
    {u"Tabloid", "TABLOID"},
    {u"12 x 18 in", "Qnd12x18in"},
    {u"", ""},
};

// The border styles come first, then directions, scaling methods and poster sizes: 4 + 4 + 3 + 3
// rows and the terminator make 15.
const std::array<OptionValueMapEntry, 15> MultiPageBorderMap =
    JoinMapRuns(kBorderStyles, kNupDirections, kScalingMethods, kPosterSizes);

const std::array<OptionValueMapEntry, 11> NupDirectionMap =
    JoinMapRuns(kNupDirections, kScalingMethods, kPosterSizes);

// Holds numbers, while OnOffMap holds option keywords for the same two words. The map's type
// decides which pointer of SettingValueMap is filled, and the other one stays null.
const IntValueMapEntry OffOnFlagMap[3] = {
    {u"Off", 0},
    {u"On", 1},
    {u"", 0},
};

const OptionValueMapEntry OnOffMap[3] = {
    {u"Off", "OFF"},
    {u"On", "ON"},
    {u"", ""},
};

// The keywords carry the counterclockwise rotation in degrees: "Landscape" is 90 and
// "ReverseLandscape" is 270.
const OptionValueMapEntry OrientationMap[4] = {
    {u"Portrait", "PORTRAIT"},
    {u"Landscape", "LANDSCAPE_CC90"},
    {u"ReverseLandscape", "LANDSCAPE_CC270"},
    {u"", ""},
};

const OptionValueMapEntry PQPresetsMap[5] = {
    {u"Level1", "PQLEVEL1"},
    {u"Level2", "PQLEVEL2"},
    {u"Level3", "PQLEVEL3"},
    {u"Custom", "PQCUSTOM"},
    {u"", ""},
};

const OptionValueMapEntry PSOutputFormatMap[5] = {
    {u"Speed", "SPEED"},
    {u"Portability", "PORTABILITY"},
    {u"Encapsulated", "ENCAPSULATED"},
    {u"Archive", "ARCHIVE"},
    {u"", ""},
};

const OptionValueMapEntry PagesPerSheetMap[8] = {
    {u"1", "1"},
    {u"2", "2"},
    {u"4", "4"},
    {u"6", "6"},
    {u"9", "9"},
    {u"16", "16"},
    {u"Booklet", "Fold"},
    {u"", ""},
};

// The first run has the same fifteen rows as kSizesLetterToEnv9 in another order, so it is written
// out here; a change to one of those rows has to be made in both places. With "UserDefined" and
// the shared runs there are 65 rows, plus the terminator.
const std::array<OptionValueMapEntry, 66> PaperSizeMap = JoinMapRuns(
    MapRun<15>{{
        {u"Letter", "LETTER"},
        {u"Legal", "LEGAL"},
        {u"A3", "A3"},
        {u"A4", "A4"},
        {u"A5", "A5"},
        {u"A6", "A6"},
        {u"Executive", "EXECUTIVE"},
        {u"B4", "B4"},
        {u"B5", "B5"},
        {u"Tabloid", "TABLOID"},
        {u"Folio", "FOLIO"},
        {u"Statement", "STATEMENT"},
        {u"Env-Monarch", "ENV_MONARCH"},
        {u"Env-9", "ENV_9"},
        {u"Env-10", "ENV_10"},
    }},
    kSizesEnvDlToBanner4, MapRun<1>{{{u"UserDefined", "UserDefined"}}}, kSizesOficioToKakugata6, kSize12x18, kSizeSra3,
    kBorderlessLetterToHagaki, kBorderlessIndexCard, kBorderless35x5To2L);

const OptionValueMapEntry PixelBoostMap[8] = {
    {u"PrinterSetting", "USEPRINTER"},
    {u"Off", "OFF"},
    {u"Fonts", "FONT"},
    {u"Horizontally", "HORIZONTALLY"},
    {u"Vertically", "VERTICALLY"},
    {u"Bothdirections", "BOTHDIRECTIONS"},
    {u"Isolated", "ISOLATED"},
    {u"", ""},
};

// Inch keywords give the fraction in hundredths, with an underscore after whole inches: "1/4 in"
// is "OVLP_25in" and "1 1/4 in" is "OVLP_1_25in". Metric keywords use whole millimetres, so "25
// mm" is "OVLP_25mm", a different overlap from "OVLP_25in".
const OptionValueMapEntry PosterOverlapMap[20] = {
    {u"None", "NONE"},
    {u"1/4 in", "OVLP_25in"},
    {u"1/2 in", "OVLP_50in"},
    {u"3/4 in", "OVLP_75in"},
    {u"1 in", "OVLP_1in"},
    {u"1 1/4 in", "OVLP_1_25in"},
    {u"1 1/2 in", "OVLP_1_50in"},
    {u"1 3/4 in", "OVLP_1_75in"},
    {u"2 in", "OVLP_2in"},
    {u"5 mm", "OVLP_5mm"},
    {u"10 mm", "OVLP_10mm"},
    {u"15 mm", "OVLP_15mm"},
    {u"20 mm", "OVLP_20mm"},
    {u"25 mm", "OVLP_25mm"},
    {u"30 mm", "OVLP_30mm"},
    {u"35 mm", "OVLP_35mm"},
    {u"40 mm", "OVLP_40mm"},
    {u"45 mm", "OVLP_45mm"},
    {u"50 mm", "OVLP_50mm"},
    {u"", ""},
};

const std::array<OptionValueMapEntry, 4> PosterSizeMap = JoinMapRuns(kPosterSizes);

const OptionValueMapEntry PrintQualityPresetsMap[5] = {
    {u"Auto", "AUTO"},
    {u"Draft", "DRAFT"},
    {u"Normal", "NORMAL"},
    {u"Best", "BEST"},
    {u"", ""},
};

const OptionValueMapEntry RGBCorrectionSourceMap[3] = {
    {u"PrinterSetting", "USEPRINTER"},
    {u"Manual", "MANUAL"},
    {u"", ""},
};

const OptionValueMapEntry ReadingOrderMap[3] = {
    {u"LeftToRight", "LeftToRight"},
    {u"RightToLeft", "RightToLeft"},
    {u"", ""},
};

const std::array<OptionValueMapEntry, 7> ResizingMethodMap = JoinMapRuns(kScalingMethods, kPosterSizes);

const OptionValueMapEntry ResolutionMap[8] = {
    {u"1200dpi", "Qnd1200dpi"},
    {u"600dpi", "Qnd600dpi"},
    {u"2400IQ", "Qnd2400IQ"},
    {u"1200IQ", "Qnd1200IQ"},
    {u"4800CQ", "Qnd4800CQ"},
    {u"300dpi", "Qnd300dpi"},
    {u"300dpiEnhanced", "Qnd300dpiEnhanced"},
    {u"", ""},
};

// "Vivid" and "Off" share 3 and 4 with CmykCorrectionMap, but 1 and 2 mean other things there, and
// 5 has no row in it.
const IntValueMapEntry RgbCorrectionMap[7] = {
    {u"PrinterSetting", 0},
    {u"Display", 1},
    {u"Graphics", 2},
    {u"Vivid", 3},
    {u"Off", 4},
    {u"TrueBlack", 5},
    {u"", 0},
};

// The steps are not continuous: 4, for example, has no row, so a walk for the word "4" reaches the
// terminator without a match.
const OptionValueMapEntry SheetsPerBundleMap[8] = {
    {u"1", "1"},
    {u"2", "2"},
    {u"3", "3"},
    {u"5", "5"},
    {u"8", "8"},
    {u"16", "16"},
    {u"Max", "Max"},
    {u"", ""},
};

const OptionValueMapEntry TonerDarknessLevelMap[11] = {
    {u"1", "1"},
    {u"2", "2"},
    {u"3", "3"},
    {u"4", "4"},
    {u"5", "5"},
    {u"6", "6"},
    {u"7", "7"},
    {u"8", "8"},
    {u"9", "9"},
    {u"10", "10"},
    {u"", ""},
};

const OptionValueMapEntry TonerDarknessMap[3] = {
    {u"PrinterSetting", "AUTO"},
    {u"Value", "VALUE"},
    {u"", ""},
};

// Differs from FitToPageMap in two places: it leaves out "IndexCard Borderless" and ends with
// "NotAvailable" instead of "SameSize". That gives 66 rows and the terminator.
const std::array<OptionValueMapEntry, 67> TrayPaperSizeMap =
    JoinMapRuns(kSizesLetterToEnv9, kSizesEnvDlToBanner4, kSizesOficioToKakugata6, kSizeSra3, kSize12x18,
                kBorderlessLetterToHagaki, kBorderless35x5To2L, kSizesOtherAndPrescription,
                MapRun<1>{{{u"NotAvailable", "NOTAVAILABLE"}}});

// "Type1" and "NativeTrueType" name PostScript font formats; the latter maps to "TYPE42", the
// format that wraps TrueType data. The automatic choice is spelled "Automatic" here, not "Auto" as
// in several other maps.
const OptionValueMapEntry TrueTypeFormatMap[7] = {
    {u"Outline", "OUTLINE"},
    {u"Bitmap", "BITMAP"},
    {u"Graphics", "GRAPHICS"},
    {u"Automatic", "AUTO"},
    {u"Type1", "TYPE1"},
    {u"NativeTrueType", "TYPE42"},
    {u"", ""},
};
