// The poster overlap keywords and their amounts in 1/100 inch; the metric rows are the millimetre
// values converted to the nearest hundredth of an inch.
#include "settings/codec/option_keyword_tables.h"

namespace {

constexpr PosterOverlapRow kPosterOverlapRows[] = {
    {"NONE", 0},          {"OVLP_25in", 25},    {"OVLP_50in", 50},    {"OVLP_75in", 75},   {"OVLP_1in", 100},
    {"OVLP_1_25in", 125}, {"OVLP_1_50in", 150}, {"OVLP_1_75in", 175}, {"OVLP_2in", 200},   {"OVLP_5mm", 20},
    {"OVLP_10mm", 39},    {"OVLP_15mm", 59},    {"OVLP_20mm", 79},    {"OVLP_25mm", 98},   {"OVLP_30mm", 118},
    {"OVLP_35mm", 138},   {"OVLP_40mm", 157},   {"OVLP_45mm", 177},   {"OVLP_50mm", 197},
};

}  // namespace

std::span<const PosterOverlapRow> PosterOverlapRows() { return kPosterOverlapRows; }
