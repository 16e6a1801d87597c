// The feature table: one row per user-visible job setting. A row's index is the setting's
// FeatureId, which is also its bit in the lock maps of the private DEVMODE part and the lock id of
// its element in the settings document, so the order of the rows is a persisted format: never
// insert, remove or move a row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/features/feature_copy_context.h"
#include "settings/devmode/feature_lock_state.h"

struct FeatureRecord {
    FeatureCopyHandler copyHandler;  // null only in the terminator
    // Nothing reads these: 0, except endMarker of the terminator, which is -1.
    std::int32_t reserved1;
    std::int32_t reserved2;
    std::int32_t endMarker;
    // The GPD feature keyword; null for a setting kept only in the DEVMODE, empty in the terminator.
    const char* keyword;
};

// Rows 0 to 145 are settings, row 146 the terminator.
inline constexpr std::size_t kFeatureCount = 146;
inline constexpr FeatureId kFeatureTableTerminator = 146;
inline constexpr std::size_t kFeatureTableRows = kFeatureCount + 1;

// Indexed by FeatureId; a reader stays within rows 0 to 146.
extern const FeatureRecord FeatureTable[kFeatureTableRows];
