/*
 * Checks how fixed-layout binary records, watermarks and custom forms, are read back from the
 * user's registry and from printer data when the stored value is whole, cut short, too long or
 * absent. The helpers build byte images of a chosen length; a case stores one, reads it into an
 * output prefilled with marker values, and then looks at which fields changed. The two watermark
 * readers differ on failure: the user one leaves the record untouched, while the printer one has
 * already filled in the defaults. The counts and keys that the reads create along the way are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/registry/custom_forms.h"
#include "settings/registry/watermark_store.h"
#include "settings_registry_fixture.h"
#include "win/errors.h"

namespace {

using SettingsRegistryRecords = SettingsRegistryTest;

constexpr const WCHAR* kWatermarksKey = u"Software\\Quendal\\PCLPlugIn\\Office XL\\Watermarks";
constexpr const WCHAR* kCustomFormsKey = u"Software\\Quendal\\PCLPlugIn\\Office XL\\CustomForms";

// A stored watermark of `size` bytes: the name "Draft" and then 0x11 bytes.
std::vector<BYTE> WatermarkBytes(std::size_t size)
{
    // The filler makes a field that the stored bytes cover completely recognisable: a 16-bit one
    // reads 0x1111, a 32-bit one 0x11111111.
    std::vector<BYTE> bytes(size, 0x11);
    const char16_t name[] = u"Draft";
    // An empty vector may return a null data pointer, which memcpy must not be given even for a
    // length of zero.
    if (size != 0) {
        // The name takes 12 bytes with its terminator, so a size of 1 stores just the first byte
        // of the D and a size of 12 exactly the name.
        std::memcpy(bytes.data(), name, std::min(size, sizeof name));
    }
    return bytes;
}

// A record filled with 0xEE, so that what the reader wrote shows.
WatermarkRecord Filled()
{
    WatermarkRecord record;
    std::memset(&record, 0xEE, sizeof record);
    return record;
}

TEST_F(SettingsRegistryRecords, UserWatermarksAreReadOnlyWithinOneTo804Bytes)
{
    struct Case {
        std::size_t size;
        bool read;
    };
    // 0 and 805 lie just outside the accepted range, 1 and 804 are its ends.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{12, true}, Case{804, true}, Case{805, false}}) {
        standin::SetRegistryValue(HKEY_CURRENT_USER, kWatermarksKey,
                                  standin::RegistryValue::Binary(u"Draft", WatermarkBytes(c.size)));
        WatermarkRecord record = Filled();
        EXPECT_EQ(ReadUserWatermark(printer_, &record, u"Draft"), c.read) << c.size;
        if (!c.read) {
            EXPECT_EQ(record.angle, 0xEEEE) << c.size;  // untouched
            continue;
        }
        // The stored bytes over the defaults (angle 45, size 72, shade 70).
        EXPECT_EQ(record.angle, c.size > 644 ? 0x1111 : 45) << c.size;
        // Sizes 1 and 12 end inside the name, so angle, size and shade keep their defaults; only
        // the 804-byte value reaches them and replaces all three with filler.
        EXPECT_EQ(record.size, c.size > 780 ? 0x11111111u : 72u) << c.size;
        EXPECT_EQ(record.shade, c.size > 786 ? 0x11 : 70) << c.size;
        // The one-byte value does not hold the whole name, so there is nothing to compare for it.
        if (c.size >= 12) {
            EXPECT_EQ(std::u16string(record.name, 5), u"Draft");
        }
    }
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 0u);
}

TEST_F(SettingsRegistryRecords, AUserWithoutWatermarksGetsAnEmptyKeyAndFalse)
{
    WatermarkRecord record = Filled();
    EXPECT_FALSE(ReadUserWatermark(printer_, &record, u"Draft"));
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, kWatermarksKey));
    EXPECT_TRUE(standin::RegistryValues(HKEY_CURRENT_USER, kWatermarksKey).empty());
    EXPECT_FALSE(ReadUserWatermark(printer_, nullptr, u"Draft"));
    EXPECT_FALSE(ReadUserWatermark(printer_, &record, nullptr));
}

TEST_F(SettingsRegistryRecords, PrinterWatermarksAreReadOverTheDefaultsWithin804Bytes)
{
    struct Case {
        std::size_t size;
        bool read;
    };
    for (const Case& c : {Case{10, true}, Case{804, true}, Case{805, false}}) {
        // Asserted, because a value that was not stored would make the read fail for a reason
        // other than its size.
        ASSERT_TRUE(standin::SetKeyedPrinterData(kPrinterName, u"Watermarks",
                                                 standin::PrinterDataValue::Binary(u"Draft", WatermarkBytes(c.size))));
        WatermarkRecord record = Filled();
        EXPECT_EQ(ReadPrinterWatermark(printer_, &record, u"Draft"), c.read) << c.size;
        EXPECT_EQ(record.angle, c.read && c.size > 644 ? 0x1111 : 45) << c.size;  // defaults first, on every path
    }
    WatermarkRecord record = Filled();
    EXPECT_FALSE(ReadPrinterWatermark(printer_, &record, u"Missing"));
}

// A stored custom form: `name` (at most 65 characters kept), then width and height, cut to `size`.
std::vector<BYTE> FormBytes(const std::u16string& name, LONG width, LONG height, std::size_t size = 140)
{
    // Zeroing the struct first terminates a short name and clears the characters behind it.
    CustomFormValue value{};
    std::memcpy(value.name, name.data(), std::min<std::size_t>(name.size(), 65) * sizeof(WCHAR));
    value.width = width;
    value.height = height;
    std::vector<BYTE> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    // Cuts from the end: 136 bytes lose the four bytes of the height, which the reader then
    // reports as 0.
    bytes.resize(size);
    return bytes;
}

TEST_F(SettingsRegistryRecords, CustomFormsAreReadWithinTheirSizeAndNameLimits)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        bool read;
        std::u16string name;
        LONG width;
        LONG height;
    };
    // A 64-character name is the longest accepted; 65 characters are refused although the value
    // has the regular 140 bytes. The one-byte case holds only the low byte of the C, and the name
    // still reads as "C" because the missing bytes count as zero.
    const Case cases[] = {
        {"whole value", FormBytes(u"Card", 90000, 50000), true, u"Card", 90000, 50000},
        {"64-character name", FormBytes(std::u16string(64, u'n'), 1, 2), true, std::u16string(64, u'n'), 1, 2},
        {"65-character name", FormBytes(std::u16string(65, u'n'), 1, 2), false, u"", 0, 0},
        {"one byte", FormBytes(u"C", 0, 0, 1), true, u"C", 0, 0},
        {"cut before the height", FormBytes(u"Card", 90000, 50000, 136), true, u"Card", 90000, 0},
        {"empty", {}, false, u"", 0, 0},
        {"141 bytes", [] { auto b = FormBytes(u"Card", 1, 2); b.push_back(0); return b; }(), false, u"", 0, 0},
    };
    for (const Case& c : cases) {
        standin::SetRegistryValue(HKEY_CURRENT_USER, kCustomFormsKey, standin::RegistryValue::Binary(u"Form", c.bytes));
        FORM_INFO_1W form{};
        // A marker that a refused read must leave alone; a successful one replaces it with
        // FORM_USER.
        form.Flags = 7;
        WCHAR name[kCustomFormNameCapacity];
        // With no zero in the buffer beforehand, the name comparison below works only if the
        // reader writes the terminator itself.
        std::memset(name, 0xEE, sizeof name);
        EXPECT_EQ(ReadCustomForm(printer_, &form, name, u"Form"), c.read) << c.what;
        if (!c.read) {
            EXPECT_EQ(form.Flags, 7u) << c.what;
            continue;
        }
        EXPECT_EQ(form.Flags, static_cast<DWORD>(FORM_USER));
        // The form points into the caller's buffer, so it is usable only while that buffer lives.
        EXPECT_EQ(form.pName, name);
        EXPECT_EQ(std::u16string(name), c.name) << c.what;
        EXPECT_EQ(form.Size.cx, c.width) << c.what;
        EXPECT_EQ(form.Size.cy, c.height) << c.what;
        EXPECT_EQ(form.ImageableArea.right, 0);
    }
    FORM_INFO_1W form{};
    WCHAR name[kCustomFormNameCapacity];
    EXPECT_FALSE(ReadCustomForm(printer_, &form, name, u"Missing"));
    EXPECT_FALSE(ReadCustomForm(nullptr, &form, name, u"Form"));
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 0u);
}

TEST_F(SettingsRegistryRecords, TheCustomFormCountIsZeroUnlessStored)
{
    EXPECT_EQ(GetCustomFormCount(printer_), 0u);
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, kSettingsKey));  // created on the way
    standin::SetRegistryValue(HKEY_CURRENT_USER, kSettingsKey, standin::RegistryValue::Dword(u"NumberOfCustomForms", 3));
    EXPECT_EQ(GetCustomFormCount(printer_), 3u);
    // A bad printer handle also gives zero, so a caller cannot tell a failure from having no
    // forms.
    EXPECT_EQ(GetCustomFormCount(reinterpret_cast<HANDLE>(0x99)), 0u);
}

}  // namespace
