// The resources of one module: integer-named entries per type and language. Replaced entries
// are only retired, never freed before the module list is reset, so that data a caller has
// loaded stays readable.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/module_registry.h"
#include "win/types.h"

namespace standin::detail {

inline constexpr WORD kStringTableType = 6;
inline constexpr WORD kStringsPerBlock = 16;

struct ResourceEntry {
    WORD type = 0;
    WORD name = 0;
    LANGID language = 0;
    std::unique_ptr<BYTE[]> bytes;  // at least one byte is allocated, so the address is never null
    DWORD size = 0;
    bool retired = false;
};

struct ResourceTable {
    std::vector<std::unique_ptr<ResourceEntry>> entries;  // in the order added
};

// Adds an entry, retiring the current one of the same type, name and language.
void AddResource(ResourceTable& table, WORD type, WORD name, LANGID language, const BYTE* data, DWORD size);

// Retires every current entry of the type.
void RetireResources(ResourceTable& table, WORD type);

// The current entry in exactly the language, or (language 0) the best one as FindResourceExW
// documents. Null with the platform's error code in *error.
const ResourceEntry* FindResourceEntry(const ResourceTable* table, WORD type, WORD name, LANGID language,
                                       DWORD* error);

// Whether the entry, retired or not, belongs to the table.
bool HoldsEntry(const ResourceTable* table, const ResourceEntry* entry);

// The resources of a loaded module (null for the host process, an unknown handle or a module
// without resources).
ResourceTable* ResourcesOf(ModuleRegistry& registry, HMODULE module);

// String `index` (0 to 15) of a string-table block: its units, unterminated; none when the
// block's counted strings run past its size.
std::optional<std::u16string_view> StringOfBlock(const ResourceEntry& block, WORD index);

}  // namespace standin::detail
