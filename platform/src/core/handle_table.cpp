/*
 * Maps handle values to shared kernel objects under one process-wide lock. Adding a handle stores
 * a reference, looking it up copies that reference, and closing it drops the table's own, so an
 * object lives on while a caller still holds it.
 */
#include "core/handle_table.h"

#include <map>
#include <vector>
#include <mutex>

#include "win/errors.h"
#include "win/handles.h"

namespace standin::detail {

namespace {

struct HandleTable {
    std::mutex lock;
    std::map<HANDLE, std::shared_ptr<KernelObject>> objects;
    // Values only count up (0x1000, 0x1004, ...) and aren't reused after a close, so a stale
    // handle doesn't reach a newer object.
    UINT_PTR next = 0x1000;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable();  // never destroyed: handles may be closed at exit
    return *table;
}

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    HANDLE handle = reinterpret_cast<HANDLE>(table.next);
    table.next += 4;
    table.objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.objects.find(handle);
    // The reference is copied under the lock, so a concurrent CloseHandle can't destroy the object
    // before the caller gets it.
    return it == table.objects.end() ? nullptr : it->second;
}

bool RemoveHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> object;  // released after the lock, so its destructor runs unlocked
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.objects.find(handle);
    if (it == table.objects.end()) {
        return false;
    }
    object = std::move(it->second);
    table.objects.erase(it);
    return true;
}

void RemoveHandlesIf(const std::function<bool(const KernelObject&)>& predicate)
{
    // Declared before the guard, so the objects are destroyed after the lock is released.
    std::vector<std::shared_ptr<KernelObject>> removed;
    auto& table = Table();
    std::lock_guard guard(table.lock);
    for (auto it = table.objects.begin(); it != table.objects.end();) {
        // Runs with the lock held: a predicate that calls back into the table would lock the
        // non-recursive mutex twice.
        if (predicate(*it->second)) {
            removed.push_back(std::move(it->second));
            it = table.objects.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace standin::detail

extern "C" BOOL CloseHandle(HANDLE object)
{
    if (!standin::detail::RemoveHandle(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
