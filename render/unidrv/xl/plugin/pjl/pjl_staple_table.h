// The staple selections the finisher understands: for each GPD selection, the option of the staple
// feature that the model must offer and the LSTAPLE value it writes.
#pragma once

#include <span>

enum class StapleLines {
    Off,     // "@PJL SET LSTAPLE=OFF", no option needed
    On,      // "@PJL SET LSTAPLE=ON"
    OnWith,  // "@PJL SET LSTAPLE=ON" and "@PJL SET LSTAPLE=<value>"
};

struct StapleRow {
    const char* selection;       // the GPD selection, compared exactly
    const char* requiredOption;  // option of the staple feature that must exist; null for none
    StapleLines lines;
    const char* value;          // for OnWith
    const char* swappedValue;   // for long portrait pages printed one per sheet; null: no swap
};

std::span<const StapleRow> StapleTable();

// The row for a selection (exact comparison); null for an empty, printer-setting or unknown one.
const StapleRow* FindStapleRow(const char* selection);
