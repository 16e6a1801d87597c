/*
 * Turns a feature's selected option into a number by reading it as text and searching the caller's
 * rows, with the same fallback for unreadable options, unlisted options and exceptions.
 */
#include "plugin/predicates/option_value_table.h"

#include <string>

#include "plugin/predicates/option_reader.h"

int SelectedOptionValue(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature,
                        std::span<const OptionValueRow> rows, int fallback)
{
    try {
        std::string option;
        if (!ReadSelectedOption(pdevobj, adapter, feature, option)) {
            return fallback;
        }
        for (const OptionValueRow& row : rows) {
            if (EqualsNoCaseAscii(option, row.keyword)) {
                return row.value;
            }
        }
        return fallback;
    } catch (...) {
        return fallback;
    }
}
