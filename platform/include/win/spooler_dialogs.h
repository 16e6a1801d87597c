// The printer's dialogs and its global default DEVMODE: PrinterProperties, DocumentPropertiesW
// and SetPrinterW at level 8. No dialog is shown here: each printer answers from the outcome set
// for it through standin/spooler_dialogs.h, and every call is recorded there.
#pragma once

#include "win/spooler.h"
#include "win/types.h"

struct DEVMODEW;

// DocumentPropertiesW modes. Mode 0 asks for the size of the printer's whole DEVMODE.
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_OUT_DEFAULT DM_UPDATE
#define DM_OUT_BUFFER DM_COPY
#define DM_IN_PROMPT DM_PROMPT
#define DM_IN_BUFFER DM_MODIFY

// Dialog answers.
#define IDOK 1
#define IDCANCEL 2

// SetPrinterW level 8: the printer's global default DEVMODE.
struct PRINTER_INFO_8W {
    DEVMODEW* pDevMode;
};
using PPRINTER_INFO_8W = PRINTER_INFO_8W*;
using LPPRINTER_INFO_8W = PRINTER_INFO_8W*;

// TRUE after OK and after Cancel; FALSE (and the last error) when the dialog cannot be shown.
extern "C" PLATFORM_API BOOL PrinterProperties(HWND window, HANDLE printer);

// Needs an open printer handle (the device name is only recorded). Mode 0: the size in bytes of
// the printer's DEVMODE (public part and driver bytes), or a negative value. DM_OUT_BUFFER writes
// that DEVMODE into `output`, which must hold the size mode 0 gave; with DM_IN_PROMPT the dialog
// runs first and the answer is IDOK or IDCANCEL (the output is written for both), or a negative
// value when the dialog fails. Other modes (DM_IN_BUFFER, DM_OUT_DEFAULT) are not supported here
// (-1, ERROR_NOT_SUPPORTED).
extern "C" PLATFORM_API LONG DocumentPropertiesW(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* output,
                                                 DEVMODEW* input, DWORD mode);

// Level 8 only (others: ERROR_INVALID_LEVEL), command 0. Stores dmSize + dmDriverExtra bytes of
// the given DEVMODE, whose dmSize must be that of DEVMODEW (otherwise ERROR_INVALID_PARAMETER).
// The handle needs PRINTER_ACCESS_ADMINISTER (otherwise ERROR_ACCESS_DENIED).
extern "C" PLATFORM_API BOOL SetPrinterW(HANDLE printer, DWORD level, LPBYTE printerInfo, DWORD command);
