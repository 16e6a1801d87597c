// The pairs whose field is a number.
#include "settings/codec/option_keyword_field.h"
#include "settings/codec/option_keyword_tables.h"

namespace {

// Holds the limits of the numeric pairs: one row per pair with its field and either a range or a
// list of allowed numbers, which GetNumberPair hands out by id.
constexpr int kSheetsPerBundle[] = {1, 2, 3, 5, 8, 16};
// The gaps are deliberate members of the rule: 5, 7 and 8 are not accepted, so a range of 1 to 16
// could not replace this list.
constexpr int kPagesPerSheet[] = {1, 2, 3, 4, 6, 9, 16};

using enum NumberPairId;

// After the field come the lowest and highest value, the list of allowed numbers, the word for 0,
// and the default as text and as number. Where a list is given, the 0, 0 before it is not a range:
// 16 sheets per bundle is valid.
constexpr NumberPair kNumberPairs[] = {
    {ColorTonerDarknessValue, "ColorTonerDarknessValue", PRIVATE_DEVMODE_FIELD(ColorTonerDarknessValue), 1, 5, {},
     nullptr, "4", 4},
    {MonoTonerDarknessValue, "MonoTonerDarknessValue", PRIVATE_DEVMODE_FIELD(MonoTonerDarknessValue), 1, 10, {},
     nullptr, "8", 8},
    {JobCbRedCyn, "JobCbRedCyn", PRIVATE_DEVMODE_FIELD(JobCbRedCyn), -5, 5, {}, nullptr, "0", 0},
    {JobCbGrnMag, "JobCbGrnMag", PRIVATE_DEVMODE_FIELD(JobCbGrnMag), -5, 5, {}, nullptr, "0", 0},
    {JobCbBluYel, "JobCbBluYel", PRIVATE_DEVMODE_FIELD(JobCbBluYel), -5, 5, {}, nullptr, "0", 0},
    {JobCbWhtBlk, "JobCbWhtBlk", PRIVATE_DEVMODE_FIELD(JobCbWhtBlk), -5, 5, {}, nullptr, "0", 0},
    {JobBindAllDocumentsSheetsPerBundle, "JobBindAllDocumentsSheetsPerBundle",
     PRIVATE_DEVMODE_FIELD(JobBindAllDocumentsSheetsPerBundle), 0, 0, kSheetsPerBundle, "Max", "0", 0},
    {JobRGBBrightness, "JobRGBBrightness", PRIVATE_DEVMODE_FIELD(JobRGBBrightness), -6, 6, {}, nullptr, "0", 0},
    {JobRGBContrast, "JobRGBContrast", PRIVATE_DEVMODE_FIELD(JobRGBContrast), 0, 5, {}, nullptr, "0", 0},
    {JobRGBSaturation, "JobRGBSaturation", PRIVATE_DEVMODE_FIELD(JobRGBSaturation), 0, 5, {}, nullptr, "0", 0},
    {JobGreyBrightness, "JobGreyBrightness", PRIVATE_DEVMODE_FIELD(JobGreyBrightness), -6, 6, {}, nullptr, "0", 0},
    {JobGreyContrast, "JobGreyContrast", PRIVATE_DEVMODE_FIELD(JobGreyContrast), 0, 5, {}, nullptr, "0", 0},
    {PagesPerSheet, "PagesPerSheet", PRIVATE_DEVMODE_FIELD(PagesPerSheet), 0, 0, kPagesPerSheet, nullptr, nullptr, 1},
};

static_assert(std::size(kNumberPairs) == static_cast<std::size_t>(NumberPairId::Count));
// GetNumberPair indexes by id, so a row out of place would apply one setting's limits to another's
// field.
static_assert(RowsInIdOrder(kNumberPairs));

}  // namespace

const NumberPair& GetNumberPair(NumberPairId id) { return kNumberPairs[static_cast<std::size_t>(id)]; }
