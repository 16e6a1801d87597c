// Conversion of stored private DEVMODE parts: foreign, older and short records, the buffers'
// own sizes, and one buffer used as input and output.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "plugin/entry/module_state.h"
#include "settings/devmode/private_devmode_convert.h"
#include "settings_devmode_image.h"
#include "standin/modules.h"
#include "win/devmode.h"

using namespace devmode_test;

namespace {

// A buffer of exactly `size` bytes on the heap, so that the address sanitizer sees any access
// beyond it.
class ExactBuffer {
public:
    explicit ExactBuffer(const Bytes& bytes) : size_(bytes.size()), data_(new unsigned char[bytes.size()])
    {
        std::memcpy(data_.get(), bytes.data(), size_);
    }
    unsigned char* data() { return data_.get(); }
    size_t size() const { return size_; }
    Bytes bytes() const { return Bytes(data_.get(), data_.get() + size_); }

private:
    size_t size_;
    std::unique_ptr<unsigned char[]> data_;
};

// A stored record of ours with every byte after the header set to a pattern.
Bytes PatternRecord(uint32_t storedSize, size_t bufferSize = kRecordSize)
{
    Bytes bytes(bufferSize);
    for (size_t i = 0; i < bufferSize; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    PutLe(bytes, 0, 4, storedSize);
    PutLe(bytes, 4, 4, kSignature);
    PutLe(bytes, 8, 4, kVersion);
    return bytes;
}

// A full stored record of ours holding its defaults.
Bytes DefaultRecord()
{
    return DefaultImage(0);
}

// The plug-in module has a plain name, so that no variant letter changes the defaults.
class PrivateDevmodeConvert : public ::testing::Test {
protected:
    void SetUp() override { g_hModule = standin::RegisterInProcessModule(u"C:\\Drivers\\QDABCD.DLL"); }
    void TearDown() override
    {
        g_hModule = saved_;
        standin::ResetModules();
    }

private:
    HMODULE saved_ = g_hModule;
};

TEST_F(PrivateDevmodeConvert, ReplacesAForeignOrOtherVersionRecordByDefaults)
{
    struct Case {
        uint32_t signature;
        uint32_t version;
    };
    const Case cases[] = {
        {0x12345678, kVersion},
        {kSignature, 7},
        {kSignature, 9},
        {0x565A514A, kVersion},  // the signature's bytes the other way round
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        Bytes input = PatternRecord(9608);
        PutLe(input, 4, 4, cases[index].signature);
        PutLe(input, 8, 4, cases[index].version);
        ExactBuffer output(Filled(kRecordSize, 0xFF));
        ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()));
        EXPECT_TRUE(SameBytes(DefaultImage(0xFF), output.bytes())) << "case " << index;
    }
}

TEST_F(PrivateDevmodeConvert, KeepsTheBytesOfAShortRecordAndDefaultsTheRest)
{
    const Bytes input = PatternRecord(100);
    ExactBuffer output(Filled(kRecordSize, 0xFF));
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()));

    Bytes expected = DefaultImage(0xFF);
    std::memcpy(expected.data() + 12, input.data() + 12, 100 - 12);
    EXPECT_TRUE(SameBytes(expected, output.bytes()));
    EXPECT_EQ(9608, GetLe(output.bytes(), 0, 4));
}

TEST_F(PrivateDevmodeConvert, CopiesAFullRecordOfOursWhole)
{
    const Bytes input = PatternRecord(9608);
    ExactBuffer output(Filled(kRecordSize, 0xFF));
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()));
    EXPECT_TRUE(SameBytes(input, output.bytes()));
}

