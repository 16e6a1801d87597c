// Resource-only modules for the tests and the host: string tables per language that
// LoadLibraryW / LoadLibraryExW of the module's path or file name give access to, through
// LoadStringW and the resource functions of win/resources.h. Such a module has no code and no
// exports; it stays known until ResetModules (FreeLibrary never unloads it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/modules.h"

namespace standin {

// One string of a string table.
struct ResourceString {
    LANGID language;
    WORD id;
    std::u16string text;
};

// Registers the module with these strings (a later string of the same language and id wins),
// kept as blocks of 16 per language; the first language given for a block is the module's
// fallback for it. Registering a known in-process path again gives the same handle and replaces
// its string tables. Null with ERROR_INVALID_PARAMETER when a text is longer than 65535 units.
PLATFORM_API HMODULE RegisterResourceModule(std::u16string_view windowsPath,
                                            const std::vector<ResourceString>& strings);

// Adds a resource of raw bytes to a module known here (replacing the one of the same type, name
// and language), for data that RegisterResourceModule would not produce, such as a damaged
// string-table block. False for an unknown handle.
PLATFORM_API bool SetModuleResource(HMODULE module, WORD type, WORD name, LANGID language,
                                    std::vector<BYTE> data);

}  // namespace standin
