// The bytes a private DEVMODE part must hold after its defaults, typed in field by field from
// the record's published layout, and small helpers to read and write stored records by offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace devmode_test {

// One more than 9607, the highest offset PutDefaults writes, and the same number the record
// carries in its first four bytes.
constexpr size_t kRecordSize = 9608;
constexpr uint32_t kSignature = 0x4A515A56;
constexpr uint32_t kVersion = 8;

using Bytes = std::vector<unsigned char>;

// Writes the low `width` bytes of `value`, least significant first, so 100 with width 2 becomes
// 0x64, 0x00. `width` may be at most 8, because a shift by 64 or more is undefined. An offset past
// the end makes at() throw instead of growing the vector.
inline void PutLe(Bytes& bytes, size_t offset, size_t width, int64_t value)
{
    for (size_t i = 0; i < width; ++i) {
        bytes.at(offset + i) = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
    }
}

// The inverse of PutLe, but without sign extension: a -1 stored with width 2 reads back as 65535.
// Callers that expect a negative value must narrow the result to the field's own type first.
inline int64_t GetLe(const Bytes& bytes, size_t offset, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value |= static_cast<uint64_t>(bytes.at(offset + i)) << (8 * i);
    }
    return static_cast<int64_t>(value);
}

// The text and its terminator, as UTF-16 little-endian units.
inline void PutText(Bytes& bytes, size_t offset, std::u16string_view text)
{
    // The bound includes text.size() so that the last pass writes the terminator: "Arial" takes 12
    // bytes and an empty text takes 2. The rest of a text field keeps its earlier bytes.
    for (size_t i = 0; i <= text.size(); ++i) {
        PutLe(bytes, offset + 2 * i, 2, i < text.size() ? text[i] : 0);
    }
}

