// The value sides that set ICM fields of the public DEVMODE.
#include "settings/codec/option_keyword_tables.h"

namespace {

// The order of the entries does not affect the result here, since both keywords and both values
// differ.
constexpr KeywordChoice kColorMatching[] = {{"ON", 3}, {"SYSTEM", 2}};
constexpr KeywordChoice kColorMatchingType[] = {{"Contrast", 2}, {"Saturation", 1}, {"Colorimetric", 3}};

// "on" in any case selects 3 and "system" selects 2; SetValue makes other text, such as "OFF",
// select 1.
constexpr PublicChoicePair kJobColorMatching = {"JobColorMatching", kColorMatching, KeywordCompare::AnyCase,
                                                UnknownKeyword::SetValue, 1};
// Under Keep an unknown keyword leaves the field as it was, so the closing 0 has no effect.
constexpr PublicChoicePair kJobColorMatchingType = {"JobColorMatchingType", kColorMatchingType,
                                                    KeywordCompare::AnyCase, UnknownKeyword::Keep, 0};

}  // namespace

const PublicChoicePair& JobColorMatchingPair() { return kJobColorMatching; }
const PublicChoicePair& JobColorMatchingTypePair() { return kJobColorMatchingType; }
