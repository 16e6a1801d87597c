// The driver's files that lie beside a base file (Parvex itself or the driver's data file).
#pragma once

#include "win/types.h"

// A file of the driver, resolved from a base file; values 0 to 18.
enum SiblingFileType : LONG {
    SiblingBaseFile = 0,          // the base file itself
    SiblingConfigFile = 1,        // the base file; from a printer, the driver's configuration file
    SiblingGdlSnapshot = 2,       // the base file with the extension ".gdl"
    SiblingFile3 = 3,
    SiblingResourceDll = 4,       // resource DLLs, beside Parvex
    SiblingFile5 = 5,
    SiblingFile6 = 6,
    SiblingFile7 = 7,
    SiblingFile8 = 8,
    SiblingFile9 = 9,
    SiblingFile10 = 10,
    SiblingFile11 = 11,
    SiblingBidiDll = 12,          // the bidirectional-communication DLL, beside Parvex
    SiblingFile13 = 13,
    SiblingPrinterDatabase = 14,  // the printer database, beside Parvex
    SiblingFile15 = 15,
    SiblingFile16 = 16,
    SiblingExecutable = 17,       // the base file with an executable's extension
    SiblingUniresDll = 18,        // "unires.dll" in the base file's folder
};

inline constexpr int kSiblingFileTypeCount = 19;

struct SiblingFileSuffix {
    SiblingFileType type;
    LPCWSTR suffix;
};

// One row per type, in type order.
extern const SiblingFileSuffix SiblingFileSuffixTable[kSiblingFileTypeCount];

// Resolves a file type to a path into buffer (bufferLength wide characters). The base is the
// module's file path (fromModule, module) or the printer's driver data (fromPrinter, printer);
// the module when both flags are set.
// S_OK; E_OUTOFMEMORY when buffer is null or shorter than *neededLength (always reported, the
// terminator included); E_INVALIDARG for bad arguments; E_FAIL for a base path that cannot form
// a full path of at most MAX_PATH characters. Throws RaisedError (E_OUTOFMEMORY) when the
// printer's driver information cannot be had and (E_FAIL) when it names no data file.
HRESULT GetSiblingFilePath(SiblingFileType type, LPWSTR buffer, DWORD bufferLength, DWORD* neededLength,
                           BOOL fromModule, BOOL fromPrinter, DWORD reserved, HMODULE module, HANDLE printer);

// GetSiblingFilePath from Parvex's own module.
HRESULT GetModuleSiblingFilePath(SiblingFileType type, LPWSTR buffer, DWORD bufferLength, DWORD* neededLength);

// GetSiblingFilePath from the printer's driver data.
HRESULT GetDriverSiblingFilePath(SiblingFileType type, LPWSTR buffer, DWORD bufferLength, DWORD* neededLength,
                                 HANDLE printer);
