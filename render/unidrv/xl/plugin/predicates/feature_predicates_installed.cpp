/*
 * Tells whether optional hardware is installed, by reading the option selected for it, and hands
 * raw option texts to callers with fixed buffers. The staple and duplexer questions look at the
 * option alone, while the general question also takes the printer's port into account. Exceptions
 * are caught in the functions that build strings, so those failures become the default answer.
 */
#include <cstring>
#include <string>

#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_reader.h"
#include "plugin/device/spooler_queries.h"

namespace {

// Ports through which a roaming print service reaches the printer: any readable option counts as
// installed there. Compared exactly.
constexpr const char16_t* kRoamingPortNames[] = {u"Quendal Roviant Port", u"Roviant Port", u"Vorn Roviant Port"};

// The caller must have checked pdevobj. A missing printer handle or an unreadable port name counts
// as not roaming.
bool IsOnRoamingPort(PDEVOBJ pdevobj)
{
    if (pdevobj->hPrinter == nullptr) {
        return false;
    }
    std::u16string port;
    if (!GetPrinterPortName(pdevobj->hPrinter, port)) {
        return false;
    }
    for (const char16_t* name : kRoamingPortNames) {
        if (port == name) {
            return true;
        }
    }
    return false;
}

bool IsInstalledKeyword(const std::string& option)
{
    return EqualsNoCaseAscii(option, "True") || EqualsNoCaseAscii(option, "Installed");
}

}  // namespace

bool IsStapleInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIsAny(pdevobj, adapter, "Staple", {"True", "Installed"});
}

bool IsDuplexerInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIsAny(pdevobj, adapter, "Duplexer", {"True", "Installed"});
}

bool IsInstallableOptionInstalled(PDEVOBJ pdevobj, const char* feature, DriverHelperAdapter* adapter)
{
    try {
        if (pdevobj == nullptr || adapter == nullptr || feature == nullptr) {
            return false;
        }
        const bool roaming = IsOnRoamingPort(pdevobj);
        std::string option;
        // A roaming port does not make up for an option that cannot be read; it only widens which
        // readable texts count.
        if (!ReadSelectedOption(pdevobj, adapter, feature, option)) {
            return false;
        }
        return roaming || IsInstalledKeyword(option);
    } catch (...) {
        return false;
    }
}

// The fixed result 1 says nothing about success, so a caller that needs to know must empty the
// buffer first and test its first byte afterwards.
int GetFeatureOptionFixed(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature, char* buffer)
{
    try {
        std::string option;
        if (buffer != nullptr && ReadSelectedOption(pdevobj, adapter, feature, option)) {
            // One byte is kept for the terminator: a 300-byte option copies 255 bytes and ends at
            // buffer[255], a 10-byte one ends at buffer[10].
            const std::size_t n = option.size() < kFeatureOptionFixedSize - 1 ? option.size() : kFeatureOptionFixedSize - 1;
            std::memcpy(buffer, option.data(), n);
            buffer[n] = '\0';
        }
    } catch (...) {
    }
    return 1;
}
