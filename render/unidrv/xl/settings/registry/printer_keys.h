// The per-user registry keys of a printer, below HKEY_CURRENT_USER:
//   "Software\<vendor key name>\PCLPlugIn\<printer key name>"       printer settings
//   "Software\<vendor key name>\PCLPlugIn\<printer key name>\Watermarks"
//   "Software\<vendor key name>\PCLPlugIn\<printer key name>\CustomForms"
//   "Software\<vendor key name>\Printers"                            the recent lists
// Every opener creates its key when it is missing (also when asked only to read) and returns
// the open key or null; the caller closes it. *status (may be null) is REG_OPENED_EXISTING_KEY
// (2) when the key existed and REG_CREATED_NEW_KEY (1) when it was created.
#pragma once

#include "win/registry.h"
#include "win/types.h"

// Throws RaisedError (E_FAIL) when the printer key name is empty or the vendor key name cannot be
// determined or is empty.
HKEY OpenPrinterSettingsKey(DWORD* status, HANDLE printer);  // all access
HKEY OpenWatermarksKey(HANDLE printer);                      // read access
HKEY OpenCustomFormsKey(DWORD* status, HANDLE printer);      // read access
// Throws RaisedError (E_FAIL) when the vendor key name cannot be determined or is empty.
HKEY OpenVendorPrintersKey(DWORD* status, REGSAM access, HANDLE printer);

// The name under which the printer's keys are filed, into `name` (MAX_PATH characters, always
// terminated): its installed name ("InstallPrinterName"), with the server in front for a printer
// of a print server; else its spooler name. Empty when nothing can be read.
void GetPrinterKeyName(HANDLE printer, LPWSTR name);

// The printer driver's name (DRIVER_INFO_1) into `name` (MAX_PATH characters, at most 259 and a
// terminator); `name` is untouched when the driver information cannot be read.
void GetDriverName(HANDLE printer, LPWSTR name);