TEST_F(PrivateDevmodeConvert, FillsTraysAndMediaTypesLeftAtZeroFromThePublicDevmode)
{
    Bytes input = DefaultRecord();
    PutLe(input, 6124, 2, 7);    // FirstPageInputBin
    PutLe(input, 6128, 4, 260);  // FirstPageMediaType
    DEVMODEW publicDevmode{};
    publicDevmode.dmDefaultSource = 15;
    publicDevmode.dmMediaType = 258;
    ExactBuffer output(Filled(kRecordSize, 0xFF));
    ASSERT_EQ(TRUE,
              ConvertPrivateDevmode(&publicDevmode, input.data(), input.size(), output.data(), output.size()));
    const Bytes result = output.bytes();
    EXPECT_EQ(15, GetLe(result, 6140, 2));  // BackCoverInputBin was 0
    EXPECT_EQ(7, GetLe(result, 6124, 2));
    for (size_t offset : {6118, 6132, 6152}) {
        EXPECT_EQ(15, GetLe(result, offset, 2)) << "offset " << offset;
    }
    EXPECT_EQ(260, GetLe(result, 6128, 4));
    for (size_t offset : {6120, 6136, 6144, 6156}) {
        EXPECT_EQ(258, GetLe(result, offset, 4)) << "offset " << offset;
    }

    // Without a public DEVMODE the zeros stay.
    ExactBuffer plain(Filled(kRecordSize, 0xFF));
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), plain.data(), plain.size()));
    EXPECT_EQ(0, GetLe(plain.bytes(), 6140, 2));
    EXPECT_EQ(0, GetLe(plain.bytes(), 6144, 4));
}

TEST_F(PrivateDevmodeConvert, CarriesTheShortFaxCommentIntoAnEmptyLongOne)
{
    struct Case {
        const char16_t* shortComment;
        const char16_t* longComment;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"abc", u"", u"abc"},
        {u"abc", u"kept", u"kept"},
        {u"", u"", u""},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        Bytes input = DefaultRecord();
        PutText(input, 5138, cases[index].shortComment);
        PutText(input, 6604, cases[index].longComment);
        // Whatever followed the long comment's terminator must not survive a carried comment.
        PutLe(input, 6604 + 20, 2, u'z');
        ExactBuffer output(Filled(kRecordSize, 0xFF));
        ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()));
        const Bytes result = output.bytes();
        EXPECT_EQ(cases[index].expected, GetText(result, 6604, 1501)) << "case " << index;
        if (index == 0) {
            for (size_t offset = 6604 + 6; offset < 9606; ++offset) {
                ASSERT_EQ(0, result[offset]) << "offset " << offset;
            }
        }
    }
}

TEST_F(PrivateDevmodeConvert, StopsTheCarriedCommentAtTheShortCommentsCapacity)
{
    // No terminator within the short comment's 81 units; the fax image path follows it.
    Bytes input = DefaultRecord();
    for (size_t i = 0; i < 81; ++i) {
        PutLe(input, 5138 + 2 * i, 2, u'x');
    }
    PutText(input, 5300, u"C:\\fax\\image.tif");
    ExactBuffer output(Filled(kRecordSize, 0xFF));
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()));
    EXPECT_EQ(std::u16string(81, u'x'), GetText(output.bytes(), 6604, 1501));
}

TEST_F(PrivateDevmodeConvert, ReadsTheShortCommentOnlyWithinTheStoredSize)
{
    // The stored size ends after three units of the short comment.
    Bytes input = DefaultRecord();
    PutText(input, 5138, u"abcdef");
    PutLe(input, 0, 4, 5138 + 6);
    ExactBuffer output(Filled(kRecordSize, 0xFF));
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()));
    EXPECT_EQ(u"abc", GetText(output.bytes(), 6604, 1501));
    // Beyond the stored size the output holds what it held, not the input's "d".
    EXPECT_EQ(0xFFFF, GetLe(output.bytes(), 5138 + 6, 2));
}

