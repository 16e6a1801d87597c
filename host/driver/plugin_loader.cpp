/*
 * Brings the plug-in up through its COM exports and takes it down again, keeping the module, the
 * plug-in object and the helper as members. Load fills them in that order and sends each failure
 * through Fail, which records the message and calls Unload. Unload checks every member for null,
 * so it can undo a load that stopped at any step and does nothing when repeated. The hook table
 * and answers collected in PluginInfo remain after Unload, but the function pointers in the hooks
 * are usable only while the library is loaded.
 */
#include "driver/plugin_loader.h"

#include <cstdio>
#include <new>

#include "standin/modules.h"
#include "descriptions/utf_text.h"
#include "win/modules.h"

namespace host {

namespace {

using GetClassObjectFunction = HRESULT(STDMETHODCALLTYPE*)(REFCLSID, REFIID, LPVOID*);
using CanUnloadNowFunction = HRESULT(STDMETHODCALLTYPE*)();

template <typename Function>
Function ExportAs(FARPROC address)
{
    // The step through a plain function pointer type avoids the compiler's warning about
    // mismatched function casts. A null address stays null, which Load tests for.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

std::string Hex(DWORD value)
{
    // Prefix, eight digits and the terminator take 11 bytes, so 16 are enough; E_FAIL gives
    // "0x80004005".
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

const std::vector<std::string_view>& OptionalPluginMethods()
{
    static const std::vector<std::string_view> methods = {
        "DriverDMS",         "CommandCallback",   "ImageProcessing",  "FilterGraphics", "Compression",
        "HalftonePattern",   "MemoryUsage",       "TTYGetInfo",       "DownloadFontHeader",
        "DownloadCharGlyph", "TTDownloadMethod",  "OutputCharStr",    "SendFontCmd",    "TextOutAsBitmap",
        "WritePrinter",
    };
    return methods;
}

PluginLoader::PluginLoader(PluginLoadOptions options) : options_(std::move(options)) {}

PluginLoader::~PluginLoader() { Unload(); }

bool PluginLoader::Implements(std::string_view method) const
{
    for (const std::string& name : info_.implementedMethods) {
        if (name == method) {
            return true;
        }
    }
    return false;
}

bool PluginLoader::Fail(std::string message)
{
    // The caller has built the message before Unload runs, so GetLastError is read before the
    // teardown can change it.
    error_ = std::move(message);
    Unload();
    return false;
}

bool PluginLoader::Load()
{
    if (loaded()) {
        return true;
    }
    error_.clear();
    info_ = PluginInfo{};
    const std::string name = ToUtf8(options_.windowsPath);

    // The mapping has to be in place before LoadLibraryW asks for the Windows path. With no
    // library file, the path is loaded without a new mapping.
    if (!options_.libraryFile.empty()) {
        standin::MapLibrary(options_.windowsPath, options_.libraryFile);
    }
    module_ = LoadLibraryW(options_.windowsPath.c_str());
    if (module_ == nullptr) {
        return Fail("cannot load " + name + " (" + options_.libraryFile.string() + "): error " +
                    std::to_string(GetLastError()));
    }
    auto getClassObject = ExportAs<GetClassObjectFunction>(GetProcAddress(module_, "DllGetClassObject"));
    canUnloadNow_ = ExportAs<CanUnloadNowFunction>(GetProcAddress(module_, "DllCanUnloadNow"));
    if (getClassObject == nullptr || canUnloadNow_ == nullptr) {
        return Fail(name + " does not export DllGetClassObject and DllCanUnloadNow");
    }

    void* object = nullptr;
    HRESULT hr = getClassObject(CLSID_OEMRENDER, IID_IClassFactory, &object);
    if (FAILED(hr) || object == nullptr) {
        return Fail("DllGetClassObject for the render plug-in class failed: " + Hex(static_cast<DWORD>(hr)));
    }
    auto* factory = static_cast<IClassFactory*>(object);
    // Cleared before each reuse, so a call that reports success without storing an object is
    // caught by the null test.
    object = nullptr;
    hr = factory->CreateInstance(nullptr, IID_IUnknown, &object);
    // Released before the result is checked, so the failure path leaks no reference; the IUnknown
    // below is handled in the same way.
    factory->Release();
    if (FAILED(hr) || object == nullptr) {
        return Fail("CreateInstance failed: " + Hex(static_cast<DWORD>(hr)));
    }
    auto* unknown = static_cast<IUnknown*>(object);
    object = nullptr;
    hr = unknown->QueryInterface(IID_IPrintOemUni2, &object);
    unknown->Release();
    if (FAILED(hr) || object == nullptr) {
        return Fail("the plug-in object does not serve IPrintOemUni2: " + Hex(static_cast<DWORD>(hr)));
    }
    // Takes over the reference from QueryInterface. From here loaded() is true, and a failure in a
    // later step also runs DisableDriver.
    plugin_ = static_cast<IPrintOemUni2*>(object);

    helper_ = new (std::nothrow) UnidrvHelper();
    if (helper_ == nullptr) {
        return Fail("out of memory");
    }
    hr = plugin_->PublishDriverInterface(static_cast<IPrintOemDriverUni*>(helper_));
    if (FAILED(hr)) {
        return Fail("PublishDriverInterface failed: " + Hex(static_cast<DWORD>(hr)));
    }

    DWORD needed = 0;
    hr = plugin_->GetInfo(OEMGI_GETSIGNATURE, &info_.signature, sizeof info_.signature, &needed);
    if (FAILED(hr)) {
        return Fail("GetInfo for the signature failed: " + Hex(static_cast<DWORD>(hr)));
    }
    hr = plugin_->GetInfo(OEMGI_GETVERSION, &info_.version, sizeof info_.version, &needed);
    if (FAILED(hr)) {
        return Fail("GetInfo for the version failed: " + Hex(static_cast<DWORD>(hr)));
    }

    for (std::string_view method : OptionalPluginMethods()) {
        // The copy supplies a writable, null-terminated name. Only S_OK counts as implemented;
        // another success code such as S_FALSE does not.
        std::string text(method);
        if (plugin_->GetImplementedMethod(text.data()) == S_OK) {
            info_.implementedMethods.push_back(text);
        }
    }
    // As the universal driver does: spool bytes pass through the plug-in when it asks for them.
    if (Implements("WritePrinter")) {
        helper_->SetPluginWriter(plugin_);
    }

    DRVENABLEDATA enableData{};
    hr = plugin_->EnableDriver(PRINTER_OEMINTF_VERSION, sizeof enableData, &enableData);
    if (FAILED(hr)) {
        return Fail("EnableDriver failed: " + Hex(static_cast<DWORD>(hr)));
    }
    // A null table is accepted with a count of zero; the copy below is then an empty range.
    if (enableData.c != 0 && enableData.pdrvfn == nullptr) {
        return Fail("EnableDriver reported hooks without a table");
    }
    info_.driverVersion = enableData.iDriverVersion;
    info_.hooks.assign(enableData.pdrvfn, enableData.pdrvfn + enableData.c);
    return true;
}

void PluginLoader::Unload()
{
    // The plug-in goes first: its code lives in the library, and it was given the helper's
    // interface.
    if (plugin_ != nullptr) {
        plugin_->DisableDriver();
        plugin_->Release();
        plugin_ = nullptr;
    }
    if (helper_ != nullptr) {
        helper_->Release();
        helper_ = nullptr;
    }
    if (module_ != nullptr) {
        // Asked after the plug-in's reference is gone, so the answer can reflect that release. It
        // is only recorded: the library is freed whatever it says.
        canUnloadAnswer_ = canUnloadNow_ != nullptr ? canUnloadNow_() : E_UNEXPECTED;
        FreeLibrary(module_);
        module_ = nullptr;
    }
    canUnloadNow_ = nullptr;
}

}  // namespace host
