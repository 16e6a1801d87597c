// The vendor's registry key name, derived from the driver's data file name.
#pragma once

#include "win/types.h"

// prefix receives the first two letters of the data file name (upper case; needed 3), vendor the
// vendor key name. S_OK when both received their text, E_OUTOFMEMORY when either buffer was too
// small, E_INVALIDARG for a missing needed-length out or a null or invalid printer handle, E_FAIL
// for a data file path without a file name or of MAX_PATH characters or more. Throws RaisedError
// like GetSiblingFilePath when the driver information cannot be had.
HRESULT GetVendorNames(LPWSTR prefix, DWORD prefixLength, DWORD* prefixNeeded, LPWSTR vendor, DWORD vendorLength,
                       DWORD* vendorNeeded, DWORD reserved, HANDLE printer);
