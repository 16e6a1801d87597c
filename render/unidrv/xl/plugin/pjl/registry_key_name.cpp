/*
 * Copies a fixed key name into the caller's buffer, stopping one place before MAX_PATH so that the
 * terminator fits.
 */
#include "plugin/pjl/registry_key_name.h"

namespace {

constexpr WCHAR kPluginRegistryKeyName[] = u"PCLPlugIn";

}  // namespace

void GetPluginRegistryKeyName(WCHAR* buffer)
{
    if (buffer == nullptr) {
        return;
    }
    std::size_t i = 0;
    for (; i + 1 < MAX_PATH && kPluginRegistryKeyName[i] != 0; ++i) {
        buffer[i] = kPluginRegistryKeyName[i];
    }
    buffer[i] = 0;
}
