// GetModuleFileNameW and GetModuleHandleW.
#include <algorithm>

#include "core/wide_utf8.h"
#include "modules/module_registry.h"
#include "win/errors.h"

using namespace standin::detail;

extern "C" DWORD GetModuleFileNameW(HMODULE handle, LPWSTR fileName, DWORD size)
{
    auto& registry = Modules();
    // The path pointer below refers to a string inside the registry, so the lock must stay held
    // until the copying is done.
    std::lock_guard guard(registry.lock);
    const std::u16string* path = nullptr;
    if (handle == nullptr || handle == HostProcessHandle()) {
        path = &registry.hostProcessPath;
    } else if (Module* module = FindModule(registry, handle); module != nullptr && module->loadCount > 0) {
        path = &module->windowsPath;
    } else {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    // Rejected before the truncating copy, where size - 1 would wrap round for zero.
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The comparison is strict to leave room for the terminator. A path of 10 units needs a size
    // of 11 and returns 10; with a size of 10, nine units and a terminator are written, and the
    // return value 10 equals the size, which marks the truncation.
    if (path->size() < size) {
        std::copy(path->begin(), path->end(), fileName);
        fileName[path->size()] = 0;
        return static_cast<DWORD>(path->size());
    }
    // The platform's truncation: as much as fits with a terminator, and the full size returned.
    std::copy_n(path->begin(), size - 1, fileName);
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

// Adds no reference, so the handle does not keep the module loaded. Loaded modules are searched
// before the host process, so a module wins when both match the name.
extern "C" HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (moduleName == nullptr) {
        return HostProcessHandle();
    }
    const std::u16string name = CanonicalLibraryName(std::u16string_view(moduleName, WideLength(moduleName)));
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    for (auto& module : registry.modules) {
        if (module->loadCount > 0 && NameMatches(name, module->windowsPath)) {
            return HandleOf(module.get());
        }
    }
    if (NameMatches(name, registry.hostProcessPath)) {
        return HostProcessHandle();
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
