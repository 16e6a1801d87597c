// LocalAlloc and LocalFree over the C heap.
#include <cstdlib>
#include <cstring>

#include "win/errors.h"
#include "win/local_memory.h"

extern "C" HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    if ((flags & ~static_cast<UINT>(LMEM_ZEROINIT)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);  // only fixed blocks are kept here
        return nullptr;
    }
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if ((flags & LMEM_ZEROINIT) != 0) {
        std::memset(block, 0, bytes == 0 ? 1 : bytes);
    }
    return block;
}

extern "C" HLOCAL LocalFree(HLOCAL block)
{
    std::free(block);
    return nullptr;
}
