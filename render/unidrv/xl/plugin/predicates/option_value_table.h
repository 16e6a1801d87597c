// Selected options that stand for numbers: a small table per feature, searched in order.
#pragma once

#include <span>

#include "win/printoem.h"

class DriverHelperAdapter;

struct OptionValueRow {
    const char* keyword;
    int value;
};

// The value of the first row whose keyword equals the feature's selected option without regard to
// ASCII case; `fallback` when no row does or the option cannot be read.
int SelectedOptionValue(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature,
                        std::span<const OptionValueRow> rows, int fallback);
