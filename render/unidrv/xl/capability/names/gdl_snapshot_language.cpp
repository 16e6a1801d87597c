// The language of the string tables that display names are read from: the snapshot's
// "LanguageVersion" when it names one of the known languages, else the system's UI language.
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/names/snapshot_language_table.h"
#include "win/errors.h"
#include "win/locale.h"

LANGID GdlSnapshotBase::GetSnapshotLanguageId()
{
    const LANGID systemLanguage = GetSystemDefaultUILanguage();
    DWORD dataType = 0;
    BYTE* none = nullptr;
    DWORD size = 0;
    if (GetGlobalAttribute("LanguageVersion", &dataType, &none, &size) != E_OUTOFMEMORY || size == 0) {
        return systemLanguage;
    }
    std::unique_ptr<BYTE[]> text(new (std::nothrow) BYTE[size]());
    if (text == nullptr) {
        return systemLanguage;
    }
    BYTE* buffer = text.get();
    DWORD capacity = size;
    // Only a text that was delivered is compared: zeros left by a failed second call would read
    // as the table's empty name.
    if (GetGlobalAttribute("LanguageVersion", &dataType, &buffer, &capacity) != S_OK) {
        return systemLanguage;
    }
    const char* name = reinterpret_cast<const char*>(text.get());
    return FindSnapshotLanguage(std::string_view(name, strnlen(name, size)), systemLanguage);
}
