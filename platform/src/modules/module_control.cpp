// The module list's control API (standin/modules.h).
#include "core/wide_utf8.h"
#include "modules/module_registry.h"

namespace standin {

using namespace detail;

void MapLibrary(std::u16string_view windowsPath, const std::filesystem::path& hostFile)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    // A later mapping of a path replaces the earlier one (which a host mapping the same path for
    // every job would otherwise pile up).
    std::u16string path = CanonicalLibraryName(windowsPath);
    std::erase_if(registry.mappings, [&](const LibraryMapping& mapping) {
        return EqualsIgnoringAsciiCase(mapping.windowsPath, path);
    });
    registry.mappings.push_back({std::move(path), hostFile});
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
    // A library that someone still holds stays loaded, with its entry, count and handle, as the
    // platform's loader never unloads a module that is still referenced: a job running on another
    // thread keeps its plug-in. Its holders' last FreeLibrary unloads it.
    std::vector<std::unique_ptr<Module>> held;
    for (auto& module : registry.modules) {
        if (!module->inProcess && module->loadCount > 0) {
            held.push_back(std::move(module));
        }
    }
    registry.modules = std::move(held);
    registry.mappings.clear();
    registry.hostProcessPath = kDefaultHostProcessPath;
}

}  // namespace standin
