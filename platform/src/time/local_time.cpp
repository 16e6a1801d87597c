/*
 * Splits the current time into local calendar fields, or UTC ones when the local conversion fails.
 * Seconds and milliseconds come from one clock reading, so they belong to the same instant.
 */
#include "win/local_time.h"

#include <time.h>

namespace {
constexpr long long kTicksPerSecond = 10000000LL;
constexpr long long kUnixEpochInTicks = 116444736000000000LL;
}  // namespace

extern "C" PLATFORM_API void GetLocalTime(LPSYSTEMTIME localTime)
{
    if (localTime == nullptr) {
        return;
    }
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const long long ticks =
        static_cast<long long>((static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    const time_t seconds = static_cast<time_t>((ticks - kUnixEpochInTicks) / kTicksPerSecond);
    struct tm local {};
    if (localtime_r(&seconds, &local) == nullptr) {
        GetSystemTime(localTime);
        return;
    }
    localTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    localTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    localTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    localTime->wDay = static_cast<WORD>(local.tm_mday);
    localTime->wHour = static_cast<WORD>(local.tm_hour);
    localTime->wMinute = static_cast<WORD>(local.tm_min);
    // A leap second can arrive as 60, which is reported as 59.
    localTime->wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // The epoch offset is a whole number of seconds, so it need not be subtracted here. A
    // remainder of 1234567 ticks gives 123 milliseconds.
    localTime->wMilliseconds = static_cast<WORD>((ticks % kTicksPerSecond) / 10000);
}
