/*
 * Expands a printf-style format into a growing string, with one set of templates serving both
 * 8-bit and UTF-16 text. Both FormatText overloads hand a copy of the argument list to Format,
 * which copies plain characters and parses each % item into a Spec. The conversion letter then
 * picks a formatter that takes its argument from the shared list, builds the item and sends it
 * through Pad to reach the field width. Arguments must be read in format order, a star width
 * first, then a star precision, then the value, since each read moves the list on.
 */
#include "format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace standin::text {
namespace {

// Size prefix of a conversion. Long stays apart from None because it makes %c and %s wide, while
// integer conversions read both as a 32-bit int.
enum class Length { None, Char, Short, Long, LongLong, Pointer, Wide, LongDouble };

// One parsed % item. Format makes a fresh one for each item, so flags do not carry over to the
// next.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    // -1 means that no precision was given, which differs from 0: %d prints a zero value as "0",
    // %.0d prints no digit.
    int precision = -1;
    Length length = Length::None;
};

template <typename CharT>
void AppendAscii(std::basic_string<CharT>& out, std::string_view text)
{
    for (char ch : text) {
        out.push_back(static_cast<CharT>(static_cast<unsigned char>(ch)));
    }
}

// The step through unsigned char stops sign extension: byte 0xE9 becomes unit 0x00E9, not 0xFFE9.
// No code page is involved.
template <typename CharT>
CharT FromNarrow(char ch)
{
    return static_cast<CharT>(static_cast<unsigned char>(ch));
}

// A UTF-16 unit in an 8-bit result: kept up to 0xFF, otherwise '?'.
template <typename CharT>
CharT FromWide(char16_t ch)
{
    if constexpr (std::is_same_v<CharT, char>) {
        return ch <= 0xFF ? static_cast<char>(static_cast<unsigned char>(ch)) : '?';
    } else {
        return ch;
    }
}

// The width is a minimum: a longer item is appended whole. With width 5, "ab" gets three spaces in
// front, or behind when left is set.
template <typename CharT>
void Pad(std::basic_string<CharT>& out, const std::basic_string<CharT>& item, const Spec& spec)
{
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    if (item.size() >= width) {
        out += item;
        return;
    }
    if (spec.left) {
        out += item;
        out.append(width - item.size(), static_cast<CharT>(' '));
    } else {
        out.append(width - item.size(), static_cast<CharT>(' '));
        out += item;
    }
}

// sign + prefix + digits, with zeros inserted after the prefix when zero padding applies.
template <typename CharT>
void PadNumber(std::basic_string<CharT>& out, std::string_view prefix, std::string digits, const Spec& spec,
               bool zeroPadding)
{
    std::basic_string<CharT> item;
    AppendAscii(item, prefix);
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    // For %06d and -42 the prefix is "-" and the digits "42", so 6 - 1 - 2 = 3 zeros go between
    // them: "-00042". Pad then finds the width already met. Left alignment turns the zeros off,
    // and Pad adds spaces after the number instead.
    if (zeroPadding && !spec.left && prefix.size() + digits.size() < width) {
        item.append(width - prefix.size() - digits.size(), static_cast<CharT>('0'));
    }
    AppendAscii(item, digits);
    Pad(out, item, spec);
}

