// Searches over wide snapshot text for the tokenizer: eight UTF-16 units at a time where the
// processor allows, since most of a load is spent looking for the next "<", ">" or quote.
//
// Each search looks for the first match in [from, to) of a text. Blocks of eight may be read past
// to as long as they stay inside the text, so that a search inside one short tag or value still
// goes eight units at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdlscan {

constexpr size_t kNotFound = std::u16string_view::npos;

#if defined(__SSE2__)
inline __m128i Load8Units(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
inline __m128i Splat(char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); }
#endif

// The search loop; match is asked for a byte mask over eight units (two bits per unit) and, for
// the units that do not fill a block, about one unit at a time.
template <typename Match>
[[gnu::always_inline]] inline size_t Scan(std::u16string_view text, size_t from, size_t to, const Match& match) {
    const char16_t* data = text.data();
    const size_t size = text.size();
    if (to > size) {
        to = size;
    }
    size_t i = from;
#if defined(__SSE2__)
    // Sixteen units a round where the text allows: most names and values are longer than eight.
    for (; i < to && i + 16 <= size; i += 16) {
        const unsigned mask = static_cast<unsigned>(match.Block(Load8Units(data + i))) |
                              (static_cast<unsigned>(match.Block(Load8Units(data + i + 8))) << 16);
        if (mask != 0) {
            const size_t found = i + static_cast<size_t>(__builtin_ctz(mask) >> 1);
            return found < to ? found : kNotFound;
        }
    }
    for (; i < to && i + 8 <= size; i += 8) {
        const int mask = match.Block(Load8Units(data + i));
        if (mask != 0) {
            const size_t found = i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
            return found < to ? found : kNotFound;
        }
    }
#endif
    for (; i < to; ++i) {
        if (match.Unit(data[i])) {
            return i;
        }
    }
    return kNotFound;
}

struct UnitIs {
    char16_t c;
    bool Unit(char16_t unit) const { return unit == c; }
#if defined(__SSE2__)
    int Block(__m128i chunk) const { return _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, Splat(c))); }
#endif
};

struct UnitIsOneOf3 {
    char16_t a, b, c;
    bool Unit(char16_t unit) const { return unit == a || unit == b || unit == c; }
#if defined(__SSE2__)
    int Block(__m128i chunk) const {
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(chunk, Splat(a)), _mm_cmpeq_epi16(chunk, Splat(b))),
                                          _mm_cmpeq_epi16(chunk, Splat(c)));
        return _mm_movemask_epi8(hits);
    }
#endif
};

struct UnitAtMost {
    char16_t limit;
    bool Unit(char16_t unit) const { return unit <= limit; }
#if defined(__SSE2__)
    int Block(__m128i chunk) const {
        // Unsigned saturation: zero exactly where the unit is not above the limit.
        return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(chunk, Splat(limit)), _mm_setzero_si128()));
    }
#endif
};

// A unit equal to c, or of limit or less.
struct UnitIsOrAtMost {
    char16_t c, limit;
    bool Unit(char16_t unit) const { return unit == c || unit <= limit; }
#if defined(__SSE2__)
    int Block(__m128i chunk) const {
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(chunk, Splat(limit)), _mm_setzero_si128());
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, Splat(c)), low));
    }
#endif
};

// A unit equal to a or b, or of limit or less.
struct UnitIsOrIsOrAtMost {
    char16_t a, b, limit;
    bool Unit(char16_t unit) const { return unit == a || unit == b || unit <= limit; }
#if defined(__SSE2__)
    int Block(__m128i chunk) const {
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(chunk, Splat(limit)), _mm_setzero_si128());
        const __m128i equal = _mm_or_si128(_mm_cmpeq_epi16(chunk, Splat(a)), _mm_cmpeq_epi16(chunk, Splat(b)));
        return _mm_movemask_epi8(_mm_or_si128(equal, low));
    }
#endif
};

// The first index in [from, to) that holds c; kNotFound when none.
inline size_t FindUnit(std::u16string_view text, size_t from, size_t to, char16_t c) {
    return Scan(text, from, to, UnitIs{c});
}
inline size_t FindUnit(std::u16string_view text, size_t from, char16_t c) {
    return FindUnit(text, from, text.size(), c);
}

// The first index at or after from that holds a, b or c.
inline size_t FindAnyOf3(std::u16string_view text, size_t from, char16_t a, char16_t b, char16_t c) {
    return Scan(text, from, text.size(), UnitIsOneOf3{a, b, c});
}

// The first index in [from, to) that holds a unit of limit or less.
inline size_t FindAtMost(std::u16string_view text, size_t from, size_t to, char16_t limit) {
    return Scan(text, from, to, UnitAtMost{limit});
}

