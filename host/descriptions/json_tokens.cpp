#include "descriptions/json_tokens.h"

#include "descriptions/utf_text.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace host::json {

namespace {

// Bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

// Four hexadecimal digits at `p`; -1 when they are not (an unsigned reading takes no sign,
// prefix or space).
int Hex4(const char* p)
{
    unsigned value = 0;
    const std::from_chars_result read = std::from_chars(p, p + 4, value, 16);
    return read.ec == std::errc() && read.ptr == p + 4 ? static_cast<int>(value) : -1;
}

bool Continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return c >= low && c <= high;
}

// The bytes of the UTF-8 sequence that `lead` opens, and the range of its second byte (RFC 3629);
// 0 for a byte that opens none.
int SequenceLength(unsigned char lead, unsigned char& low, unsigned char& high)
{
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead == 0xE0) {
        low = 0xA0;
        return 3;
    }
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        return 3;
    }
    if (lead == 0xED) {
        high = 0x9F;
        return 3;
    }
    if (lead == 0xF0) {
        low = 0x90;
        return 4;
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return 4;
    }
    if (lead == 0xF4) {
        high = 0x8F;
        return 4;
    }
    return 0;
}

// The value of a number token as the library takes it: a whole number that fits 64 bits stays
// whole (negative ones signed), any other is read as a double, which must be finite.
bool NumberValue(const char* from, const char* to, bool whole, Number& value)
{
    if (whole) {
        const bool negative = *from == '-';
        std::uint64_t magnitude = 0;
        bool fits = true;
        for (const char* p = from + (negative ? 1 : 0); p < to && fits; ++p) {
            const auto digit = static_cast<std::uint64_t>(*p - '0');
            fits = magnitude <= (UINT64_MAX - digit) / 10;
            magnitude = magnitude * 10 + digit;
        }
        if (fits && !negative) {
            value.kind = Number::Kind::Unsigned;
            value.whole = magnitude;
            return true;
        }
        if (fits && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
            value.kind = Number::Kind::Integer;
            value.integer = magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1
                                ? INT64_MIN
                                : -static_cast<std::int64_t>(magnitude);
            return true;
        }
    }
    value.kind = Number::Kind::Float;
    const std::from_chars_result read = std::from_chars(from, to, value.real);
    if (read.ec == std::errc::result_out_of_range) {
        // Beyond a double's range the library keeps what strtod answers: zero or a denormal for a
        // tiny number, infinity (refused) for a huge one.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        const std::string text(from, to);
        value.real = strtod_l(text.c_str(), nullptr, c);
    } else if (read.ec != std::errc() || read.ptr != to) {
        return false;
    }
    return std::isfinite(value.real);
}

}  // namespace

Scan ScanString(const char* p, const char* end, const char*& next, bool& escaped)
{
    escaped = false;
    ++p;  // the opening quote
    for (;;) {
        // Eight bytes at a time while none of them is a quote, a backslash, a control byte or
        // outside ASCII (a false alarm only sends the bytes to the loop after it).
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        while (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t quote = word ^ (kOnes * '"');
            const std::uint64_t backslash = word ^ (kOnes * '\\');
            const std::uint64_t control = (word - kOnes * 0x20) & ~word;
            const std::uint64_t quotes = (quote - kOnes) & ~quote;
            const std::uint64_t backslashes = (backslash - kOnes) & ~backslash;
            if (((control | quotes | backslashes | word) & kHighs) != 0) {
                break;
            }
            p += 8;
        }
        while (p < end && kPlain[static_cast<unsigned char>(*p)]) {
            ++p;
        }
        if (p == end) {
            return Scan::More;
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            next = p + 1;
            return Scan::Done;
        }
        if (c == '\\') {
            escaped = true;
            if (end - p < 2) {
                return Scan::More;
            }
            switch (p[1]) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                p += 2;
                continue;
            case 'u':
                break;
            default:
                return Scan::Bad;
            }
            if (end - p < 6) {
                return Scan::More;
            }
            const int code = Hex4(p + 2);
            if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
                return Scan::Bad;
            }
            if (code < 0xD800 || code > 0xDBFF) {
                p += 6;
                continue;
            }
            // A high surrogate: its low one must follow.
            if (end - p < 12) {
                return Scan::More;
            }
            const int low = p[6] == '\\' && p[7] == 'u' ? Hex4(p + 8) : -1;
            if (low < 0xDC00 || low > 0xDFFF) {
                return Scan::Bad;
            }
            p += 12;
            continue;
        }
        if (c < 0x20) {
            return Scan::Bad;
        }
        unsigned char low = 0;
        unsigned char high = 0;
        const int length = SequenceLength(c, low, high);
        if (length == 0) {
            return Scan::Bad;
        }
        if (end - p < length) {
            // What there is must still be a sequence's beginning.
            for (int i = 1; i < end - p; ++i) {
                if (!Continuation(static_cast<unsigned char>(p[i]), i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) {
                    return Scan::Bad;
                }
            }
            return Scan::More;
        }
        for (int i = 1; i < length; ++i) {
            if (!Continuation(static_cast<unsigned char>(p[i]), i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) {
                return Scan::Bad;
            }
        }
        p += length;
    }
}

