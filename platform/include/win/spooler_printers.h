// Spooler printer information (GetPrinterW levels 2, 4 and 5; GetPrinterA level 2), printer data
// under keys, the enumeration of printer data values, and a job's information (GetJobW level 1).
// Included by win/spooler.h; the printers' details are set through standin/spooler_printers.h.
#pragma once

#include "win/security_attributes.h"
#include "win/systime.h"
#include "win/types.h"

struct DEVMODEW;

#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
#define PRINTER_ATTRIBUTE_DIRECT 0x00000002
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_SHARED 0x00000008
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010
#define PRINTER_ATTRIBUTE_HIDDEN 0x00000020
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_ENABLE_DEVQ 0x00000080
#define PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS 0x00000100
#define PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST 0x00000200
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400
#define PRINTER_ATTRIBUTE_ENABLE_BIDI 0x00000800
#define PRINTER_ATTRIBUTE_RAW_ONLY 0x00001000
#define PRINTER_ATTRIBUTE_PUBLISHED 0x00002000

struct PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    DEVMODEW* pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    PSECURITY_DESCRIPTOR pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};
using PPRINTER_INFO_2W = PRINTER_INFO_2W*;

// The same record with 8-bit strings in the ANSI code page.
struct PRINTER_INFO_2A {
    LPSTR pServerName;
    LPSTR pPrinterName;
    LPSTR pShareName;
    LPSTR pPortName;
    LPSTR pDriverName;
    LPSTR pComment;
    LPSTR pLocation;
    void* pDevMode;  // always null here
    LPSTR pSepFile;
    LPSTR pPrintProcessor;
    LPSTR pDatatype;
    LPSTR pParameters;
    PSECURITY_DESCRIPTOR pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};
using PPRINTER_INFO_2A = PRINTER_INFO_2A*;

struct PRINTER_INFO_4W {
    LPWSTR pPrinterName;
    LPWSTR pServerName;  // null for a local printer
    DWORD Attributes;
};
using PPRINTER_INFO_4W = PRINTER_INFO_4W*;

struct PRINTER_INFO_5W {
    LPWSTR pPrinterName;
    LPWSTR pPortName;  // several ports separated by ','
    DWORD Attributes;
    DWORD DeviceNotSelectedTimeout;
    DWORD TransmissionRetryTimeout;
};
using PPRINTER_INFO_5W = PRINTER_INFO_5W*;

#define JOB_STATUS_SPOOLING 0x00000008
#define JOB_STATUS_COMPLETE 0x00001000

struct JOB_INFO_1W {
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pMachineName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    LPWSTR pDatatype;
    LPWSTR pStatus;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD TotalPages;
    DWORD PagesPrinted;
    SYSTEMTIME Submitted;
};
using PJOB_INFO_1W = JOB_INFO_1W*;

// Levels 2, 4 and 5 (others: ERROR_INVALID_LEVEL). The structure comes first in the buffer, its
// strings (and at level 2 the printer's DEVMODE) follow it; a buffer smaller than *needed gives
// FALSE, ERROR_INSUFFICIENT_BUFFER and the size in *needed. Absent strings are null pointers.
extern "C" PLATFORM_API BOOL GetPrinterW(HANDLE printer, DWORD level, LPBYTE printerInfo, DWORD bufferSize,
                                         LPDWORD needed);
// Level 2 only, the strings converted to the ANSI code page; otherwise as GetPrinterW.
extern "C" PLATFORM_API BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE printerInfo, DWORD bufferSize,
                                         LPDWORD needed);

// The key "PrinterDriverData" (ASCII case ignored) holds the values of GetPrinterDataW and
// SetPrinterDataW; other key names are keys of their own ("Watermarks", "Overlays"). A null or
// empty key name: ERROR_INVALID_PARAMETER. Otherwise as GetPrinterDataW and SetPrinterDataW (a
// missing key or value: ERROR_FILE_NOT_FOUND; the bytes are stored and read back exactly).
extern "C" PLATFORM_API DWORD GetPrinterDataExW(HANDLE printer, LPCWSTR keyName, LPCWSTR valueName, LPDWORD type,
                                                LPBYTE data, DWORD size, LPDWORD needed);
extern "C" PLATFORM_API DWORD SetPrinterDataExW(HANDLE printer, LPCWSTR keyName, LPCWSTR valueName, DWORD type,
                                                LPBYTE data, DWORD size);

// The values of "PrinterDriverData" by index, in the order they were first stored. Sizes are in
// bytes: `nameBufferBytes` is the name buffer's size, *nameBytesNeeded receives the name's size
// with its terminator. With both buffer sizes 0 the answer is ERROR_MORE_DATA and the two needed
// sizes are those of the longest name and the largest data of all values; past the last value
// (or without any): ERROR_NO_MORE_ITEMS. A name or data buffer too small for the value:
// ERROR_MORE_DATA with the value's own needed sizes.
extern "C" PLATFORM_API DWORD EnumPrinterDataW(HANDLE printer, DWORD index, LPWSTR valueName, DWORD nameBufferBytes,
                                               LPDWORD nameBytesNeeded, LPDWORD type, LPBYTE data,
                                               DWORD dataBufferBytes, LPDWORD dataBytesNeeded);

// Level 1 only (others: ERROR_INVALID_LEVEL); an unknown job id: ERROR_INVALID_PARAMETER. The
// job's owner and machine are the stand-in user's and computer's names at the time of the call
// (the owner can be set through standin/spooler_printers.h), pDatatype is "RAW", Status is
// JOB_STATUS_SPOOLING until the document ends and JOB_STATUS_COMPLETE after, Position counts
// from 1 among the printer's jobs, Submitted is the current system time. Buffer protocol as
// GetPrinterW.
extern "C" PLATFORM_API BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, LPBYTE jobInfo, DWORD bufferSize,
                                     LPDWORD needed);
