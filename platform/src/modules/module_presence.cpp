// Modules present only to be found (standin/module_presence.h): in-process entries without
// exports whose load count says whether they can be loaded now.
#include "core/wide_utf8.h"
#include "modules/module_registry.h"
#include "standin/module_presence.h"

namespace standin {

using namespace detail;

void SetModulePresent(std::u16string_view windowsPath, bool present)
{
    const std::u16string path = CanonicalLibraryName(windowsPath);
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    for (auto& module : registry.modules) {
        if (module->inProcess && EqualsIgnoringAsciiCase(module->windowsPath, path)) {
            // A count of 0 hides the module from loads; an in-process module never unloads.
            module->exports.clear();
            module->loadCount = present ? (module->loadCount > 0 ? module->loadCount : 1) : 0;
            return;
        }
    }
    if (present) {
        auto module = std::make_unique<Module>();
        module->windowsPath = path;
        module->inProcess = true;
        module->loadCount = 1;
        registry.modules.push_back(std::move(module));
    }
}

}  // namespace standin
