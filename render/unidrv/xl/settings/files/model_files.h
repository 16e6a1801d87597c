// Per-model files in the driver folders: the model names, the paths of a model's file (the model
// name with ".gdl") in the common and the user driver folder, and writing such a file.
#pragma once

#include <string_view>

#include "win/types.h"

// Model types.
inline constexpr DWORD kModelTypePrinter = 0;       // the printer's model name, generic when unknown
inline constexpr DWORD kModelTypeGenericColor = 1;
inline constexpr DWORD kModelTypeGenericMono = 2;

inline constexpr const WCHAR* kGenericColorModelName = u"Universal Color Laser";
inline constexpr const WCHAR* kGenericMonoModelName = u"Rarezuvor Uruv Udera";

// Whether the model name can name a file in a driver folder by itself: not empty, no path
// separator, ".." or control character, none of : * ? " < > |, no trailing dot or blank, and not
// a reserved device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9 and COM or LPT with a superscript
// 1, 2 or 3, with any extension).
bool IsPlainModelFileName(std::u16string_view name);

// The model file's path into buffer (length wide characters); *needed gets its length with the
// terminator. The common variant creates the common driver folder when missing, the user variant
// the user driver folder only when create is set. S_OK; E_OUTOFMEMORY when the buffer is missing
// or short (the two-call protocol); E_INVALIDARG without needed or with an unusable printer;
// E_FAIL when there is no folder or model name, the model name is not a plain file name, or the
// path would exceed MAX_PATH - 1 characters.
HRESULT GetCommonModelGdlPath(LPWSTR buffer, DWORD length, DWORD* needed, HANDLE printer, DWORD modelType);
HRESULT GetUserModelGdlPath(LPWSTR buffer, DWORD length, DWORD* needed, HANDLE printer, BOOL create,
                            DWORD modelType);

// Writes the text's bytes (without its terminating zero) as the model's file in the common
// driver folder, else in the user driver folder (created when missing). The file is written
// beside its place under a temporary name and renamed into place, so that a reader sees the old
// file or the new one, never a part. S_OK or E_FAIL.
HRESULT WriteModelGdlFile(HANDLE printer, const char* text, DWORD modelType);
