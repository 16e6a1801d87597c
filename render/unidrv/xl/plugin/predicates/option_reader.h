// Reading the selected option keyword of a GPD feature through the adapter, by the driver's
// two-call protocol: a size call without a buffer, then one call with a buffer of exactly the size
// asked for. Nothing here throws.
#pragma once

#include <initializer_list>
#include <string>

#include "win/printoem.h"

class DriverHelperAdapter;

// Feature keywords are copied into a buffer of this size before the query (cut at 259 bytes).
inline constexpr std::size_t kFeatureKeywordBufferSize = 260;

// The selected option of `feature` into `option`; false (option cleared) when the feature has no
// readable selection, an argument is missing or memory runs out.
bool ReadSelectedOption(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature, std::string& option);

// Compares without regard to ASCII letter case.
bool EqualsNoCaseAscii(const std::string& a, const char* b);

// The selection is non-empty and equals one of the keywords without regard to ASCII case.
bool SelectedOptionIsAny(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature,
                         std::initializer_list<const char*> keywords);
inline bool SelectedOptionIs(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature, const char* keyword)
{
    return SelectedOptionIsAny(pdevobj, adapter, feature, {keyword});
}
