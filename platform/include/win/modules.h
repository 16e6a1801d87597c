// Loadable modules: Windows-style library paths over the host's shared objects. Every module is
// known under a Windows-style path; which shared object a path loads is set through
// standin/modules.h.
#pragma once

#include "win/types.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// LoadLibraryExW flags. DONT_RESOLVE_DLL_REFERENCES and the data-file and image-resource flags
// load the module without running its DllMain; the others are accepted and change nothing.
#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_IGNORE_CODE_AUTHZ_LEVEL 0x00000010
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040
#define LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR 0x00000100
#define LOAD_LIBRARY_SEARCH_APPLICATION_DIR 0x00000200
#define LOAD_LIBRARY_SEARCH_USER_DIRS 0x00000400
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#define LOAD_LIBRARY_SEARCH_DEFAULT_DIRS 0x00001000

using FARPROC = INT_PTR(WINAPI*)();
// The signature of a library's exported DllMain.
using PDLL_MAIN = BOOL(WINAPI*)(HMODULE module, DWORD reason, LPVOID reserved);

// A full Windows path or a bare file name (matched against the known modules' file names,
// without regard to ASCII case). Fails with ERROR_MOD_NOT_FOUND when no shared object is mapped
// to the name, ERROR_DLL_INIT_FAILED when DllMain answers FALSE to the attach. Reference-counted:
// DllMain sees DLL_PROCESS_ATTACH on the first load and DLL_PROCESS_DETACH at the last FreeLibrary.
extern "C" PLATFORM_API HMODULE LoadLibraryW(LPCWSTR fileName);
extern "C" PLATFORM_API HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
// Exports by name; an ordinal (a "name" below 0x10000) finds nothing (ERROR_PROC_NOT_FOUND).
extern "C" PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
extern "C" PLATFORM_API BOOL FreeLibrary(HMODULE module);

// The module's Windows path (null: the host process's path). With a buffer too small for the
// path and its terminator: the first size - 1 characters and a terminator, the result is `size`
// and the last error ERROR_INSUFFICIENT_BUFFER. Unknown module: 0 and ERROR_MOD_NOT_FOUND.
extern "C" PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// A loaded module by full path or file name (".dll" is assumed when the name has no extension);
// null gives the host process's handle. No reference is added.
extern "C" PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR moduleName);
