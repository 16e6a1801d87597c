#include "utf8_decode.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace standin::text {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t Load8(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

bool IsTrail(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence that starts with a byte of 0x80 or more; 0 when it is
// ill-formed or cut by the end. The second byte's range excludes overlong forms, surrogates and
// code points above U+10FFFF.
size_t SequenceLength(const unsigned char* p, size_t left)
{
    const unsigned char lead = p[0];
    if (lead < 0xC2) {
        return 0;
    }
    if (lead < 0xE0) {
        return left >= 2 && IsTrail(p[1]) ? 2 : 0;
    }
    if (lead < 0xF0) {
        if (left < 3) {
            return 0;
        }
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return p[1] >= low && p[1] <= high && IsTrail(p[2]) ? 3 : 0;
    }
    if (lead < 0xF5) {
        if (left < 4) {
            return 0;
        }
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= low && p[1] <= high && IsTrail(p[2]) && IsTrail(p[3]) ? 4 : 0;
    }
    return 0;
}

// The count of ASCII bytes from p on, up to the first other byte or the end.
size_t AsciiRun(const unsigned char* p, size_t left)
{
    size_t run = 0;
#if defined(__SSE2__)
    for (; run + 16 <= left; run += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + run)));
        if (high != 0) {
            return run + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
        }
    }
#endif
    for (; run + 8 <= left && (Load8(p + run) & kHighBits) == 0; run += 8) {
    }
    while (run < left && p[run] < 0x80) {
        ++run;
    }
    return run;
}

// Widens 16 ASCII bytes.
void Widen16(const unsigned char* p, char16_t* out)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
#else
    for (size_t k = 0; k < 16; ++k) {
        out[k] = p[k];
    }
#endif
}

// Decodes the well-formed sequence at p, whose lead byte is 0xC2 or more, moving out on past its
// units; the count of bytes it took.
size_t PutSequence(const unsigned char* p, char16_t*& out)
{
    const unsigned char lead = p[0];
    if (lead < 0xE0) {
        *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
        return 2;
    }
    if (lead < 0xF0) {
        *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        return 3;
    }
    const std::uint32_t cp =
        ((lead & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    return 4;
}

}  // namespace

bool MeasureUtf8(std::string_view input, size_t& units)
{
    const auto* p = reinterpret_cast<const unsigned char*>(input.data());
    const size_t size = input.size();
    size_t i = 0;
    size_t count = 0;
    while (i < size) {
        const size_t run = AsciiRun(p + i, size - i);
        i += run;
        count += run;
        if (i >= size) {
            break;
        }
        const size_t length = SequenceLength(p + i, size - i);
        if (length == 0) {
            return false;
        }
        i += length;
        count += length == 4 ? 2 : 1;
    }
    units = count;
    return true;
}

void DecodeWellFormedUtf8(std::string_view input, char16_t* output)
{
    const auto* p = reinterpret_cast<const unsigned char*>(input.data());
    const size_t size = input.size();
    size_t i = 0;
    while (i < size) {
        size_t run = AsciiRun(p + i, size - i);
        for (; run >= 16; run -= 16) {
            Widen16(p + i, output);
            output += 16;
            i += 16;
        }
        for (; run > 0; --run) {
            *output++ = p[i++];
        }
        if (i >= size) {
            break;
        }
        i += PutSequence(p + i, output);  // the run stopped before a lead byte of 0xC2 or more
    }
}

bool DecodeUtf8IfWellFormed(std::string_view input, char16_t* output, size_t& units)
{
    const auto* p = reinterpret_cast<const unsigned char*>(input.data());
    const size_t size = input.size();
    char16_t* out = output;
    size_t i = 0;
    while (i < size) {
        // Sixteen bytes widened at a time, whatever they hold: the output is never ahead of the
        // input, so that sixteen units always fit, and what follows a non-ASCII byte is written
        // again below.
#if defined(__SSE2__)
        for (; i + 16 <= size; i += 16, out += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            const int high = _mm_movemask_epi8(bytes);
            if (high != 0) {
                const size_t run = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
                i += run;
                out += run;
                break;
            }
        }
#endif
        while (i < size && p[i] < 0x80) {
            *out++ = p[i++];
        }
        if (i >= size) {
            break;
        }
        if (SequenceLength(p + i, size - i) == 0) {
            return false;
        }
        i += PutSequence(p + i, out);
    }
    units = static_cast<size_t>(out - output);
    return true;
}

}  // namespace standin::text