void DecodeString(const char* from, const char* to, std::string& out)
{
    const char* p = from;
    while (p < to) {
        const char* plain = p;
        while (p < to && *p != '\\') {
            ++p;
        }
        out.append(plain, p);
        if (p == to) {
            break;
        }
        const char kind = p[1];
        p += 2;
        switch (kind) {
        case 'b':
            out.push_back('\b');
            break;
        case 'f':
            out.push_back('\f');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'u': {
            auto code = static_cast<std::uint32_t>(Hex4(p));
            p += 4;
            if (code >= 0xD800 && code <= 0xDBFF) {
                const auto low = static_cast<std::uint32_t>(Hex4(p + 2));
                p += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, static_cast<char32_t>(code));
            break;
        }
        default:  // '"', '\\' and '/' stand for themselves
            out.push_back(kind);
            break;
        }
    }
}

Scan ScanAnyNumber(const char* p, const char* end, bool atEnd, const char*& next, Number* value)
{
    const char* const from = p;
    const Scan cut = atEnd ? Scan::Bad : Scan::More;  // the text ends inside the number
    const bool negative = *p == '-';
    if (negative && ++p == end) {
        return cut;
    }
    // The whole part, its value kept while it has at most 19 digits (which always fit 64 bits).
    std::uint64_t magnitude = 0;
    if (*p == '0') {
        ++p;
    } else if (IsDigit(*p)) {
        const char* const digits = p;
        while (p < end && IsDigit(*p)) {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        }
        if (p - digits > 19) {
            magnitude = UINT64_MAX;  // read again below
        }
    } else {
        return Scan::Bad;
    }
    bool whole = true;
    if (p < end && *p == '.') {
        whole = false;
        if (++p == end) {
            return cut;
        }
        if (!IsDigit(*p)) {
            return Scan::Bad;
        }
        while (p < end && IsDigit(*p)) {
            ++p;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        whole = false;
        if (++p == end) {
            return cut;
        }
        if ((*p == '+' || *p == '-') && ++p == end) {
            return cut;
        }
        if (!IsDigit(*p)) {
            return Scan::Bad;
        }
        while (p < end && IsDigit(*p)) {
            ++p;
        }
    }
    if (p == end && !atEnd) {
        return Scan::More;  // more digits may follow
    }
    next = p;
    if (whole && magnitude != UINT64_MAX && (!negative || magnitude <= static_cast<std::uint64_t>(INT64_MAX))) {
        SetWhole(value, negative, magnitude);
        return Scan::Done;
    }
    Number read;
    return NumberValue(from, p, whole, value != nullptr ? *value : read) ? Scan::Done : Scan::Bad;
}

Scan ScanLiteral(const char* p, const char* end, const char*& next, Literal& which)
{
    const char* word = *p == 't' ? "true" : *p == 'f' ? "false" : "null";
    which = *p == 't' ? Literal::True : *p == 'f' ? Literal::False : Literal::Null;
    const char* q = p;
    for (; *word != '\0'; ++word, ++q) {
        if (q == end) {
            return Scan::More;
        }
        if (*q != *word) {
            return Scan::Bad;
        }
    }
    next = q;
    return Scan::Done;
}

}  // namespace host::json
