/*
 * Stores a module's resources and answers lookups by type, name and language. Adding a resource
 * retires the entry it replaces, and searches skip retired entries, while the ownership check
 * still accepts them because callers may hold their addresses. A lookup first finds out whether
 * type and name exist at all, so that it can report the precise error, and then picks the
 * language. String blocks are decoded in place from an entry's bytes. Nothing here locks, so
 * callers hold the registry lock while they use a table.
 */
#include "modules/resource_table.h"

#include <cstring>

#include "win/errors.h"
#include "win/locale.h"

namespace standin::detail {

namespace {

constexpr LANGID kNeutralLanguage = 0;
constexpr LANGID kEnglishUnitedStates = 0x0409;

bool IsCurrent(const ResourceEntry& entry, WORD type, WORD name)
{
    return !entry.retired && entry.type == type && entry.name == name;
}

const ResourceEntry* FindExact(const ResourceTable& table, WORD type, WORD name, LANGID language)
{
    for (const auto& entry : table.entries) {
        if (IsCurrent(*entry, type, name) && entry->language == language) {
            return entry.get();
        }
    }
    return nullptr;
}

// Tries the languages in the order listed and takes the first that has an entry. With entries in
// 0x0407 and 0x0409 and both UI languages 0x040C, the first three tries fail and 0x0409 wins, even
// if 0x0407 was added earlier.
const ResourceEntry* FindBest(const ResourceTable& table, WORD type, WORD name)
{
    for (const LANGID language :
         {kNeutralLanguage, GetUserDefaultUILanguage(), GetSystemDefaultUILanguage(), kEnglishUnitedStates}) {
        if (const ResourceEntry* entry = FindExact(table, type, name, language)) {
            return entry;
        }
    }
    // None of the preferred languages is present, so the entry added first wins.
    for (const auto& entry : table.entries) {
        if (IsCurrent(*entry, type, name)) {
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace

void AddResource(ResourceTable& table, WORD type, WORD name, LANGID language, const BYTE* data, DWORD size)
{
    // This must run before the new entry is pushed, or the new one would be retired too.
    for (auto& entry : table.entries) {
        if (IsCurrent(*entry, type, name) && entry->language == language) {
            entry->retired = true;
        }
    }
    auto entry = std::make_unique<ResourceEntry>();
    entry->type = type;
    entry->name = name;
    entry->language = language;
    entry->bytes = std::make_unique<BYTE[]>(size == 0 ? 1 : size);
    // An empty resource may come with null data, which memcpy must not be given.
    if (size != 0) {
        std::memcpy(entry->bytes.get(), data, size);
    }
    entry->size = size;
    table.entries.push_back(std::move(entry));
}

void RetireResources(ResourceTable& table, WORD type)
{
    for (auto& entry : table.entries) {
        if (entry->type == type) {
            entry->retired = true;
        }
    }
}

const ResourceEntry* FindResourceEntry(const ResourceTable* table, WORD type, WORD name, LANGID language,
                                       DWORD* error)
{
    if (table == nullptr) {
        *error = ERROR_RESOURCE_DATA_NOT_FOUND;
        return nullptr;
    }
    // Both flags look at current entries only. A type whose entries are all retired counts as
    // missing.
    bool typeSeen = false;
    bool nameSeen = false;
    for (const auto& entry : table->entries) {
        if (!entry->retired && entry->type == type) {
            typeSeen = true;
            nameSeen = nameSeen || entry->name == name;
        }
    }
    if (!nameSeen) {
        *error = typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
        return nullptr;
    }
    // The name is known to exist, so FindBest finds something here. Only an exact language can
    // still be missing.
    const ResourceEntry* entry =
        language == kNeutralLanguage ? FindBest(*table, type, name) : FindExact(*table, type, name, language);
    if (entry == nullptr) {
        *error = ERROR_RESOURCE_LANG_NOT_FOUND;
    }
    return entry;
}

// Compares addresses without reading through the entry, so any pointer value may be asked about.
bool HoldsEntry(const ResourceTable* table, const ResourceEntry* entry)
{
    if (table == nullptr || entry == nullptr) {
        return false;
    }
    for (const auto& held : table->entries) {
        if (held.get() == entry) {
            return true;
        }
    }
    return false;
}

ResourceTable* ResourcesOf(ModuleRegistry& registry, HMODULE module)
{
    Module* entry = FindModule(registry, module);
    // A module whose load count is 0 may still be listed but counts as not loaded.
    if (entry == nullptr || entry->loadCount == 0) {
        return nullptr;
    }
    return entry->resources.get();
}

// A block is a run of strings, each a 16-bit count followed by that many units. String 37 is in
// block 37 / 16 + 1 = 3 at index 5, so five strings are skipped first. An unused slot has count 0
// and gives an empty view, not nullopt. The view points into the block.
std::optional<std::u16string_view> StringOfBlock(const ResourceEntry& block, WORD index)
{
    // Lengths come from the block's own bytes: every step is checked against its size.
    const BYTE* at = block.bytes.get();
    DWORD left = block.size;
    for (WORD i = 0; i < kStringsPerBlock; ++i) {
        if (left < sizeof(WORD)) {
            return std::nullopt;
        }
        WORD length = 0;
        std::memcpy(&length, at, sizeof(WORD));
        at += sizeof(WORD);
        left -= sizeof(WORD);
        const DWORD bytes = static_cast<DWORD>(length) * sizeof(char16_t);
        if (bytes > left) {
            return std::nullopt;
        }
        if (i == index) {
            // The block's storage comes from new[], so units at even offsets are aligned.
            return std::u16string_view(reinterpret_cast<const char16_t*>(at), length);
        }
        at += bytes;
        left -= bytes;
    }
    return std::nullopt;
}

}  // namespace standin::detail
