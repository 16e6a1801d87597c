// The device's font slots: which slot a font finds, growth of the table, the numbering of fonts
// per device and where it stops, the last block of glyphs, rings of chained slots and their
// shared data copy.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "fonts_test_device.h"
#include "plugin/fonts/font_download.h"
#include "plugin/fonts/font_slots.h"

namespace {

using namespace fontstest;

// Checks the table of font slots behind the downloads: finding and creating slots, numbering
// fonts, joining slots into rings for further blocks of glyphs and sharing one data copy along a
// ring. Some tests call the slot functions directly; others go through XlDownloadGlyph, which
// creates the slots on its way. The state lies in pdev.fontTable and pdev.nextFontId. The latter
// holds the last number given out and is raised before use, so a test that wants a certain number
// sets it one lower.
class FontsSlots : public FontDeviceTest {};

// Makes a font object with just the fields that the slot functions are tested on: iUniq for the
// realisation, iTTUniq for the face and the type with its simulation bits. No engine font stands
// behind it.
FONTOBJ FontObject(ULONG uniq, ULONG_PTR ttUniq, FLONG type = TRUETYPE_FONTTYPE)
{
    FONTOBJ fo{};
    fo.iUniq = uniq;
    fo.iTTUniq = ttUniq;
    fo.flFontType = type;
    return fo;
}

// A slot is made for the stored font and then looked up for the asked one; dbcs applies to both
// steps.
struct FindCase {
    const char* name;
    FONTOBJ stored;
    FontDownloadKind storedKind;
    FONTOBJ asked;
    FontDownloadKind askedKind;
    bool dbcs;
    bool found;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

constexpr FLONG kBold = TRUETYPE_FONTTYPE | FO_SIM_BOLD;

// The kinds must agree, and then the same iUniq is enough, whatever the simulation bits. TrueType
// fonts also match by iTTUniq if their simulation bits agree, and DBCS fonts even if they do not.
// So (5, 9) serves a plain (6, 9), but a bold (6, 9) only as DBCS.
const FindCase kFindCases[] = {
    {"SameRealisation", FontObject(5, 9), FontDownloadKind::TrueType, FontObject(5, 9), FontDownloadKind::TrueType, false, true},
    {"SameFaceOtherSize", FontObject(5, 9), FontDownloadKind::TrueType, FontObject(6, 9), FontDownloadKind::TrueType, false, true},
    {"SameFaceOtherSimulation", FontObject(5, 9), FontDownloadKind::TrueType, FontObject(6, 9, kBold),
     FontDownloadKind::TrueType, false, false},
    {"DbcsFaceOtherSimulation", FontObject(5, 9), FontDownloadKind::TrueType, FontObject(6, 9, kBold),
     FontDownloadKind::TrueType, true, true},
    {"SameRealisationOtherSimulationBits", FontObject(5, 9), FontDownloadKind::TrueType, FontObject(5, 9, kBold),
     FontDownloadKind::TrueType, false, true},
    {"BitmapsOnlyByRealisation", FontObject(5, 9), FontDownloadKind::Bitmap, FontObject(6, 9), FontDownloadKind::Bitmap, false,
     false},
    {"BitmapSameRealisation", FontObject(5, 9), FontDownloadKind::Bitmap, FontObject(5, 9), FontDownloadKind::Bitmap, false, true},
    {"KindsDoNotMix", FontObject(5, 9), FontDownloadKind::Bitmap, FontObject(5, 9), FontDownloadKind::TrueType, false, false},
    {"OtherFace", FontObject(5, 9), FontDownloadKind::TrueType, FontObject(6, 10), FontDownloadKind::TrueType, false, false},
};

class FontsFindSlot : public FontsSlots, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FontsFindSlot, Finds)
{
    const FindCase& c = GetParam();
    FONTOBJ stored = c.stored;
    FONTOBJ asked = c.asked;
    ASSERT_EQ(CreateFontSlot(pdev, &stored, c.storedKind, c.dbcs), 0);
    // The table holds this one slot, so a match can only be index 0.
    EXPECT_EQ(FindFontSlot(pdev, &asked, c.askedKind, c.dbcs), c.found ? 0 : kNoFontSlot);
}

INSTANTIATE_TEST_SUITE_P(Table, FontsFindSlot, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontsSlots, NewSlotsRecordTheFontAndItsNumber)
{
    FONTOBJ bold = FontObject(5, 9, kBold | FO_SIM_ITALIC);
    const WORD index = CreateFontSlot(pdev, &bold, FontDownloadKind::Bitmap, true);
    ASSERT_EQ(index, 0);
    const FontSlot& slot = Slot(index);
    EXPECT_EQ(slot.fontId, 0x4001);
    EXPECT_EQ(pdev.nextFontId, 0x4001);
    // A slot that points to itself is a ring of one.
    EXPECT_EQ(slot.chainNext, 0);
    EXPECT_EQ(slot.fontUniq, 5u);
    EXPECT_EQ(slot.ttUniq, 9u);
    // Only the simulation bits of the font type are kept; the bitmap flag comes from the download
    // kind, and the TrueType bit of the object is dropped.
    EXPECT_EQ(slot.fontFlags, static_cast<DWORD>(FO_SIM_BOLD | FO_SIM_ITALIC | kFontFlagBitmap));
    EXPECT_EQ(slot.isDbcs, 1);
    // Blocks count from 1, so 0 says that the slot has none yet. In the same way page 0 below says
    // that no page has used the font, as FontUsePage never gives 0.
    EXPECT_EQ(slot.subFont, 0);
    EXPECT_EQ(slot.lastUsedPage, 0);
}

TEST_F(FontsSlots, FullTableGrowsByTenAndKeepsItsSlots)
{
    for (ULONG i = 0; i < 10; ++i) {
        FONTOBJ fo = FontObject(100 + i, 100 + i);
        ASSERT_EQ(CreateFontSlot(pdev, &fo, FontDownloadKind::TrueType, false), i);
    }
    EXPECT_EQ(pdev.fontTable->freeSlots, 0);
    FONTOBJ eleventh = FontObject(200, 200);
    ASSERT_EQ(CreateFontSlot(pdev, &eleventh, FontDownloadKind::TrueType, false), 10);
    EXPECT_EQ(pdev.fontTable->usedSlots, 11);
    // Ten slots were added and the eleventh font took one of them at once.
    EXPECT_EQ(pdev.fontTable->freeSlots, 9);
    for (WORD i = 0; i < 11; ++i) {
        // Growth must leave both the numbers and the fonts in place, as slots are referred to by
        // index.
        EXPECT_EQ(Slot(i).fontId, 0x4001 + i);
        EXPECT_EQ(Slot(i).fontUniq, i < 10 ? 100u + i : 200u);
    }
}

TEST_F(FontsSlots, DeviceWithoutATableGetsOne)
{
    FreeFontTable(pdev);
    FONTOBJ fo = FontObject(1, 1);
    ASSERT_EQ(CreateFontSlot(pdev, &fo, FontDownloadKind::TrueType, false), 0);
    ASSERT_NE(pdev.fontTable, nullptr);
    // The new table has ten slots, like the fixture's own, and one is in use.
    EXPECT_EQ(pdev.fontTable->freeSlots, 9);
}

TEST_F(FontsSlots, FontNumbersStopBeforeTheNoFontValue)
{
    // 0xFFFF means "no current font": the last number given out is 0xFFFE.
    pdev.nextFontId = 0xFFFD;
    FONTOBJ first = FontObject(1, 1);
    FONTOBJ second = FontObject(2, 2);
    ASSERT_EQ(CreateFontSlot(pdev, &first, FontDownloadKind::TrueType, false), 0);
    EXPECT_EQ(Slot(0).fontId, 0xFFFE);
    EXPECT_EQ(CreateFontSlot(pdev, &second, FontDownloadKind::TrueType, false), kNoFontSlot);
    // Chained slots draw from the same numbers and meet the same limit. Neither failed call takes
    // a slot, so the count stays at 1.
    EXPECT_EQ(AddChainedFontSlot(pdev, 0), kNoFontSlot);
    EXPECT_EQ(pdev.fontTable->usedSlots, 1);
}

TEST_F(FontsSlots, GlyphThatNeedsAFontNumberPastTheLastFails)
{
    SetFormat("BITMAP");
    pdev.nextFontId = 0xFFFE;
    auto font = OpenFont(kDejaVuSans);
    ULONG value = 0;
    EXPECT_FALSE(XlDownloadGlyph(&device, font->get(), 36, 0, &value, false, nullptr));
    // The failure comes before anything is written, so no font header is left begun in the output.
    EXPECT_EQ(pdev.xlBufferLength, 0u);
}

TEST_F(FontsSlots, TheLastFontNumberIsSentByItsName)
{
    SetFormat("BITMAP");
    pdev.nextFontId = 0xFFFD;
    auto font = OpenFont(kDejaVuSans);
    ULONG value = 0;
    ASSERT_TRUE(XlDownloadGlyph(&device, font->get(), 36, 0, &value, false, nullptr));
    const auto ops = Operators();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].name, "BeginFontHeader");
    // The number in the name is decimal: 0xFFFE is 65534.
    EXPECT_EQ(Text(ops[0], "FontName"), "QND-WM65534");
    EXPECT_EQ(pdev.nextFontId, 0xFFFE);
}

