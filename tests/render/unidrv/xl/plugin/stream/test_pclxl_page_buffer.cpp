// The page buffer's growth rule and its refusals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/device/xl_pdev.h"

namespace {

// Checks how the page buffer takes in bytes, grows and refuses, by reading the pointer, length and
// capacity in XlPdev directly after each call. The fixture creates the buffer and links it to the
// device, and the growth suite adds a table of fill levels and append sizes. Tests that fake the
// capacity and length must restore them before TearDown frees the buffer.
class PageBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device_.pdevOEM = &pdev_;
        ASSERT_TRUE(XlBufferCreate(pdev_));
    }
    void TearDown() override { XlBufferFree(pdev_); }

    std::vector<BYTE> Pending() const { return {pdev_.xlBuffer, pdev_.xlBuffer + pdev_.xlBufferLength}; }

    XlPdev pdev_{};
    DEVOBJ device_{};
};

TEST_F(PageBufferTest, StartsEmptyAt256KiB)
{
    EXPECT_EQ(pdev_.xlBufferCapacity, 0x40000u);
    EXPECT_EQ(pdev_.xlBufferLength, 0u);
}

struct GrowthCase {
    const char* name;
    DWORD pendingBefore;
    std::size_t appended;
    DWORD capacityAfter;
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class PageBufferGrowth : public PageBufferTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PageBufferGrowth, GrowsWhenTheAppendReachesTheCapacity)
{
    const GrowthCase& c = GetParam();
    std::vector<BYTE> before(c.pendingBefore, 0x5A);
    // The odd starting value shows that the call really sets the count.
    std::size_t written = 99;
    XlBufferWrite(&device_, before.data(), before.size(), &written);
    ASSERT_EQ(pdev_.xlBufferLength, c.pendingBefore);

    std::vector<BYTE> more(c.appended, 0xA5);
    XlBufferWrite(&device_, more.data(), more.size(), &written);

    EXPECT_EQ(written, c.appended);
    EXPECT_EQ(pdev_.xlBufferCapacity, c.capacityAfter);
    ASSERT_EQ(pdev_.xlBufferLength, c.pendingBefore + c.appended);
    // The pending bytes survive the move into the larger buffer.
    std::vector<BYTE> expected = before;
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(Pending(), expected);
}

// Growth comes when length plus append reaches the capacity, not only when it passes it: 0x3FFFE +
// 1 stays below 0x40000, while 0x3FFFF + 1 equals it and grows. The capacity rises by the larger
// of the 0x40000 step and the append: 0x40000 + 0x50000 = 0x90000 for the large one, 0x40000 +
// 0x40000 = 0x80000 for the 0x20 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, PageBufferGrowth,
    ::testing::Values(GrowthCase{"OneShortOfFull", 0x3FFFE, 1, 0x40000},
                      GrowthCase{"ExactlyFullGrowsFirst", 0x3FFFF, 1, 0x80000},
                      GrowthCase{"LargeAppendGrowsByItsOwnSize", 0x10, 0x50000, 0x90000},
                      GrowthCase{"SmallAppendGrowsByTheStep", 0x3FFF0, 0x20, 0x80000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageBufferTest, MissingBufferIsMadeOnFirstUse)
{
    // TearDown frees the buffer that the writer makes below, so this early free does not upset the
    // cleanup.
    XlBufferFree(pdev_);
    ASSERT_EQ(pdev_.xlBufferCapacity, 0u);
    XlWriteOperator(&device_, xlop::EndPage);
    EXPECT_EQ(pdev_.xlBufferCapacity, 0x40000u);
    EXPECT_EQ(Pending(), std::vector<BYTE>{0x44});
}

TEST_F(PageBufferTest, DeviceWithoutRecordWritesNothing)
{
    DEVOBJ bare{};
    const BYTE b = 0x41;
    // Starts nonzero, so the 0 below must come from the call itself.
    std::size_t written = 7;
    XlBufferWrite(&bare, &b, 1, &written);
    EXPECT_EQ(written, 0u);
    XlBufferWrite(nullptr, &b, 1, &written);
    EXPECT_EQ(written, 0u);
    XlWriteOperator(nullptr, 0x41);
}

// A buffer whose capacity cannot grow inside 32 bits keeps its pending bytes and drops the element.
TEST_F(PageBufferTest, CapacityPast32BitsDropsTheElement)
{
    BYTE* real = pdev_.xlBuffer;
    // Only the bookkeeping is faked; the allocation stays at 256 KiB. 0xFFFFFFE8 + 16 = 0xFFFFFFF8
    // is past the capacity, so the write has to grow, and one more 0x40000 step does not fit in 32
    // bits.
    pdev_.xlBufferCapacity = 0xFFFFFFF0u;
    pdev_.xlBufferLength = 0xFFFFFFE8u;
    const BYTE bytes[16] = {};
    std::size_t written = 5;
    XlBufferWrite(&device_, bytes, sizeof bytes, &written);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(pdev_.xlBufferLength, 0xFFFFFFE8u);
    EXPECT_EQ(pdev_.xlBuffer, real);
    EXPECT_EQ(pdev_.xlBufferCapacity, 0xFFFFFFF0u);
    pdev_.xlBufferCapacity = 0x40000;
    pdev_.xlBufferLength = 0;
}

// An array element is held whole or not at all: it is never cut after its header.
TEST_F(PageBufferTest, ArrayThatCannotBeHeldLeavesNoHeaderBehind)
{
    pdev_.xlBufferCapacity = 0xFFFFFFF0u;
    // The header alone would still fit below the capacity, but with 0x200 data bytes the element
    // would not. A writer that appended piece by piece would therefore leave the header behind.
    pdev_.xlBufferLength = 0xFFFFFF00u;
    std::vector<BYTE> bytes(0x200, 1);
    XlWriteAttrUByteArray(&device_, xlattr::TextData, bytes.data(), bytes.size());
    EXPECT_EQ(pdev_.xlBufferLength, 0xFFFFFF00u);
    pdev_.xlBufferCapacity = 0x40000;
    pdev_.xlBufferLength = 0;
}

}  // namespace
