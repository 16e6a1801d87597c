/*
 * Asks GetVersionExW and tests major and minor separately, so 6.1 passes but 6.0 does not.
 */
#include "plugin/device/os_minor_version.h"

#include "win/os_version.h"

bool HasOsMinorVersion()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(&info)) {
        return false;
    }
    return info.dwMajorVersion >= 5 && info.dwMinorVersion >= 1;
}
