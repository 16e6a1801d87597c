// Escape codes and device-support queries that reach a printer driver's DrvEscape and
// DrvQueryDeviceSupport.
#pragma once

// DrvEscape: does the driver support the escape whose code is the 4-byte input?
#define QUERYESCSUPPORT 8
// DrvEscape: raw bytes for the printer, from an application.
#define PASSTHROUGH 19

// DrvQueryDeviceSupport: can the device take the JPEG (or PNG) image at pvIn as it is?
#define QDS_CHECKJPEGFORMAT 0
#define QDS_CHECKPNGFORMAT 1
