// DrvEscape's own codes, QUERYESCSUPPORT, the codes that never reach Unidrv, and
// DrvQueryDeviceSupport's JPEG question.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hooks_fixture.h"
#include "jpeg_test_images.h"
#include "plugin/hooks/ddi_hooks.h"
#include "settings/devmode/private_devmode.h"

namespace {

using hookstest::HookTest;
using hookstest::Unidrv;

// Sends escape codes and device-support questions through the hooks and checks which ones the
// plug-in answers and which arrive at the fake Unidrv. The fake answers escapes with 77, a value
// that no own answer here uses, so the result and the recorded calls together tell who replied.
// Some own codes change the device record, and the tests read the field back after the call. The
// JPEG question is asked with one layout setting changed at a time, each undone before the next.
class EscapeTest : public HookTest {
protected:
    // The queried code travels as the escape's input, through a pointer to this function's own
    // copy. Passing a cjIn other than 4 probes the length check without changing the data.
    ULONG QueryEscSupport(DWORD code, ULONG cjIn = 4)
    {
        return DrvEscape(surface(), QUERYESCSUPPORT, cjIn, &code, 0, nullptr);
    }
};

TEST_F(EscapeTest, QueryEscSupportAnswersForTheHooksOwnCodes)
{
    struct Case {
        DWORD code;
        ULONG expected;  // 77: Unidrv's answer
    };
    const Case cases[] = {
        {0x1000E, 1}, {0x10020, 1}, {0x10030, 1}, {0x10031, 1}, {0x10032, 1},
        {PASSTHROUGH, 0},
        // Retired codes.
        {0x10001, 0}, {0x10003, 0}, {0x10010, 0}, {0x10013, 0}, {0x10018, 0}, {0x1001C, 0}, {0x10026, 0},
        {0x10028, 0}, {0x1002F, 0}, {0x10033, 0}, {0x10036, 0}, {0x10039, 0}, {0x1003E, 0}, {0x10041, 0},
        {0x10056, 0}, {0x10057, 0},
        // Anything else is Unidrv's to answer.
        {0x10038, 77}, {0x10066, 77}, {0x10070, 77}, {4096, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Unidrv().calls.clear();
        EXPECT_EQ(QueryEscSupport(c.code), c.expected);
        if (c.expected == 77) {
            // Checked with an assertion because the next lines index the first call.
            ASSERT_EQ(Unidrv().calls.size(), 1u);
            EXPECT_EQ(Unidrv().calls[0].escape, ULONG{QUERYESCSUPPORT});
            // The escape is QUERYESCSUPPORT itself; the code being asked about is in its input,
            // and it has to arrive unchanged.
            EXPECT_EQ(Unidrv().calls[0].queried, c.code);
        } else {
            EXPECT_TRUE(Unidrv().calls.empty());
        }
    }
}

TEST_F(EscapeTest, QueryEscSupportWithoutFourInputBytesAnswersZero)
{
    // The length must be exactly four: 3 and 8 are both refused, although 0x10030 gets 1 when
    // asked about properly.
    EXPECT_EQ(QueryEscSupport(0x10030, 3), 0u);
    EXPECT_EQ(QueryEscSupport(0x10030, 8), 0u);
    EXPECT_EQ(DrvEscape(surface(), QUERYESCSUPPORT, 4, nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(EscapeTest, CodesThatNeverReachUnidrv)
{
    for (ULONG code : {ULONG{PASSTHROUGH}, 0x10002u, 0x1001Bu, 0x10035u, 0x10057u}) {
        SCOPED_TRACE(code);
        // Input and output are both supplied, so the answer 0 cannot come from a missing buffer.
        BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(DrvEscape(surface(), code, sizeof data, data, sizeof data, data), 0u);
    }
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(EscapeTest, OwnDrawingSwitchesAndShading)
{
    EXPECT_EQ(DrvEscape(surface(), 0x10030, 0, nullptr, 0, nullptr), 1u);
    // The same flag lets DrvBitBlt do its own fills.
    EXPECT_EQ(pdev().ownDrawing, 1u);
    EXPECT_EQ(DrvEscape(surface(), 0x10031, 0, nullptr, 0, nullptr), 1u);
    EXPECT_EQ(pdev().ownDrawing, 0u);

    BYTE percent = 35;
    // The answer is 2 whether or not a percentage was taken, so only the field shows what
    // happened.
    EXPECT_EQ(DrvEscape(surface(), 0x10032, 1, &percent, 0, nullptr), 2u);
    EXPECT_EQ(pdev().shadingPercent, 35);
    // Without input the shading stays.
    EXPECT_EQ(DrvEscape(surface(), 0x10032, 0, &percent, 0, nullptr), 2u);
    EXPECT_EQ(DrvEscape(surface(), 0x10032, 1, nullptr, 0, nullptr), 2u);
    EXPECT_EQ(pdev().shadingPercent, 35);
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(EscapeTest, GetZeroWritesZeroWhenThereIsRoom)
{
    DWORD out = 0xFFFFFFFF;
    EXPECT_EQ(DrvEscape(surface(), 0x10020, 0, nullptr, sizeof out, &out), 4u);
    EXPECT_EQ(out, 0u);
    out = 0xFFFFFFFF;
    // Three bytes are one short of a DWORD. The answer is still 4, the size needed, and the buffer
    // keeps its old value.
    EXPECT_EQ(DrvEscape(surface(), 0x10020, 0, nullptr, 3, &out), 4u);
    EXPECT_EQ(out, 0xFFFFFFFFu);
}

TEST_F(EscapeTest, FeatureOptionAnswersTheSelectedKeyword)
{
    helper_.settings["Resolution"] = "Qnd600dpi";
    char feature[] = "Resolution";
    char out[32] = {};
    // 10 is the nine characters of Qnd600dpi and the terminator; the three calls that find the
    // option give the same number whatever the output size.
    EXPECT_EQ(DrvEscape(surface(), 0x1000E, sizeof feature, feature, sizeof out, out), 10u);
    EXPECT_STREQ(out, "Qnd600dpi");
    // Too small: the size it needs, nothing copied.
    char small[4] = {'x', 'x', 'x', 0};
    EXPECT_EQ(DrvEscape(surface(), 0x1000E, sizeof feature, feature, sizeof small, small), 10u);
    EXPECT_STREQ(small, "xxx");
    // No output buffer: the size.
    EXPECT_EQ(DrvEscape(surface(), 0x1000E, sizeof feature, feature, 0, nullptr), 10u);
    // An unknown feature, or no input.
    char unknown[] = "NoSuchFeature";
    EXPECT_EQ(DrvEscape(surface(), 0x1000E, sizeof unknown, unknown, sizeof out, out), 0u);
    EXPECT_EQ(DrvEscape(surface(), 0x1000E, 0, nullptr, sizeof out, out), 0u);
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(EscapeTest, FeatureKeywordEndsWithTheCallersInput)
{
    helper_.settings["Resolution"] = "Qnd600dpi";
    // Ten bytes of keyword and no terminator: read no further than the input.
    char feature[10];
    // Copies the ten letters without the literal's terminator, so the input length alone marks the
    // end of the keyword.
    std::memcpy(feature, "Resolution", 10);
    char out[32] = {};
    EXPECT_EQ(DrvEscape(surface(), 0x1000E, sizeof feature, feature, sizeof out, out), 10u);
    // Cut to four bytes the keyword is "Reso", which names no setting, so the answer is 0.
    EXPECT_EQ(DrvEscape(surface(), 0x1000E, 4, feature, sizeof out, out), 0u);
}

TEST_F(EscapeTest, OtherCodesGoToUnidrv)
{
    EXPECT_EQ(DrvEscape(surface(), 0x1001D, 0, nullptr, 0, nullptr), 77u);
    EXPECT_EQ(DrvEscape(surface(), 4100, 0, nullptr, 0, nullptr), 77u);
    ASSERT_EQ(Unidrv().calls.size(), 2u);
    EXPECT_EQ(Unidrv().calls[0].escape, 0x1001Du);
    EXPECT_EQ(Unidrv().calls[1].escape, 4100u);
}

class DeviceSupportTest : public HookTest {};

TEST_F(DeviceSupportTest, JpegQuestionIsRefusedForLayoutsThatChangeThePage)
{
    // A JPEG that the header check takes, so that only the layout decides.
    const std::vector<unsigned char> jpeg = jpegtest::MakeJpeg({});
    // Stops here if no image was made, since the refusals below would then prove nothing about the
    // layout.
    ASSERT_FALSE(jpeg.empty());
    const std::vector<unsigned char> broken = {0xFF, 0xD8, 0xFF, 0xD9};
    struct Case {
        const char* what;
        // Gets both records because the page layout is in the private devmode while mirroring is
        // in the device record.
        std::function<void(PrivateDevmode&, XlPdev&)> set;
        const std::vector<unsigned char>* data;
        BOOL expected;
    };
    const auto nothing = [](PrivateDevmode&, XlPdev&) {};
    const Case cases[] = {
        {"no layout change", nothing, &jpeg, TRUE},
        {"2 pages per sheet", [](PrivateDevmode& p, XlPdev&) { p.NUpPagesPerSheet = 2; }, &jpeg, FALSE},
        {"booklet", [](PrivateDevmode& p, XlPdev&) { p.JobBindAllDocuments = 1; }, &jpeg, FALSE},
        {"fit to another size",
         [](PrivateDevmode& p, XlPdev&) { std::memcpy(p.FitToPageSizeName, u"A4", sizeof(u"A4")); }, &jpeg, FALSE},
        {"mirrored", [](PrivateDevmode&, XlPdev& d) { d.mirroring = 1; }, &jpeg, FALSE},
        {"no data", nothing, nullptr, FALSE},
        // Nothing forbids it, but no printer takes a JPEG without a frame.
        {"broken JPEG", nothing, &broken, FALSE},
        {"same size, any case",
         [](PrivateDevmode& p, XlPdev&) { std::memcpy(p.FitToPageSizeName, u"usesamesize", sizeof(u"usesamesize")); },
         &jpeg, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole devmode is copied, so a case may change any of its fields. In the device
        // record only mirroring is put back after the call; a case that sets another field there
        // has to reset it as well.
        PrivateDevmode saved = pdm();
        c.set(pdm(), pdev());
        // The case without data still passes the good JPEG's size, so the null pointer alone must
        // lead to the refusal.
        const ULONG size = c.data != nullptr ? static_cast<ULONG>(c.data->size()) : static_cast<ULONG>(jpeg.size());
        void* bytes = c.data != nullptr ? const_cast<unsigned char*>(c.data->data()) : nullptr;
        EXPECT_EQ(DrvQueryDeviceSupport(surface(), nullptr, nullptr, QDS_CHECKJPEGFORMAT, size, bytes, 0, nullptr),
                  c.expected);
        pdm() = saved;
        pdev().mirroring = 0;
    }
    // A refusal is final: the question is not passed on for Unidrv to answer instead.
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(DeviceSupportTest, OtherQuestionsGoToUnidrv)
{
    EXPECT_TRUE(DrvQueryDeviceSupport(surface(), nullptr, nullptr, QDS_CHECKPNGFORMAT, 0, nullptr, 0, nullptr));
    // TRUE could come from either side; the recorded call shows that Unidrv was asked.
    ASSERT_EQ(Unidrv().calls.size(), 1u);
    EXPECT_EQ(Unidrv().calls[0].type, ULONG{QDS_CHECKPNGFORMAT});
}

}  // namespace
