#include "capability/document_layer/snapshot_wide_text.h"

#include <algorithm>

namespace {

constexpr DWORD kLargestFixedBuffer = 2147483647;

}  // namespace

bool IsWritableBufferSize(DWORD size)
{
    return size != 0 && size <= kLargestFixedBuffer;
}

void CopyWideTextTruncated(std::u16string_view text, WCHAR* buffer, DWORD bufferChars)
{
    if (buffer == nullptr || !IsWritableBufferSize(bufferChars)) {
        return;
    }
    // Text read from the document may hold a NUL of its own; what follows it is not handed back.
    const std::u16string_view visible = text.substr(0, text.find(u'\0'));
    const size_t count = std::min<size_t>(visible.size(), bufferChars - 1);
    std::copy_n(visible.data(), count, buffer);
    buffer[count] = u'\0';
}
