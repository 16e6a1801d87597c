// The keyword lists of the pairs whose field is the index of a keyword.
#include "settings/codec/option_keyword_field.h"
#include "settings/codec/option_keyword_tables.h"

namespace {

// Holds the data that drives the choice pairs: keyword lists that map text to the stored number,
// and one row per pair that joins a list to a field of the private DEVMODE part, a fallback text,
// a comparison rule and a rule for unknown keywords. Translators fetch a row by its id through
// GetChoicePair and work from it, so changing a setting's behaviour means editing data here. The
// numbers are what saved records contain, so renumbering an entry changes the meaning of existing
// records. Where two keywords share a number, the spelling to be written stands first.
constexpr KeywordChoice kTonerDarkness[] = {{"AUTO", 0}, {"VALUE", 1}};
// The numbers are positions in the stored field, not quality levels: level 2 is 0, level 1 is 1
// and level 3 is 2.
constexpr KeywordChoice kPQPresets[] = {{"PQLEVEL2", 0}, {"PQLEVEL1", 1}, {"PQLEVEL3", 2}, {"PQCUSTOM", 3}};
// "Shadow" and "SolidShadow" are read as a solid border; the text side writes "Solid".
constexpr KeywordChoice kNUpBorders[] = {{"None", 0}, {"Solid", 1}, {"Shadow", 1}, {"SolidShadow", 1}};
// "MANUAL" is 3 here, 2 in kGreyCorrection and 1 in kUsePrinterOrManual, so these lists cannot
// stand in for one another.
constexpr KeywordChoice kColorCorrection[] = {{"USEPRINTER", 0}, {"OFF", 1}, {"AUTO", 2}, {"MANUAL", 3}};
// Shared by the images, graphics and text rows, so an entry added here becomes valid for all
// three. "OFF" is 4 as in the CMYK list, but there the keywords at 1 and 2 differ.
constexpr KeywordChoice kCcRgb[] = {{"USEPRINTER", 0}, {"sRGB_DISPLAY", 1}, {"sRGB_VIVID", 2},
                                    {"VIVID", 3},      {"OFF", 4},          {"DISPLAY_TRUE_BLACK", 5}};
// "VIVID" is read as "VIVID_CMYK"; the text side writes "VIVID_CMYK".
constexpr KeywordChoice kCcCmyk[] = {{"USEPRINTER", 0}, {"US_CMYK", 1}, {"EURO_CMYK", 2},
                                     {"VIVID_CMYK", 3}, {"VIVID", 3},   {"OFF", 4}};
constexpr KeywordChoice kUsePrinterOrManual[] = {{"USEPRINTER", 0}, {"MANUAL", 1}};
constexpr KeywordChoice kGreyCorrection[] = {{"USEPRINTER", 0}, {"OFF", 1}, {"MANUAL", 2}};
constexpr KeywordChoice kHolePunch[] = {{"LEFTEDGE", 0}, {"RIGHTEDGE", 1}, {"TOPEDGE", 2}, {"BOTTOMEDGE", 3}};
// The keywords count down while the numbers count up: "4" is 1, "3" is 2 and "2" is 3. A field of
// 2 therefore writes "3"; code that uses the field as a count of holes would be wrong.
constexpr KeywordChoice kNumberOfHolePunch[] = {{"USEPRINTER", 0}, {"4", 1}, {"3", 2}, {"2", 3}, {"NONE", 4}};
constexpr KeywordChoice kFinisherFold[] = {
    {"Off", 0}, {"FOLD", 1}, {"FOLDANDSTAPLE", 2}, {"FOLDINDIVIDUALPAGES", 3}, {"TRIFOLD", 4}};
// Stored 0 is "ON"; every other value writes "OFF", and any other keyword reads as 1.
constexpr KeywordChoice kPSInApplication[] = {{"ON", 0}};
// "ON" is 2 and "OFF" is 1 here, whereas kPSInApplication stores "ON" as 0. Neither field can be
// tested as a plain boolean.
constexpr KeywordChoice kMetafileSpooling[] = {{"AUTO", 0}, {"OFF", 1}, {"ON", 2}};
// Same numbers as kPrintQuality but other spellings; with exact comparison a keyword of one list
// is unknown to the other.
constexpr KeywordChoice kPrintQualityPresets[] = {{"AUTO", 0}, {"DRAFT", 1}, {"NORMAL", 2}, {"BEST", 3}};
constexpr KeywordChoice kPrintQuality[] = {
    {"AUTO_QUALITY", 0}, {"DRAFT_QUALITY", 1}, {"NORMAL_QUALITY", 2}, {"BEST_QUALITY", 3}};
// The number is also the index into kIntentOfPreference of the colour pairs, which picks the
// public ICM intent. Reordering these entries without that array would link the wrong intent; an
// entry added past its end sets no public field.
constexpr KeywordChoice kColorPreference[] = {{"AUTO", 0}, {"NATURAL", 1}, {"VIVID", 2}};
// Tied in the same way to kMethodOfAdvancedOptions, which picks the public ICM method from this
// number.
constexpr KeywordChoice kAdvancedColorOptions[] = {{"AUTO", 0}, {"ICC_TEST", 1}};
constexpr KeywordChoice kColorOutput[] = {{"COLOR", 0}, {"BLACKANDWHITE", 1}};
// The word order differs from kColorInkToUse: "BLACKANDCOLOR" belongs here and "COLORANDBLACK"
// there, and a swapped one matches nothing.
constexpr KeywordChoice kBlackInkToUse[] = {{"AUTO", 0}, {"BLACKANDCOLOR", 1}, {"BLACKONLY", 2}};
constexpr KeywordChoice kColorInkToUse[] = {{"AUTO", 0}, {"COLORANDBLACK", 1}, {"COLORONLY", 2}};
constexpr KeywordChoice kDryTimeDelay[] = {{"USEPRINTER", 0}, {"NORMAL", 1}, {"MEDIUM", 2}, {"EXTENDED", 3}};
// The FIT forms are entries of their own: "FITNEAREST" is 3 and "NEAREST" is 5, so a keyword must
// match in full.
constexpr KeywordChoice kPaperSizeSubstitution[] = {{"ERROR", 0},      {"DEFAULT", 1},       {"PROMPT", 2},
                                                    {"FITNEAREST", 3}, {"FITNEXTLARGER", 4}, {"NEAREST", 5},
                                                    {"NEXTLARGER", 6}, {"PAPERTRAY", 7}};
// The fallback of this list's row is its last entry: a stored 7 has no keyword, is written as
// "ACTUALSIZE", and comes back as 2.
constexpr KeywordChoice kPageScaling[] = {{"FITTOPAPER", 0}, {"CUSTOM", 1}, {"ACTUALSIZE", 2}};
constexpr KeywordChoice kBindingEdge[] = {{"Left", 0}, {"Right", 1}};
constexpr KeywordChoice kEnhancedPageResolution[] = {{"Qnd300dpi", 0},  {"Qnd600dpi", 1}, {"Qnd1200dpi", 2},
                                                     {"Qnd1200IQ", 3}, {"Qnd2400IQ", 4}, {"Qnd4800CQ", 5}};
constexpr KeywordChoice kExpressMode[] = {{"USEPRINTER", 0}, {"OFF", 1}, {"ON", 2}};
constexpr KeywordChoice kImageCompressionMethods[] = {{"LZW", 0}, {"NONE", 1}, {"JPEG", 2}};

using enum ChoicePairId;
constexpr KeywordCompare kExact = KeywordCompare::Exact;
constexpr KeywordCompare kAnyCase = KeywordCompare::AnyCase;
// With Keep, an unknown keyword leaves the field at its earlier value instead of resetting it to a
// default.
constexpr UnknownKeyword kKeep = UnknownKeyword::Keep;

// Each row gives the id, the feature's name, the field, the keyword list, the text for a stored
// value the list lacks, the comparison, the rule for unknown keywords and the number that SetValue
// stores. JobPSInApplication is the one row that uses SetValue, with 1, so its last column matters
// and the 0 of the other rows does not. The row JobCcCmykImgGphTxt describes only the images
// field; the graphics and text bytes do not appear in it.
constexpr ChoicePair kChoicePairs[] = {
    {GPDTonerDarkness, "GPDTonerDarkness", PRIVATE_DEVMODE_FIELD(TonerDarknessMode), kTonerDarkness, "AUTO", kExact,
     UnknownKeyword::KeepListedValue, 0},
    {JobPQPresets, "JobPQPresets", PRIVATE_DEVMODE_FIELD(JobPQPresets), kPQPresets, "PQCUSTOM", kExact, kKeep, 0},
    {JobNUpBorders, "JobNUpBorders", PRIVATE_DEVMODE_FIELD(JobNUpBorders), kNUpBorders, "Solid", kExact, kKeep, 0},
    {JobColorCorrection, "JobColorCorrection", PRIVATE_DEVMODE_FIELD(JobColorCorrection), kColorCorrection,
     "USEPRINTER", kAnyCase, kKeep, 0},
    {JobCcRgbImages, "JobCcRgbImages", PRIVATE_DEVMODE_FIELD(JobCcRgbImages), kCcRgb, "USEPRINTER", kAnyCase, kKeep,
     0},
    {JobCcRgbGraphics, "JobCcRgbGraphics", PRIVATE_DEVMODE_FIELD(JobCcRgbGraphics), kCcRgb, "USEPRINTER", kAnyCase,
     kKeep, 0},
    {JobCcRgbText, "JobCcRgbText", PRIVATE_DEVMODE_FIELD(JobCcRgbText), kCcRgb, "USEPRINTER", kAnyCase, kKeep, 0},
    {JobCcCmykImgGphTxt, "JobCcCmykImgGphTxt", PRIVATE_DEVMODE_FIELD(JobCcCmykImages), kCcCmyk, "USEPRINTER",
     kAnyCase, kKeep, 0},
    {JobColorBalance, "JobColorBalance", PRIVATE_DEVMODE_FIELD(JobColorBalance), kUsePrinterOrManual, "USEPRINTER",
     kAnyCase, kKeep, 0},
    {JobRGBCorrection, "JobRGBCorrection", PRIVATE_DEVMODE_FIELD(JobRGBCorrection), kUsePrinterOrManual,
     "USEPRINTER", kAnyCase, kKeep, 0},
    {JobGreyCorrection, "JobGreyCorrection", PRIVATE_DEVMODE_FIELD(JobGreyCorrection), kGreyCorrection,
     "USEPRINTER", kAnyCase, kKeep, 0},
    {JobHolePunch, "JobHolePunch", PRIVATE_DEVMODE_FIELD(JobHolePunch), kHolePunch, "LEFTEDGE", kAnyCase, kKeep, 0},
    {NumberOfHolePunch, "NumberOfHolePunch", PRIVATE_DEVMODE_FIELD(NumberOfHolePunch), kNumberOfHolePunch,
     "USEPRINTER", kAnyCase, kKeep, 0},
    {JobFinisherFold, "JobFinisherFold", PRIVATE_DEVMODE_FIELD(JobFinisherFold), kFinisherFold, "Off", kExact, kKeep,
     0},
    {JobPSInApplication, "JobPSInApplication", PRIVATE_DEVMODE_FIELD(JobPSInApplication), kPSInApplication, "OFF",
     kAnyCase, UnknownKeyword::SetValue, 1},
    {JobMetafileSpooling, "JobMetafileSpooling", PRIVATE_DEVMODE_FIELD(JobMetafileSpooling), kMetafileSpooling,
     "AUTO", kAnyCase, kKeep, 0},
    {JobPrintQualityPresets, "JobPrintQualityPresets", PRIVATE_DEVMODE_FIELD(JobPrintQualityPresets),
     kPrintQualityPresets, "AUTO", kExact, kKeep, 0},
    {PrintQuality, "PrintQuality", PRIVATE_DEVMODE_FIELD(PrintQuality), kPrintQuality, "AUTO_QUALITY", kExact, kKeep,
     0},
    {JobColorPreference, "JobColorPreference", PRIVATE_DEVMODE_FIELD(JobColorPreference), kColorPreference, "AUTO",
     kExact, kKeep, 0},
    {JobAdvancedColorOptions, "JobAdvancedColorOptions", PRIVATE_DEVMODE_FIELD(JobAdvancedColorOptions),
     kAdvancedColorOptions, "AUTO", kExact, kKeep, 0},
    {JobColorOutput, "JobColorOutput", PRIVATE_DEVMODE_FIELD(JobColorOutput), kColorOutput, "COLOR", kExact, kKeep,
     0},
    {JobBlackInkToUse, "JobBlackInkToUse", PRIVATE_DEVMODE_FIELD(JobBlackInkToUse), kBlackInkToUse, "AUTO", kExact,
     kKeep, 0},
    {JobColorInkToUse, "JobColorInkToUse", PRIVATE_DEVMODE_FIELD(JobColorInkToUse), kColorInkToUse, "AUTO", kExact,
     kKeep, 0},
    {JobDryTimeDelay, "JobDryTimeDelay", PRIVATE_DEVMODE_FIELD(JobDryTimeDelay), kDryTimeDelay, "USEPRINTER", kExact,
     kKeep, 0},
    {JobPaperSizeSubstitutionPolicy, "JobPaperSizeSubstitutionPolicy",
     PRIVATE_DEVMODE_FIELD(JobPaperSizeSubstitutionPolicy), kPaperSizeSubstitution, "ERROR", kExact, kKeep, 0},
    {PageScaling, "PageScaling", PRIVATE_DEVMODE_FIELD(PageScaling), kPageScaling, "ACTUALSIZE", kExact, kKeep, 0},
    {JobBindAllDocumentsBindingEdge, "JobBindAllDocumentsBindingEdge",
     PRIVATE_DEVMODE_FIELD(JobBindAllDocumentsBindingEdge), kBindingEdge, "Left", kAnyCase, kKeep, 0},
    {JobEnhancedPageResolution, "JobEnhancedPageResolution", PRIVATE_DEVMODE_FIELD(JobEnhancedPageResolution),
     kEnhancedPageResolution, "Qnd300dpi", kExact, kKeep, 0},
    {JobExpressMode, "JobExpressMode", PRIVATE_DEVMODE_FIELD(JobExpressMode), kExpressMode, "USEPRINTER", kAnyCase,
     kKeep, 0},
    {JobImageCompressionMethods, "JobImageCompressionMethods", PRIVATE_DEVMODE_FIELD(JobImageCompressionMethods),
     kImageCompressionMethods, "LZW", kAnyCase, kKeep, 0},
};

// The array takes its size from its rows, so a forgotten row would compile and GetChoicePair would
// index past the end for the last id. This stops the build instead.
static_assert(std::size(kChoicePairs) == static_cast<std::size_t>(ChoicePairId::Count));
// Two swapped rows would pass the count test yet send a keyword to another setting's field; a new
// row must go at the position of its enumerator.
static_assert(RowsInIdOrder(kChoicePairs));

}  // namespace

// The id is used as the index without a range test, so it must name a pair; Count is one past the
// last row. The reference is to static data and stays valid for the whole run.
const ChoicePair& GetChoicePair(ChoicePairId id) { return kChoicePairs[static_cast<std::size_t>(id)]; }