// Splits the value into a sign and an unsigned 64-bit magnitude, so that a single digit routine
// serves all integer conversions. The list is taken by reference because the caller goes on
// reading from where this call stops.
template <typename CharT>
void FormatInteger(std::basic_string<CharT>& out, char conversion, const Spec& spec, va_list& arguments)
{
    const bool isSigned = conversion == 'd' || conversion == 'i';
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (isSigned) {
        std::int64_t value = 0;
        switch (spec.length) {
        // Types narrower than int arrive promoted to int, so they are read as int and then cut
        // back: %hhd with 255 prints -1.
        case Length::Char: value = static_cast<signed char>(va_arg(arguments, int)); break;
        case Length::Short: value = static_cast<short>(va_arg(arguments, int)); break;
        case Length::LongLong: value = va_arg(arguments, long long); break;
        case Length::Pointer: value = va_arg(arguments, std::intptr_t); break;
        default: value = va_arg(arguments, int); break;  // the platform's long is 32 bits
        }
        negative = value < 0;
        // The subtraction is done unsigned, so the smallest 64-bit value gives 2^63 instead of
        // overflowing.
        magnitude = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    } else {
        switch (spec.length) {
        case Length::Char: magnitude = static_cast<unsigned char>(va_arg(arguments, unsigned int)); break;
        case Length::Short: magnitude = static_cast<unsigned short>(va_arg(arguments, unsigned int)); break;
        case Length::LongLong: magnitude = va_arg(arguments, unsigned long long); break;
        case Length::Pointer: magnitude = va_arg(arguments, std::uintptr_t); break;
        default: magnitude = va_arg(arguments, unsigned int); break;
        }
    }

    const int base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
    std::string digits;
    // A zero value with precision 0 leaves digits empty; the # flag for octal can still add a
    // single 0 below.
    if (!(magnitude == 0 && spec.precision == 0)) {
        // Octal is the longest case, with 22 digits for 64 bits, so 32 characters suffice.
        // to_chars writes no terminator, hence the assignment up to result.ptr.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
        digits.assign(buffer, result.ptr);
        if (conversion == 'X') {
            for (char& ch : digits) {
                ch = static_cast<char>(ch >= 'a' && ch <= 'f' ? ch - 'a' + 'A' : ch);
            }
        }
    }
    // The precision is a minimum count of digits, the sign not included: %.5d with -42 gives
    // "-00042".
    if (spec.precision > 0 && digits.size() < static_cast<size_t>(spec.precision)) {
        digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
    }
    std::string prefix;
    if (isSigned) {
        // Plus wins over space when both flags are set; unsigned conversions ignore both.
        prefix = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    } else if (spec.alternate && base == 8 && (digits.empty() || digits[0] != '0')) {
        // The octal mark counts as a digit and is added only when the precision has not already
        // put a zero in front. The hexadecimal mark is a prefix instead, so that padding zeros
        // land after it, and a zero value gets none.
        digits.insert(0, 1, '0');
    } else if (spec.alternate && base == 16 && magnitude != 0) {
        prefix = conversion == 'X' ? "0X" : "0x";
    }
    // A given precision cancels the zero flag for integers: %08.3d with 5 is padded with spaces to
    // "     005".
    PadNumber(out, prefix, std::move(digits), spec, spec.zero && spec.precision < 0);
}

// Formats the magnitude with to_chars, which does not depend on the locale, and adds sign, point
// and upper case afterwards.
template <typename CharT>
void FormatFloating(std::basic_string<CharT>& out, char conversion, const Spec& spec, va_list& arguments)
{
    const double value = va_arg(arguments, double);
    // Setting bit 0x20 lowers an ASCII letter, so F and f share one branch; the original letter
    // decides the case at the end.
    const char lower = static_cast<char>(conversion | 0x20);
    char buffer[512];
    std::to_chars_result result{};
    // signbit also catches negative zero, which a comparison with 0 would miss: %f then prints
    // "-0.000000".
    const bool negative = std::signbit(value);
    const double magnitude = negative ? -value : value;
    const bool finite = std::isfinite(value);
    if (!finite) {
        result.ptr = std::isnan(value) ? std::strcpy(buffer, "nan") + 3 : std::strcpy(buffer, "inf") + 3;
        result.ec = std::errc{};
    } else if (lower == 'a') {
        // Without a precision, hexadecimal output uses as many digits as the value needs to be
        // exact; the other formats fall back to 6.
        result = spec.precision < 0
                     ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::hex)
                     : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::hex,
                                     spec.precision);
    } else {
        const int precision = spec.precision < 0 ? 6 : spec.precision;
        const std::chars_format format = lower == 'f'   ? std::chars_format::fixed
                                         : lower == 'e' ? std::chars_format::scientific
                                                        : std::chars_format::general;
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, format, precision);
    }
    // When the text does not fit into the buffer, to_chars reports an error and the number is
    // shown as "?".
    std::string digits = result.ec == std::errc{} ? std::string(buffer, result.ptr) : std::string("?");
    if (lower == 'a' && finite) {
        digits.insert(0, "0x");
    }
    // The # flag keeps a decimal point even without decimals. It goes before the exponent if there
    // is one: 5 with %#.0e turns from "5e+00" into "5.e+00", and with %#.0f into "5.".
    if (spec.alternate && finite && (lower == 'f' || lower == 'e') && digits.find('.') == std::string::npos) {
        const size_t exponent = digits.find('e');
        digits.insert(exponent == std::string::npos ? digits.size() : exponent, 1, '.');
    }
    if (conversion >= 'A' && conversion <= 'Z') {
        for (char& ch : digits) {
            ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        }
    }
    const std::string_view prefix = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    // Unlike for integers, a precision leaves zero padding on. Infinities and NaN are padded with
    // spaces.
    PadNumber(out, prefix, std::move(digits), spec, spec.zero && finite);
}

