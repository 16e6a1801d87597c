// Loads the render plug-in the way the universal driver does: the library, its class factory,
// the plug-in object, the driver helper handed to it, its driver information and hook table;
// and takes it all down again in the driver's order.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver/unidrv_helper.h"
#include "win/ddi.h"
#include "win/printoem.h"

namespace host {

// The Windows path the plug-in is known by unless the caller chooses another. Its file name has
// no variant letters (third letter not U, V or S; letters three to five not ACT or ACU; sixth
// letter not I, J, N, O, P or Q), so the plug-in behaves as its plain build.
inline constexpr const char16_t* kDefaultPluginWindowsPath = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QDXL6R.DLL";

struct PluginLoadOptions {
    std::filesystem::path libraryFile;                          // the shared object to load
    std::u16string windowsPath = kDefaultPluginWindowsPath;     // the module's path inside
};

// What the plug-in answered while it was loaded.
struct PluginInfo {
    DWORD signature = 0;
    DWORD version = 0;
    std::vector<std::string> implementedMethods;  // in the order they were asked for
    DWORD driverVersion = 0;                      // from EnableDriver
    std::vector<DRVFN> hooks;                     // copied from EnableDriver's table
};

// The optional methods the driver asks GetImplementedMethod about, in interface order.
const std::vector<std::string_view>& OptionalPluginMethods();

class PluginLoader {
public:
    explicit PluginLoader(PluginLoadOptions options);
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // Runs the load sequence; false (with error() saying which step failed) undoes what was done.
    bool Load();
    // DisableDriver, the last Release, DllCanUnloadNow and FreeLibrary; nothing when not loaded.
    void Unload();

    bool loaded() const { return plugin_ != nullptr; }
    const std::string& error() const { return error_; }
    const PluginInfo& info() const { return info_; }
    bool Implements(std::string_view method) const;
    IPrintOemUni2* plugin() const { return plugin_; }
    UnidrvHelper* helper() const { return helper_; }
    HMODULE module() const { return module_; }
    const std::u16string& windowsPath() const { return options_.windowsPath; }
    // DllCanUnloadNow's answer at the last Unload (E_UNEXPECTED before one).
    HRESULT canUnloadAnswer() const { return canUnloadAnswer_; }

private:
    bool Fail(std::string message);

    PluginLoadOptions options_;
    std::string error_;
    PluginInfo info_;
    HMODULE module_ = nullptr;
    HRESULT(STDMETHODCALLTYPE* canUnloadNow_)() = nullptr;
    IPrintOemUni2* plugin_ = nullptr;
    UnidrvHelper* helper_ = nullptr;
    HRESULT canUnloadAnswer_ = E_UNEXPECTED;
};

}  // namespace host
