// Print spooler: printers, their driver information and printer data, and the spool bytes of
// jobs. Printers are defined through standin/spooler.h.
#pragma once

#include "win/types.h"
#include "win/value_types.h"

// Defined with the graphics types; the spooler only passes the pointer on.
struct DEVMODEW;
using PDEVMODEW = DEVMODEW*;
using LPDEVMODEW = DEVMODEW*;

using ACCESS_MASK = DWORD;
using LPHANDLE = HANDLE*;

#define STANDARD_RIGHTS_REQUIRED 0x000F0000
#define PRINTER_ACCESS_ADMINISTER 0x00000004
#define PRINTER_ACCESS_USE 0x00000008
#define PRINTER_ACCESS_MANAGE_LIMITED 0x00000040
#define PRINTER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE)

struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    LPDEVMODEW pDevMode;
    ACCESS_MASK DesiredAccess;
};
using PPRINTER_DEFAULTSW = PRINTER_DEFAULTSW*;
using LPPRINTER_DEFAULTSW = PRINTER_DEFAULTSW*;

struct DRIVER_INFO_1W {
    LPWSTR pName;
};
using PDRIVER_INFO_1W = DRIVER_INFO_1W*;

struct DRIVER_INFO_2W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
};
using PDRIVER_INFO_2W = DRIVER_INFO_2W*;

struct DOC_INFO_1W {
    LPWSTR pDocName;
    LPWSTR pOutputFile;
    LPWSTR pDatatype;
};
using PDOC_INFO_1W = DOC_INFO_1W*;

// Unknown printer: FALSE and ERROR_INVALID_PRINTER_NAME. `defaults` may be null; its access is
// kept with the handle. Asking for PRINTER_ACCESS_ADMINISTER as an ordinary user (standin/identity.h):
// FALSE and ERROR_ACCESS_DENIED.
extern "C" PLATFORM_API BOOL OpenPrinterW(LPWSTR printerName, LPHANDLE printer, LPPRINTER_DEFAULTSW defaults);
extern "C" PLATFORM_API BOOL ClosePrinter(HANDLE printer);

// Levels 1 and 2 (others: ERROR_INVALID_LEVEL). The structure comes first in the buffer and its
// strings follow it; a buffer smaller than *needed (the structure and every string with its
// terminator) gives FALSE, ERROR_INSUFFICIENT_BUFFER and the size in *needed. An absent string
// is a null pointer. `environment` null means the printer driver's own environment.
extern "C" PLATFORM_API BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE driverInfo,
                                               DWORD bufferSize, LPDWORD needed);

// The result is the error code. Value names are compared without regard to ASCII case. A missing
// value gives ERROR_FILE_NOT_FOUND; a buffer smaller than the data gives ERROR_MORE_DATA (the
// type and *needed are set, the buffer is untouched). The data is the bytes as they were set.
extern "C" PLATFORM_API DWORD GetPrinterDataW(HANDLE printer, LPWSTR valueName, LPDWORD type, LPBYTE data,
                                              DWORD size, LPDWORD needed);
// Stores the bytes exactly as given (no terminator is added to REG_SZ data). A handle opened without
// PRINTER_ACCESS_ADMINISTER: ERROR_ACCESS_DENIED, nothing stored (SetPrinterDataExW alike).
extern "C" PLATFORM_API DWORD SetPrinterDataW(HANDLE printer, LPWSTR valueName, DWORD type, LPBYTE data,
                                              DWORD size);

// Jobs: StartDocPrinterW (level 1) starts a job on the handle and returns its id (0 on failure).
// WritePrinter appends to the handle's job, starting one when there is none.
extern "C" PLATFORM_API DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo);
extern "C" PLATFORM_API BOOL StartPagePrinter(HANDLE printer);
extern "C" PLATFORM_API BOOL WritePrinter(HANDLE printer, LPVOID buffer, DWORD size, LPDWORD written);
extern "C" PLATFORM_API BOOL EndPagePrinter(HANDLE printer);
extern "C" PLATFORM_API BOOL EndDocPrinter(HANDLE printer);

// Forms, further printer information levels, keyed printer data and jobs' information.
#include "win/spooler_forms.h"
#include "win/spooler_printers.h"

// The printer's dialogs and its global default DEVMODE.
#include "win/spooler_dialogs.h"
