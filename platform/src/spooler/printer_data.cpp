// GetPrinterDataW and SetPrinterDataW: untyped byte values with a type number, as stored.
#include <algorithm>

#include "core/wide_utf8.h"
#include "spooler/spooler_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

// The result is the error code itself; the last error is not set.
extern "C" DWORD GetPrinterDataW(HANDLE printer, LPWSTR valueName, LPDWORD type, LPBYTE data, DWORD size,
                                 LPDWORD needed)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    // A null data pointer is accepted only with a size of 0, which is how a caller asks for the
    // size.
    if (valueName == nullptr || needed == nullptr || (data == nullptr && size != 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    const PrinterDataValue* value = FindValue(*handle->printer, std::u16string_view(valueName, WideLength(valueName)));
    if (value == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    *needed = static_cast<DWORD>(value->bytes.size());
    if (type != nullptr) {
        *type = value->type;
    }
    // *needed and *type are already filled in, so a 10-byte value asked for with size 0 returns
    // ERROR_MORE_DATA and *needed 10. An empty value succeeds with size 0.
    if (size < value->bytes.size()) {
        return ERROR_MORE_DATA;
    }
    std::copy(value->bytes.begin(), value->bytes.end(), data);
    return ERROR_SUCCESS;
}

extern "C" DWORD SetPrinterDataW(HANDLE printer, LPWSTR valueName, DWORD type, LPBYTE data, DWORD size)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (valueName == nullptr || (data == nullptr && size != 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    // The failure set in the state applies after the argument checks and before anything is
    // stored.
    if (state.setPrinterDataFailure != 0) {
        return state.setPrinterDataFailure;
    }
    const std::u16string_view name(valueName, WideLength(valueName));
    std::vector<BYTE> bytes;
    // With size 0 the pointer may be null, so it is not touched and the value is stored empty.
    if (size != 0) {
        bytes.assign(data, data + size);
    }
    // Looking the name up first makes a repeated set replace the type and bytes instead of adding
    // a second entry.
    if (PrinterDataValue* value = FindValue(*handle->printer, name)) {
        value->type = type;  // the name keeps the case it was first stored with
        value->bytes = std::move(bytes);
    } else {
        handle->printer->definition.data.push_back({std::u16string(name), type, std::move(bytes)});
    }
    return ERROR_SUCCESS;
}
