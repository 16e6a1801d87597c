/*
 * Reads single job options and turns them into plain answers, with false or 0 when nothing can be
 * read.
 */
#include "plugin/predicates/option_queries.h"

#include <string>

#include "plugin/predicates/option_reader.h"

bool IsColorModeMono(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "ColorMode", "Mono");
}

DWORD GetResolutionDpi(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    try {
        std::string option;
        if (!ReadSelectedOption(pdevobj, adapter, "Resolution", option)) {
            return 0;
        }
        // Letter case is ignored, so "qnd1200DPI" also gives 1200.
        if (EqualsNoCaseAscii(option, "Qnd1200dpi")) {
            return 1200;
        }
        if (EqualsNoCaseAscii(option, "Qnd300dpi") || EqualsNoCaseAscii(option, "Qnd300dpiEnhanced")) {
            return 300;
        }
        // Any other readable text gives 600, so 0 is left to mean that the option could not be
        // read.
        return 600;
    } catch (...) {
        return 0;
    }
}

bool IsReverseOrderPrinting(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "ReverseOrderPrinting", "Reverse");
}
