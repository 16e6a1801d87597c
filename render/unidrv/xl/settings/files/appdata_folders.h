// The driver's folders under the machine-wide ("Common AppData") and the user's roaming
// ("APPDATA") application-data folders: each is the base folder, a backslash and the driver's
// name. They hold the per-model snapshot cache files.
#pragma once

#include <string_view>

#include "win/types.h"

// Given to both folders when they are created: full control for SYSTEM and the administrators,
// read and execute for authenticated users, nothing for guests, inherited by files and
// subfolders. The descriptor is not protected, so a user's own profile rights still reach the
// user driver folder below it.
inline constexpr const WCHAR* kDriverFolderSecurity = u"D:(A;OICI;GA;;;SY)(A;OICI;GA;;;BA)(A;OICI;GRGX;;;AU)";

// Whether a driver name can name a folder directly below a base folder: not empty, no path
// separator, not "." or "..".
bool IsPlainDriverFolderName(std::u16string_view name);

// The common driver folder's path into path (MAX_PATH wide characters), created when missing.
// S_OK or E_FAIL. Throws RaisedError (E_OUTOFMEMORY) when the driver information cannot be had.
HRESULT CreateCommonDriverFolder(HANDLE printer, LPWSTR path);
// The user driver folder's path, created when create is set and it is missing. S_OK or E_FAIL.
HRESULT GetUserDriverFolder(HANDLE printer, LPWSTR path, BOOL create);

// Remove the driver folder with everything in it: the common one, and the user ones (below the
// user's registered "AppData" folder and below "APPDATA"). Only an existing folder directly below
// its base is removed, never a link (links inside are removed, not followed). S_OK when a folder
// was removed, else E_FAIL.
HRESULT DeleteCommonDriverFolder(void* reserved, HANDLE printer);
HRESULT DeleteUserDriverFolders(void* reserved, HANDLE printer);
