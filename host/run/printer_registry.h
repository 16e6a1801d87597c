// Registry values that a printer description seeds before the job, such as the user's settings
// for the printer under "Software\<vendor>\PCLPlugIn\<printer>" in HKEY_CURRENT_USER:
//   "registry": [{"hive": "HKCU", "key": "Software\\...", "name": "ProcessConfig", "dword": 0},
//                {"hive": "HKCU", "key": "Software\\...\\CustomForms"}]
// An entry without a name and a value only creates its key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "descriptions/json_fields.h"
#include "standin/registry.h"

namespace host {

struct RegistrySeed {
    HKEY hive = nullptr;
    std::u16string key;
    std::optional<standin::RegistryValue> value;
};

// The entries of the array at `key` of `holder` (none when it is missing); raises
// DescriptionError naming the entry and its field.
std::vector<RegistrySeed> ReadRegistrySeeds(const JsonObject& holder, const char* key);

// Stores the seeds in the stand-in registry, in order. False, with `error` set, when one cannot
// be stored.
bool SeedRegistry(const std::vector<RegistrySeed>& seeds, std::string& error);

}  // namespace host
