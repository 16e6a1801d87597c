/*
 * Derives a two-letter prefix and a vendor key name from the path of the driver's data file. The
 * two characters after the last backslash, in upper case, are the prefix, and a table lookup turns
 * them into the key name. Each output reports the length it needs and is filled on its own, so one
 * short buffer does not keep the other from receiving its text.
 */
#include "settings/files/vendor_names.h"

#include <cstring>
#include <string>

#include "settings/files/driver_info.h"
#include "win/errors.h"
#include "win/wstring.h"

namespace {

struct VendorRow {
    LPCWSTR prefix;
    LPCWSTR keyName;
};

constexpr VendorRow kVendorTable[] = {
    {u"QD", u"Quendal"},
    {u"VR", u"Vorn Printers"},
    {u"ZT", u"Tavix"},
    {u"RW", u"Printer Utilities"},
    {u"GQ", u"Printer"},
};
constexpr LPCWSTR kOtherVendor = u"Printer";
constexpr DWORD kPrefixNeeded = 3;

LPCWSTR VendorKeyName(const std::u16string& prefix)
{
    for (const VendorRow& row : kVendorTable) {
        if (prefix == row.prefix) {
            return row.keyName;
        }
    }
    return kOtherVendor;
}

}  // namespace

HRESULT GetVendorNames(LPWSTR prefix, DWORD prefixLength, DWORD* prefixNeeded, LPWSTR vendor, DWORD vendorLength,
                       DWORD* vendorNeeded, DWORD /*reserved*/, HANDLE printer)
{
    if (prefixNeeded == nullptr || vendorNeeded == nullptr || printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return E_INVALIDARG;
    }
    std::u16string path = ReadDriverFilePaths(printer).dataFile;
    if (path.size() >= MAX_PATH) {
        return E_FAIL;
    }
    // The table is upper case and compared exactly, so a file name starting with "qd" matches "QD"
    // only after this step.
    for (char16_t& ch : path) {
        ch = towupper(ch);
    }
    const size_t backslash = path.rfind(u'\\');
    if (backslash == std::u16string::npos || backslash == 0) {
        return E_FAIL;
    }
    // substr clips at the end of the path: a path ending in a backslash gives an empty prefix,
    // which then falls to kOtherVendor.
    const std::u16string letters = path.substr(backslash + 1, 2);

    bool complete = true;
    *prefixNeeded = kPrefixNeeded;
    if (prefix != nullptr && prefixLength >= kPrefixNeeded) {
        std::memcpy(prefix, letters.c_str(), (letters.size() + 1) * sizeof(WCHAR));
    } else {
        complete = false;
    }

    // The needed length counts the terminator: "Tavix" needs 6.
    const LPCWSTR keyName = VendorKeyName(letters);
    *vendorNeeded = static_cast<DWORD>(wcslen(keyName) + 1);
    if (vendor != nullptr && vendorLength >= *vendorNeeded) {
        std::memcpy(vendor, keyName, *vendorNeeded * sizeof(WCHAR));
    } else {
        complete = false;
    }
    return complete ? S_OK : E_OUTOFMEMORY;
}
