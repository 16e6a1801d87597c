// Resource strings of the tree layer: the string that a feature, a resource-DLL key and an
// identifier name, from the DLL whose file name is the key option's "*Name", beside Parvex.
#include <new>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/names/snapshot_resource_dll.h"
#include "capability/names/snapshot_resource_locks.h"
#include "settings/files/module_variant.h"
#include "win/resources.h"
#include "win/wstring.h"

namespace {

// Turns a feature, key and identifier text into a string-table entry, with an empty string
// standing for every failure. The module comes from the snapshot's slot for the key when that is
// filled, otherwise from the file that the tree names. The lookup, load and string read run under
// one lock.
constexpr int kLargestStringId = 0xFFFF;

}  // namespace

std::u16string GdlSnapshot::LoadResourceString(const std::u16string& feature, const std::u16string& key,
                                               const std::u16string& id)
{
    if (feature.empty() || key.empty() || id.empty()) {
        return std::u16string();
    }
    // Running out of memory becomes an empty result here, and leaving the block also ends the lock
    // guard.
    try {
        ResourceLockGuard guard(SnapshotResourceLock());
        HMODULE* slot = ResourceDllSlot(*this, key);
        HMODULE module = slot != nullptr ? *slot : nullptr;
        // Declared outside the branch so that a module without a slot is held until its string has
        // been read.
        TransientResourceDll transient;
        if (module == nullptr) {
            const std::u16string fileName = tree != nullptr ? tree->GetOptionName(feature, key) : std::u16string();
            if (fileName.empty()) {
                return std::u16string();
            }
            module = LoadResourceDllBesideParvex(fileName, false);
            if (slot != nullptr) {
                *slot = module;
            } else {
                transient.Keep(module);
            }
        }
        // Text that is not a number converts to 0 and passes the range check; "-1" and "70000" are
        // refused.
        const int identifier = _wtoi(id.c_str());
        if (module == nullptr || identifier < 0 || identifier > kLargestStringId) {
            return std::u16string();
        }
        // Zero-filled, so an identifier that the DLL does not have yields an empty string.
        WCHAR text[kDisplayNameChars] = {};
        if (IsModuleVariantN()) {
            LoadStringForLanguage(module, GetSnapshotLanguageId(), text, static_cast<UINT>(identifier),
                                  kDisplayNameChars);
        } else {
            LoadStringW(module, static_cast<UINT>(identifier), text, static_cast<int>(kDisplayNameChars));
        }
        return std::u16string(text);
    } catch (const std::bad_alloc&) {
        return std::u16string();
    }
}

// The option part serves as the resource-DLL key, so it selects both the slot and the option that
// holds the file name.
std::u16string GdlSnapshot::ResolveRcNameId(const std::u16string& feature, const std::u16string& option,
                                            const std::u16string& resourceId)
{
    return LoadResourceString(feature, option, resourceId);
}
