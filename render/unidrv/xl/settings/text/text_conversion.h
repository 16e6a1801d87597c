// Conversions between wide text and 8-bit code pages into new or fixed buffers.
#pragma once

#include "win/types.h"

// New text in the other form, owned by the caller and freed with delete[]; null for a null text,
// a count of 0 or less, or a failed conversion. A count of 1 gives an empty text. The input is the
// shorter of count and the text up to its first NUL.
WCHAR* MultiByteToWideAlloc(UINT codePage, const char* text, int byteCount);
char* WideToMultiByteAlloc(UINT codePage, LPCWSTR text, int charCount);

// Capacities of the fixed outputs.
inline constexpr int kAnsiToWideFixedCapacity = 500;    // wide characters
inline constexpr int kWideToAnsiFixedCapacity = 2048;   // bytes

// The same in the ANSI code page into a caller's fixed buffer; false for null arguments, a count
// of 0 or less, a failed conversion, or a result (with its terminator) that would not fit.
bool AnsiToWideFixed(const char* text, int byteCount, WCHAR* output /* kAnsiToWideFixedCapacity */);
bool WideToAnsiFixed(LPCWSTR text, int charCount, char* output /* kWideToAnsiFixedCapacity */);
