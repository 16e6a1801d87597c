/*
 * Turns layout options into numbers or yes-or-no answers. The numeric questions look the selected
 * text up in a small table and fall back to 0, which is also a listed value, so callers cannot
 * tell a default from a real selection.
 */
#include "plugin/predicates/layout_predicates.h"

#include <string>

#include "plugin/predicates/option_reader.h"
#include "plugin/predicates/option_value_table.h"

namespace {

constexpr OptionValueRow kPosterSizes[] = {{"1", 0}, {"4", 2}, {"9", 3}, {"16", 4}};

constexpr OptionValueRow kNUpDirections[] = {
    {"RightBottom", 0},
    {"BottomRight", 1},
    {"LeftBottom", 2},
    {"BottomLeft", 3},
};

}  // namespace

int GetPosterSize(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionValue(pdevobj, adapter, "PagePoster", kPosterSizes, 0);
}

bool IsPosterCropMarksOn(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "PagePosterCropMarks", "On");
}

bool IsFitToPaper(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    try {
        std::string option;
        // The comparison is exact, while GetPageScalingMode ignores case: "FitToPaper" gives false
        // here but 1 there.
        return ReadSelectedOption(pdevobj, adapter, "PageScaling", option) && option == "FITTOPAPER";
    } catch (...) {
        return false;
    }
}

int GetNUpDirection(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionValue(pdevobj, adapter, "JobNUpPresentationDirection", kNUpDirections, 0);
}