TEST_F(PrivateDevmodeConvert, ReadsNoFurtherThanTheInputBufferWhateverTheStoredSizeClaims)
{
    struct Case {
        uint32_t storedSize;
        size_t bufferSize;
    };
    const Case cases[] = {
        {9608, 64},
        {50000, 64},
        {50000, 5141},  // ends inside the short fax comment
        {50000, 9608},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        Bytes stored = PatternRecord(c.storedSize, c.bufferSize);
        if (c.bufferSize > 5140) {
            PutLe(stored, 5138, 2, u'q');  // a one-unit short comment, cut by the buffer's end
        }
        ExactBuffer input(stored);
        ExactBuffer output(Filled(kRecordSize, 0xFF));
        ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()))
            << "case " << index;
        Bytes expected = c.bufferSize < kRecordSize ? DefaultImage(0xFF) : Filled(kRecordSize, 0);
        std::memcpy(expected.data() + 12, stored.data() + 12, std::min(c.bufferSize, kRecordSize) - 12);
        PutLe(expected, 0, 4, 9608);
        PutLe(expected, 4, 4, kSignature);
        PutLe(expected, 8, 4, kVersion);
        if (c.bufferSize == 5141) {
            PutText(expected, 6604, u"q");
            for (size_t offset = 6608; offset < 9606; ++offset) {
                expected[offset] = 0;
            }
        }
        EXPECT_TRUE(SameBytes(expected, output.bytes())) << "case " << index;
    }
}

TEST_F(PrivateDevmodeConvert, WritesOnlyTheRecordIntoALongerOutput)
{
    const Bytes input = PatternRecord(9608);
    ExactBuffer output(Filled(kRecordSize + 32, 0xFF));
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), output.data(), output.size()));
    Bytes expected = input;
    expected.resize(kRecordSize + 32, 0xFF);
    EXPECT_TRUE(SameBytes(expected, output.bytes()));
}

TEST_F(PrivateDevmodeConvert, ConvertsInPlace)
{
    // A short record: its bytes must survive the defaults that fill the rest, and the bytes
    // without a default keep what the buffer held.
    const Bytes pattern = PatternRecord(100);
    ExactBuffer shortRecord(pattern);
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, shortRecord.data(), shortRecord.size(), shortRecord.data(),
                                          shortRecord.size()));
    Bytes expected = pattern;
    PutDefaults(expected);
    std::memcpy(expected.data() + 12, pattern.data() + 12, 100 - 12);
    EXPECT_TRUE(SameBytes(expected, shortRecord.bytes()));

    // A full record with a short fax comment to carry.
    Bytes full = DefaultRecord();
    PutText(full, 5138, u"abc");
    ExactBuffer fullRecord(full);
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, fullRecord.data(), fullRecord.size(), fullRecord.data(),
                                          fullRecord.size()));
    PutText(full, 6604, u"abc");
    EXPECT_TRUE(SameBytes(full, fullRecord.bytes()));
}

TEST_F(PrivateDevmodeConvert, TreatsAnInputTooShortForItsHeaderAsForeign)
{
    // Size and signature of ours, but the version lies beyond the buffer.
    const Bytes header = PatternRecord(9608, 12);
    ExactBuffer tiny(Bytes(header.begin(), header.begin() + 8));
    ExactBuffer output(Filled(kRecordSize, 0xFF));
    ASSERT_EQ(TRUE, ConvertPrivateDevmode(nullptr, tiny.data(), tiny.size(), output.data(), output.size()));
    EXPECT_TRUE(SameBytes(DefaultImage(0xFF), output.bytes()));
}

TEST_F(PrivateDevmodeConvert, RefusesMissingRecordsAndAShortOutputWritingNothing)
{
    const Bytes input = PatternRecord(9608);
    ExactBuffer output(Filled(kRecordSize, 0xFF));
    EXPECT_EQ(FALSE, ConvertPrivateDevmode(nullptr, nullptr, kRecordSize, output.data(), output.size()));
    EXPECT_EQ(FALSE, ConvertPrivateDevmode(nullptr, input.data(), input.size(), nullptr, kRecordSize));
    EXPECT_TRUE(SameBytes(Filled(kRecordSize, 0xFF), output.bytes()));

    ExactBuffer shortOutput(Filled(kRecordSize - 1, 0xFF));
    EXPECT_EQ(FALSE,
              ConvertPrivateDevmode(nullptr, input.data(), input.size(), shortOutput.data(), shortOutput.size()));
    EXPECT_TRUE(SameBytes(Filled(kRecordSize - 1, 0xFF), shortOutput.bytes()));
}

}  // namespace
