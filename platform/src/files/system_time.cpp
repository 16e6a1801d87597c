// System time in UTC and its FILETIME form (100 ns ticks since 1601-01-01 UTC).
#include <time.h>

#include <mutex>
#include <optional>

#include "standin/files.h"
#include "win/errors.h"

namespace {

constexpr unsigned long long kTicksPerSecond = 10000000ULL;
constexpr unsigned long long kTicksPerMillisecond = 10000ULL;
constexpr unsigned long long kSecondsPerDay = 86400ULL;
constexpr long long kUnixEpochInTicks = 116444736000000000LL;
// 1 January 1601 was a Monday; wDayOfWeek counts from Sunday = 0.
constexpr unsigned kDayOfWeekOfDayZero = 1;

// While `fixed` holds a value, the time functions report it in place of the host's clock. The lock
// lets one thread set it while another reads the time.
struct Clock {
    std::mutex lock;
    std::optional<FILETIME> fixed;
};

Clock& TheClock()
{
    static Clock* clock = new Clock();
    return *clock;
}

unsigned long long TicksOf(const FILETIME& time)
{
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeOfTicks(unsigned long long ticks)
{
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysInMonth(unsigned year, unsigned month)
{
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must be 1 to 12, because it indexes the table unchecked; callers make sure of that
    // first.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1601-01-01 to the first day of `year`.
unsigned long long DaysBeforeYear(unsigned year)
{
    // Counts the full years since 1601, so `year` must not be smaller. As 1601 opens a 400-year
    // cycle, plain divisions count the leap days: for 2001, y = 400 gives 146000 + 100 - 4 + 1 =
    // 146097 days.
    const unsigned long long y = year - 1601ULL;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

extern "C" BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime)
{
    if (systemTime == nullptr || fileTime == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SYSTEMTIME& t = *systemTime;
    // The month is tested before the day because DaysInMonth indexes by it. The upper year limit
    // keeps the result below the top bit, which FileTimeToSystemTime refuses. wDayOfWeek is not
    // looked at.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
        t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
        t.wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    unsigned long long days = DaysBeforeYear(t.wYear);
    // Adds the full months before this one: for 1 March 2000 that is 31 + 29 = 60 days, and the
    // day of the month then adds 0.
    for (unsigned month = 1; month < t.wMonth; ++month) {
        days += DaysInMonth(t.wYear, month);
    }
    days += t.wDay - 1U;
    const unsigned long long seconds = days * kSecondsPerDay + t.wHour * 3600ULL + t.wMinute * 60ULL + t.wSecond;
    *fileTime = FileTimeOfTicks(seconds * kTicksPerSecond + t.wMilliseconds * kTicksPerMillisecond);
    return TRUE;
}

extern "C" BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    // A value with the top bit set, negative when read as signed, is refused.
    if (fileTime == nullptr || systemTime == nullptr || (fileTime->dwHighDateTime & 0x80000000u) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const unsigned long long ticks = TicksOf(*fileTime);
    const unsigned long long totalSeconds = ticks / kTicksPerSecond;
    unsigned long long days = totalSeconds / kSecondsPerDay;
    const unsigned long long secondOfDay = totalSeconds % kSecondsPerDay;
    SYSTEMTIME t{};
    // Day 0 gives 1, a Monday; day 6 gives 7 % 7 = 0, a Sunday.
    t.wDayOfWeek = static_cast<WORD>((days + kDayOfWeekOfDayZero) % 7);
    unsigned year = 1601;
    // Whole 400-year cycles first (146097 days each), then single years.
    year += static_cast<unsigned>(days / 146097) * 400;
    days %= 146097;
    // Fewer than 146097 days remain, so this takes at most 399 steps. The leap years fall alike in
    // each cycle, so skipping whole cycles does not disturb them.
    while (days >= (IsLeapYear(year) ? 366U : 365U)) {
        days -= IsLeapYear(year) ? 366U : 365U;
        ++year;
    }
    unsigned month = 1;
    // `days` is now less than the length of `year`, so the loop ends by December and `month` stays
    // within the table.
    while (days >= DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(days + 1);
    t.wHour = static_cast<WORD>(secondOfDay / 3600);
    t.wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    t.wSecond = static_cast<WORD>(secondOfDay % 60);
    t.wMilliseconds = static_cast<WORD>(ticks % kTicksPerSecond / kTicksPerMillisecond);
    *systemTime = t;
    return TRUE;
}

extern "C" void GetSystemTimeAsFileTime(LPFILETIME fileTime)
{
    if (fileTime == nullptr) {
        return;
    }
    {
        // The block releases the lock before the host's clock is read.
        auto& clock = TheClock();
        std::lock_guard guard(clock.lock);
        if (clock.fixed) {
            *fileTime = *clock.fixed;
            return;
        }
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long ticks = kUnixEpochInTicks + static_cast<long long>(now.tv_sec) * 10000000LL + now.tv_nsec / 100;
    *fileTime = FileTimeOfTicks(static_cast<unsigned long long>(ticks));
}

extern "C" void GetSystemTime(LPSYSTEMTIME systemTime)
{
    if (systemTime == nullptr) {
        return;
    }
    FILETIME now{};
    // Going through GetSystemTimeAsFileTime makes a fixed time apply here as well.
    GetSystemTimeAsFileTime(&now);
    FileTimeToSystemTime(&now, systemTime);
}

namespace standin {

void SetFixedSystemTime(std::optional<FILETIME> time)
{
    auto& clock = TheClock();
    std::lock_guard guard(clock.lock);
    // nullopt puts the host's clock back in use.
    clock.fixed = time;
}

}  // namespace standin
