// The poster overlap pair: the index and the amount in 1/100 inch that each keyword stands for.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "codec_test_support.h"
#include "settings/codec/option_keyword_poster_pair.h"
#include "settings/devmode/private_devmode.h"

namespace {

using codec_test::KeywordBuffer;

// One table of keywords serves both directions of the pair. The setter must fill two fields from
// one keyword, the index and the amount, while the getter must find the keyword from the index
// alone. The remaining tests cover indexes and keywords outside the table, which mean no overlap,
// and null arguments, which change nothing.
struct OverlapRow {
    const char* keyword;
    int index;
    int amount;
};

// Millimetre amounts are rounded to the nearest hundredth of an inch: 5 mm is 19.69 and gives 20,
// 10 mm is 39.37 and gives 39.
const OverlapRow kOverlapRows[] = {
    {"NONE", 0, 0},          {"OVLP_25in", 1, 25},    {"OVLP_50in", 2, 50},   {"OVLP_75in", 3, 75},
    {"OVLP_1in", 4, 100},    {"OVLP_1_25in", 5, 125}, {"OVLP_1_50in", 6, 150}, {"OVLP_1_75in", 7, 175},
    {"OVLP_2in", 8, 200},    {"OVLP_5mm", 9, 20},     {"OVLP_10mm", 10, 39},  {"OVLP_15mm", 11, 59},
    {"OVLP_20mm", 12, 79},   {"OVLP_25mm", 13, 98},   {"OVLP_30mm", 14, 118}, {"OVLP_35mm", 15, 138},
    {"OVLP_40mm", 16, 157},  {"OVLP_45mm", 17, 177},  {"OVLP_50mm", 18, 197},
};

std::string Lower(const char* text)
{
    std::string lower = text;
    for (char& c : lower) {
        // std::tolower is undefined for negative values other than EOF, and plain char may be
        // signed, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

TEST(PosterOverlapPair, EachKeywordSetsIndexAndAmountInAnyCase)
{
    for (const OverlapRow& row : kOverlapRows) {
        for (const std::string& keyword : {std::string(row.keyword), Lower(row.keyword)}) {
            PrivateDevmode record{};
            // No row holds 99 or 999, so both fields must really be written, even for NONE, whose
            // values are zero.
            record.PagePosterOverlap = 99;
            record.PosterOverlapAmount = 999;
            SetPagePosterOverlapFromKeyword(keyword.c_str(), &record);
            EXPECT_EQ(record.PagePosterOverlap, row.index) << keyword;
            EXPECT_EQ(record.PosterOverlapAmount, row.amount) << keyword;
        }
    }
}

TEST(PosterOverlapPair, TextSideReadsTheIndexOnly)
{
    for (const OverlapRow& row : kOverlapRows) {
        PrivateDevmode record{};
        record.PagePosterOverlap = static_cast<BYTE>(row.index);
        // 37 is no row's amount, so a getter that looked at the amount could not find the right
        // keyword.
        record.PosterOverlapAmount = 37;
        KeywordBuffer buffer;
        GetPagePosterOverlapKeyword(buffer.text, &record);
        EXPECT_EQ(buffer.str(), row.keyword);
    }
    // 19 is the first index past the last row, 18, and 255 is the largest a byte can hold.
    for (BYTE index : {19, 25, 255}) {
        PrivateDevmode record{};
        record.PagePosterOverlap = index;
        KeywordBuffer buffer;
        GetPagePosterOverlapKeyword(buffer.text, &record);
        EXPECT_EQ(buffer.str(), "NONE") << int{index};
    }
}

TEST(PosterOverlapPair, UnknownKeywordSetsNoOverlap)
{
    // The trailing blank in the last keyword shows that the whole text must match, not just its
    // beginning.
    for (const char* keyword : {"OVLP_3in", "", "OVLP_10mm "}) {
        PrivateDevmode record{};
        // Starts from the values of OVLP_1in, so both fields must be reset.
        record.PagePosterOverlap = 4;
        record.PosterOverlapAmount = 100;
        SetPagePosterOverlapFromKeyword(keyword, &record);
        EXPECT_EQ(record.PagePosterOverlap, 0) << '"' << keyword << '"';
        EXPECT_EQ(record.PosterOverlapAmount, 0) << '"' << keyword << '"';
    }
}

TEST(PosterOverlapPair, WithoutRecordOrKeywordNothingChanges)
{
    KeywordBuffer buffer;
    GetPagePosterOverlapKeyword(buffer.text, nullptr);
    EXPECT_EQ(buffer.str(), "untouched");
    SetPagePosterOverlapFromKeyword("OVLP_1in", nullptr);
    PrivateDevmode record{};
    // Non-zero values in both fields reveal a null keyword handled like an unknown one, which
    // would clear them.
    record.PagePosterOverlap = 4;
    record.PosterOverlapAmount = 100;
    SetPagePosterOverlapFromKeyword(nullptr, &record);
    EXPECT_EQ(record.PagePosterOverlap, 4);
    EXPECT_EQ(record.PosterOverlapAmount, 100);
}

}  // namespace
