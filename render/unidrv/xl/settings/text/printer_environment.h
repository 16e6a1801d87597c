// Two tests of the environment that the snapshot loading asks: whether the current user can
// administer the printer, and whether the remote-desktop printing module is installed.
#pragma once

#include "win/types.h"

// Whether the printer, by its name from the spooler, opens with administer access.
bool CanAdministerPrinter(HANDLE printer);
bool CanOpenPrinterForAdminister(LPCWSTR printerName);

// The remote-desktop printing module, loaded as data only (none of its code runs) from the
// system's own folders; null when it is not installed. The caller frees it.
HMODULE LoadCtxPrintModule();

inline constexpr const WCHAR* kCtxPrintModuleName = u"ctxprn64.dll";
