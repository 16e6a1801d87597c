// The name a printer's per-user keys are filed under, and its driver's name.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/registry/printer_keys.h"
#include "win/errors.h"
#include "win/spooler.h"
#include "win/strsafe.h"

namespace {

constexpr DWORD kInstallNameCapacity = MAX_PATH + 1;  // 260 characters and the terminator

// The printer's "InstallPrinterName" when it fits the buffer; terminated here, as the value may
// be stored without its terminator.
std::optional<std::u16string> ReadInstallName(HANDLE printer)
{
    WCHAR name[kInstallNameCapacity] = {};
    DWORD type = 0;
    DWORD needed = 0;
    const DWORD error = GetPrinterDataW(printer, const_cast<LPWSTR>(u"InstallPrinterName"), &type,
                                        reinterpret_cast<BYTE*>(name), sizeof name, &needed);
    if (error != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The needed size is in bytes: "Lab" stored without a terminator is 6 bytes, so the zero goes
    // to index 3. The cap keeps the index at 260, the last element. If the value has its own
    // terminator, the string ends there.
    const DWORD characters = std::min<DWORD>(needed / sizeof(WCHAR), kInstallNameCapacity - 1);
    name[characters] = 0;
    return std::u16string(name);
}

// Holds copies, because the names in the spooler's record point into a buffer that is freed when
// the reader returns.
struct PrinterInfo4 {
    std::u16string printerName;
    std::u16string serverName;  // empty for a local printer
};

std::optional<PrinterInfo4> ReadPrinterInfo4(HANDLE printer)
{
    DWORD needed = 0;
    // This call without a buffer is meant to fail and only report the size; any other outcome
    // counts as no information.
    if (GetPrinterW(printer, 4, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) {
        return std::nullopt;
    }
    // Elements of 8 bytes give the record the alignment its pointers need. The size is rounded up:
    // 100 bytes take 13 elements.
    std::vector<std::uint64_t> buffer((needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    if (!GetPrinterW(printer, 4, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed)) {
        return std::nullopt;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    PrinterInfo4 result;
    if (info->pPrinterName != nullptr) {
        result.printerName = info->pPrinterName;
    }
    if (info->pServerName != nullptr) {
        result.serverName = info->pServerName;
    }
    return result;
}

}  // namespace

// The install name is preferred, qualified by the server for a remote printer, and the spooler's
// printer name is the fallback. The buffer must hold MAX_PATH characters, since every copy is
// bounded by that and cut to fit.
void GetPrinterKeyName(HANDLE printer, LPWSTR name)
{
    if (name == nullptr) {
        return;
    }
    // Cleared first, so the caller gets an empty name when neither source can be read.
    name[0] = 0;
    const std::optional<PrinterInfo4> info = ReadPrinterInfo4(printer);
    const std::optional<std::u16string> installName = ReadInstallName(printer);
    // Leading blanks only decide whether the name counts as given; the name is used as stored.
    const bool hasInstallName = installName && installName->find_first_not_of(u" \t") != std::u16string::npos;
    if (hasInstallName) {
        // Server "\\SRV" and install name "Lab" give "\\SRV\Lab". This test comes first, so a
        // printer with a server name never reaches the http test.
        if (info && !info->serverName.empty()) {
            StringCchCopyW(name, MAX_PATH, info->serverName.c_str());
            StringCchCatW(name, MAX_PATH, u"\\");
            StringCchCatW(name, MAX_PATH, installName->c_str());
        } else if (info && info->printerName.find(u"http://") != std::u16string::npos) {
            StringCchCopyW(name, MAX_PATH, info->printerName.c_str());
        } else {
            StringCchCopyW(name, MAX_PATH, installName->c_str());
        }
        return;
    }
    if (info) {
        StringCchCopyW(name, MAX_PATH, info->printerName.c_str());
    }
}

// Unlike GetPrinterKeyName, this leaves the buffer untouched when the driver's name cannot be had,
// so the caller must put a terminated default there first. On success the name is cut to fit
// MAX_PATH characters.
void GetDriverName(HANDLE printer, LPWSTR name)
{
    if (name == nullptr) {
        return;
    }
    DWORD needed = 0;
    // Only a reported size matters here; the error code is not looked at.
    if (GetPrinterDriverW(printer, nullptr, 1, nullptr, 0, &needed) || needed == 0) {
        return;
    }
    std::vector<std::uint64_t> buffer((needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    if (!GetPrinterDriverW(printer, nullptr, 1, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed)) {
        return;
    }
    const auto* info = reinterpret_cast<const DRIVER_INFO_1W*>(buffer.data());
    if (info->pName != nullptr) {
        StringCchCopyW(name, MAX_PATH, info->pName);
    }
}
