// DriverHelperAdapter::GetDriverSetting: the driver-wide query for a GPD feature's selected option.
#include <cstring>
#include <string>

#include "plugin/device/driver_helper_adapter.h"

namespace {

// The PostScript helper answers "feature\0option\0\0"; keep only the option keyword, moved to the
// start of the buffer, bounded by the buffer and always terminated.
void ReduceToOptionKeyword(char* buffer, DWORD size)
{
    if (size == 0) {
        return;
    }
    DWORD source = 0;
    while (source < size && buffer[source] != 0) {
        ++source;
    }
    ++source;  // past the feature keyword's terminator
    DWORD target = 0;
    while (source < size && target + 1 < size && buffer[source] != 0) {
        buffer[target++] = buffer[source++];
    }
    buffer[target] = 0;
}

}  // namespace

HRESULT DriverHelperAdapter::GetDriverSetting(PDEVOBJ pdevobj, PCSTR feature, PVOID buffer, DWORD size,
                                              PDWORD needed)
{
    HRESULT hr = E_NOTIMPL;
    if (unidrvHelper_ != nullptr) {
        DWORD optionsReturned = 0;
        hr = unidrvHelper_->DrvGetDriverSetting(pdevobj, feature, buffer, size, needed, &optionsReturned);
        if (hr == E_FAIL && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
            return E_OUTOFMEMORY;
        }
    }
    if (coreHelperPS_ != nullptr) {
        if (feature == nullptr) {
            return E_INVALIDARG;
        }
        // The request is a list of keywords ended by an empty one: the keyword, its terminator and
        // the list's terminator. Built here, so the helper never reads past the caller's string.
        std::string request;
        try {
            request.assign(feature);
            request.push_back('\0');
            request.push_back('\0');
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        hr = coreHelperPS_->GetOptions(pdevobj, 0, request.data(), static_cast<DWORD>(request.size()),
                                       static_cast<PSTR>(buffer), size, needed);
        if (hr == S_OK && buffer != nullptr) {
            ReduceToOptionKeyword(static_cast<char*>(buffer), size);
        }
    }
    return hr;
}
