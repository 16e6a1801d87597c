/*
 * Ties a drawing surface to the device behind it, counts the calls that reach that device and runs
 * its command scripts. Constructing a device registers the address of its device object in a
 * process-wide map under a mutex, and FromSurface looks a surface's dhpdev up there. RunScript
 * turns steps into plug-in callbacks or spool writes, taking parameters from Variable and option
 * choices from the helper. The outcome of its steps goes into the same call log as the drawing
 * calls.
 */
#include "driver/unidrv_device.h"

#include "driver/plugin_clock.h"

#include <map>
#include <mutex>
#include <optional>

namespace host {

namespace {

std::mutex& DevicesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Keyed by the address of a device's own devobj_. Hold DevicesMutex for any access.
std::map<const DEVOBJ*, UnidrvDevice*>& Devices()
{
    static std::map<const DEVOBJ*, UnidrvDevice*> devices;
    return devices;
}

}  // namespace

// The script and the log are kept as references, so both must outlive the device. The address of
// devobj_ becomes the map key, so the object must stay where it was built.
UnidrvDevice::UnidrvDevice(IPrintOemUni2* plugin, IPrintOemDriverUni* helper, const CommandScript& script,
                           UnidrvCallLog& log)
    : plugin_(plugin), helper_(helper), script_(script), log_(log)
{
    devobj_.dwSize = sizeof devobj_;
    std::lock_guard<std::mutex> lock(DevicesMutex());
    Devices()[&devobj_] = this;
}

UnidrvDevice::~UnidrvDevice()
{
    std::lock_guard<std::mutex> lock(DevicesMutex());
    Devices().erase(&devobj_);
}

// The handle is compared as a key and not dereferenced, so a foreign dhpdev yields null. The lock
// covers the lookup alone: the caller must keep the device alive while using it.
UnidrvDevice* UnidrvDevice::FromSurface(SURFOBJ* surface)
{
    if (surface == nullptr || surface->dhpdev == nullptr) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(DevicesMutex());
    const auto found = Devices().find(reinterpret_cast<const DEVOBJ*>(surface->dhpdev));
    return found == Devices().end() ? nullptr : found->second;
}

void UnidrvCallLog::Add(std::string_view function)
{
    static constexpr std::string_view drawing[] = {"DrvBitBlt",     "DrvTextOut",       "DrvStrokePath",
                                                   "DrvFillPath",   "DrvStretchBlt",    "DrvCopyBits",
                                                   "DrvStretchBltROP", "DrvStrokeAndFillPath"};
    // The map's std::less<> lets a string_view be looked up directly; a string is built just for a
    // name's first call.
    auto found = counts_.find(function);
    if (found == counts_.end()) {
        found = counts_.emplace(std::string(function), 0).first;
    }
    ++found->second;
    ++total_;
    for (std::string_view name : drawing) {
        if (function == name) {
            ++drawing_;
            break;
        }
    }
}

DWORD UnidrvDevice::Variable(const std::string& name) const
{
    if (name == "NumOfCopies") {
        return variables_.copies;
    }
    if (name == "PhysPaperLength") {
        return variables_.paperLength1200;
    }
    if (name == "PhysPaperWidth") {
        return variables_.paperWidth1200;
    }
    if (name == "GraphicsXRes") {
        return variables_.xResolution;
    }
    if (name == "GraphicsYRes") {
        return variables_.yResolution;
    }
    if (name == "PageNumber") {
        return pagesStarted_;
    }
    // Any other name is read as a literal number, so "12" gives 12. Text that does not begin with
    // a number makes stoul throw.
    return static_cast<DWORD>(std::stoul(name));
}

std::optional<std::string> UnidrvDevice::SelectedOption(const std::string& feature) const
{
    DWORD needed = 0;
    DWORD options = 0;
    // Asks for the size first. This call fails even for a known feature, so the test is on needed,
    // which stays 0 when the feature is unknown; "AUTO" would give 5 with its terminator.
    helper_->DrvGetDriverSetting(const_cast<DEVOBJ*>(&devobj_), feature.c_str(), nullptr, 0, &needed, &options);
    if (needed == 0) {
        return std::nullopt;
    }
    std::vector<char> text(needed, '\0');
    if (FAILED(helper_->DrvGetDriverSetting(const_cast<DEVOBJ*>(&devobj_), feature.c_str(), text.data(), needed,
                                            &needed, &options))) {
        return std::nullopt;
    }
    return std::string(text.data());
}

bool UnidrvDevice::WriteBytes(const std::vector<BYTE>& bytes)
{
    DWORD written = 0;
    const HRESULT hr = helper_->DrvWriteSpoolBuf(&devobj_, const_cast<BYTE*>(bytes.data()),
                                                 static_cast<DWORD>(bytes.size()), &written);
    Record("command");
    return SUCCEEDED(hr);
}

bool UnidrvDevice::RunScript(const std::vector<CommandStep>& steps)
{
    bool ok = true;
    for (const CommandStep& step : steps) {
        if (step.callback) {
            std::vector<DWORD> params;
            for (const std::string& name : step.params) {
                params.push_back(Variable(name));
            }
            INT result = 0;
            const HRESULT hr = [&] {
                // The scope ends as the callback returns, so the recording and later steps run
                // outside it.
                PluginClock::Scope inside;
                return plugin_->CommandCallback(&devobj_, step.id, static_cast<DWORD>(params.size()),
                                                params.empty() ? nullptr : params.data(), &result);
            }();
            Record("CommandCallback");
            ok = ok && SUCCEEDED(hr);
        } else if (!step.feature.empty()) {
            // As a GPD option's own command: nothing when the selected option has none.
            const std::optional<std::string> option = SelectedOption(step.feature);
            // No selected option, or one missing from the table, counts a command without writing;
            // an option listed with empty bytes does not even count.
            const auto bytes = option ? step.optionBytes.find(*option) : step.optionBytes.end();
            if (bytes == step.optionBytes.end()) {
                Record("command");
            } else if (!bytes->second.empty()) {
                // The write stands left of && so that it still runs after an earlier step has
                // failed.
                ok = WriteBytes(bytes->second) && ok;
            }
        } else if (!step.bytes.empty()) {
            ok = WriteBytes(step.bytes) && ok;
        }
    }
    return ok;
}

}  // namespace host
