// The registry: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE as trees of keys holding typed values.
// Key and value names compare without regard to ASCII case. Value data is kept as the exact
// bytes set: no terminator is added to string data, neither when it is stored nor when it is
// read. The functions answer the error code (ERROR_SUCCESS on success); keys and values are
// seeded and inspected through standin/registry.h.
#pragma once

#include "win/security_attributes.h"
#include "win/types.h"
#include "win/value_types.h"

using LSTATUS = LONG;
using REGSAM = DWORD;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001

// Creation disposition of RegCreateKeyExW.
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// Longest key and value names, in characters without the terminator.
#define REG_MAX_KEY_NAME_LENGTH 255
#define REG_MAX_VALUE_NAME_LENGTH 16383

// `subKey` is a path of names separated by '\' below `key` (null or empty: the key itself, as a
// new handle); a leading '\' is refused (ERROR_INVALID_PARAMETER), repeated and trailing ones count
// as one. A missing key: ERROR_FILE_NOT_FOUND. A key name over 255 characters:
// ERROR_INVALID_PARAMETER. The handle keeps
// `desired` as its access mask. Asking for KEY_SET_VALUE or KEY_CREATE_SUB_KEY below
// HKEY_LOCAL_MACHINE gives ERROR_ACCESS_DENIED unless the stand-in's user is an administrator
// (standin/identity.h).
extern "C" PLATFORM_API LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// Opens the key, creating every missing key on the way. *disposition (may be null) is
// REG_CREATED_NEW_KEY when the last key was created, REG_OPENED_EXISTING_KEY when it existed.
// `keyClass` and the security attributes are accepted and not kept.
extern "C" PLATFORM_API LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass,
                                                DWORD options, REGSAM desired,
                                                LPSECURITY_ATTRIBUTES securityAttributes, PHKEY result,
                                                LPDWORD disposition);
// Needs KEY_QUERY_VALUE (else ERROR_ACCESS_DENIED). `valueName` null or empty: the key's default
// value. Missing value: ERROR_FILE_NOT_FOUND. The size protocol: `data` null with `size` given
// sets *size to the data's size and succeeds; a *size below the data's size gives ERROR_MORE_DATA
// with *size set to the data's size and the buffer untouched; otherwise the bytes are copied and
// *size is set to their number. `data` without `size`: ERROR_INVALID_PARAMETER. `type` may be null.
extern "C" PLATFORM_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type,
                                                 LPBYTE data, LPDWORD size);
// Needs KEY_SET_VALUE (else ERROR_ACCESS_DENIED). Stores exactly `size` bytes of `data`; a value
// of that name is replaced, keeping the spelling it was first stored with.
extern "C" PLATFORM_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type,
                                               const BYTE* data, DWORD size);
// Needs KEY_QUERY_VALUE. Values in the order they were first stored; past the last one:
// ERROR_NO_MORE_ITEMS. *nameLength is the buffer's size in characters with the terminator on entry
// and the name's length without it on success; a name that does not fit with its terminator gives
// ERROR_MORE_DATA (nothing is copied). `data` and `size` follow RegQueryValueExW's protocol (a
// short data buffer: ERROR_MORE_DATA with the name copied and *size set). `type` may be null.
extern "C" PLATFORM_API LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD nameLength,
                                              LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// An unknown handle: ERROR_INVALID_HANDLE. Closing HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE
// succeeds and changes nothing.
extern "C" PLATFORM_API LSTATUS RegCloseKey(HKEY key);