// Copies [begin, end) of text to out, eight units at a time where it can, the last block
// overlapping the one before (reading nothing outside the part); false, with out partly written,
// when the part holds a unit that match stops at.
template <typename Match>
bool CopyUnlessAny(std::u16string_view text, size_t begin, size_t end, char16_t* out, const Match& match) {
    const char16_t* data = text.data();
#if defined(__SSE2__)
    if (end - begin >= 8) {
        for (size_t i = begin; i + 8 < end; i += 8) {
            const __m128i chunk = Load8Units(data + i);
            if (match.Block(chunk) != 0) {
                return false;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (i - begin)), chunk);
        }
        const __m128i last = Load8Units(data + end - 8);
        if (match.Block(last) != 0) {
            return false;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (end - begin - 8)), last);
        return true;
    }
#endif
    for (size_t i = begin; i < end; ++i) {
        if (match.Unit(data[i])) {
            return false;
        }
        *out++ = data[i];
    }
    return true;
}

// The units [begin, end) of text, which the caller knows to lie inside it (substr checks, and the
// check costs in the loops that cut every tag).
inline std::u16string_view Part(std::u16string_view text, size_t begin, size_t end) {
    return std::u16string_view(text.data() + begin, end - begin);
}

// The white space of XML: space, tab, carriage return, line feed.
inline bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// text without the white space at either end.
inline std::u16string_view TrimXmlSpace(std::u16string_view text) {
    size_t first = 0;
    while (first < text.size() && IsXmlSpace(text[first])) {
        ++first;
    }
    size_t last = text.size();
    while (last > first && IsXmlSpace(text[last - 1])) {
        --last;
    }
    return Part(text, first, last);
}

inline std::uint64_t Load4Units(const char16_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

// Equality of n units: eight at a time where the processor allows, the last block overlapping
// the one before (nothing outside the n units is read), four at a time otherwise.
inline bool SameUnits(const char16_t* a, const char16_t* b, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        for (; i + 8 < n; i += 8) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(Load8Units(a + i), Load8Units(b + i))) != 0xFFFF) {
                return false;
            }
        }
        return _mm_movemask_epi8(_mm_cmpeq_epi16(Load8Units(a + n - 8), Load8Units(b + n - 8))) == 0xFFFF;
    }
#endif
    if (n >= 4) {
        for (; i + 4 < n; i += 4) {
            if (Load4Units(a + i) != Load4Units(b + i)) {
                return false;
            }
        }
        return Load4Units(a + n - 4) == Load4Units(b + n - 4);
    }
    for (; i < n; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Copies 16 units.
inline void CopyBlock16(char16_t* out, const char16_t* in) {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Load8Units(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), Load8Units(in + 8));
#else
    std::memcpy(out, in, 16 * sizeof(char16_t));
#endif
}

// Copies n units, short runs (most names and values) without a call: blocks of eight or four,
// the last overlapping the one before, so that nothing outside the n units is read or written.
inline void CopyUnits(char16_t* out, const char16_t* in, size_t n) {
#if defined(__SSE2__)
    if (n >= 8 && n <= 32) {
        for (size_t i = 0; i + 8 < n; i += 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Load8Units(in + i));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 8), Load8Units(in + n - 8));
        return;
    }
#endif
    if (n >= 4 && n <= 8) {
        const std::uint64_t first = Load4Units(in);
        const std::uint64_t last = Load4Units(in + n - 4);
        std::memcpy(out, &first, sizeof(first));
        std::memcpy(out + n - 4, &last, sizeof(last));
        return;
    }
    if (n < 4) {
        for (size_t i = 0; i < n; ++i) {
            out[i] = in[i];
        }
        return;
    }
    std::memcpy(out, in, n * sizeof(char16_t));
}

// Exact equality of two texts, without the library's comparison, which orders. Numbered names
// differ in their last unit, so that one is looked at first.
inline bool SameText(std::u16string_view a, std::u16string_view b) {
    const size_t n = a.size();
    return n == b.size() && (n == 0 || (a[n - 1] == b[n - 1] && SameUnits(a.data(), b.data(), n - 1)));
}

// The first index of needle (not empty; the markers looked for are a few units long) at or after
// from; kNotFound when none.
inline size_t FindText(std::u16string_view text, size_t from, std::u16string_view needle) {
    for (size_t at = FindUnit(text, from, needle[0]); at != kNotFound; at = FindUnit(text, at + 1, needle[0])) {
        if (text.substr(at).starts_with(needle)) {
            return at;
        }
    }
    return kNotFound;
}

}  // namespace gdlscan
