#include "run/printer_registry.h"

#include <algorithm>
#include <cctype>

#include "descriptions/description_values.h"
#include "descriptions/utf_text.h"

namespace host {

namespace {

// A registry key name is at most this many characters.
constexpr std::size_t kMaxKeyNameLength = 255;

struct HiveName {
    const char* shortName;
    const char* longName;
    HKEY hive;
};

const HiveName kHives[] = {
    {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
};

bool SameIgnoringCase(const std::string& a, const char* b)
{
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               // The cast keeps a char above 127 from reaching toupper as a negative int, which
               // toupper does not accept.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

HKEY ReadHive(const JsonObject& entry)
{
    const std::string name = entry.Text("hive");
    for (const HiveName& h : kHives) {
        if (SameIgnoringCase(name, h.shortName) || SameIgnoringCase(name, h.longName)) {
            return h.hive;
        }
    }
    // Fail raises the DescriptionError and does not return, so no value is needed after the loop.
    entry.Fail("hive", "\"" + name + "\" is not a hive (HKCU or HKLM)");
}

// A path below the hive: names separated by single backslashes, none empty or too long.
std::u16string ReadKeyPath(const JsonObject& entry)
{
    const std::u16string path = ToUtf16(entry.Text("key"));
    if (path.empty()) {
        entry.Fail("key", "must not be empty");
    }
    std::size_t start = 0;
    while (true) {
        // find gives npos when no backslash is left, and min turns that into the path's length.
        // "A\B" has its ends at 1 and 3; for "A\" the second round has start and end both at 2,
        // the empty name refused below.
        const std::size_t end = std::min(path.find(u'\\', start), path.size());
        if (end == start) {
            entry.Fail("key", "needs key names separated by single backslashes, with none at either end");
        }
        if (end - start > kMaxKeyNameLength) {
            entry.Fail("key", "has a key name longer than 255 characters");
        }
        if (end == path.size()) {
            return path;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<RegistrySeed> ReadRegistrySeeds(const JsonObject& holder, const char* key)
{
    std::vector<RegistrySeed> seeds;
    const nlohmann::json& entries = holder.Array(key, false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JsonObject entry(entries[i], holder.Place(key, i));
        RegistrySeed seed;
        seed.hive = ReadHive(entry);
        seed.key = ReadKeyPath(entry);
        // Any one of the four fields makes this a value entry, so a name without data goes to
        // ReadTypedValue and does not pass for a key-only entry.
        const bool keyOnly = !entry.Has("name") && !entry.Has("text") && !entry.Has("dword") && !entry.Has("binary");
        if (!keyOnly) {
            seed.value = ReadTypedValue<standin::RegistryValue>(entry);
        }
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

bool SeedRegistry(const std::vector<RegistrySeed>& seeds, std::string& error)
{
    for (const RegistrySeed& seed : seeds) {
        // Seeds stored before a refused one stay in the registry.
        const bool stored = seed.value ? standin::SetRegistryValue(seed.hive, seed.key, *seed.value)
                                       : standin::CreateRegistryKey(seed.hive, seed.key);
        if (!stored) {
            error = "the registry refuses key " + ToUtf8(seed.key);
            return false;
        }
    }
    return true;
}

}  // namespace host
