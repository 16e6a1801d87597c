// Defaults of the private DEVMODE part, checked byte by byte against the published layout.
#include <cstring>
#include <iterator>

#include <gtest/gtest.h>

#include "plugin/entry/module_state.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings_devmode_image.h"
#include "standin/modules.h"
#include "win/devmode.h"

using namespace devmode_test;

namespace {

// The plug-in's module under a chosen file name, for the variant letters.
class ModuleNameFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_hModule = saved_;
        standin::ResetModules();
    }
    void UseModulePath(std::u16string_view path) { g_hModule = standin::RegisterInProcessModule(path); }

private:
    // Read when the fixture object is built, which happens anew for each test and before its body
    // can call UseModulePath, so this holds the handle from before the test.
    HMODULE saved_ = g_hModule;
};

using PrivateDevmodeDefaults = ModuleNameFixture;

TEST_F(PrivateDevmodeDefaults, FillEveryFieldOfAnFFBufferAndLeavePadBytes)
{
    UseModulePath(u"C:\\Drivers\\QDABCD.DLL");
    // With 0xFF in every byte, a byte the function skips stays visible. A zero fill would hide a
    // skipped field whose default is 0.
    Bytes buffer = Filled(kRecordSize, 0xFF);
    ASSERT_EQ(TRUE, SetDefaultPrivateDevmode(nullptr, buffer.data(), buffer.size()));
    EXPECT_TRUE(SameBytes(DefaultImage(0xFF), buffer));

    // The telling values, spelled out once more.
    EXPECT_EQ(4, GetLe(buffer, 6498, 1));
    // GetLe takes a decimal byte offset and a width in bytes, so these checks rest on literal
    // positions and not on the image built by DefaultImage.
    EXPECT_EQ(8, GetLe(buffer, 6499, 1));
    EXPECT_EQ(90, GetLe(buffer, 6602, 2));
    EXPECT_EQ(100, GetLe(buffer, 6588, 2));
    EXPECT_EQ(u"UseSameSize", GetText(buffer, 5842, 65));
    EXPECT_EQ(1, GetLe(buffer, 6596, 4));
    // These bytes must still hold the fill. The sums are a record's start plus an offset in it: 16
    // and 820 start the watermarks, 1628 and 1768 the overlays. Not all are padding:
    // ValidateWatermark range-checks 787 and 788, yet the defaults leave them unwritten.
    for (size_t offset : {15, 1627, 1913, 2455, 2491, 3073, 5821, 5841, 6117, 6126, 6127, 6134, 6142, 6151, 6154,
                          6171, 6587, 6593, 6594, 6595, 16 + 787, 16 + 788, 820 + 787, 820 + 788, 1628 + 136,
                          1768 + 139}) {
        EXPECT_EQ(0xFF, buffer[offset]) << "offset " << offset;
    }
}

TEST_F(PrivateDevmodeDefaults, FollowTheModuleVariantLetters)
{
    struct Case {
        const char16_t* path;
        bool variantIJ;
        bool variantN;
    };
    const Case cases[] = {
        {u"C:\\Drivers\\QDABCD.DLL", false, false},
        {u"C:\\Drivers\\QDABCI.DLL", true, false},
        {u"C:\\Drivers\\qdabcj.dll", true, false},
        {u"C:\\Drivers\\QDABCN.DLL", false, true},
        {u"C:\\Drivers\\QDABNI.DLL", true, false},  // the letter counts only at its own place
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        UseModulePath(c.path);
        // A new fill for each case keeps values written for the previous variant from passing as
        // this one's.
        Bytes buffer = Filled(kRecordSize, 0xFF);
        ASSERT_EQ(TRUE, SetDefaultPrivateDevmode(nullptr, buffer.data(), buffer.size()));
        DefaultOptions options;
        options.variantIJ = c.variantIJ;
        options.variantN = c.variantN;
        EXPECT_TRUE(SameBytes(DefaultImage(0xFF, options), buffer)) << "case " << index;
        standin::ResetModules();
    }
}