// Whether a %c / %s argument is wide: the plain form is the format's own width, the capital form
// the other one, and h / l / w force it.
template <typename CharT>
bool IsWideArgument(char conversion, Length length)
{
    if (length == Length::Short) {
        return false;
    }
    if (length == Length::Long || length == Length::Wide) {
        return true;
    }
    // In a UTF-16 format %s is wide and %S is 8-bit; in an 8-bit format it is the reverse. Other
    // length prefixes do not change this.
    const bool ownWidth = conversion == 'c' || conversion == 's';
    return ownWidth == std::is_same_v<CharT, char16_t>;
}

template <typename CharT>
void FormatCharacter(std::basic_string<CharT>& out, char conversion, const Spec& spec, va_list& arguments)
{
    // Both widths arrive promoted to int. A zero value is appended as a real character, so the
    // result may hold a NUL.
    const int value = va_arg(arguments, int);
    std::basic_string<CharT> item;
    if (IsWideArgument<CharT>(conversion, spec.length)) {
        item.push_back(FromWide<CharT>(static_cast<char16_t>(value)));
    } else {
        item.push_back(FromNarrow<CharT>(static_cast<char>(value)));
    }
    Pad(out, item, spec);
}

// The precision caps the units taken from the argument: %.3s with "abcdef" gives "abc". The
// "(null)" text shown for a null pointer is cut in the same way.
template <typename CharT>
void FormatString(std::basic_string<CharT>& out, char conversion, const Spec& spec, va_list& arguments)
{
    const size_t limit = spec.precision < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(spec.precision);
    std::basic_string<CharT> item;
    if (IsWideArgument<CharT>(conversion, spec.length)) {
        const auto* text = va_arg(arguments, const char16_t*);
        if (text == nullptr) {
            text = u"(null)";
        }
        // The limit is tested before the unit is read, so text with a precision needs no
        // terminator within that many units.
        for (size_t i = 0; i < limit && text[i] != u'\0'; ++i) {
            item.push_back(FromWide<CharT>(text[i]));
        }
    } else {
        const char* text = va_arg(arguments, const char*);
        if (text == nullptr) {
            text = "(null)";
        }
        for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
            item.push_back(FromNarrow<CharT>(text[i]));
        }
    }
    Pad(out, item, spec);
}

template <typename CharT>
bool IsDigit(CharT ch)
{
    return ch >= static_cast<CharT>('0') && ch <= static_cast<CharT>('9');
}

template <typename CharT>
int ReadNumber(const CharT*& p)
{
    int value = 0;
    while (IsDigit(*p)) {
        // Keeps the value below 1000000000, within int. Further digits are skipped but still
        // consumed, so that parsing resumes after the number.
        if (value < 100000000) {
            value = value * 10 + static_cast<int>(*p - static_cast<CharT>('0'));
        }
        ++p;
    }
    return value;
}

// Stops at the first difference, so it does not read past the end of the format: the terminator
// matches no character of text.
template <typename CharT>
bool StartsWith(const CharT* p, const char* text)
{
    for (; *text != '\0'; ++text, ++p) {
        if (*p != static_cast<CharT>(*text)) {
            return false;
        }
    }
    return true;
}

