// LoadLibraryW / LoadLibraryExW / FreeLibrary / GetProcAddress over dlopen and dlsym.
#include <dlfcn.h>

#include <string>

#include "core/wide_utf8.h"
#include "modules/module_registry.h"
#include "win/errors.h"

using namespace standin::detail;

namespace {

// With one of these flags a load only counts a reference and leaves attached false, so a later
// load without them still runs the attach.
constexpr DWORD kNoDllMainFlags = DONT_RESOLVE_DLL_REFERENCES | LOAD_LIBRARY_AS_DATAFILE |
                                  LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

// Entries stay in the list after an unload with a count of 0, so the count, not mere presence,
// decides whether a module is loaded.
Module* FindLoaded(ModuleRegistry& registry, std::u16string_view canonicalName)
{
    for (auto& module : registry.modules) {
        if (module->loadCount > 0 && NameMatches(canonicalName, module->windowsPath)) {
            return module.get();
        }
    }
    return nullptr;
}

// A bare name can match several mappings: plug.dll fits both C:\a\plug.dll and C:\b\plug.dll, so
// the direction of the walk decides which is used.
const LibraryMapping* FindMapping(ModuleRegistry& registry, std::u16string_view canonicalName)
{
    // The latest mapping of a path wins.
    for (auto it = registry.mappings.rbegin(); it != registry.mappings.rend(); ++it) {
        if (NameMatches(canonicalName, it->windowsPath)) {
            return &*it;
        }
    }
    return nullptr;
}

// Reuses the entry left by an earlier unload, so a library loaded again under the same path gets
// the same handle. The list owns its entries through pointers, so growing it does not move them.
Module& EntryFor(ModuleRegistry& registry, const std::u16string& windowsPath)
{
    for (auto& module : registry.modules) {
        if (!module->inProcess && EqualsIgnoringAsciiCase(module->windowsPath, windowsPath)) {
            return *module;
        }
    }
    registry.modules.push_back(std::make_unique<Module>());
    registry.modules.back()->windowsPath = windowsPath;
    return *registry.modules.back();
}

void Unload(Module& module)
{
    // The flag is cleared before the call, so a DllMain that calls back into these functions
    // cannot trigger a second detach. The detach has to precede dlclose, as it runs code inside
    // the library.
    if (module.attached) {
        module.attached = false;
        CallDllMain(module, DLL_PROCESS_DETACH);
    }
    if (module.library != nullptr) {
        dlclose(module.library);
        module.library = nullptr;
    }
    module.loadCount = 0;
}

// Adds one reference, running the attach when the module has not seen it and the flags allow.
HMODULE AddReference(Module& module, DWORD flags)
{
    // Both the count and the flag are set before DllMain runs. The lock is recursive, so DllMain
    // may load its own module again; it then finds the module loaded and does not start another
    // attach.
    ++module.loadCount;
    if (!module.inProcess && !module.attached && (flags & kNoDllMainFlags) == 0) {
        module.attached = true;
        if (!CallDllMain(module, DLL_PROCESS_ATTACH)) {
            // As on the platform: a refused attach is followed by the detach and the unload.
            Unload(module);
            // Set after Unload, because the detach run there may change the last error.
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
    }
    return HandleOf(&module);
}

HMODULE Load(LPCWSTR fileName, DWORD flags)
{
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (fileName[0] == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const std::u16string name = CanonicalLibraryName(std::u16string_view(fileName, WideLength(fileName)));
    auto& registry = Modules();
    // Held from the search to the end of the attach, so two threads asking for the same library
    // cannot both load it.
    std::lock_guard guard(registry.lock);

    // Loaded modules come before mappings: in-process modules need no mapping, and a changed
    // mapping has no effect on a name that still matches a loaded module.
    if (Module* loaded = FindLoaded(registry, name)) {
        return AddReference(*loaded, flags);
    }
    const LibraryMapping* mapping = FindMapping(registry, name);
    if (mapping == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
    // keeps the library's symbols out of the lookups of libraries loaded afterwards.
    void* library = dlopen(mapping->hostFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The same shared object reached under another name is the module loaded already.
    for (auto& module : registry.modules) {
        // dlopen returns an equal handle for an object that is already open, so comparing handles
        // finds it under whatever name it was loaded.
        if (module->loadCount > 0 && module->library == library) {
            dlclose(library);  // drop the extra reference dlopen just took
            return AddReference(*module, flags);
        }
    }
    Module& module = EntryFor(registry, mapping->windowsPath);
    module.library = library;
    return AddReference(module, flags);
}

}  // namespace

extern "C" HMODULE LoadLibraryW(LPCWSTR fileName) { return Load(fileName, 0); }

extern "C" HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags)
{
    if (reserved != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Load(fileName, flags);
}

extern "C" BOOL FreeLibrary(HMODULE handle)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    // The host process is not in the module list and has no count, so freeing it succeeds without
    // any effect.
    if (handle == HostProcessHandle()) {
        return TRUE;
    }
    Module* module = FindModule(registry, handle);
    // An unloaded entry can still be found by its handle, so the count is checked too; one free
    // too many fails here instead of taking the count below zero.
    if (module == nullptr || module->loadCount == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (module->inProcess) {
        // Linked into the program: stays loaded whatever the count of its loads.
        if (module->loadCount > 1) {
            --module->loadCount;
        }
        return TRUE;
    }
    // Three successful loads need three frees, and the last one runs the detach and closes the
    // library.
    if (--module->loadCount == 0) {
        Unload(*module);
    }
    return TRUE;
}

extern "C" FARPROC GetProcAddress(HMODULE handle, LPCSTR procName)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    Module* module = FindModule(registry, handle);
    if (module == nullptr || module->loadCount == 0) {
        // The host's handle is valid but has no entry to search, so the error is about the
        // procedure and not the module.
        SetLastError(handle == HostProcessHandle() ? ERROR_PROC_NOT_FOUND : ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Ordinals (a pointer value below 0x10000) are not exported here.
    if (procName == nullptr || reinterpret_cast<UINT_PTR>(procName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    if (module->inProcess) {
        for (const auto& entry : module->exports) {
            if (entry.name == procName) {
                return entry.address;
            }
        }
    } else if (module->library != nullptr) {
        if (void* symbol = dlsym(module->library, procName)) {
            return reinterpret_cast<FARPROC>(symbol);
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}
