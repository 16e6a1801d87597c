#include <cstring>
#include <string>

#include "code_pages.h"
#include "converter.h"
#include "utf8_decode.h"
#include "win/errors.h"
#include "win/text.h"

namespace {

constexpr DWORD kUtf8Flags = MB_ERR_INVALID_CHARS;
constexpr DWORD kCodePageFlags = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;

int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

}  // namespace

extern "C" int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount, LPWSTR wide,
                                   int wideCount)
{
    if (multiByte == nullptr || multiByteCount == 0 || multiByteCount < -1 || wideCount < 0 ||
        (wide == nullptr && wideCount != 0) ||
        static_cast<const void*>(multiByte) == static_cast<const void*>(wide)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const UINT page = standin::text::ResolveCodePage(codePage);
    if (!standin::text::IsSupportedCodePage(page)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const DWORD allowed = page == CP_UTF8 ? kUtf8Flags : kCodePageFlags;
    if ((flags & ~allowed) != 0 || ((flags & MB_PRECOMPOSED) && (flags & MB_COMPOSITE))) {
        return Fail(ERROR_INVALID_FLAGS);
    }

    // -1: the text up to and including its terminator.
    const size_t length =
        multiByteCount == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteCount);
    const std::string_view input(multiByte, length);
    // Well-formed UTF-8 is measured and then decoded straight into the caller's buffer; nothing is
    // written when it is too short.
    size_t units = 0;
    // A buffer as long as the input holds any outcome: well-formed text is then decoded in the same
    // pass that checks it, and ill-formed text, which is replaced below, overwritten.
    if (page == CP_UTF8 && flags == 0 && static_cast<size_t>(wideCount) >= length &&
        standin::text::DecodeUtf8IfWellFormed(input, wide, units)) {
        return static_cast<int>(units);
    }
    if (page == CP_UTF8 && standin::text::MeasureUtf8(input, units)) {
        if (wideCount == 0) {
            return static_cast<int>(units);
        }
        if (units > static_cast<size_t>(wideCount)) {
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        }
        standin::text::DecodeWellFormedUtf8(input, wide);
        return static_cast<int>(units);
    }
    std::u16string converted;
    if (!standin::text::DecodeToWide(page, input, (flags & MB_ERR_INVALID_CHARS) != 0,
                                     converted)) {
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    const int needed = static_cast<int>(converted.size());
    if (wideCount == 0) {
        return needed;
    }
    if (needed > wideCount) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(wide, converted.data(), converted.size() * sizeof(WCHAR));
    return needed;
}
