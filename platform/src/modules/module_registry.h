// The process's module list: every module known under a Windows path, the path-to-shared-object
// mappings and the host process's path. One recursive lock guards it and is held while DllMain
// runs, so a DllMain may call the module functions again (as under the platform's loader lock).
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "standin/modules.h"

namespace standin::detail {

struct ResourceTable;  // modules/resource_table.h

struct Module {
    std::u16string windowsPath;
    void* library = nullptr;  // the dlopen handle while a shared object is loaded
    bool inProcess = false;
    std::vector<ModuleExport> exports;
    LONG loadCount = 0;
    bool attached = false;  // DllMain has seen the attach and not yet the detach
    std::shared_ptr<ResourceTable> resources;  // string tables and other resources; null when none
};

struct LibraryMapping {
    std::u16string windowsPath;
    std::filesystem::path hostFile;
};

struct ModuleRegistry {
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<Module>> modules;  // entries live until reset (a held one beyond it): handles stay unique
    std::vector<LibraryMapping> mappings;
    std::u16string hostProcessPath = kDefaultHostProcessPath;
};

ModuleRegistry& Modules();

// The handle of the host process's own module; answers GetModuleFileNameW like null does.
HMODULE HostProcessHandle();

inline HMODULE HandleOf(Module* module) { return reinterpret_cast<HMODULE>(module); }
// The entry behind a handle, also when it is not loaded; null for foreign handles.
Module* FindModule(ModuleRegistry& registry, HMODULE handle);

// Library names: '/' read as '\', ".dll" appended to a name without extension, a trailing '.'
// removed (it marks a name that has none).
std::u16string CanonicalLibraryName(std::u16string_view name);
// The part after the last '\'.
std::u16string_view FileNamePart(std::u16string_view path);
// A full path compares with a full path, a bare name with the file name part; ASCII case ignored.
bool NameMatches(std::u16string_view canonicalName, std::u16string_view modulePath);

// Runs the library's DllMain, when it exports one; TRUE when there is none.
BOOL CallDllMain(Module& module, DWORD reason);

}  // namespace standin::detail