// Units from the offset up to the first 0 (at most `capacity`).
inline std::u16string GetText(const Bytes& bytes, size_t offset, size_t capacity)
{
    std::u16string text;
    // A field that is full and has no terminator yields exactly `capacity` units; the loop does
    // not look beyond it.
    for (size_t i = 0; i < capacity; ++i) {
        const auto unit = static_cast<char16_t>(GetLe(bytes, offset + 2 * i, 2));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

// The inputs that change the default image. `variantIJ` turns the bytes at 2449 and 6170 from 1 to
// 0, `variantN` turns the byte at 6601 from 0 to 1, and `bin` and `media` are each repeated at
// five offsets.
struct DefaultOptions {
    bool variantIJ = false;
    bool variantN = false;
    uint16_t bin = 0;
    uint32_t media = 0;
};

// Fills one block of 804 bytes, which is why the two calls use 16 and 820 and the next field
// starts at 1624. Offsets 646, 647, 790, 791, 802 and 803 are also left alone, as is the text
// field after "Arial" and its terminator, from 664 up to 780.
inline void PutWatermarkDefaults(Bytes& bytes, size_t base)
{
    PutText(bytes, base + 0, u"");
    PutText(bytes, base + 130, u"");
    PutLe(bytes, base + 644, 2, 45);
    PutLe(bytes, base + 648, 4, 0);
    PutText(bytes, base + 652, u"Arial");
    PutLe(bytes, base + 780, 4, 72);
    PutLe(bytes, base + 784, 1, 0);
    PutLe(bytes, base + 785, 1, 0);
    PutLe(bytes, base + 786, 1, 70);
    // 787 and 788 are not written.
    PutLe(bytes, base + 789, 1, 1);
    PutLe(bytes, base + 792, 4, 0);
    PutLe(bytes, base + 796, 4, 0);
    PutLe(bytes, base + 800, 1, 0);
    PutLe(bytes, base + 801, 1, 1);
}

// Only the first text unit and the four bytes at 132 are cleared; whatever followed the first unit
// stays. The two blocks lie 140 bytes apart, 1628 and 1768, and the second ends where the field at
// 1908 begins.
inline void PutOverlayCleared(Bytes& bytes, size_t base)
{
    PutText(bytes, base + 0, u"");
    PutLe(bytes, base + 132, 4, 0);
}

// The defaults written over `bytes` (at least kRecordSize long); bytes without a default keep
// what they held.
inline void PutDefaults(Bytes& bytes, const DefaultOptions& options = {})
{
    PutLe(bytes, 0, 4, 9608);
    PutLe(bytes, 4, 4, kSignature);
    PutLe(bytes, 8, 4, 8);
    PutLe(bytes, 12, 1, 0);
    PutLe(bytes, 13, 1, 1);
    PutLe(bytes, 14, 1, 1);
    PutWatermarkDefaults(bytes, 16);
    PutWatermarkDefaults(bytes, 820);
    PutLe(bytes, 1624, 1, 0);
    PutLe(bytes, 1625, 1, 1);
    PutLe(bytes, 1626, 1, 1);
    PutOverlayCleared(bytes, 1628);
    PutOverlayCleared(bytes, 1768);
    PutLe(bytes, 1908, 4, 0);
    PutLe(bytes, 1912, 1, 2);
    PutText(bytes, 1914, u"");
    PutText(bytes, 2428, u"");
    PutLe(bytes, 2448, 1, 0);
    // The flag is inverted here and at 6170: the ordinary default is 1, and variantIJ gives 0.
    PutLe(bytes, 2449, 1, options.variantIJ ? 0 : 1);
    PutLe(bytes, 2450, 1, 0);
    PutLe(bytes, 2451, 1, 1);
    PutLe(bytes, 2452, 1, 0);
    PutLe(bytes, 2453, 1, 0);
    PutLe(bytes, 2454, 1, 1);
    PutText(bytes, 2456, u"");
    PutLe(bytes, 2490, 1, 0);
    PutText(bytes, 2492, u"");
    PutText(bytes, 2812, u"");
    PutText(bytes, 2942, u"");
    PutLe(bytes, 3072, 1, 0);
    // The first nine texts are 258 bytes apart, room for 129 units, while 5138 is followed by 5300
    // after only 162. The offsets are therefore listed rather than computed. Each text gets just
    // its terminator.
    for (size_t offset : {3074, 3332, 3590, 3848, 4106, 4364, 4622, 4880, 5138, 5300}) {
        PutText(bytes, offset, u"");
    }
    PutLe(bytes, 5820, 1, 0);
    for (size_t offset = 5822; offset <= 5840; ++offset) {  // colour settings and two reserved bytes
        PutLe(bytes, offset, 1, 0);
    }
    PutText(bytes, 5842, u"UseSameSize");
    PutLe(bytes, 5972, 2, 0);
    PutLe(bytes, 5974, 2, 0);
    PutLe(bytes, 5976, 1, 0);
    PutLe(bytes, 5977, 1, 0);
    PutLe(bytes, 5978, 1, 0);
    PutLe(bytes, 5979, 1, 1);
    PutLe(bytes, 5980, 1, 0);
    PutLe(bytes, 5981, 1, 0);
    PutText(bytes, 5982, u"");
    PutLe(bytes, 6112, 1, 1);
    PutLe(bytes, 6113, 1, 0);
    PutLe(bytes, 6114, 1, 1);
    PutLe(bytes, 6115, 1, 0);
    PutLe(bytes, 6116, 1, 0);
    // Every two-byte bin is paired with a four-byte media value in the next loop: 6118 with 6120,
    // 6124 with 6128, and so on. Media offsets are multiples of four, so the last four pairs have
    // two bytes between them, such as 6126 and 6127, that keep the fill.
    for (size_t offset : {6118, 6124, 6132, 6140, 6152}) {
        PutLe(bytes, offset, 2, options.bin);
    }
    for (size_t offset : {6120, 6128, 6136, 6144, 6156}) {
        PutLe(bytes, offset, 4, options.media);
    }
    PutLe(bytes, 6148, 1, 0);
    PutLe(bytes, 6149, 1, 0);
    PutLe(bytes, 6150, 1, 0);
    for (size_t offset = 6160; offset <= 6164; ++offset) {
        PutLe(bytes, offset, 1, 0);
    }
    PutLe(bytes, 6165, 1, 1);
    PutLe(bytes, 6166, 1, 0);
    PutLe(bytes, 6167, 1, 0);
    PutLe(bytes, 6168, 1, 0);
    PutLe(bytes, 6169, 1, 0);
    PutLe(bytes, 6170, 1, options.variantIJ ? 0 : 1);
    PutText(bytes, 6172, u"");
    PutText(bytes, 6302, u"");
    PutText(bytes, 6368, u"");
    PutLe(bytes, 6434, 1, 0);
    PutLe(bytes, 6435, 1, 1);
    PutText(bytes, 6436, u"");
    PutLe(bytes, 6486, 1, 0);
    PutLe(bytes, 6487, 1, 1);
    PutLe(bytes, 6488, 1, 0);
    PutLe(bytes, 6489, 1, 0);
    PutLe(bytes, 6490, 1, 0);
    PutLe(bytes, 6491, 1, 1);
    for (size_t offset = 6492; offset <= 6497; ++offset) {
        PutLe(bytes, offset, 1, 0);
    }
    PutLe(bytes, 6498, 1, 4);
    PutLe(bytes, 6499, 1, 8);
    PutLe(bytes, 6500, 2, 0);
    PutLe(bytes, 6502, 1, 0);
    PutLe(bytes, 6503, 1, 1);
    for (size_t offset = 6504; offset < 6584; ++offset) {  // reserved bytes and both lock maps
        PutLe(bytes, offset, 1, 0);
    }
    PutLe(bytes, 6584, 1, 1);
    PutLe(bytes, 6585, 1, 0);
    PutLe(bytes, 6586, 1, 2);
    PutLe(bytes, 6588, 2, 100);
    PutLe(bytes, 6590, 1, 0);
    PutLe(bytes, 6591, 1, 0);
    PutLe(bytes, 6592, 1, 1);
    // Bytes 6593 to 6595 are skipped so that this four-byte value starts on a multiple of four;
    // they keep the fill, as 6587 does before the two-byte value at 6588.
    PutLe(bytes, 6596, 4, 1);
    PutLe(bytes, 6600, 1, 0);
    PutLe(bytes, 6601, 1, options.variantN ? 1 : 0);
    PutLe(bytes, 6602, 2, 90);
    // Only bytes 6604 and 6605 are written. The 3000 bytes from 6606 to 9605 have no default and
    // keep what they held.
    PutText(bytes, 6604, u"");
    PutLe(bytes, 9606, 1, 0);
    PutLe(bytes, 9607, 1, 0);
}

inline Bytes Filled(size_t size, unsigned char fill)
{
    return Bytes(size, fill);
}

// Bytes without a default show `fill`, so comparing against this image also catches code that
// writes to them. A nonzero fill is needed to tell a stored 0 from an untouched byte.
inline Bytes DefaultImage(unsigned char fill, const DefaultOptions& options = {})
{
    Bytes bytes = Filled(kRecordSize, fill);
    PutDefaults(bytes, options);
    return bytes;
}

// Names the first differing offsets rather than dumping 9608 bytes.
inline ::testing::AssertionResult SameBytes(const Bytes& expected, const unsigned char* actual, size_t size)
{
    // Has to come before the loop, which indexes both buffers up to `size`. `actual` must point to
    // at least that many bytes.
    if (expected.size() != size) {
        return ::testing::AssertionFailure() << "size " << size << ", expected " << expected.size();
    }
    std::string differences;
    int shown = 0;
    // Stops after twelve differences, so the message may not list them all; `shown` is 0 only when
    // the whole range matched.
    for (size_t i = 0; i < size && shown < 12; ++i) {
        if (expected[i] != actual[i]) {
            differences += " @" + std::to_string(i) + ": " + std::to_string(actual[i]) + " (expected " +
                           std::to_string(expected[i]) + ")";
            ++shown;
        }
    }
    if (shown == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "bytes differ:" << differences;
}

inline ::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual)
{
    return SameBytes(expected, actual.data(), actual.size());
}

}  // namespace devmode_test
