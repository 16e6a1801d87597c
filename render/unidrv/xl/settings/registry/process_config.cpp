/*
 * Reads one DWORD setting from either of two stores, chosen by the caller's flag: the spooler's
 * printer data or the current user's settings key, which is opened, queried and closed within the
 * call. Each failure comes back as 0, so a caller cannot tell a stored 0 from a missing value.
 */
#include "settings/registry/process_config.h"

#include <new>

#include "settings/registry/printer_keys.h"
#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

constexpr WCHAR kProcessConfig[] = u"ProcessConfig";

}  // namespace

bool QueryProcessConfigValue(HKEY key, DWORD* type, BYTE* data, DWORD* size)
{
    if (key == nullptr || size == nullptr) {
        return false;
    }
    // With no buffer the count goes in as 0 and only the stored size comes back; with one, the
    // registry refuses a value over 4 bytes.
    DWORD bytes = data != nullptr ? sizeof(DWORD) : 0;
    const LSTATUS error = RegQueryValueExW(key, kProcessConfig, nullptr, type, data, &bytes);
    *size = bytes;
    return error == ERROR_SUCCESS;
}

DWORD GetProcessConfig(HANDLE printer, DWORD readPrinterData)
{
    DWORD value = 0;
    if (readPrinterData != 0) {
        DWORD type = 0;
        DWORD needed = 0;
        const DWORD error = GetPrinterDataW(printer, const_cast<LPWSTR>(kProcessConfig), &type,
                                            reinterpret_cast<BYTE*>(&value), sizeof value, &needed);
        return error == ERROR_SUCCESS ? value : 0;
    }
    HKEY key = nullptr;
    try {
        key = OpenPrinterSettingsKey(nullptr, printer);
    } catch (const RaisedError&) {
        return 0;
    } catch (const std::bad_alloc&) {
        // The key's path is built from strings, so opening it can also run out of memory.
        return 0;
    }
    if (key == nullptr) {
        return 0;
    }
    DWORD type = 0;
    DWORD size = sizeof value;
    const bool read = QueryProcessConfigValue(key, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return read ? value : 0;
}
