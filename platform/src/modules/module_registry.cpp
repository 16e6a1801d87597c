/*
 * Holds the process-wide module list and the rules for searching it by handle or by name. A handle
 * is the address of a list entry, and it is resolved by comparing addresses, so a foreign value is
 * never dereferenced. Names have to go through CanonicalLibraryName before NameMatches, which
 * neither turns slashes round nor adds an extension.
 */
#include "modules/module_registry.h"

#include <dlfcn.h>

#include "core/wide_utf8.h"

namespace standin::detail {

namespace {
// Only its address is used, as the handle of the host process.
char g_hostProcessModule;
}  // namespace

ModuleRegistry& Modules()
{
    // Never destroyed: libraries may still call in while the process ends.
    static ModuleRegistry* registry = new ModuleRegistry();
    return *registry;
}

HMODULE HostProcessHandle() { return reinterpret_cast<HMODULE>(&g_hostProcessModule); }

Module* FindModule(ModuleRegistry& registry, HMODULE handle)
{
    for (auto& module : registry.modules) {
        if (HandleOf(module.get()) == handle) {
            return module.get();
        }
    }
    return nullptr;
}

std::u16string CanonicalLibraryName(std::u16string_view name)
{
    std::u16string out(name);
    for (auto& c : out) {
        if (c == u'/') {
            c = u'\\';
        }
    }
    // Only the file name part is examined, so a dot in a directory does not count as an extension:
    // C:/v1.2/plug becomes C:\v1.2\plug.dll, while "plug." becomes "plug".
    const std::u16string_view file = FileNamePart(out);
    if (!file.empty() && file.back() == u'.') {
        out.pop_back();
    } else if (file.find(u'.') == std::u16string_view::npos) {
        out += u".dll";
    }
    return out;
}

std::u16string_view FileNamePart(std::u16string_view path)
{
    const auto slash = path.find_last_of(u'\\');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

bool NameMatches(std::u16string_view canonicalName, std::u16string_view modulePath)
{
    if (canonicalName.find(u'\\') != std::u16string_view::npos) {
        return EqualsIgnoringAsciiCase(canonicalName, modulePath);
    }
    return EqualsIgnoringAsciiCase(canonicalName, FileNamePart(modulePath));
}

BOOL CallDllMain(Module& module, DWORD reason)
{
    if (module.library == nullptr) {
        return TRUE;
    }
    // Looked up at each call, so nothing has to be reset when the library is closed. A library
    // without the function counts as having accepted the attach.
    void* symbol = dlsym(module.library, "DllMain");
    if (symbol == nullptr) {
        return TRUE;
    }
    auto entry = reinterpret_cast<PDLL_MAIN>(symbol);
    return entry(HandleOf(&module), reason, nullptr);
}

}  // namespace standin::detail
