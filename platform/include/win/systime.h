// System time (UTC) and the conversion to FILETIME (100-nanosecond intervals since
// 1 January 1601 UTC).
#pragma once

#include "win/types.h"

using LPSYSTEMTIME = SYSTEMTIME*;
using PSYSTEMTIME = SYSTEMTIME*;
using LPFILETIME = FILETIME*;
using PFILETIME = FILETIME*;

extern "C" PLATFORM_API void GetSystemTime(LPSYSTEMTIME systemTime);
extern "C" PLATFORM_API void GetSystemTimeAsFileTime(LPFILETIME fileTime);
// Fields out of range (month 1-12, day of the month, hour < 24, minute and second < 60,
// milliseconds < 1000, year 1601-30827): FALSE and ERROR_INVALID_PARAMETER. wDayOfWeek is ignored.
extern "C" PLATFORM_API BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
extern "C" PLATFORM_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
