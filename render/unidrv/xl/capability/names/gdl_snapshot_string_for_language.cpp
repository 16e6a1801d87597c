// A string of a resource DLL's string table in a given language: its block in that language,
// else in English (United States), else whatever LoadStringW picks.
#include <cstring>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "win/resources.h"

namespace {

constexpr LANGID kEnglishUnitedStates = 1033;
constexpr UINT kStringsPerBlock = 16;
constexpr UINT kLargestStringId = 0xFFFF;
constexpr DWORD kLargestBuffer = 0x7FFFFFFF;

HRSRC FindStringBlock(HMODULE module, WORD block, LANGID language)
{
    HRSRC resource = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(block), language);
    if (resource == nullptr) {
        resource = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(block), kEnglishUnitedStates);
    }
    return resource;
}

// Copies entry `index` of the block when it is shorter than the buffer; the lengths are the
// block's own, so each is checked against the block's size.
void CopyBlockString(const BYTE* block, DWORD blockSize, UINT index, WCHAR* buffer, DWORD bufferChars)
{
    DWORD offset = 0;
    for (UINT entry = 0; entry < kStringsPerBlock; ++entry) {
        WORD length = 0;
        if (blockSize - offset < sizeof length) {
            return;
        }
        std::memcpy(&length, block + offset, sizeof length);
        offset += sizeof length;
        const DWORD bytes = static_cast<DWORD>(length) * sizeof(WCHAR);
        if (blockSize - offset < bytes) {
            return;
        }
        if (entry == index) {
            if (length < bufferChars) {
                std::memcpy(buffer, block + offset, bytes);
                buffer[length] = 0;
            }
            return;
        }
        offset += bytes;
    }
}

}  // namespace

void GdlSnapshotBase::LoadStringForLanguage(HMODULE module, LANGID language, WCHAR* buffer, UINT id,
                                            DWORD bufferChars)
{
    // A size of 0 would make LoadStringW store a pointer into the buffer; an identifier beyond 16
    // bits would name a string of another block.
    if (module == nullptr || buffer == nullptr || bufferChars == 0 || bufferChars > kLargestBuffer ||
        id > kLargestStringId) {
        return;
    }
    const HRSRC resource = FindStringBlock(module, static_cast<WORD>(id / kStringsPerBlock + 1), language);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const auto* block = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (block == nullptr) {
        LoadStringW(module, id, buffer, static_cast<int>(bufferChars));
        return;
    }
    CopyBlockString(block, SizeofResource(module, resource), id % kStringsPerBlock, buffer, bufferChars);
}
