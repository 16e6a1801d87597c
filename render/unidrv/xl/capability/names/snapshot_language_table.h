// The languages that a snapshot's "LanguageVersion" names, with the language of the string
// tables that go with each.
#pragma once

#include <string_view>

#include "win/types.h"

struct SnapshotLanguage {
    const char* name;
    LANGID language;
};

inline constexpr int kSnapshotLanguageCount = 24;

// Searched in this order; the last row has the empty name.
extern const SnapshotLanguage SnapshotLanguageTable[kSnapshotLanguageCount];

// The language of the first row whose name equals the text exactly (case counts); fallback when
// none does.
LANGID FindSnapshotLanguage(std::string_view name, LANGID fallback);
