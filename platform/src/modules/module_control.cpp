// The module list's control API (standin/modules.h).
#include "core/wide_utf8.h"
#include "modules/module_registry.h"

namespace standin {

using namespace detail;

void MapLibrary(std::u16string_view windowsPath, const std::filesystem::path& hostFile)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    registry.mappings.push_back({CanonicalLibraryName(windowsPath), hostFile});
}

HMODULE RegisterInProcessModule(std::u16string_view windowsPath, std::vector<ModuleExport> exports)
{
    const std::u16string path = CanonicalLibraryName(windowsPath);
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    for (auto& module : registry.modules) {
        if (module->inProcess && EqualsIgnoringAsciiCase(module->windowsPath, path)) {
            module->exports = std::move(exports);
            return HandleOf(module.get());
        }
    }
    auto module = std::make_unique<Module>();
    module->windowsPath = path;
    module->inProcess = true;
    module->exports = std::move(exports);
    module->loadCount = 1;
    registry.modules.push_back(std::move(module));
    return HandleOf(registry.modules.back().get());
}

void SetHostProcessPath(std::u16string_view windowsPath)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    registry.hostProcessPath = std::u16string(windowsPath);
}

LONG ModuleLoadCount(HMODULE handle)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    Module* module = FindModule(registry, handle);
    return module == nullptr ? 0 : module->loadCount;
}

void ResetModules()
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    // Latest first, as a process unloads what it loaded last first. A DllMain may load or free
    // modules while this runs, so walk a copy of the entries (they stay put until the clear).
    std::vector<Module*> entries;
    for (auto& module : registry.modules) {
        entries.push_back(module.get());
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!(*it)->inProcess && (*it)->loadCount > 0) {
            UnloadModule(**it);
        }
    }
    registry.modules.clear();
    registry.mappings.clear();
    registry.hostProcessPath = kDefaultHostProcessPath;
}

}  // namespace standin
