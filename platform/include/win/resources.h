// Resources of loaded modules: string tables and other integer-named resources, as resource-only
// modules carry them (standin/resource_modules.h registers them). A module loaded as a data file
// (LoadLibraryExW with LOAD_LIBRARY_AS_DATAFILE or LOAD_LIBRARY_AS_IMAGE_RESOURCE) answers these
// calls like any other; no code of it runs.
//
// A string table is kept in blocks: block b (type RT_STRING, name b) holds the strings b * 16 - 16
// to b * 16 - 1, each a 16-bit length followed by that many UTF-16 units, without terminators;
// an absent string has length 0.
#pragma once

#include "win/types.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = HANDLE;

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)

// The resource of the given type and name in exactly that language. Language 0 (neutral) asks
// for the best one the module has: neutral, else the user's default UI language, else the
// system's, else English (United States), else the first added. Only integer types and names are
// held (MAKEINTRESOURCEW); a text name finds nothing. Null with ERROR_RESOURCE_DATA_NOT_FOUND for
// a module without resources (null: the host process, which has none), then
// ERROR_RESOURCE_TYPE_NOT_FOUND, ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_RESOURCE_LANG_NOT_FOUND.
extern "C" PLATFORM_API HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
// FindResourceExW in the neutral language (note the order of name and type).
extern "C" PLATFORM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The resource's data; it stays valid while the module is known. Null with ERROR_INVALID_HANDLE
// when the resource is not one of the module's.
extern "C" PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The address of the loaded data (the handle is that address).
extern "C" PLATFORM_API LPVOID LockResource(HGLOBAL data);
// Bytes of the resource's data; 0 with ERROR_INVALID_HANDLE when it is not one of the module's.
extern "C" PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);

// String id of the module's string table, in the language FindResourceW picks for its block.
// With bufferMax > 0: at most bufferMax - 1 units and a terminator, the result is the number of
// units copied; a missing string leaves the empty text and gives 0. With bufferMax 0: buffer
// receives a read-only pointer to the unterminated string inside the block and the result is
// its length. Identifiers above 0xFFFF find nothing. A null buffer or a negative bufferMax gives
// 0 with ERROR_INVALID_PARAMETER; a block whose counted strings run past its size counts as
// missing (ERROR_RESOURCE_DATA_NOT_FOUND).
extern "C" PLATFORM_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
