/*
 * Copies the job's PaperSize option into a fixed-size caller buffer, and tells whether a numeric
 * paper code has an option on the model. The first path reads the current selection through the
 * adapter; the second ignores the selection and the adapter and asks the snapshot.
 */
#include <cstring>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_reader.h"
#include "plugin/predicates/paper_predicates.h"

namespace {

struct PaperCodeRow {
    const char* option;
    DWORD paperCode;
};

// Searched in this order; the first row with the code decides.
constexpr PaperCodeRow kPaperCodeTable[] = {
    {"STATEMENT", 6}, {"LETTER", 1}, {"TABLOID", 3}, {"A3", 8}, {"A4", 9}, {"A5", 11},
};

}  // namespace

bool GetPaperSizeOption(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, char* buffer)
{
    try {
        std::string option;
        if (buffer == nullptr || !ReadSelectedOption(pdevobj, adapter, "PaperSize", option)) {
            return false;
        }
        // One byte is kept for the terminator, so a 300-byte option is cut to 255.
        const std::size_t n = option.size() < kFeatureOptionFixedSize - 1 ? option.size() : kFeatureOptionFixedSize - 1;
        std::memcpy(buffer, option.data(), n);
        buffer[n] = '\0';
        return true;
    } catch (...) {
        return false;
    }
}

bool IsPaperCodeSupported(PDEVOBJ pdevobj, DriverHelperAdapter*, GdlSnapshot* snapshot, DWORD paperCode)
{
    if (pdevobj == nullptr || pdevobj->pOEMDM == nullptr || snapshot == nullptr) {
        return false;
    }
    for (const PaperCodeRow& row : kPaperCodeTable) {
        if (row.paperCode == paperCode) {
            // Code 9 asks for "A4"; no later row is tried if the model lacks it.
            return snapshot->OptionExists("PaperSize", row.option, 0) == S_OK;
        }
    }
    return false;
}
