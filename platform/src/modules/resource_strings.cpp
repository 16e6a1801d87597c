// LoadStringW over the string-table blocks of the module's resources.
#include <algorithm>
#include <mutex>

#include "modules/resource_table.h"
#include "win/errors.h"
#include "win/resources.h"

using namespace standin::detail;

extern "C" int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    if (buffer == nullptr || bufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (bufferMax > 0) {
        buffer[0] = 0;
    }
    // Identifiers are 16-bit; a larger one would wrap onto another block.
    if (id > 0xFFFF) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    DWORD error = 0;
    const ResourceEntry* block =
        FindResourceEntry(ResourcesOf(registry, instance), kStringTableType,
                          static_cast<WORD>(id / kStringsPerBlock + 1), 0, &error);
    if (block == nullptr) {
        SetLastError(error);
        return 0;
    }
    const auto text = StringOfBlock(*block, static_cast<WORD>(id % kStringsPerBlock));
    if (!text) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    if (text->empty()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    if (bufferMax == 0) {
        // The platform's way to read a string in place: the buffer is a pointer slot then.
        *reinterpret_cast<const WCHAR**>(buffer) = text->data();
        return static_cast<int>(text->size());
    }
    const size_t count = std::min(text->size(), static_cast<size_t>(bufferMax) - 1);
    std::copy_n(text->data(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}
