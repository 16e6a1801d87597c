// Wide text handed back into a caller's fixed buffer of characters.
#pragma once

#include <string_view>

#include "win/types.h"

// At most bufferChars - 1 characters and a terminator. A null buffer, or a size of 0 or above
// 2147483647 characters, leaves the buffer unchanged.
void CopyWideTextTruncated(std::u16string_view text, WCHAR* buffer, DWORD bufferChars);

// Whether a caller's size of characters (or bytes) can be written to at all.
bool IsWritableBufferSize(DWORD size);
