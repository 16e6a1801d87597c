// The page frame: what DrvStartPage and DrvSendPage write around Unidrv's page start and end,
// checked on the parsed stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/escapes/page_record.h"
#include "plugin/stream/xl_output_buffer.h"
#include "pxl/job_model.h"

namespace {

using hookstest::HookTest;
using hookstest::Unidrv;

std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<BYTE>(v));
    }
    return bytes;
}

class PageFrameTest : public HookTest {
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        SetSnapshot(false);
        // What Unidrv's commands write: the stream header and session start at the document start,
        // letter-size BeginPage at the page start, EndPage at the page end.
        const std::string header = ") HP-PCL XL;2;1;Comment test\n";
        // The text header must stand before the binary bytes pushed below, since the two together
        // form the opening of the stream.
        Unidrv().startDocBytes.assign(header.begin(), header.end());
        for (BYTE b : Bytes({0xD1, 0x58, 0x02, 0x58, 0x02, 0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0x41})) {
            Unidrv().startDocBytes.push_back(b);
        }
        Unidrv().startPageBytes = Bytes({0xC0, 0x02, 0xF8, 0x25, 0x43});
        Unidrv().sendPageBytes = Bytes({0xC1, 0x01, 0x00, 0xF8, 0x31, 0x44});
    }
    pxl::Job Read(bool endSession = true)
    {
        std::vector<BYTE> bytes = helper_.Bytes();
        if (endSession) {
            bytes.push_back(0x42);
        }
        return pxl::ReadJob(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    }
    // Plays one page, with optional drawing placed between its start and end. A failed ASSERT in
    // here leaves this helper alone, and the calling test goes on.
    void Page(const std::vector<BYTE>& ownDrawing = {})
    {
        ASSERT_TRUE(DrvStartPage(surface()));
        if (!ownDrawing.empty()) {
            // The drawing enters the device's buffer, not the spool, so it appears in the stream
            // only if DrvSendPage writes the buffer out.
            ASSERT_EQ(XlBufferAppend(pdev(), ownDrawing.data(), ownDrawing.size()), ownDrawing.size());
        }
        ASSERT_TRUE(DrvSendPage(surface()));
    }
};

TEST_F(PageFrameTest, EveryPageIsSetUpAfterUnidrvsPageStartAndEndsWithItsBuffer)
{
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 3));
    Page(Bytes({0x85}));  // NewPath, as own drawing would leave it
    Page();
    const pxl::Job job = Read();
    ASSERT_TRUE(job.spool.Ok()) << job.spool.error->message;
    ASSERT_TRUE(job.model.problems.empty());
    ASSERT_EQ(job.model.PageCount(), 2u);
    for (int number = 1; number <= 2; ++number) {
        SCOPED_TRACE(number);
        const pxl::Page* page = job.model.GetPage(number);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->end.has_value());
        ASSERT_FALSE(page->setup.empty());
        // The page origin must be the first set-up operator of the page, ahead of other set-up the
        // hook may write.
        EXPECT_EQ(page->setup[0].name, "SetPageOrigin");
        const pxl::Attribute* origin = page->Find("PageOrigin");
        ASSERT_NE(origin, nullptr);
        EXPECT_EQ(origin->value.Int(0), 100);
        EXPECT_EQ(origin->value.Int(1), 150);
        // Only page 1 had drawing of its own. A NewPath on page 2 would mean that the buffer was
        // sent but not emptied.
        EXPECT_EQ(page->OperatorsNamed("NewPath").size(), number == 1 ? 1u : 0u);
    }
    EXPECT_EQ(pdev().xlBufferLength, 0u);
    // Page numbers start at 1 and go up with each page sent, so two pages leave 3.
    EXPECT_EQ(pdev().pageNumber, 3u);
}

TEST_F(PageFrameTest, APageThatUnidrvDoesNotStartGetsNoOrigin)
{
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 3));
    const std::size_t before = helper_.writes.size();
    Unidrv().answer = FALSE;
    EXPECT_FALSE(DrvStartPage(surface()));
    EXPECT_EQ(helper_.writes.size(), before);
}

TEST_F(PageFrameTest, FontsUsedOnTheDeviceAreRemovedBeforeTheFirstPage)
{
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 3));
    FontSlotTable* table = pdev().fontTable;
    ASSERT_NE(table, nullptr);
    FontSlot* slots = FontSlots(table);
    // Two used and eight free slots make up the table's 10, the number that must be free again
    // after the removal.
    table->usedSlots = 2;
    table->freeSlots = 8;
    slots[0].fontId = 0x4001;
    slots[0].lastUsedPage = 3;
    slots[1].fontId = 0x4002;
    // A zero page marks a font the printer does not hold, so it must leave the table without a
    // RemoveFont.
    slots[1].lastUsedPage = 0;  // never sent
    pdev().currentFontId = 0x4001;
    pdev().nextFontId = 0x4002;

    Page();
    const pxl::Job job = Read();
    ASSERT_TRUE(job.spool.Ok());
    ASSERT_EQ(job.model.sessions.size(), 1u);
    const pxl::Session& session = job.model.sessions[0];
    std::vector<std::string> removed;
    for (const pxl::Operator& op : session.operators) {
        if (op.name == "RemoveFont") {
            const pxl::Attribute* name = op.Find("FontName");
            removed.push_back(name != nullptr ? name->value.Text() : "?");
        }
    }
    // The font name ends in the decimal id: 0x4001 is 16385. The second slot's 0x4002, which would
    // be 16386, must be absent.
    EXPECT_EQ(removed, std::vector<std::string>{"QND-WM16385"});
    // The table is read through the device again, because the pointer taken before the page need
    // not still be the current one.
    ASSERT_NE(pdev().fontTable, nullptr);
    EXPECT_EQ(pdev().fontTable->usedSlots, 0);
    EXPECT_EQ(pdev().fontTable->freeSlots, 10);
    EXPECT_EQ(pdev().currentFontId, 0xFFFF);
    EXPECT_EQ(pdev().nextFontId, 0x4000);
}

TEST_F(PageFrameTest, LaterPagesKeepTheFonts)
{
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 3));
    // The first page gets the removal of fonts out of the way; the slot filled afterwards stands
    // for a font sent during the job.
    Page();
    FontSlotTable* table = pdev().fontTable;
    table->usedSlots = 1;
    table->freeSlots = 9;
    FontSlots(table)[0].fontId = 0x4001;
    FontSlots(table)[0].lastUsedPage = 1;
    Page();
    // The same pointer and the same used count show that the table was neither replaced nor
    // emptied at the second page.
    EXPECT_EQ(pdev().fontTable, table);
    EXPECT_EQ(pdev().fontTable->usedSlots, 1);
}

TEST_F(PageFrameTest, SendPageCountsThePageAndDropsItsRecords)
{
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 3));
    // The test keeps no pointer to the two nodes, so from here on they belong to the device
    // record. Two are linked to show that a list longer than one is accepted.
    pdev().pageRecords = new PageRecordNode{};
    pdev().pageRecords->next = new PageRecordNode{};
    Page();
    EXPECT_EQ(pdev().pageRecords, nullptr);
    EXPECT_EQ(pdev().pageNumber, 2u);
}

}  // namespace
