// What a settings import may change beyond the DEVMODE and the selections: the printer's data
// and the user's registry values (the recent lists among them). Read before and after the run, to
// say what changed and to write the printer description that results.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "descriptions/secret_settings.h"
#include "win/types.h"

namespace host {

struct StoredValue {
    DWORD type = 0;
    std::vector<BYTE> bytes;

    bool operator==(const StoredValue& other) const { return type == other.type && bytes == other.bytes; }
};

// By value name (UTF-8).
using StoredValues = std::map<std::string, StoredValue>;

// The printer's data outside keys of their own.
StoredValues ReadPrinterData(HANDLE printer);

// One registry key: its hive ("HKCU" or "HKLM") and path.
struct WatchedKey {
    std::string hive;
    std::u16string path;
};
// Every value of every key, named "HIVE\path\value".
StoredValues ReadRegistryValues(const std::vector<WatchedKey>& keys);

// The value as a description entry: {"name", "text" (with "terminated": false for a text without
// its NUL) | "dword" | "binary"}.
nlohmann::json DescriptionEntry(const std::string& name, const StoredValue& value);

// "  <what> NAME: before -> after" for each value that differs ("(none)" for a missing one); a secret
// value's line says only that it changed.
void ReportValueChanges(const StoredValues& before, const StoredValues& after, const char* what, std::ostream& out);

}  // namespace host
