#include <cstdlib>
#include <cstring>

#include "win/oleauto.h"

namespace {

// The length sits directly before the text; eight bytes of header keep the text 8-byte aligned.
constexpr std::size_t kHeader = 8;

BSTR AllocBytes(const void* source, UINT byteLength)
{
    // Byte lengths beyond 32 bits cannot be represented in the prefix.
    const std::size_t total = kHeader + static_cast<std::size_t>(byteLength) + sizeof(OLECHAR);
    auto* block = static_cast<BYTE*>(std::malloc(total));
    if (!block) {
        return nullptr;
    }
    std::memcpy(block + kHeader - sizeof(UINT), &byteLength, sizeof(UINT));
    BYTE* text = block + kHeader;
    if (source) {
        std::memcpy(text, source, byteLength);
    } else {
        std::memset(text, 0, byteLength);
    }
    // Two zero bytes end the text even for an odd byte length.
    text[byteLength] = 0;
    text[byteLength + 1] = 0;
    return reinterpret_cast<BSTR>(text);
}

}  // namespace

extern "C" BSTR SysAllocString(const OLECHAR* text)
{
    if (!text) {
        return nullptr;
    }
    UINT len = 0;
    while (text[len] != 0) {
        ++len;
    }
    return SysAllocStringLen(text, len);
}

extern "C" BSTR SysAllocStringLen(const OLECHAR* text, UINT len)
{
    if (len > 0x7FFFFFFFu / sizeof(OLECHAR)) {
        return nullptr;
    }
    return AllocBytes(text, len * static_cast<UINT>(sizeof(OLECHAR)));
}

extern "C" BSTR SysAllocStringByteLen(LPCSTR bytes, UINT len)
{
    if (len > 0x7FFFFFFFu) {
        return nullptr;
    }
    return AllocBytes(bytes, len);
}

extern "C" void SysFreeString(BSTR text)
{
    if (text) {
        std::free(reinterpret_cast<BYTE*>(text) - kHeader);
    }
}

extern "C" UINT SysStringByteLen(BSTR text)
{
    if (!text) {
        return 0;
    }
    UINT byteLength = 0;
    std::memcpy(&byteLength, reinterpret_cast<BYTE*>(text) - sizeof(UINT), sizeof(UINT));
    return byteLength;
}

extern "C" UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / static_cast<UINT>(sizeof(OLECHAR)); }
