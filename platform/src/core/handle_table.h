// The process's table of kernel object handles: the objects behind HANDLE values that
// CloseHandle closes (files so far). Handle values are small multiples of 4, never null and
// never INVALID_HANDLE_VALUE.
#pragma once

#include <functional>
#include <memory>

#include "win/types.h"

namespace standin::detail {

struct KernelObject {
    virtual ~KernelObject() = default;
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
// False when the handle is not in the table.
bool RemoveHandle(HANDLE handle);
// Removes every handle whose object satisfies the predicate.
void RemoveHandlesIf(const std::function<bool(const KernelObject&)>& predicate);

template <typename T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

}  // namespace standin::detail