// The rest of the public DEVMODE is zero, dmFields included, so both values must be taken without
// their dmFields bits being set.
TEST_F(PrivateDevmodeDefaults, TakeTraysAndMediaTypesFromThePublicDevmode)
{
    UseModulePath(u"C:\\Drivers\\QDABCD.DLL");
    DEVMODEW publicDevmode{};
    publicDevmode.dmDefaultSource = 15;
    // 258 is 0x102 and needs two bytes, so a copy cut to one byte would show up as 2.
    publicDevmode.dmMediaType = 258;
    Bytes buffer = Filled(kRecordSize, 0xFF);
    ASSERT_EQ(TRUE, SetDefaultPrivateDevmode(&publicDevmode, buffer.data(), buffer.size()));
    DefaultOptions options;
    options.bin = 15;
    options.media = 258;
    EXPECT_TRUE(SameBytes(DefaultImage(0xFF, options), buffer));
    // One source value fans out to five two-byte tray fields, and one media type to five four-byte
    // fields.
    for (size_t offset : {6118, 6124, 6132, 6140, 6152}) {
        EXPECT_EQ(15, GetLe(buffer, offset, 2)) << "offset " << offset;
    }
    for (size_t offset : {6120, 6128, 6136, 6144, 6156}) {
        EXPECT_EQ(258, GetLe(buffer, offset, 4)) << "offset " << offset;
    }
}

TEST_F(PrivateDevmodeDefaults, RefuseAMissingOrShortOutputAndStayInsideALongOne)
{
    EXPECT_EQ(FALSE, SetDefaultPrivateDevmode(nullptr, nullptr, kRecordSize));

    // One byte too few is refused before anything is written; the fill must survive whole.
    Bytes shortBuffer = Filled(kRecordSize - 1, 0xFF);
    EXPECT_EQ(FALSE, SetDefaultPrivateDevmode(nullptr, shortBuffer.data(), shortBuffer.size()));
    EXPECT_TRUE(SameBytes(Filled(kRecordSize - 1, 0xFF), shortBuffer));

    UseModulePath(u"C:\\Drivers\\QDABCD.DLL");
    // The size is a minimum, not an exact match: a longer buffer is accepted and its last 16 bytes
    // keep 0xFF.
    Bytes longBuffer = Filled(kRecordSize + 16, 0xFF);
    ASSERT_EQ(TRUE, SetDefaultPrivateDevmode(nullptr, longBuffer.data(), longBuffer.size()));
    Bytes expected = Filled(kRecordSize + 16, 0xFF);
    PutDefaults(expected);
    EXPECT_TRUE(SameBytes(expected, longBuffer));
}

TEST(PrivateDevmodeTexts, ClearEmptiesTheFaxTextsAndFlags)
{
    PrivateDevmode record;
    // No byte starts as zero, so each zero found later was written by the clearing.
    std::memset(&record, 'x', sizeof record);
    ClearPrivateDevmodeTexts(&record);
    Bytes bytes(reinterpret_cast<unsigned char*>(&record), reinterpret_cast<unsigned char*>(&record) + sizeof record);
    // Only the first UTF-16 unit of each text is zeroed. For the text at 2492, bytes 2492 and 2493
    // become 0 while 2494 keeps its 'x', so old characters remain behind the terminator.
    for (size_t offset : {2492, 2812, 2942, 3074, 3332, 3590, 3848, 4106, 4364, 4622, 4880, 5138, 5300, 6604}) {
        EXPECT_EQ(0, GetLe(bytes, offset, 2)) << "offset " << offset;
        EXPECT_EQ('x', bytes[offset + 2]) << "offset " << offset;
    }
    EXPECT_EQ(0, bytes[3072]);
    EXPECT_EQ(0, bytes[5820]);
    EXPECT_EQ('x', bytes[2456]);  // the account number is no fax text
    // A null record must simply be tolerated; the check is that the call returns.
    ClearPrivateDevmodeTexts(nullptr);
}

}  // namespace