// On false, out keeps what was formatted before the refused item, so a caller must not use it as a
// result.
template <typename CharT>
bool Format(const CharT* format, va_list& arguments, std::basic_string<CharT>& out)
{
    out.clear();
    if (format == nullptr) {
        return false;
    }
    for (const CharT* p = format; *p != 0; ++p) {
        if (*p != static_cast<CharT>('%')) {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == static_cast<CharT>('%')) {
            out.push_back(*p);
            continue;
        }
        Spec spec;
        // In the switch, continue moves on to the next flag, while break leaves only the switch
        // and reaches the break that ends the loop. Flags may come in any order and repeat; a
        // leading 0 is taken here, so %08d gives zero and width 8.
        for (;; ++p) {
            switch (static_cast<char16_t>(*p)) {
            case u'-': spec.left = true; continue;
            case u'+': spec.plus = true; continue;
            case u' ': spec.space = true; continue;
            case u'#': spec.alternate = true; continue;
            case u'0': spec.zero = true; continue;
            default: break;
            }
            break;
        }
        if (*p == static_cast<CharT>('*')) {
            spec.width = va_arg(arguments, int);
            // A negative star width means left alignment: -5 acts like the flag - with width 5.
            // INT32_MIN has no positive counterpart in int and becomes 0.
            if (spec.width < 0) {
                spec.left = true;
                spec.width = spec.width == INT32_MIN ? 0 : -spec.width;
            }
            ++p;
        } else {
            spec.width = ReadNumber(p);
        }
        if (*p == static_cast<CharT>('.')) {
            ++p;
            if (*p == static_cast<CharT>('*')) {
                spec.precision = va_arg(arguments, int);
                if (spec.precision < 0) {
                    spec.precision = -1;
                }
                ++p;
            } else {
                // A point without digits reads as precision 0.
                spec.precision = ReadNumber(p);
            }
        }
        if (StartsWith(p, "I64") || StartsWith(p, "ll")) {
            spec.length = Length::LongLong;
            p += *p == static_cast<CharT>('I') ? 3 : 2;
        } else if (StartsWith(p, "I32")) {
            p += 3;
        } else if (StartsWith(p, "hh")) {
            spec.length = Length::Char;
            p += 2;
        } else {
            switch (static_cast<char16_t>(*p)) {
            case u'h': spec.length = Length::Short; ++p; break;
            case u'l': spec.length = Length::Long; ++p; break;
            case u'w': spec.length = Length::Wide; ++p; break;
            case u'L': spec.length = Length::LongDouble; ++p; break;
            case u'I':
            case u'z':
            case u't':
            case u'j': spec.length = *p == static_cast<CharT>('j') ? Length::LongLong : Length::Pointer; ++p; break;
            default: break;
            }
        }
        const char16_t conversion = static_cast<char16_t>(*p);
        // Checked before narrowing, since a unit such as U+0164 would otherwise be cut to 0x64 and
        // pass for 'd'.
        if (conversion > 0x7F) {
            return false;
        }
        const char c = static_cast<char>(conversion);
        switch (c) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            FormatInteger(out, c, spec, arguments);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            FormatFloating(out, c, spec, arguments);
            break;
        case 'c':
        case 'C':
            FormatCharacter(out, c, spec, arguments);
            break;
        case 's':
        case 'S':
            FormatString(out, c, spec, arguments);
            break;
        case 'p': {
            // The platform writes a pointer as 16 upper-case hexadecimal digits.
            Spec pointer = spec;
            // Width and left alignment stay as parsed. Precision 16 supplies the leading zeros, so
            // 0x1234 prints as 0000000000001234.
            pointer.length = Length::Pointer;
            pointer.precision = 16;
            pointer.alternate = false;
            FormatInteger(out, 'X', pointer, arguments);
            break;
        }
        // A format that ends inside an item lands here too, with the terminator as its conversion,
        // so the loop does not step past the end.
        default:
            // %n writes through an argument; it and unknown conversions are refused.
            return false;
        }
    }
    return true;
}

}  // namespace

bool FormatText(const char* format, va_list arguments, std::string& output)
{
    // Where va_list is an array type, a parameter of that type is really a pointer and cannot bind
    // to the va_list& that the formatters take. The local copy is a true va_list and needs its own
    // va_end.
    va_list copy;
    va_copy(copy, arguments);
    const bool ok = Format(format, copy, output);
    va_end(copy);
    return ok;
}

bool FormatText(const char16_t* format, va_list arguments, std::u16string& output)
{
    va_list copy;
    va_copy(copy, arguments);
    const bool ok = Format(format, copy, output);
    va_end(copy);
    return ok;
}

}  // namespace standin::text
