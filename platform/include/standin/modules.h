// Control of the stand-in's module list, for the host and the tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "win/modules.h"

namespace standin {

// LoadLibraryW(windowsPath) loads the shared object `hostFile` (a later mapping of the same path
// replaces the earlier one; modules already loaded stay as they are). A shared object reached
// under two Windows paths is one module, known under the first path it was loaded by.
PLATFORM_API void MapLibrary(std::u16string_view windowsPath, const std::filesystem::path& hostFile);

// One export of an in-process module.
struct ModuleExport {
    std::string name;
    FARPROC address;
};

// Code linked into the running program, known as a module under `windowsPath`: its handle answers
// GetModuleFileNameW and GetProcAddress (from `exports`), and LoadLibraryW of its path or name
// returns it. It stays loaded until ResetModules; no DllMain is run for it (the caller passes the
// handle to its own code). Registering the same path again returns the same handle and
// replaces its exports.
PLATFORM_API HMODULE RegisterInProcessModule(std::u16string_view windowsPath, std::vector<ModuleExport> exports = {});

// The Windows path answered by GetModuleFileNameW(NULL); the default is kDefaultHostProcessPath.
inline constexpr const WCHAR* kDefaultHostProcessPath = u"C:\\Windows\\System32\\standin-host.exe";
PLATFORM_API void SetHostProcessPath(std::u16string_view windowsPath);

// The module's current load count (0 for an unknown or unloaded handle).
PLATFORM_API LONG ModuleLoadCount(HMODULE module);

// Forgets the mappings, the in-process modules and the libraries no one holds any longer, and
// restores the default host process path. A library still held (its load count above 0) stays
// loaded and known under its handle until its last FreeLibrary.
PLATFORM_API void ResetModules();

}  // namespace standin
