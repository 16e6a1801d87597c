// The openers of the printer's per-user keys. Each first opens the key, to learn whether it
// existed, and then creates it with the same access, so that a reader finds an empty key rather
// than none.
#include <string>

#include "plugin/pjl/registry_key_name.h"
#include "settings/registry/printer_keys.h"
#include "settings/raised_error.h"
#include "settings/files/vendor_names.h"
#include "win/errors.h"

namespace {

// The vendor key name; E_FAIL is raised when it cannot be determined or is empty.
std::u16string VendorKeyName(HANDLE printer)
{
    WCHAR prefix[3] = {};
    WCHAR vendor[MAX_PATH] = {};
    DWORD prefixNeeded = 0;
    DWORD vendorNeeded = 0;
    HRESULT result = E_FAIL;
    try {
        result = GetVendorNames(prefix, 3, &prefixNeeded, vendor, MAX_PATH, &vendorNeeded, 0, printer);
    } catch (const RaisedError&) {
        result = E_FAIL;
    }
    if (result != S_OK || vendor[0] == 0) {
        RaiseError(E_FAIL);
    }
    return vendor;
}

// "Software\<vendor>\PCLPlugIn\<printer key name>" followed by `below` (empty or "\Name").
std::u16string PrinterSettingsPath(HANDLE printer, const char16_t* below)
{
    WCHAR keyName[MAX_PATH] = {};
    GetPrinterKeyName(printer, keyName);
    if (keyName[0] == 0) {
        RaiseError(E_FAIL);
    }
    const std::u16string vendor = VendorKeyName(printer);
    WCHAR plugin[MAX_PATH] = {};
    GetPluginRegistryKeyName(plugin);
    return u"Software\\" + vendor + u"\\" + plugin + u"\\" + keyName + below;
}

HKEY OpenOrCreate(const std::u16string& path, REGSAM access, DWORD* status)
{
    HKEY key = nullptr;
    const bool existed = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &key) == ERROR_SUCCESS;
    if (existed) {
        RegCloseKey(key);
        key = nullptr;
    }
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    if (status != nullptr) {
        *status = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    }
    return key;
}

}  // namespace

HKEY OpenPrinterSettingsKey(DWORD* status, HANDLE printer)
{
    return OpenOrCreate(PrinterSettingsPath(printer, u""), KEY_ALL_ACCESS, status);
}

HKEY OpenWatermarksKey(HANDLE printer)
{
    return OpenOrCreate(PrinterSettingsPath(printer, u"\\Watermarks"), KEY_READ, nullptr);
}

HKEY OpenCustomFormsKey(DWORD* status, HANDLE printer)
{
    return OpenOrCreate(PrinterSettingsPath(printer, u"\\CustomForms"), KEY_READ, status);
}

HKEY OpenVendorPrintersKey(DWORD* status, REGSAM access, HANDLE printer)
{
    return OpenOrCreate(u"Software\\" + VendorKeyName(printer) + u"\\Printers", access, status);
}
