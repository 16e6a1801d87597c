/*
 * Turns one driver setting lookup into a single size answer, where 0 stands for failure and a too
 * small buffer yields the needed size.
 */
#include "plugin/escapes/feature_option_string.h"

#include <cstring>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/predicates/option_reader.h"

DWORD GetFeatureOptionString(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature, void* buffer,
                             DWORD size)
{
    if (adapter == nullptr || feature == nullptr) {
        return 0;
    }
    char keyword[kFeatureKeywordBufferSize] = {};
    // strncpy adds no terminator when it cuts; the zeroed last byte supplies it.
    std::strncpy(keyword, feature, sizeof keyword - 1);
    DWORD needed = 0;
    const HRESULT hr = adapter->GetDriverSetting(pdevobj, keyword, buffer, size, &needed);
    if (hr == E_OUTOFMEMORY) {
        return needed;
    }
    if (hr != S_OK || buffer == nullptr || size == 0) {
        return 0;
    }
    // The copy is terminated within the buffer; its length is what the option needs.
    const auto* text = static_cast<const char*>(buffer);
    DWORD length = 0;
    while (length < size && text[length] != 0) {
        ++length;
    }
    // With size 4, "abc" answers 4; four bytes without a NUL answer 0.
    return length < size ? length + 1 : 0;
}
