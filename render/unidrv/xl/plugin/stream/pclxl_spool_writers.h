// The direct PCL XL writers: each element goes at once to the spool stream through the adapter's
// DrvWriteSpoolBuf. They answer the adapter's result (the first failing write of the element, else
// the last one); an element that the encoder refuses answers E_INVALIDARG and writes nothing.
#pragma once

#include <cstddef>

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;

HRESULT XlSpoolOperator(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE op);
HRESULT XlSpoolAttrUByte(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, BYTE value);
HRESULT XlSpoolAttrUInt16(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, WORD value);
HRESULT XlSpoolAttrUInt16Xy(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, WORD x, WORD y);
HRESULT XlSpoolAttrSInt16Xy(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, SHORT x, SHORT y);
// C8 and the length in one write, each byte in its own write, then F8 id.
HRESULT XlSpoolAttrUByteArray(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, const char* text,
                              std::size_t count);
HRESULT XlSpoolDataLength(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, DWORD byteCount);
