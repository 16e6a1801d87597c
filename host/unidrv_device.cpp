/*
 * Ties each device object to the DEVOBJ inside it through a process-wide map, so that a driver
 * call holding only a surface can find its device. The constructor adds the entry and the
 * destructor removes it, both under one mutex. Scripts run against the device: a step either calls
 * the plug-in or writes bytes through the helper, and each leaves a record in the caller's log.
 */
#include "unidrv_device.h"

#include <map>
#include <mutex>

namespace host {

namespace {

std::mutex& DevicesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const DEVOBJ*, UnidrvDevice*>& Devices()
{
    static std::map<const DEVOBJ*, UnidrvDevice*> devices;
    return devices;
}

}  // namespace

UnidrvDevice::UnidrvDevice(IPrintOemUni2* plugin, IPrintOemDriverUni* helper, const CommandScript& script,
                           std::vector<UnidrvCallRecord>& log)
    : plugin_(plugin), helper_(helper), script_(script), log_(log)
{
    devobj_.dwSize = sizeof devobj_;
    std::lock_guard<std::mutex> lock(DevicesMutex());
    // The key is the address of a member, so the entry is right only while the object stays where
    // it was built.
    Devices()[&devobj_] = this;
}

UnidrvDevice::~UnidrvDevice()
{
    std::lock_guard<std::mutex> lock(DevicesMutex());
    Devices().erase(&devobj_);
}

// Uses dhpdev only as a key to look up and does not read through it, so an unknown handle gives
// null. The lock ends on return; the device must outlive the caller's use of it.
UnidrvDevice* UnidrvDevice::FromSurface(SURFOBJ* surface)
{
    if (surface == nullptr || surface->dhpdev == nullptr) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(DevicesMutex());
    const auto found = Devices().find(reinterpret_cast<const DEVOBJ*>(surface->dhpdev));
    return found == Devices().end() ? nullptr : found->second;
}

void UnidrvDevice::Record(const std::string& function, const std::string& details)
{
    log_.push_back(UnidrvCallRecord{function, details});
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
    // Any other name is taken as a literal, so "3" gives 3. Text that does not start with a number
    // makes stoul throw.
    return static_cast<DWORD>(std::stoul(name));
}

bool UnidrvDevice::RunScript(const std::vector<CommandStep>& steps)
{
    // A failure is remembered but does not stop the script; the remaining steps still run.
    bool ok = true;
    for (const CommandStep& step : steps) {
        if (step.callback) {
            std::vector<DWORD> params;
            std::string shown;
            for (const std::string& name : step.params) {
                params.push_back(Variable(name));
                shown += (shown.empty() ? "" : ", ") + std::to_string(params.back());
            }
            INT result = 0;
            const HRESULT hr = plugin_->CommandCallback(&devobj_, step.id, static_cast<DWORD>(params.size()),
                                                        params.empty() ? nullptr : params.data(), &result);
            // Written after the call, since it includes the outcome: step 7 with parameters 2 and
            // 600 reads "7(2, 600)".
            Record("CommandCallback", std::to_string(step.id) + "(" + shown + ")" + (FAILED(hr) ? " failed" : ""));
            ok = ok && SUCCEEDED(hr);
        } else if (!step.bytes.empty()) {
            DWORD written = 0;
            const HRESULT hr = helper_->DrvWriteSpoolBuf(&devobj_, const_cast<BYTE*>(step.bytes.data()),
                                                         static_cast<DWORD>(step.bytes.size()), &written);
            Record("command", std::to_string(step.bytes.size()) + " bytes" + (FAILED(hr) ? " failed" : ""));
            ok = ok && SUCCEEDED(hr);
        }
    }
    return ok;
}

}  // namespace host
