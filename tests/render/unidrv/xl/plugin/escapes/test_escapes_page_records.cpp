// Page records handed over for the current page: whole 96-byte records copied, linked in the
// order they came through their last 8 bytes, the first one's address handed back, and the list
// freed when the page is sent or the device is disabled (the sanitizers watch the frees).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "escapes_fixture.h"
#include "plugin/escapes/page_record.h"

namespace {

using escapestest::AllUntouched;
using escapestest::EscapeFixture;
using escapestest::Untouched;

constexpr ULONG kRecordSize = 96;
constexpr ULONG kLinkOffset = 88;

std::vector<BYTE> Record(BYTE fill)
{
    std::vector<BYTE> record(kRecordSize, fill);
    // The caller's bytes where the link goes: overwritten by the copy's link.
    std::fill(record.begin() + kLinkOffset, record.end(), BYTE{0xFF});
    return record;
}

class PageRecords : public EscapeFixture {
protected:
    ULONG Add(const std::vector<BYTE>& record, ULONG size = kRecordSize)
    {
        return Escape(0x1003F, size, record.data());
    }
    // The first record's address as the escape hands it back.
    std::uint64_t First()
    {
        std::uint64_t address = 0xFEEDFACEu;
        EXPECT_EQ(Escape(0x10040, 0, nullptr, sizeof address, &address), 8u);
        return address;
    }
    static const BYTE* At(std::uint64_t address) { return reinterpret_cast<const BYTE*>(address); }
    static std::uint64_t Link(const BYTE* record)
    {
        std::uint64_t link = 0;
        std::memcpy(&link, record + kLinkOffset, sizeof link);
        return link;
    }
};

TEST_F(PageRecords, TwoRecordsLinkedInTheOrderTheyCame)
{
    EXPECT_EQ(First(), 0u);
    EXPECT_EQ(Add(Record(0x11)), 96u);
    EXPECT_EQ(Add(Record(0x22)), 96u);

    const BYTE* first = At(First());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::vector<BYTE>(first, first + kLinkOffset), std::vector<BYTE>(kLinkOffset, 0x11));
    const BYTE* second = At(Link(first));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::vector<BYTE>(second, second + kLinkOffset), std::vector<BYTE>(kLinkOffset, 0x22));
    EXPECT_EQ(Link(second), 0u);
    EXPECT_TRUE(UnidrvEscapes().empty());
}

TEST_F(PageRecords, OnlyAWholeRecordIsTaken)
{
    const std::vector<BYTE> record = Record(0x33);
    EXPECT_EQ(Add(record, kRecordSize - 1), 96u);
    EXPECT_EQ(Escape(0x1003F, kRecordSize, nullptr), 96u);
    EXPECT_EQ(First(), 0u);

    // A longer input gives its first 96 bytes.
    std::vector<BYTE> longer = Record(0x44);
    longer.resize(kRecordSize + 20, 0x55);
    EXPECT_EQ(Add(longer, static_cast<ULONG>(longer.size())), 96u);
    const BYTE* first = At(First());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first[kLinkOffset - 1], 0x44);
    EXPECT_EQ(Link(first), 0u);
}

TEST_F(PageRecords, AddressNeedsEightBytes)
{
    EXPECT_EQ(Add(Record(0x11)), 96u);
    std::vector<BYTE> out = Untouched(8);
    EXPECT_EQ(Escape(0x10040, 0, nullptr, 7, out.data()), 8u);
    EXPECT_EQ(Escape(0x10040, 0, nullptr, 8, nullptr), 8u);
    EXPECT_TRUE(AllUntouched(out));
}

TEST_F(PageRecords, SendingThePageEmptiesTheList)
{
    EXPECT_EQ(Add(Record(0x11)), 96u);
    EXPECT_EQ(Add(Record(0x22)), 96u);
    ASSERT_TRUE(DrvSendPage(surface()));
    EXPECT_EQ(First(), 0u);
    EXPECT_EQ(pdev().pageRecords, nullptr);
    // The next page collects its own.
    EXPECT_EQ(Add(Record(0x66)), 96u);
    EXPECT_EQ(At(First())[0], 0x66);
}

TEST_F(PageRecords, RecordsLeftAtDisableAreFreed)
{
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Add(Record(static_cast<BYTE>(i))), 96u);
    }
    Disable();
    // Enabled again: a fresh device without records.
    Enable();
    EXPECT_EQ(First(), 0u);
}

}  // namespace
