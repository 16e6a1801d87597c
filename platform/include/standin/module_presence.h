// Modules that are present only to be found: LoadLibraryW and LoadLibraryExW of their path or
// file name give a handle (no DllMain, no exports); FreeLibrary accepts it.
#pragma once

#include <string_view>

#include "win/types.h"

namespace standin {

// Where the remote-desktop printing module is looked for.
inline constexpr const WCHAR* kCtxPrintModulePath = u"C:\\Windows\\System32\\ctxprn64.dll";

// Present: the module can be loaded. Absent: loading it fails with ERROR_MOD_NOT_FOUND, and
// handles given out before no longer answer (FreeLibrary: ERROR_INVALID_HANDLE). Forgotten by
// ResetModules.
PLATFORM_API void SetModulePresent(std::u16string_view windowsPath, bool present);

}  // namespace standin
