/*
 * Turns a language name into a Windows LANGID by a linear scan of a constant table; the caller's
 * fallback comes back when no row matches.
 */
#include "capability/names/snapshot_language_table.h"

// Raising kSnapshotLanguageCount without adding a row would leave a row with a null name, which
// the search must not compare.
const SnapshotLanguage SnapshotLanguageTable[kSnapshotLanguageCount] = {
    {"Danish", 0x406},
    {"German", 0x407},
    {"English", 0x409},
    {"Spanish", 0xC0A},
    {"Finnish", 0x40B},
    {"French", 0x40C},
    {"Italian", 0x410},
    {"Japanese", 0x411},
    {"Korean", 0x412},
    {"Dutch", 0x413},
    {"Norwegian", 0x414},
    {"Polish", 0x415},
    {"Portuguese", 0x416},
    {"Romanian", 0x418},
    {"Russian", 0x419},
    {"Swedish", 0x41D},
    {"Turkish", 0x41F},
    {"Simplified Chinese", 0x804},
    {"Traditional Chinese", 0x404},
    {"Czech", 0x405},
    {"Arabic", 0x401},
    {"Greek", 0x408},
    {"Hungarian", 0x40E},
    {"", 0},
};

LANGID FindSnapshotLanguage(std::string_view name, LANGID fallback)
{
    for (const SnapshotLanguage& row : SnapshotLanguageTable) {
        if (name == row.name) {
            return row.language;
        }
    }
    return fallback;
}