// Glyph g goes into block g / 224 + 1 of its font's ring; the last block is 0xFFFE.
TEST_F(FontsSlots, GlyphBlocksStopAtTheLastBlockNumber)
{
    SetFormat("BITMAP");
    struct Case {
        const char* what;
        HGLYPH glyph;
        WORD block;  // the block the font's first slot takes; 0: none
    };
    // The quotient decides: 0xFFFD × 224 gives 0xFFFD + 1 = 0xFFFE, and so do the 223 glyphs after
    // it. The next glyph would need block 0xFFFF and is refused. In the last row the block is
    // 0x10001, which cut to 16 bits would pass for block 1, so the limit has to be tested before
    // the value is narrowed.
    const Case cases[] = {
        {"first glyph of the last block", 0xFFFDu * 224, 0xFFFE},
        {"last glyph of the last block", 0xFFFEu * 224 - 1, 0xFFFE},
        {"first glyph past it", 0xFFFEu * 224, 0},
        {"a glyph whose block would wrap to 1", 0x10000u * 224, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty table and the first number, so that slot 0 is its own and
        // not one left by the case before.
        FreeFontTable(pdev);
        pdev.fontTable = CreateFontSlotTable();
        pdev.nextFontId = kFirstFontIdBase;
        auto font = OpenFont(kDejaVuSans);
        ULONG value = 0;
        // The font has no such glyph to draw, so no download succeeds; the block is taken first.
        EXPECT_FALSE(XlDownloadGlyph(&device, font->get(), c.glyph, 0, &value, false, nullptr));
        ASSERT_NE(FontSlotAt(pdev, 0), nullptr);
        // The slot outlives the failed download. A refused block leaves its number at 0.
        EXPECT_EQ(Slot(0).subFont, c.block);
        EXPECT_EQ(pdev.fontTable->usedSlots, 1);
    }
}

TEST_F(FontsSlots, ChainedSlotsJoinTheRingAfterTheirOrigin)
{
    FONTOBJ fo = FontObject(3, 4, kBold);
    ASSERT_EQ(CreateFontSlot(pdev, &fo, FontDownloadKind::TrueType, false), 0);
    // The first slot is marked as sent so that the test can tell whether chained slots wrongly
    // take the mark over.
    Slot(0).flags = kFontHeaderSent;
    Slot(0).subFont = 1;
    ASSERT_EQ(FindBlockFontSlot(pdev, 0, 1), 0);
    ASSERT_EQ(FindBlockFontSlot(pdev, 0, 3), 1);  // a new slot for block 3
    // The ring 0 → 1 → 0 is opened at its end, so its order is that of creation: blocks 1, 3, 2. A
    // search by block number must therefore walk the ring and cannot stop at a higher number.
    ASSERT_EQ(FindBlockFontSlot(pdev, 0, 2), 2);  // inserted after the ring's last slot
    EXPECT_EQ(FindBlockFontSlot(pdev, 0, 3), 1);
    EXPECT_EQ(pdev.fontTable->usedSlots, 3);
    // Ring 0 → 1 → 2 → 0.
    EXPECT_EQ(Slot(0).chainNext, 1);
    EXPECT_EQ(Slot(1).chainNext, 2);
    EXPECT_EQ(Slot(2).chainNext, 0);
    // Chained slots take over the font's identity and simulation bits, but each has a number of
    // its own and still needs its header sent.
    for (WORD i = 1; i < 3; ++i) {
        EXPECT_EQ(Slot(i).fontId, 0x4001 + i);
        EXPECT_EQ(Slot(i).flags & kFontHeaderSent, 0);
        EXPECT_EQ(Slot(i).fontUniq, 3u);
        EXPECT_EQ(Slot(i).ttUniq, 4u);
        EXPECT_EQ(Slot(i).fontFlags, static_cast<DWORD>(FO_SIM_BOLD));
    }
    EXPECT_EQ(Slot(1).subFont, 3);
    EXPECT_EQ(Slot(2).subFont, 2);
}

TEST_F(FontsSlots, DamagedRingEndsTheWalk)
{
    FONTOBJ fo = FontObject(3, 4);
    ASSERT_EQ(CreateFontSlot(pdev, &fo, FontDownloadKind::TrueType, false), 0);
    Slot(0).subFont = 1;
    Slot(0).chainNext = 7;  // no such slot
    // The walk meets an index that is not in use and gives up; it must neither follow it nor add a
    // slot to a broken ring. The next call starts from such an index and fails in the same way.
    EXPECT_EQ(FindBlockFontSlot(pdev, 0, 2), kNoFontSlot);
    EXPECT_EQ(FindBlockFontSlot(pdev, 4, 2), kNoFontSlot);
}

TEST_F(FontsSlots, DataCopyIsSharedAlongTheRingAndFreedOnce)
{
    auto font = OpenFont(kDejaVuSans);
    ASSERT_EQ(CreateFontSlot(pdev, font->get(), FontDownloadKind::TrueType, false), 0);
    Slot(0).subFont = 1;
    ASSERT_EQ(FindBlockFontSlot(pdev, 0, 2), 1);
    ASSERT_EQ(FindBlockFontSlot(pdev, 0, 3), 2);
    // Asked for from the middle of the ring, the copy still reaches the slots on both sides.
    void* copy = EnsureChainFontData(pdev, 1, font->get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Slot(0).fontData, copy);
    EXPECT_EQ(Slot(1).fontData, copy);
    EXPECT_EQ(Slot(2).fontData, copy);
    // A later call from another slot finds the copy already there and makes no second one.
    EXPECT_EQ(EnsureChainFontData(pdev, 0, font->get()), copy);
    // TearDown frees the table: the address checker reports a second free of the copy.
}

TEST_F(FontsSlots, EachDeviceNumbersItsFontsFromTheStart)
{
    auto font = OpenFont(kDejaVuSans);
    ULONG value = 0;
    ASSERT_TRUE(XlDownloadGlyph(&device, font->get(), 36, 0, &value, false, nullptr));

    // The second device is set up by hand with what a download needs: an output buffer, the base
    // of the font numbers, no current font and a page number. The same engine font is then sent to
    // both, and the first device's numbering must not carry over.
    XlPdev other{};
    DEVOBJ otherDevice{};
    otherDevice.pdevOEM = &other;
    other.adapter = adapter;
    other.nextFontId = kFirstFontIdBase;
    other.currentFontId = kNoCurrentFont;
    other.pageNumber = 1;
    ASSERT_TRUE(XlBufferCreate(other));
    ASSERT_TRUE(XlDownloadGlyph(&otherDevice, font->get(), 36, 0, &value, false, nullptr));
    ASSERT_NE(other.fontTable, nullptr);
    EXPECT_EQ(FontSlots(other.fontTable)[0].fontId, 0x4001);
    EXPECT_EQ(Slot(0).fontId, 0x4001);
    // This device is local to the test, so its table and buffer are released here.
    FreeFontTable(other);
    XlBufferFree(other);
}

TEST_F(FontsSlots, UsePageIsTheLowBitsOfThePageNumberAndNeverZero)
{
    // The low 16 bits are recorded: 0x10001 gives 1. Page 0x10000 would give 0, the value of a
    // slot never used, and is recorded as 0xFFFF instead.
    const struct {
        DWORD page;
        WORD recorded;
    } pages[] = {{1, 1}, {2, 2}, {0x1FFFF, 0xFFFF}, {0x10000, 0xFFFF}, {0x10001, 1}};
    for (const auto& p : pages) {
        pdev.pageNumber = p.page;
        EXPECT_EQ(FontUsePage(pdev), p.recorded) << p.page;
    }
}

TEST_F(FontsSlots, SentMapsKeepTheirBitOrders)
{
    // The slot starts zeroed, which the comparisons of whole map words below depend on.
    auto owned = std::make_unique<FontSlot>();
    FontSlot& slot = *owned;
    MarkCodeSent(slot, 33);
    // Both maps keep code 33 in word 33 / 16 = 2 at bit 1, but codeSent counts from the low end
    // (0x0001 << 1) and dbcsSent from the high end (0x8000 >> 1 = 0x4000). The functions of one
    // map must not be used on the other.
    EXPECT_EQ(slot.codeSent[2], 0x0002);
    MarkWordSent(slot.dbcsSent, 33);
    EXPECT_EQ(slot.dbcsSent[2], 0x4000);
    EXPECT_TRUE(IsCodeSent(slot, 33));
    EXPECT_FALSE(IsCodeSent(slot, 34));
    EXPECT_TRUE(IsWordSent(slot.dbcsSent, 33));
    EXPECT_FALSE(IsWordSent(slot.dbcsSent, 32));
    MarkWordSent(slot.componentsSent, 0xFFFF);
    // The highest code is the last bit of word 65535 / 16 = 4095, so the map needs 4096 words.
    EXPECT_EQ(slot.componentsSent[4095], 0x0001);
}

}  // namespace
