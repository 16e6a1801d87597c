// Number parsing of UTF-16 text as the C runtime does it, with the platform's 32-bit long.
#include <cerrno>
#include <cstdint>
#include <limits>

#include "win/wstring.h"

namespace {

// Sign and magnitude stay apart, so one parser serves signed and unsigned results of either width;
// the range check is left to the callers.
struct ParsedInteger {
    bool negative = false;
    bool overflow = false;  // beyond 64 bits unsigned
    std::uint64_t magnitude = 0;
};

int DigitValue(WCHAR ch)
{
    if (ch >= u'0' && ch <= u'9') {
        return ch - u'0';
    }
    if (ch >= u'a' && ch <= u'z') {
        return ch - u'a' + 10;
    }
    if (ch >= u'A' && ch <= u'Z') {
        return ch - u'A' + 10;
    }
    // Larger than any base allowed, so the test against the base also ends the scan at the
    // terminator.
    return 99;
}

// Without digits (or with a bad base) the end is the start of the text and the value 0.
ParsedInteger ParseInteger(const WCHAR* text, WCHAR** end, int base)
{
    ParsedInteger result;
    const WCHAR* p = text;
    if (end != nullptr) {
        *end = const_cast<WCHAR*>(text);
    }
    if (text == nullptr || base < 0 || base == 1 || base > 36) {
        return result;
    }
    while (iswspace(*p)) {
        ++p;
    }
    if (*p == u'+' || *p == u'-') {
        result.negative = *p == u'-';
        ++p;
    }
    // The prefix counts only when a hex digit follows: "0x1F" gives 31, but "0xg" gives 0 with the
    // end at the "x". The tests run left to right, so p[2] is not read beyond a terminator.
    if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == u'0' ? 8 : 10;
    }
    const WCHAR* digits = p;
    for (; DigitValue(*p) < base; ++p) {
        const auto digit = static_cast<std::uint64_t>(DigitValue(*p));
        const auto limit = std::numeric_limits<std::uint64_t>::max();
        // Checked before multiplying, since the product could wrap. In base 10, a magnitude of
        // 1844674407370955161 still takes the digit 5 but not 6. The scan goes on after an
        // overflow, so the end lies past the whole number.
        if (result.magnitude > (limit - digit) / static_cast<std::uint64_t>(base)) {
            result.overflow = true;
        } else {
            result.magnitude = result.magnitude * static_cast<std::uint64_t>(base) + digit;
        }
    }
    // A sign without digits is no number: the sign is dropped, and the end still points at the
    // start of the text.
    if (p == digits) {
        result = ParsedInteger{};
        return result;
    }
    if (end != nullptr) {
        *end = const_cast<WCHAR*>(p);
    }
    return result;
}

// Out-of-range values saturate and set errno, which is otherwise left alone, so a caller must
// clear it first to tell a clamped result from a real limit.
template <typename Signed>
Signed ClampSigned(const ParsedInteger& value)
{
    using Limits = std::numeric_limits<Signed>;
    const auto maxMagnitude = static_cast<std::uint64_t>(Limits::max());
    if (!value.negative) {
        if (value.overflow || value.magnitude > maxMagnitude) {
            errno = ERANGE;
            return Limits::max();
        }
        return static_cast<Signed>(value.magnitude);
    }
    if (value.overflow || value.magnitude > maxMagnitude + 1) {
        errno = ERANGE;
        return Limits::min();
    }
    // The minimum's magnitude, 2147483648 for 32 bits, is one more than the maximum, so negating
    // it in Signed would overflow.
    if (value.magnitude == maxMagnitude + 1) {
        return Limits::min();
    }
    return static_cast<Signed>(-static_cast<Signed>(value.magnitude));
}

}  // namespace

LONG wcstol(const WCHAR* text, WCHAR** end, int base) { return ClampSigned<LONG>(ParseInteger(text, end, base)); }

ULONG wcstoul(const WCHAR* text, WCHAR** end, int base)
{
    const ParsedInteger value = ParseInteger(text, end, base);
    // The range is tested on the magnitude, before the sign: "-1" gives 4294967295 without an
    // error, while "-4294967296" sets ERANGE.
    if (value.overflow || value.magnitude > std::numeric_limits<ULONG>::max()) {
        errno = ERANGE;
        return std::numeric_limits<ULONG>::max();
    }
    // As in C, a negative number is the negation in the unsigned type.
    const auto magnitude = static_cast<ULONG>(value.magnitude);
    return value.negative ? static_cast<ULONG>(0u - magnitude) : magnitude;
}

LONGLONG _wcstoi64(const WCHAR* text, WCHAR** end, int base)
{
    return ClampSigned<LONGLONG>(ParseInteger(text, end, base));
}

// Parsing ends at the first non-digit, so "12abc" gives 12.
int _wtoi(const WCHAR* text) { return ClampSigned<int>(ParseInteger(text, nullptr, 10)); }

LONG _wtol(const WCHAR* text) { return ClampSigned<LONG>(ParseInteger(text, nullptr, 10)); }

LONGLONG _wtoi64(const WCHAR* text) { return ClampSigned<LONGLONG>(ParseInteger(text, nullptr, 10)); }
