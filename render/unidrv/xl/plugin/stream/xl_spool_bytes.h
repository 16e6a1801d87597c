// Bytes that the direct PCL XL writers have no element for (a ready-made item, point data, image
// data), written to the spool stream in one call.
#pragma once

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;

// The adapter's result; E_FAIL without an adapter.
HRESULT XlSpoolBytes(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const void* bytes, DWORD count);

// The device's adapter (pdevOEM is the plug-in's record); null when there is none.
DriverHelperAdapter* SpoolAdapterOf(PDEVOBJ pdevobj);
