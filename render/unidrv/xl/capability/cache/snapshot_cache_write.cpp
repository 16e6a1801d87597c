// Writing a snapshot cache file for a model: header and text, UTF-8, into the common driver
// folder or else the user's. Roaming-print ports keep no cache unless the printer's processing
// configuration asks for one.
#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include "capability/cache/snapshot_cache_file.h"
#include "settings/files/model_files.h"
#include "settings/text/printer_environment.h"
#include "settings/registry/process_config.h"
#include "settings/files/spooler_printer_info.h"
#include "settings/text/text_conversion.h"
#include "win/errors.h"
#include "win/text.h"
#include "win/wstring.h"

namespace {

// WriteSnapshot puts this in front of the text, so "<a/>" is stored as "Version-1.0,GDL-<a/>".
// CheckHeader accepts only the part up to and including the comma, so a change to that part has to
// be made in both places.
constexpr const WCHAR* kCacheHeader = u"Version-1.0,GDL-";

const std::u16string_view kRoamingPrintPorts[] = {u"Quendal Roviant Port", u"Vorn Roviant Port", u"Roviant Port"};

bool IsRoamingPrintPort(const std::u16string& port)
{
    for (std::u16string_view roaming : kRoamingPrintPorts) {
        if (port == roaming) {
            return true;
        }
    }
    return false;
}

}  // namespace

HRESULT SnapshotCacheFile::WriteSnapshot(const WCHAR* text, DWORD writeMode)
{
    if (text == nullptr) {
        return E_FAIL;
    }
    const bool administrator = CanAdministerPrinter(printer);
    std::u16string port;
    const HRESULT portResult = GetPortName(port);
    if (portResult != S_OK) {
        return portResult;
    }
    const DWORD processConfig = GetProcessConfig(printer, administrator ? 1 : 0);
    // Both ends count: on a roaming port 3 and 6 go on to write, while 2 and 7 leave with S_OK and
    // no file. On other ports the value makes no difference.
    const bool configuredToCache = processConfig >= 3 && processConfig <= 6;
    if (!configuredToCache && IsRoamingPrintPort(port)) {
        return S_OK;
    }
    const std::u16string content = std::u16string(kCacheHeader) + text;
    return WriteUtf8(content.c_str(), writeMode);
}

HRESULT SnapshotCacheFile::WriteUtf8(const WCHAR* text, DWORD writeMode)
{
    if (text == nullptr) {
        return E_FAIL;
    }
    const size_t length = wcslen(text);
    // The conversion takes an int count and the terminator adds one to the length, so INT_MAX
    // itself is already too long.
    if (length >= static_cast<size_t>(INT_MAX)) {
        return E_FAIL;
    }
    // Counting the terminator in makes the converted bytes end in a zero, which matters because
    // WriteModelGdlFile is given no length.
    std::unique_ptr<char[]> bytes(WideToMultiByteAlloc(CP_UTF8, text, static_cast<int>(length) + 1));
    if (bytes == nullptr || bytes[0] == '\0') {
        return E_FAIL;
    }
    return WriteModelGdlFile(printer, bytes.get(), writeMode);
}

HRESULT SnapshotCacheFile::GetPortName(std::u16string& port)
{
    const std::optional<std::u16string> ports = ReadPrinterPortNames(printer);
    if (!ports) {
        return E_FAIL;
    }
    // Without a comma find gives npos and substr keeps the whole string; "A,B" gives "A".
    port = ports->substr(0, ports->find(u','));
    return S_OK;
}
