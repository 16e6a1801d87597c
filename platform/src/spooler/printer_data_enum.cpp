// EnumPrinterDataW over the values of "PrinterDriverData", with the sizes in bytes.
#include <algorithm>
#include <cstring>

#include "spooler/spooler_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

// Callers walk the values by passing index 0, 1, 2 and so on until ERROR_NO_MORE_ITEMS. The lock
// covers one call only, so an index keeps its meaning only while the list is unchanged.
extern "C" DWORD EnumPrinterDataW(HANDLE printer, DWORD index, LPWSTR valueName, DWORD nameBufferBytes,
                                  LPDWORD nameBytesNeeded, LPDWORD type, LPBYTE data, DWORD dataBufferBytes,
                                  LPDWORD dataBytesNeeded)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (nameBytesNeeded == nullptr || dataBytesNeeded == nullptr || (valueName == nullptr && nameBufferBytes != 0) ||
        (data == nullptr && dataBufferBytes != 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    const std::vector<PrinterDataValue>& values = handle->printer->definition.data;
    // This comes before the sizing query, so a printer without values answers even that with
    // ERROR_NO_MORE_ITEMS.
    if (index >= values.size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    if (nameBufferBytes == 0 && dataBufferBytes == 0) {
        // The sizing query: buffers large enough for every value.
        DWORD longestName = 0;
        DWORD largestData = 0;
        for (const auto& value : values) {
            // Name sizes are bytes with the terminator: "Tray" needs (4 + 1) * 2 = 10. The two
            // maxima are independent and may come from different values.
            longestName = std::max(longestName, static_cast<DWORD>((value.name.size() + 1) * sizeof(WCHAR)));
            largestData = std::max(largestData, static_cast<DWORD>(value.bytes.size()));
        }
        *nameBytesNeeded = longestName;
        *dataBytesNeeded = largestData;
        return ERROR_MORE_DATA;
    }
    const PrinterDataValue& value = values[index];
    const DWORD nameBytes = static_cast<DWORD>((value.name.size() + 1) * sizeof(WCHAR));
    const DWORD dataBytes = static_cast<DWORD>(value.bytes.size());
    *nameBytesNeeded = nameBytes;
    *dataBytesNeeded = dataBytes;
    if (type != nullptr) {
        *type = value.type;
    }
    // Both buffers must fit before either is written. The sizes this entry needs have already been
    // reported.
    if (nameBufferBytes < nameBytes || dataBufferBytes < dataBytes) {
        return ERROR_MORE_DATA;
    }
    std::memcpy(valueName, value.name.c_str(), nameBytes);
    // An empty value may come with a null data pointer, which memcpy must not be given.
    if (dataBytes != 0) {
        std::memcpy(data, value.bytes.data(), dataBytes);
    }
    return ERROR_SUCCESS;
}
