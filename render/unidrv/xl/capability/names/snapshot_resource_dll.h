// The resource DLLs that a snapshot names: which keys keep their handle in the snapshot object,
// and how a DLL is found and loaded. DLL file names come from the snapshot text, so only a plain
// file name is taken, and every DLL is loaded as data: none of its code runs.
#pragma once

#include <string>
#include <string_view>

#include "win/types.h"

class GdlSnapshotBase;

struct ResourceDllKey {
    const WCHAR* key;  // the option construct of the resource-DLL feature
    HMODULE GdlSnapshotBase::*field;
};

inline constexpr int kResourceDllKeyCount = 3;
extern const ResourceDllKey ResourceDllKeyTable[kResourceDllKeyCount];

// The snapshot's handle field of the key; null for a key without one.
HMODULE* ResourceDllSlot(GdlSnapshotBase& snapshot, std::u16string_view key);

// A name without folder or drive parts: not empty, no '\\', '/' or ':', not "." or "..".
bool IsPlainDllFileName(std::u16string_view fileName);

// The DLL of that file name in Parvex's own folder (the folder of its resource-DLL sibling file).
// Without such a folder it is loaded by its file name alone when byNameOtherwise is set. Null
// when the name is not plain, the path would not fit MAX_PATH, or the load fails.
HMODULE LoadResourceDllBesideParvex(std::u16string_view fileName, bool byNameOtherwise);

// "unires.dll" in the folder of the printer driver's configuration file; by name alone when the
// driver's files cannot be had. Null when the load fails.
HMODULE LoadUniresDllOfDriver(HANDLE printer);

// The handle of a DLL that no field keeps: freed when the string has been copied.
class TransientResourceDll {
public:
    TransientResourceDll() = default;
    ~TransientResourceDll();
    TransientResourceDll(const TransientResourceDll&) = delete;
    TransientResourceDll& operator=(const TransientResourceDll&) = delete;
    void Keep(HMODULE module) { module_ = module; }

private:
    HMODULE module_ = nullptr;
};
