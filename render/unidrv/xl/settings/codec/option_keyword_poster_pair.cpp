/*
 * Translates the poster overlap, whose keyword sets two fields at once: the row's index and the
 * row's amount. Both directions use the same rows, so the index written by one is valid for the
 * other.
 */
#include "settings/codec/option_keyword_poster_pair.h"

#include <span>

#include "settings/codec/option_keyword_rules.h"
#include "settings/codec/option_keyword_tables.h"
#include "settings/devmode/private_devmode.h"

void GetPagePosterOverlapKeyword(char* buffer, const PrivateDevmode* record)
{
    if (record == nullptr || buffer == nullptr) {
        return;
    }
    const std::span<const PosterOverlapRow> rows = PosterOverlapRows();
    const BYTE index = record->PagePosterOverlap;
    char local[kOptionKeywordBufferSize] = {};
    // An index past the rows is written as the first row's keyword; this needs at least one row.
    CopyKeywordOut(local, index < rows.size() ? rows[index].keyword : rows.front().keyword);
    CopyKeywordOut(buffer, local);
}

void SetPagePosterOverlapFromKeyword(const char* keyword, PrivateDevmode* record)
{
    if (record == nullptr || keyword == nullptr) {
        return;
    }
    const std::span<const PosterOverlapRow> rows = PosterOverlapRows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (KeywordMatches(keyword, rows[index].keyword, KeywordCompare::AnyCase)) {
            record->PagePosterOverlap = static_cast<BYTE>(index);
            // Index and amount must change together, or the record would name one overlap and
            // apply another.
            record->PosterOverlapAmount = rows[index].amount;
            return;
        }
    }
    // An unknown keyword resets both fields instead of keeping them.
    record->PagePosterOverlap = 0;
    record->PosterOverlapAmount = 0;
}
