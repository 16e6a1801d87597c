// Copies of the DEVMODE parts handed to callers: the public part as long as it says it is, the
// private part only with a right header, and the two watermark records at their fixed places.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "escapes_fixture.h"
#include "settings/devmode/private_devmode.h"

namespace {

using escapestest::AllUntouched;
using escapestest::EscapeFixture;
using escapestest::kUntouched;
using escapestest::Untouched;

// Asks for copies of the DEVMODE parts through the fixture's Escape and compares them with the
// records held by the device. Buffers are filled with a marker first, so a refused copy shows as
// an untouched buffer and a copy that runs too far shows in the byte behind the record. The answer
// is the size of the part whether or not anything was copied, so a caller has to compare it with
// its own buffer size.
constexpr ULONG kPrivateSize = 9608;
constexpr ULONG kWatermarkSize = 804;

// A byte pointer makes the offsets added to it below count in bytes, not in records.
const BYTE* Bytes(const void* record) { return static_cast<const BYTE*>(record); }

using DevmodeCopy = EscapeFixture;

TEST_F(DevmodeCopy, PublicPartIsItsDmSizeBytes)
{
    device_.publicDm.dmScale = 87;
    const ULONG size = device_.publicDm.dmSize;
    std::vector<BYTE> out = Untouched(size + 4);
    EXPECT_EQ(Escape(0x10007, 0, nullptr, size - 1, out.data()), size);
    EXPECT_TRUE(AllUntouched(out));
    EXPECT_EQ(Escape(0x10007, 0, nullptr, size + 4, out.data()), size);
    EXPECT_EQ(std::memcmp(out.data(), &device_.publicDm, size), 0);
    EXPECT_EQ(out[size], kUntouched);

    // A shorter public part, as older callers make it: only that much is copied.
    device_.publicDm.dmSize = 156;
    // The variable size still holds the earlier, larger dmSize, so the buffer has room behind the
    // 156 bytes and byte 156 can show an overrun.
    out = Untouched(size);
    EXPECT_EQ(Escape(0x10007, 0, nullptr, size, out.data()), 156u);
    EXPECT_EQ(std::memcmp(out.data(), &device_.publicDm, 156), 0);
    EXPECT_EQ(out[156], kUntouched);
}

TEST_F(DevmodeCopy, PrivatePartOnlyWithARightHeaderAndRoomForAll)
{
    struct Case {
        const char* what;
        ULONG cjOut;
        std::function<void(PrivateDevmode&)> change;
        bool copied;
    };
    // Two rows shorten the buffer and three break one header field each while the room is
    // sufficient. The other signature differs from the right one only in its lowest byte, 0x57
    // instead of 'V' (0x56).
    const Case cases[] = {
        {"right header", kPrivateSize, [](PrivateDevmode&) {}, true},
        {"100-byte buffer", 100, [](PrivateDevmode&) {}, false},
        {"one byte short", kPrivateSize - 1, [](PrivateDevmode&) {}, false},
        {"version 7", kPrivateSize, [](PrivateDevmode& p) { p.dwVersion = 7; }, false},
        {"other signature", kPrivateSize, [](PrivateDevmode& p) { p.dwSignature = 0x4A515A57; }, false},
        {"other size", kPrivateSize, [](PrivateDevmode& p) { p.dwSize = 9600; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one private part, so each change is undone at the end of its round;
        // otherwise a broken header would spoil the rows after it.
        const PrivateDevmode saved = pdm();
        c.change(pdm());
        std::vector<BYTE> out = Untouched(kPrivateSize);
        EXPECT_EQ(Escape(0x10008, 0, nullptr, c.cjOut, out.data()), kPrivateSize);
        if (c.copied) {
            EXPECT_EQ(std::memcmp(out.data(), &pdm(), kPrivateSize), 0);
            // The header callers check: size 9608, "VZQJ", version 8.
            const std::vector<BYTE> header(out.begin(), out.begin() + 12);
            // The size is stored low byte first: 9608 is 0x2588, hence 0x88, 0x25.
            EXPECT_EQ(header, (std::vector<BYTE>{0x88, 0x25, 0, 0, 'V', 'Z', 'Q', 'J', 8, 0, 0, 0}));
        } else {
            EXPECT_TRUE(AllUntouched(out));
        }
        pdm() = saved;
    }
    EXPECT_EQ(Escape(0x10008, 0, nullptr, kPrivateSize, nullptr), kPrivateSize);
}

TEST_F(DevmodeCopy, WatermarksAreThe804BytesAtTheirOffsets)
{
    struct Case {
        ULONG code;
        std::size_t offset;
    };
    // Different names in the two records make a mix-up of the two codes visible in the comparison.
    std::memcpy(pdm().Watermark1.name, u"Draft", sizeof u"Draft");
    std::memcpy(pdm().Watermark2.name, u"Confidential", sizeof u"Confidential");
    // The second record directly follows the first: 16 + 804 = 820.
    for (const Case& c : {Case{0x10009, 16}, Case{0x1000A, 820}}) {
        SCOPED_TRACE(c.offset);
        std::vector<BYTE> out = Untouched(kWatermarkSize + 2);
        EXPECT_EQ(Escape(c.code, 0, nullptr, kWatermarkSize - 1, out.data()), kWatermarkSize);
        EXPECT_TRUE(AllUntouched(out));
        EXPECT_EQ(Escape(c.code, 0, nullptr, kWatermarkSize + 2, out.data()), kWatermarkSize);
        EXPECT_EQ(std::memcmp(out.data(), Bytes(&pdm()) + c.offset, kWatermarkSize), 0);
        EXPECT_EQ(out[kWatermarkSize], kUntouched);
    }
    EXPECT_TRUE(UnidrvEscapes().empty());
}

}  // namespace
