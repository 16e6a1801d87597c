// Range checks of a watermark record and the clearing of an overlay record.
#include <cstdint>
#include <cstring>
#include <iterator>

#include <gtest/gtest.h>

#include "settings/devmode/overlay_record.h"
#include "settings/devmode/watermark_record.h"

namespace {

// Size, angle and shade get in-range values and the rest stays zero. A zero size would itself be
// corrected to 1, so it cannot be left to the memset.
WatermarkRecord ValidRecord()
{
    WatermarkRecord record;
    std::memset(&record, 0, sizeof record);
    record.angle = 45;
    record.size = 72;
    record.shade = 70;
    return record;
}

// A field of the record by its offset, as the stored format gives it.
uint32_t Field(const WatermarkRecord& record, size_t offset, size_t width)
{
    // Fields may be one, two or four bytes wide; the copy fills only the low bytes on a
    // little-endian machine, so the others must already be zero.
    uint32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, width);
    return value;
}

void SetField(WatermarkRecord& record, size_t offset, size_t width, uint32_t value)
{
    // Copies the low bytes of the value, again relying on little-endian order.
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, &value, width);
}

// Some fields are clamped and others reset. Size 1000 drops to the limit 999 and 0 rises to 1, but
// angle 360 becomes 45 and shade 101 becomes 70. Flag bits are not masked: 0x0F has one bit
// outside 0x07, so the whole byte becomes 0.
TEST(ValidateWatermark, BringsNumbersIntoRange)
{
    struct Case {
        size_t offset;
        size_t width;
        uint32_t stored;
        uint32_t expected;
    };
    const Case cases[] = {
        {644, 2, 360, 45},  {644, 2, 359, 359},                                // angle
        {648, 4, 0x1000000, 0xFFFFFF}, {648, 4, 0xFFFFFF, 0xFFFFFF},           // colour
        {780, 4, 0, 1},     {780, 4, 1000, 999},   {780, 4, 999, 999},         // size
        {786, 1, 101, 70},  {786, 1, 100, 100},                                // shade
        {784, 1, 4, 0},     {784, 1, 3, 3},                                    //
        {785, 1, 0x0F, 0},  {785, 1, 0x07, 7},     {785, 1, 0x80, 0},          // flag bits 0x07
        {787, 1, 5, 1},     {787, 1, 4, 4},                                    //
        {788, 1, 3, 1},     {788, 1, 2, 2},                                    //
        {789, 1, 2, 1},     {789, 1, 0, 0},                                    //
        {801, 1, 3, 1},     {801, 1, 2, 2},                                    //
        {792, 4, 0xFFFFFFFF, 0xFFFFFFFF}, {796, 4, 7, 7}, {800, 1, 0xFF, 0xFF},  // unchecked
    };
    for (const Case& c : cases) {
        WatermarkRecord record = ValidRecord();
        SetField(record, c.offset, c.width, c.stored);
        // Correcting a value is not a failure; the answer is TRUE whether or not anything changed.
        EXPECT_EQ(TRUE, ValidateWatermark(&record));
        EXPECT_EQ(c.expected, Field(record, c.offset, c.width)) << "offset " << c.offset << " value " << c.stored;
    }
}

TEST(ValidateWatermark, TerminatesTheTextsAtTheirLastUnit)
{
    WatermarkRecord record = ValidRecord();
    // The arrays are filled to the last unit with no terminator, so the string comparisons below
    // depend on validation writing one. The name's 65 units then keep 64 characters.
    std::fill(std::begin(record.name), std::end(record.name), u'n');
    std::fill(std::begin(record.text), std::end(record.text), u't');
    std::fill(std::begin(record.faceName), std::end(record.faceName), u'f');
    EXPECT_EQ(TRUE, ValidateWatermark(&record));
    EXPECT_EQ(std::u16string(64, u'n'), std::u16string(record.name));
    EXPECT_EQ(std::u16string(256, u't'), std::u16string(record.text));
    EXPECT_EQ(std::u16string(63, u'f'), std::u16string(record.faceName));
    EXPECT_EQ(FALSE, ValidateWatermark(nullptr));
}

TEST(ClearOverlayRecord, EmptiesNameAndNumberOnly)
{
    OverlayRecord record;
    std::memset(&record, 0x33, sizeof record);
    ClearOverlayRecord(&record);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    EXPECT_EQ(0, record.name[0]);
    // Only the first unit of the name, bytes 0 and 1, is cleared; byte 2 is the start of the
    // second unit and keeps the fill.
    EXPECT_EQ(0x33, bytes[2]);
    EXPECT_EQ(0u, record.number);
    // The number takes bytes 132 to 135, so these four follow it directly and would reveal a write
    // that is too wide.
    for (size_t offset = 136; offset < 140; ++offset) {
        EXPECT_EQ(0x33, bytes[offset]) << "offset " << offset;
    }
    ClearOverlayRecord(nullptr);
}

}  // namespace
