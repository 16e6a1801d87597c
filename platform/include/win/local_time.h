// The local time of the machine: the system time (standin::SetFixedSystemTime applies) moved into
// the machine's time zone.
#pragma once

#include "win/systime.h"

extern "C" PLATFORM_API void GetLocalTime(LPSYSTEMTIME localTime);
