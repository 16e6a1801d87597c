/*
 * Converts UTF-16 text to a code page under the Windows calling rules. Arguments, code page and
 * flags are checked first, then the whole input is encoded into a temporary string, and only then
 * is the caller's buffer considered. A size query takes the same path and skips just the copy, so
 * it can fail for the same reasons as a real conversion. Failures set the last error and return 0.
 */
#include <cstring>
#include <string>

#include "code_pages.h"
#include "converter.h"
#include "win/errors.h"
#include "win/text.h"

namespace {

constexpr DWORD kUtf8Flags = WC_ERR_INVALID_CHARS;
// The composition flags are accepted; the stand-in never composes or decomposes.
constexpr DWORD kCodePageFlags =
    WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS;

int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

size_t WideLength(LPCWSTR text)
{
    size_t length = 0;
    while (text[length] != u'\0') {
        ++length;
    }
    return length;
}

}  // namespace

extern "C" int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR multiByte,
                                   int multiByteCount, LPCSTR defaultChar, BOOL* usedDefaultChar)
{
    if (wide == nullptr || wideCount == 0 || wideCount < -1 || multiByteCount < 0 ||
        (multiByte == nullptr && multiByteCount != 0) ||
        static_cast<const void*>(multiByte) == static_cast<const void*>(wide)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const UINT page = standin::text::ResolveCodePage(codePage);
    if (!standin::text::IsSupportedCodePage(page)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // UTF-8 takes no default character, so either pointer is refused rather than ignored.
    if (page == CP_UTF8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const DWORD allowed = page == CP_UTF8 ? kUtf8Flags : kCodePageFlags;
    if ((flags & ~allowed) != 0) {
        return Fail(ERROR_INVALID_FLAGS);
    }

    // With -1 the terminator is converted and counted too: "abc" needs 4 bytes in UTF-8, but 3
    // when the count is given as 3.
    const size_t length = wideCount == -1 ? WideLength(wide) + 1 : static_cast<size_t>(wideCount);
    std::string converted;
    bool usedDefault = false;
    if (!standin::text::EncodeFromWide(page, std::u16string_view(wide, length), (flags & WC_ERR_INVALID_CHARS) != 0,
                                       defaultChar, usedDefault, converted)) {
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    const int needed = static_cast<int>(converted.size());
    if (multiByteCount != 0) {
        // A short buffer is left untouched; no partial result is written.
        if (needed > multiByteCount) {
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        }
        std::memcpy(multiByte, converted.data(), converted.size());
    }
    if (usedDefaultChar != nullptr) {
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    }
    return needed;
}
