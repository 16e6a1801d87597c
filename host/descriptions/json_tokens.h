// The tokens of JSON text by the rules of the host's JSON library: strings (UTF-8 checked, escapes
// and surrogate pairs), numbers (whole numbers exact while they fit 64 bits, the rest as doubles
// that must be finite) and the three literals. The host's own readers of description text keep to
// exactly these rules, so that they take every text the library takes and no other.
#pragma once

#include <cstdint>
#include <string>

namespace host::json {

// More: the text ends inside the token, which more text may complete.
enum class Scan { Done, More, Bad };

// Bytes that may stand between tokens.
inline bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// `p` at the opening quote. Done: `next` just past the closing quote, `escaped` when the string
// holds a backslash.
Scan ScanString(const char* p, const char* end, const char*& next, bool& escaped);

// The characters of a string that ScanString took (between its quotes), escapes decoded, appended.
void DecodeString(const char* from, const char* to, std::string& out);

struct Number {
    enum class Kind : std::uint8_t { Integer, Unsigned, Float };
    Kind kind = Kind::Unsigned;
    std::int64_t integer = 0;
    std::uint64_t whole = 0;
    double real = 0;
};

// ScanNumber for any number.
Scan ScanAnyNumber(const char* p, const char* end, bool atEnd, const char*& next, Number* value);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of at most 63 bits (with its sign) into `value`, when not null.
inline void SetWhole(Number* value, bool negative, std::uint64_t magnitude)
{
    if (value == nullptr) {
        return;
    }
    if (negative) {
        value->kind = Number::Kind::Integer;
        value->integer = -static_cast<std::int64_t>(magnitude);
    } else {
        value->kind = Number::Kind::Unsigned;
        value->whole = magnitude;
    }
}

// `p` at '-' or a digit; `atEnd`: nothing follows `end`. Done: `next` just past the number, its
// value in `value` (when not null). Bad also for a number too large for a double.
inline Scan ScanNumber(const char* p, const char* end, bool atEnd, const char*& next, Number* value)
{
    // Most numbers of a description are whole, of a few digits, and end well before the window
    // does: read here; any other by ScanAnyNumber.
    const bool negative = *p == '-';
    const char* q = p + (negative ? 1 : 0);
    const char* const limit = end - q > 18 ? q + 18 : end;  // 18 digits always fit
    if (q < limit && IsDigit(*q)) {
        std::uint64_t magnitude = static_cast<std::uint64_t>(*q - '0');
        if (*q++ != '0') {
            while (q < limit && IsDigit(*q)) {
                magnitude = magnitude * 10 + static_cast<std::uint64_t>(*q++ - '0');
            }
        }
        if (q < limit && !IsDigit(*q) && *q != '.' && *q != 'e' && *q != 'E') {
            next = q;
            SetWhole(value, negative, magnitude);
            return Scan::Done;
        }
    }
    return ScanAnyNumber(p, end, atEnd, next, value);
}

enum class Literal : std::uint8_t { True, False, Null };

// `p` at 't', 'f' or 'n'.
Scan ScanLiteral(const char* p, const char* end, const char*& next, Literal& which);

}  // namespace host::json
