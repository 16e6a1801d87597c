/*
 * Loads one named watermark record from the user's registry key or from the spooler's printer
 * data. Both readers lay the stored bytes over a record already filled with defaults, so a shorter
 * value leaves the remaining fields at their defaults.
 */
#include "settings/registry/watermark_store.h"

#include "settings/registry/printer_keys.h"
#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/registry.h"
#include "win/spooler.h"

bool ReadUserWatermark(HANDLE printer, WatermarkRecord* record, LPCWSTR name)
{
    if (printer == nullptr || record == nullptr || name == nullptr) {
        return false;
    }
    HKEY key = nullptr;
    try {
        key = OpenWatermarksKey(printer);
    } catch (const RaisedError&) {
        return false;
    }
    if (key == nullptr) {
        return false;
    }
    bool read = false;
    DWORD size = 0;
    // The first query asks for the size alone, so an empty or oversized value is turned away
    // before the caller's record is touched.
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size >= 1 &&
        size <= sizeof(WatermarkRecord)) {
        SetDefaultWatermark(record);
        read = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(record), &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return read;
}

bool ReadPrinterWatermark(HANDLE printer, WatermarkRecord* record, LPCWSTR name)
{
    if (printer == nullptr || record == nullptr || name == nullptr) {
        return false;
    }
    // Set before the value is looked up, so a failed read has replaced the caller's record too.
    SetDefaultWatermark(record);
    DWORD type = 0;
    DWORD needed = 0;
    return GetPrinterDataExW(printer, u"Watermarks", name, &type, reinterpret_cast<BYTE*>(record),
                             sizeof(WatermarkRecord), &needed) == ERROR_SUCCESS;
}
