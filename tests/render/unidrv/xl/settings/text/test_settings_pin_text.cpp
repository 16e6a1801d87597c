#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/text/pin_text.h"

namespace {

// Stored form: the last digit, then d4-d3, d3-d2, d2-d1, a negative difference marked with '-';
// four zeros are stored as "####".
struct PinCase {
    const char16_t* pin;
    const char16_t* encoded;
};

const PinCase kPins[] = {
    {u"1234", u"4111"},     // rising: no negative marker
    {u"4321", u"1-1-1-1"},  // falling: three
    {u"0000", u"####"},
    {u"9051", u"1-45-9"},
    {u"0001", u"1100"},
    {u"1000", u"000-1"},
    {u"9999", u"9000"},
    {u"0909", u"99-99"},
};

TEST(SettingsPinText, EncodesAndDecodesTheStoredForm)
{
    for (const PinCase& c : kPins) {
        SCOPED_TRACE(std::string(c.pin, c.pin + 4));
        WCHAR encoded[kEncodedPinCapacity];
        EXPECT_TRUE(EncodePinText(c.pin, encoded));
        EXPECT_EQ(std::u16string(encoded), c.encoded);
        WCHAR decoded[kDecodedPinCapacity];
        EXPECT_TRUE(DecodePinText(c.encoded, decoded));
        EXPECT_EQ(std::u16string(decoded), c.pin);
    }
}

TEST(SettingsPinText, EveryFourDigitPinRoundTrips)
{
    for (int value = 0; value < 10000; ++value) {
        const WCHAR pin[5] = {static_cast<WCHAR>(u'0' + value / 1000), static_cast<WCHAR>(u'0' + value / 100 % 10),
                              static_cast<WCHAR>(u'0' + value / 10 % 10), static_cast<WCHAR>(u'0' + value % 10), 0};
        WCHAR encoded[kEncodedPinCapacity];
        WCHAR decoded[kDecodedPinCapacity];
        ASSERT_TRUE(EncodePinText(pin, encoded));
        ASSERT_LE(std::u16string(encoded).size(), 7u);
        ASSERT_TRUE(DecodePinText(encoded, decoded));
        ASSERT_EQ(std::u16string(decoded), pin);
    }
}

TEST(SettingsPinText, OnlyDigitsAreEncoded)
{
    for (const char16_t* pin : {u"12a4", u"123", u"", u" 123", u"-123"}) {
        WCHAR encoded[kEncodedPinCapacity] = {u'x', 0};
        EXPECT_FALSE(EncodePinText(pin, encoded)) << std::string(pin, pin + std::u16string(pin).size());
        EXPECT_EQ(std::u16string(encoded), u"");
    }
    WCHAR encoded[kEncodedPinCapacity];
    EXPECT_FALSE(EncodePinText(nullptr, encoded));
}

TEST(SettingsPinText, TextThatIsNoEncodedPinDecodesToNothing)
{
    const char16_t* texts[] = {
        u"",         // empty
        u"41",       // too few differences
        u"41111",    // one too many
        u"4111x",    // trailing character
        u"a111",     // no digit first
        u"9-9-9-9",  // rebuilds to 18
        u"0111",     // rebuilds below zero
        u"##",       // marker of the all-zero PIN, cut short
        u"##12",
        u"4-",       // marker without its digit
    };
    for (const char16_t* text : texts) {
        WCHAR decoded[kDecodedPinCapacity] = {u'7', u'7', u'7', u'7', 0};
        EXPECT_FALSE(DecodePinText(text, decoded)) << std::string(text, text + std::u16string(text).size());
        EXPECT_EQ(std::u16string(decoded), u"");
    }
}

TEST(SettingsPinText, DecodingReadsNoFurtherThanTheField)
{
    // A full field without terminator, in a block of exactly that size: nothing beyond is read.
    std::unique_ptr<WCHAR[]> field(new WCHAR[kPinFieldCapacity]);
    for (int i = 0; i < kPinFieldCapacity; ++i) {
        field[i] = u'1';
    }
    WCHAR decoded[kDecodedPinCapacity] = {u'7', 0};
    EXPECT_FALSE(DecodePinText(field.get(), decoded));
    EXPECT_EQ(std::u16string(decoded), u"");
    EXPECT_FALSE(DecodePinText(nullptr, decoded));
}

}  // namespace
