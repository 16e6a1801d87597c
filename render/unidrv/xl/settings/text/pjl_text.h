// Wide text made safe for a quoted PJL value.
#pragma once

#include "win/types.h"

// Converts text into output (outputSize bytes, always terminated) in the code page of the
// system language, or UTF-8 when forceUtf8 is set. Control characters and '"' become '*', also
// when the code page conversion is what produces them. A text that does not fit is cut, never
// inside a multi-byte sequence. Returns the byte length of the whole converted text (before any
// cut), 0 for a null text or output or a zero size.
int WideToPjlString(LPCWSTR text, char* output, int outputSize, bool forceUtf8);

// The code page that WideToPjlString uses for a system language.
UINT PjlCodePageForLanguage(LANGID language);
