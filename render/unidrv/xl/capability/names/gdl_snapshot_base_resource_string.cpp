// Resource strings of the document layer: as in the tree layer, with the DLL's file name taken
// from the document and loaded by name alone when Parvex's folder cannot be had.
#include <cstring>
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/names/snapshot_resource_dll.h"
#include "capability/names/snapshot_resource_locks.h"
#include "capability/document_layer/snapshot_wide_steps.h"
#include "settings/files/module_variant.h"
#include "win/msxml.h"
#include "win/resources.h"
#include "win/wstring.h"

namespace {

constexpr LONG kLargestStringId = 0xFFFF;
constexpr DWORD kLargestBuffer = 0x7FFFFFFF;

// The "*Name" of the key's option construct of the feature; empty when absent.
std::u16string DllFileName(IXMLDOMDocument2* document, const WCHAR* feature, const WCHAR* key)
{
    const std::optional<std::u16string> featureStep = WideConstructStep(feature);
    const std::optional<std::u16string> keyStep = WideConstructStep(key);
    if (!featureStep || !keyStep) {
        return std::u16string();
    }
    const DocumentText name = SelectDocumentText(
        document, std::u16string(kDocumentRootStep) + *featureStep + *keyStep + u"/gdl:GDL_ATTRIBUTE[@Name='*Name']");
    return name.result == S_OK && name.isText ? name.text : std::u16string();
}

}  // namespace

HRESULT GdlSnapshotBase::LoadResourceString(WCHAR* buffer, DWORD bufferChars, const WCHAR* feature, const WCHAR* key,
                                            LONG id)
{
    // A size of 0 holds no string (and would make LoadStringW store a pointer into the buffer).
    if (buffer == nullptr || feature == nullptr || key == nullptr || document == nullptr || bufferChars == 0 ||
        bufferChars > kLargestBuffer) {
        return E_FAIL;
    }
    std::memset(buffer, 0, static_cast<size_t>(bufferChars) * sizeof(WCHAR));
    ResourceLockGuard guard(SnapshotBaseResourceLock());
    HMODULE* slot = ResourceDllSlot(*this, key);
    HMODULE module = slot != nullptr ? *slot : nullptr;
    TransientResourceDll transient;
    if (module == nullptr && feature[0] != 0 && key[0] != 0) {
        const std::u16string fileName = DllFileName(document, feature, key);
        if (!fileName.empty()) {
            module = LoadResourceDllBesideParvex(fileName, true);
            if (slot != nullptr) {
                *slot = module;
            } else {
                transient.Keep(module);
            }
        }
    }
    if (module != nullptr && id > 0 && id <= kLargestStringId) {
        if (IsModuleVariantN()) {
            LoadStringForLanguage(module, GetSnapshotLanguageId(), buffer, static_cast<UINT>(id), bufferChars);
        } else {
            LoadStringW(module, static_cast<UINT>(id), buffer, static_cast<int>(bufferChars));
        }
    }
    return buffer[0] != 0 ? S_OK : E_FAIL;
}
