// A printer form's page size in the snapshot's master units, and the features that get the
// printer's forms.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "win/types.h"

#include "capability/model/model_feature_tables.h"
#include "capability/snapshot/gdl_snapshot_base.h"

// units x micrometres / 25400, truncated, as decimal text. Computed in 64 bits: large forms at
// high units stay exact. None for units of 0 or less, a negative size, or a result beyond LONG.
inline std::optional<std::u16string> FormPageSize(LONG units, LONG micrometres)
{
    if (units <= 0 || micrometres < 0) {
        return std::nullopt;
    }
    const std::int64_t value = static_cast<std::int64_t>(units) * micrometres / 25400;
    if (value > LONG_MAX) {
        return std::nullopt;
    }
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The custom-form features of the snapshot in their order: "PaperSize" (with sizes) and
// "FitToPageSize" always, then each tray feature whose *ShowCustomForms allows it.
// visit(feature keyword, with sizes).
template <typename Visit>
void ForEachCustomFormFeature(GdlSnapshotBase& snapshot, Visit visit)
{
    visit("PaperSize", true);
    visit("FitToPageSize", false);
    for (const char* feature : kShownCustomFormFeatures) {
        if (snapshot.GetShowCustomForms(feature)) {
            visit(feature, false);
        }
    }
}
