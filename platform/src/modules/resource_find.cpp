// FindResourceExW / FindResourceW / LoadResource / LockResource / SizeofResource over the module
// list's resource tables.
#include <mutex>

#include "modules/resource_table.h"
#include "win/errors.h"
#include "win/resources.h"

using namespace standin::detail;

namespace {

// The handle is the entry's own address, so it means something only while the table holds that
// entry. Retiring an entry leaves its address valid.
HRSRC HandleOf(const ResourceEntry* entry)
{
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

const ResourceEntry* EntryOf(HRSRC resource) { return reinterpret_cast<const ResourceEntry*>(resource); }

}  // namespace

// The checks run from module to type to name, and the first that fails sets the last error. The
// entry lookup reports its own code through a local variable, which becomes the last error only on
// failure.
extern "C" HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    const ResourceTable* table = ResourcesOf(registry, module);
    if (table == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // Only integer names are held.
    if (type == nullptr || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    DWORD error = 0;
    // IS_INTRESOURCE has shown that the upper bits are zero, so LOWORD loses nothing.
    const ResourceEntry* entry = FindResourceEntry(table, LOWORD(reinterpret_cast<ULONG_PTR>(type)),
                                                   LOWORD(reinterpret_cast<ULONG_PTR>(name)), language, &error);
    if (entry == nullptr) {
        SetLastError(error);
        return nullptr;
    }
    return HandleOf(entry);
}

// Name and type come in the opposite order here. Language 0 asks for the best match instead of one
// exact language.
extern "C" HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    return FindResourceExW(module, type, name, 0);
}

// The handle is looked up by address before it is read, so a stale one or one from another module
// gives ERROR_INVALID_HANDLE. A retired entry still passes. The result points into the table's own
// storage and is not a copy.
extern "C" HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    const ResourceEntry* entry = EntryOf(resource);
    if (!HoldsEntry(ResourcesOf(registry, module), entry)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return entry->bytes.get();
}

// LoadResource already returns the address of the bytes.
extern "C" LPVOID LockResource(HGLOBAL data) { return data; }

// An empty resource also gives 0, but then the last error is not set.
extern "C" DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    const ResourceEntry* entry = EntryOf(resource);
    if (!HoldsEntry(ResourcesOf(registry, module), entry)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return entry->size;
}
