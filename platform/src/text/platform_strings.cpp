// The platform's own string functions on UTF-16 text.
#include "win/wstring.h"

namespace {

// A null pointer sorts before any text, two nulls are equal.
bool CompareNulls(LPCWSTR a, LPCWSTR b, int& result)
{
    if (a != nullptr && b != nullptr) {
        return false;
    }
    // At least one pointer is null here, so the two are equal only when both are.
    result = a == b ? 0 : (a == nullptr ? -1 : 1);
    return true;
}

}  // namespace

extern "C" int lstrlenW(LPCWSTR text) { return text != nullptr ? static_cast<int>(wcslen(text)) : 0; }

extern "C" int lstrcmpW(LPCWSTR a, LPCWSTR b)
{
    // CompareNulls returns true when it has settled the order itself; only then is result used,
    // and the comparison below sees no null.
    int result = 0;
    return CompareNulls(a, b, result) ? result : wcscmp(a, b);
}

extern "C" int lstrcmpiW(LPCWSTR a, LPCWSTR b)
{
    int result = 0;
    return CompareNulls(a, b, result) ? result : _wcsicmp(a, b);
}

// A null on either side returns null and leaves the destination untouched. The caller must provide
// room for the source and its terminator.
extern "C" LPWSTR lstrcpyW(LPWSTR destination, LPCWSTR source)
{
    if (destination == nullptr || source == nullptr) {
        return nullptr;
    }
    return wcscpy(destination, source);
}

extern "C" LPWSTR lstrcpynW(LPWSTR destination, LPCWSTR source, int maxLength)
{
    if (destination == nullptr || source == nullptr) {
        return nullptr;
    }
    // Not even the terminator fits, so nothing is written.
    if (maxLength <= 0) {
        return destination;
    }
    int i = 0;
    // maxLength includes the terminator: with 4, "hello" becomes "hel".
    for (; i < maxLength - 1 && source[i] != u'\0'; ++i) {
        destination[i] = source[i];
    }
    destination[i] = u'\0';
    return destination;
}

extern "C" LPWSTR lstrcatW(LPWSTR destination, LPCWSTR source)
{
    if (destination == nullptr || source == nullptr) {
        return nullptr;
    }
    return wcscat(destination, source);
}
