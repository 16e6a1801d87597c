// The model name that the printer data records (a manual or automatic choice), without the
// generic fallback.
#pragma once

#include <string>

#include "win/types.h"

// Empty when nothing is recorded.
std::u16string ReadRecordedModelName(HANDLE printer);
