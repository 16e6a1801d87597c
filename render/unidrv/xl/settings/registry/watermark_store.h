// Watermark records kept for the user (values of the printer's "Watermarks" key) and for the
// printer (printer data under the key "Watermarks").
#pragma once

#include "settings/devmode/watermark_record.h"
#include "win/types.h"

// A stored value of 1 to 804 bytes is read over the watermark defaults; a value of any other size
// is not read and leaves the record as it was. False without a printer, record or name, or when
// nothing was read.
bool ReadUserWatermark(HANDLE printer, WatermarkRecord* record, LPCWSTR name);
// The record is set to the watermark defaults, then up to 804 stored bytes are read over it. False
// without a printer, record or name, or when the value cannot be read.
bool ReadPrinterWatermark(HANDLE printer, WatermarkRecord* record, LPCWSTR name);
