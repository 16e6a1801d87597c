// The private escape table: for each code, what it answers with a buffer that fits, one that is
// short and none at all, what it stores from its input, what QUERYESCSUPPORT says about it, and
// which codes go on to Unidrv.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "escapes_fixture.h"
#include "plugin/escapes/private_escapes.h"
#include "settings/devmode/private_devmode.h"

namespace {

using escapestest::AllUntouched;
using escapestest::EscapeFixture;
using escapestest::kUnidrvAnswer;
using escapestest::kUntouched;
using escapestest::Untouched;

// One row of the getter table: an escape code together with the device state that fixes its
// answer. `set` runs before any escape is sent and may change the private DEVMODE, the device
// record or the settings the helper reports. `expected` is compared as a zero-extended DWORD, so
// `width` may be 1 to 4.
struct GetterCase {
    const char* name;
    ULONG code;
    ULONG width;  // bytes written and answered
    std::function<void(PrivateDevmode&, XlPdev&, xltest::RecordingDriverHelper&)> set;
    DWORD expected;
    // kUnidrvAnswer here marks a code that is passed on to Unidrv when the value does not fit. It
    // also switches off the check that Unidrv saw nothing.
    ULONG shortAnswer = 0;  // answer without room for the value; 0: the width
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const GetterCase& c, std::ostream* os) { *os << c.name; }

using Pdm = PrivateDevmode;
using Helper = xltest::RecordingDriverHelper;

// Several codes have more than one row, because the stored field is not always the answer. Flags
// such as 5 or 2 come back as 1. The cover pages swap bits 1 and 2, keep bits 0 and 3 and drop the
// upper four, so 0xF9 gives 0x09. Input bins and media types differ from row to row, so that
// reading a neighbouring field would fail.
const GetterCase kGetters[] = {
    {"PageNumber", 0x10004, 4, [](Pdm&, XlPdev& d, Helper&) { d.pageNumber = 7; }, 7},
    {"JobId", 0x10005, 4, [](Pdm&, XlPdev& d, Helper&) { d.jobId = 0x12345; }, 0x12345},
    {"FitToPageCode", 0x1000F, 2, [](Pdm& p, XlPdev&, Helper&) { p.FitToPagePaperCode = 9; }, 9},
    {"UsePrinterMargins", 0x10011, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobUsePrinterMargins = 1; }, 1},
    {"WatermarkPagesWhenOn", 0x10012, 4,
     [](Pdm& p, XlPdev&, Helper&) {
         // The watermark has to be on for the code to be answered here; while it is off the
         // request goes to Unidrv even with a buffer that fits.
         p.WatermarkOn = 1;
         p.WatermarkPages = 3;
     },
     3, kUnidrvAnswer},
    {"PosterOverlap", 0x10017, 2, [](Pdm& p, XlPdev&, Helper&) { p.PosterOverlapAmount = 150; }, 150},
    {"OverlayPagesWhenOn", 0x1001E, 4,
     [](Pdm& p, XlPdev&, Helper&) {
         // The overlay follows the watermark's pattern: its switch must be on before the page
         // choice is answered here.
         p.OverlayOn = 1;
         p.OverlayPages = 2;
     },
     2, kUnidrvAnswer},
    {"BookletCover", 0x10022, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobBookletCover = 5; }, 1},
    {"BookletCoverOff", 0x10022, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobBookletCover = 0; }, 0},
    {"CoverPagesBothMiddleBits", 0x10023, 4, [](Pdm& p, XlPdev&, Helper&) { p.BookletCoverFlags = 0x06; }, 0x06},
    {"CoverPages02Becomes04", 0x10023, 4, [](Pdm& p, XlPdev&, Helper&) { p.BookletCoverFlags = 0x02; }, 0x04},
    {"CoverPages04Becomes02", 0x10023, 4, [](Pdm& p, XlPdev&, Helper&) { p.BookletCoverFlags = 0x04; }, 0x02},
    {"CoverPagesOuterBitsStayHighBitsGo", 0x10023, 4, [](Pdm& p, XlPdev&, Helper&) { p.BookletCoverFlags = 0xF9; },
     0x09},
    {"One", 0x10025, 4, [](Pdm&, XlPdev&, Helper&) {}, 1},
    {"KeepBookletSize", 0x10027, 4, [](Pdm& p, XlPdev&, Helper&) { p.MaintainOriginalBookletSize = 1; }, 1},
    {"KeepBookletSizeSwitchedOff", 0x10027, 4,
     [](Pdm& p, XlPdev& d, Helper&) {
         // The DEVMODE asks to keep the size, but keepSizeOff in the device record wins, so the
         // answer is 0. Escape 0x10061 is what sets that field.
         p.MaintainOriginalBookletSize = 1;
         d.keepSizeOff = 1;
     },
     0},
    {"CoverBin", 0x10047, 2, [](Pdm& p, XlPdev&, Helper&) { p.BookletCoverInputBin = 0x0107; }, 0x0107},
    {"CoverMedia", 0x10048, 4, [](Pdm& p, XlPdev&, Helper&) { p.BookletCoverMediaType = 0x00012345; }, 0x00012345},
    {"SpecialPages", 0x10049, 4,
     [](Pdm& p, XlPdev&, Helper&) {
         // The extra paper flags count only while multiple input sources are in use, so both
         // fields are set.
         p.UseMultipleInputSources = 1;
         p.ExtraPaperFlags = 0x0B;
     },
     0x0B},
    {"SpecialPagesWithoutMultipleSources", 0x10049, 4,
     [](Pdm& p, XlPdev&, Helper&) {
         // The same flags with the switch off: 0 is still written at full width and the code does
         // not go to Unidrv.
         p.UseMultipleInputSources = 0;
         p.ExtraPaperFlags = 0x0B;
     },
     0},
    {"FrontCoverBin", 0x1004A, 2, [](Pdm& p, XlPdev&, Helper&) { p.FrontCoverInputBin = 261; }, 261},
    {"FrontCoverMedia", 0x1004B, 4, [](Pdm& p, XlPdev&, Helper&) { p.FrontCoverMediaType = 0x20001; }, 0x20001},
    {"FirstPageBin", 0x1004C, 2, [](Pdm& p, XlPdev&, Helper&) { p.FirstPageInputBin = 262; }, 262},
    {"FirstPageMedia", 0x1004D, 4, [](Pdm& p, XlPdev&, Helper&) { p.FirstPageMediaType = 0x20002; }, 0x20002},
    {"LastPageBin", 0x1004E, 2, [](Pdm& p, XlPdev&, Helper&) { p.LastPageInputBin = 263; }, 263},
    {"LastPageMedia", 0x1004F, 4, [](Pdm& p, XlPdev&, Helper&) { p.LastPageMediaType = 0x20003; }, 0x20003},
    {"BackCoverBin", 0x10050, 2, [](Pdm& p, XlPdev&, Helper&) { p.BackCoverInputBin = 264; }, 264},
    {"BackCoverMedia", 0x10051, 4, [](Pdm& p, XlPdev&, Helper&) { p.BackCoverMediaType = 0x20004; }, 0x20004},
    {"SheetsPerBundle", 0x10052, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobBindAllDocumentsSheetsPerBundle = 12; }, 12},
    {"FoldMark", 0x10053, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobPrintFoldmark = 2; }, 1},
    {"DuplexInstructions", 0x10055, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobQndDuplexInstructions = 3; }, 1},
    {"NUpBorders", 0x1005C, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobNUpBorders = 1; }, 1},
    {"BindingEdge", 0x10064, 4, [](Pdm& p, XlPdev&, Helper&) { p.JobBindAllDocumentsBindingEdge = 2; }, 2},
    {"PagesPerSheet", 0x10065, 4, [](Pdm& p, XlPdev&, Helper&) { p.NUpPagesPerSheet = 4; }, 4},
    {"Value4", 0x1006B, 4, [](Pdm&, XlPdev& d, Helper&) { d.escapeValue4 = 0xA5A5A5A5; }, 0xA5A5A5A5},
    {"Value5", 0x1006C, 4, [](Pdm&, XlPdev& d, Helper&) { d.escapeValue5 = 0x5A5A; }, 0x5A5A},
    {"NUpLayout", 0x1006D, 1, [](Pdm& p, XlPdev&, Helper&) { p.PageLayoutFlags = 0x03; }, 1},
    {"NormalLayout", 0x1006D, 1, [](Pdm& p, XlPdev&, Helper&) { p.PageLayoutFlags = 0x01; }, 0},
    // Answers of the option predicates.
    {"PosterEnabled", 0x10014, 4, [](Pdm&, XlPdev&, Helper& h) { h.settings["PagePosterEnabled"] = "on"; }, 1},
    {"PosterSize", 0x10015, 2, [](Pdm&, XlPdev&, Helper& h) { h.settings["PagePoster"] = "9"; }, 3},
    {"PosterCropMarks", 0x10016, 4, [](Pdm&, XlPdev&, Helper& h) { h.settings["PagePosterCropMarks"] = "On"; }, 1},
    {"Mirror", 0x1005D, 4, [](Pdm&, XlPdev&, Helper& h) { h.settings["Mirror"] = "ON"; }, 1},
    {"PageScaling", 0x1005E, 2, [](Pdm&, XlPdev&, Helper& h) { h.settings["PageScaling"] = "CUSTOM"; }, 2},
    {"NUpDirection", 0x10063, 4,
     [](Pdm&, XlPdev&, Helper& h) { h.settings["JobNUpPresentationDirection"] = "BottomLeft"; }, 3},
    {"PrinterCollates", 0x10067, 4, [](Pdm&, XlPdev&, Helper& h) { h.settings["JobCollationOrigin"] = "PRINTER"; },
     0},
    {"HostCollatesWhenUnreadable", 0x10067, 4, [](Pdm&, XlPdev&, Helper&) {}, 1},
};

// WithParamInterface is mixed in rather than TestWithParam, because EscapeFixture already brings
// the GoogleTest base class and a second one would be ambiguous.
class Getter : public EscapeFixture, public ::testing::WithParamInterface<GetterCase> {};

// Sends each code three times: with exact room, one byte short, and with no buffer at all. The
// answer is the width each time unless the row names another one for the last two.
TEST_P(Getter, WritesTheValueOnlyWhenItFits)
{
    const GetterCase& c = GetParam();
    c.set(pdm(), pdev(), helper_);
    // Room for the value and two more bytes, which stay as they were.
    std::vector<BYTE> out = Untouched(c.width + 2);
    // The escape is told of c.width bytes although the vector holds two more, so a write past the
    // stated size lands in the spare bytes and is seen there instead of corrupting memory.
    EXPECT_EQ(Escape(c.code, 0, nullptr, c.width, out.data()), c.width);
    // Starts at zero because one- and two-byte answers fill only the low bytes. With width 2, the
    // bytes 07 01 read back as 0x0107.
    DWORD value = 0;
    std::memcpy(&value, out.data(), c.width);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(out[c.width], kUntouched);
    EXPECT_EQ(out[c.width + 1], kUntouched);

    const ULONG shortAnswer = c.shortAnswer != 0 ? c.shortAnswer : c.width;
    std::vector<BYTE> small = Untouched(c.width);
    // For a one-byte value this passes a size of 0 with a valid pointer; for a four-byte value it
    // passes 3.
    EXPECT_EQ(Escape(c.code, 0, nullptr, c.width - 1, small.data()), shortAnswer);
    // A sufficient size does not help when the pointer is null: the answer is the same as for a
    // short buffer.
    EXPECT_EQ(Escape(c.code, 0, nullptr, c.width, nullptr), shortAnswer);
    EXPECT_TRUE(AllUntouched(small));
    // Rows with their own short answer have just sent two requests to Unidrv, so an empty log can
    // be expected only of the others.
    if (c.shortAnswer == 0) {
        EXPECT_TRUE(UnidrvEscapes().empty());
    }
}

// The row name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Getter, ::testing::ValuesIn(kGetters),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the two "WhenOn" rows: the buffer is large enough, yet the switch being off
// sends both codes on.
TEST_F(EscapeFixture, WatermarkAndOverlayPagesWhileOffAreUnidrvsToAnswer)
{
    pdm().WatermarkOn = 0;
    pdm().OverlayOn = 0;
    // Shared by both calls and checked after them, so a value written before the request was
    // passed on would show.
    DWORD out = 0xFFFFFFFF;
    EXPECT_EQ(Escape(0x10012, 0, nullptr, sizeof out, &out), kUnidrvAnswer);
    EXPECT_EQ(Escape(0x1001E, 0, nullptr, sizeof out, &out), kUnidrvAnswer);
    EXPECT_EQ(out, 0xFFFFFFFFu);
    EXPECT_EQ(UnidrvEscapes(), (std::vector<ULONG>{0x10012, 0x1001E}));
}

// One row of the setter table. `field` reads the stored value back from the device record, widened
// to DWORD so that fields of different sizes compare alike.
struct SetterCase {
    const char* name;
    ULONG code;
    DWORD input;
    std::function<DWORD(const XlPdev&)> field;
    DWORD stored;
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

// Each plain value has its own digit pattern, so storing it in the wrong field fails. The last two
// rows turn any non-zero input into 1; 0x100 has a zero low byte, so cutting the input down to a
// byte before testing it would wrongly give 0.
const SetterCase kSetters[] = {
    {"Value0", 0x10024, 0x11111111, [](const XlPdev& d) { return d.escapeValue0; }, 0x11111111},
    {"Value1", 0x10037, 0x22222222, [](const XlPdev& d) { return d.escapeValue1; }, 0x22222222},
    {"Value2", 0x1003B, 0x33333333, [](const XlPdev& d) { return d.escapeValue2; }, 0x33333333},
    {"Value3", 0x1003C, 0x44444444, [](const XlPdev& d) { return d.escapeValue3; }, 0x44444444},
    {"Value4", 0x10069, 0x55555555, [](const XlPdev& d) { return d.escapeValue4; }, 0x55555555},
    {"Value5", 0x1006A, 0x66666666, [](const XlPdev& d) { return d.escapeValue5; }, 0x66666666},
    {"PageNumber", 0x10068, 41, [](const XlPdev& d) { return d.pageNumber; }, 41},
    {"DiscardOutput", 0x10054, 0x100, [](const XlPdev& d) { return DWORD{d.discardOutput}; }, 1},
    {"UseLoggedInUser", 0x10062, 7, [](const XlPdev& d) { return DWORD{d.useLoggedInUser}; }, 1},
};

class Setter : public EscapeFixture, public ::testing::WithParamInterface<SetterCase> {};

// Checks the refused inputs first, while the field still holds its starting value, and then a good
// one. The answer is 4 in every case, so the return value does not tell the caller whether
// anything was stored.
TEST_P(Setter, TakesTheFirstFourInputBytes)
{
    const SetterCase& c = GetParam();
    // Comparing with a snapshot rather than with 0 keeps the check independent of what the fixture
    // puts in the field.
    const DWORD before = c.field(pdev());
    // Too little input, or none: nothing stored, the size still answered.
    EXPECT_EQ(Escape(c.code, 3, &c.input), 4u);
    EXPECT_EQ(Escape(c.code, 4, nullptr), 4u);
    EXPECT_EQ(c.field(pdev()), before);

    // Eight bytes are passed to show that longer input is accepted and that the second DWORD has
    // no effect.
    const DWORD input[2] = {c.input, 0xDEADBEEF};
    EXPECT_EQ(Escape(c.code, sizeof input, input), 4u);
    EXPECT_EQ(c.field(pdev()), c.stored);
    EXPECT_TRUE(UnidrvEscapes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Setter, ::testing::ValuesIn(kSetters),
                         [](const auto& info) { return std::string(info.param.name); });

// Both switches start at 1, so the zero input has something to clear; the setter table covers the
// other direction.
TEST_F(EscapeFixture, SwitchesSetByZeroAreCleared)
{
    pdev().discardOutput = 1;
    pdev().useLoggedInUser = 1;
    EXPECT_EQ(EscapeDword(0x10054, 0), 4u);
    EXPECT_EQ(EscapeDword(0x10062, 0), 4u);
    EXPECT_EQ(pdev().discardOutput, 0);
    EXPECT_EQ(pdev().useLoggedInUser, 0);
}

// Starting from 2 tells the two codes apart. 0x1000B must give 1, where OR-ing would give 3;
// 0x1000C then adds 2 to reach 3, where replacing would give 2. Neither needs a buffer.
TEST_F(EscapeFixture, DuplexFlagsOneReplacesTwoAdds)
{
    pdev().pendingDuplexFlags = 2;
    EXPECT_EQ(Escape(0x1000B), 1u);
    EXPECT_EQ(pdev().pendingDuplexFlags, 1);
    EXPECT_EQ(Escape(0x1000C), 1u);
    EXPECT_EQ(pdev().pendingDuplexFlags, 3);
}

// Without input the answer is still 1 but the "set" mark stays 0, so a page number counts only
// once it has really been supplied. Of the bytes 5 and 9 only the first is used.
TEST_F(EscapeFixture, OverlayPageNumberFromTheFirstInputByte)
{
    EXPECT_EQ(Escape(0x1001F), 1u);
    EXPECT_EQ(pdev().overlayPageNumberSet, 0u);
    const BYTE input[2] = {5, 9};
    EXPECT_EQ(Escape(0x1001F, sizeof input, input), 1u);
    EXPECT_EQ(pdev().overlayPageNumberSet, 1u);
    EXPECT_EQ(pdev().overlayPageNumber, 5);
}

// The output buffer only serves as a condition here: three bytes or a null pointer leave the
// switch alone, and four bytes turn it on without being filled. The refused calls come first
// because nothing in this test clears the switch again.
TEST_F(EscapeFixture, KeepSizeOffNeedsAnOutputBufferAndWritesNothing)
{
    std::vector<BYTE> out = Untouched(4);
    EXPECT_EQ(Escape(0x10061, 0, nullptr, 3, out.data()), 4u);
    EXPECT_EQ(Escape(0x10061, 0, nullptr, 4, nullptr), 4u);
    EXPECT_EQ(pdev().keepSizeOff, 0);
    EXPECT_EQ(Escape(0x10061, 0, nullptr, 4, out.data()), 4u);
    EXPECT_EQ(pdev().keepSizeOff, 1);
    EXPECT_TRUE(AllUntouched(out));
}

TEST_F(EscapeFixture, JobTimeIsTheSixteenByteStartTime)
{
    // SYSTEMTIME is eight WORDs with the day of the week third, so this is 19 March 2024,
    // 14:30:05.250.
    pdev().startTime = SYSTEMTIME{2024, 3, 2, 19, 14, 30, 5, 250};
    std::vector<BYTE> out = Untouched(16);
    EXPECT_EQ(Escape(0x10006, 0, nullptr, 15, out.data()), 16u);
    EXPECT_TRUE(AllUntouched(out));
    EXPECT_EQ(Escape(0x10006, 0, nullptr, 16, out.data()), 16u);
    // Each WORD has its low byte first: 2024 is 0x07E8 and appears as E8 07.
    const std::vector<BYTE> expected = {0xE8, 0x07, 3, 0, 2, 0, 19, 0, 14, 0, 30, 0, 5, 0, 250, 0};
    EXPECT_EQ(out, expected);
}

// Every code the escapes answer themselves, typed in from the code table.
const DWORD kHandledCodes[] = {
    0x10004, 0x10005, 0x10006, 0x10007, 0x10008, 0x10009, 0x1000A, 0x1000B, 0x1000C, 0x1000D, 0x1000F,
    0x10011, 0x10012, 0x10014, 0x10015, 0x10016, 0x10017, 0x1001E, 0x1001F, 0x10021, 0x10022, 0x10023,
    0x10024, 0x10025, 0x10027, 0x1002D, 0x1002E, 0x10037, 0x1003B, 0x1003C, 0x1003F, 0x10040, 0x10042,
    0x10043, 0x10044, 0x10045, 0x10046, 0x10047, 0x10048, 0x10049, 0x1004A, 0x1004B, 0x1004C, 0x1004D,
    0x1004E, 0x1004F, 0x10050, 0x10051, 0x10052, 0x10053, 0x10054, 0x10055, 0x10058, 0x10059, 0x1005A,
    0x1005B, 0x1005C, 0x1005D, 0x1005E, 0x1005F, 0x10060, 0x10061, 0x10062, 0x10063, 0x10064, 0x10065,
    0x10067, 0x10068, 0x10069, 0x1006A, 0x1006B, 0x1006C, 0x1006D, 0x1006E, 0x1006F,
};

// Asking about a code must never reach Unidrv, which the empty log confirms at the end. The list
// is kept apart from the getter and setter tables, so a newly handled code has to be added here as
// well.
TEST_F(EscapeFixture, QueryEscSupportClaimsEveryHandledCode)
{
    for (DWORD code : kHandledCodes) {
        // The trace prints the code in decimal: 0x10004 appears as 65540.
        SCOPED_TRACE(code);
        EXPECT_EQ(QuerySupport(code), 1u);
        // Any input of at least four bytes asks about its first four.
        EXPECT_EQ(QuerySupport(code, 8), 1u);
    }
    // Only Unidrv answers this code, but callers are told it is there.
    EXPECT_EQ(QuerySupport(0x1001D), 1u);
    EXPECT_EQ(QuerySupport(0x1001D, 8), 1u);
    EXPECT_TRUE(UnidrvEscapes().empty());
}

TEST_F(EscapeFixture, QueryEscSupportForOtherCodes)
{
    // `expected` does double duty: kUnidrvAnswer also means that exactly one request must reach
    // Unidrv, and any other value means none.
    struct Case {
        DWORD code;
        ULONG cjIn;
        ULONG expected;
    };
    const Case cases[] = {
        {0x10018, 4, 0},              // retired
        {0x10018, 8, 0},
        {0x10030, 4, 1},              // answered by DrvEscape itself
        {0x10030, 8, 0},              // which wants exactly four bytes
        {0x10038, 4, kUnidrvAnswer},  // no row in the table
        {0x10066, 4, kUnidrvAnswer},
        {0x10070, 4, kUnidrvAnswer},  // beyond the private range
        {0x10004, 3, 0},              // too little input to ask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.code << " with " << std::dec << c.cjIn << " bytes");
        // The log is emptied for each case, so the count below belongs to this query alone.
        hookstest::Unidrv().calls.clear();
        EXPECT_EQ(QuerySupport(c.code, c.cjIn), c.expected);
        EXPECT_EQ(UnidrvEscapes().size(), c.expected == kUnidrvAnswer ? 1u : 0u);
    }
    // Called directly because QuerySupport always passes the address of a code. The size is right
    // but the pointer is null, and the answer is "not supported".
    EXPECT_EQ(DrvEscape(surface(), QUERYESCSUPPORT, 4, nullptr, 0, nullptr), 0u);
}

// Even with a fitting buffer these codes are passed on unchanged and in order. 0x1001D is among
// them although QUERYESCSUPPORT claims it.
TEST_F(EscapeFixture, CodesWithoutARowGoToUnidrv)
{
    for (ULONG code : {0x1001Du, 0x10038u, 0x10066u, 0x10070u, 0x10000u}) {
        DWORD out = 0;
        EXPECT_EQ(Escape(code, 0, nullptr, sizeof out, &out), kUnidrvAnswer);
    }
    EXPECT_EQ(UnidrvEscapes(), (std::vector<ULONG>{0x1001D, 0x10038, 0x10066, 0x10070, 0x10000}));
}

// Calls HandlePrivateEscape directly, where 0 means "not handled", and only at the end goes
// through DrvEscape, which turns that 0 into a request to Unidrv.
TEST_F(EscapeFixture, MissingRecordsLeaveTheCodeUnhandled)
{
    PDEVOBJ device = &device_.device;
    struct Case {
        const char* what;
        std::function<void()> remove;
        std::function<void()> restore;
    };
    // Must be read before any case runs, since one of them clears the field and its restore step
    // needs this value.
    DriverHelperAdapter* adapter = pdev().adapter;
    const Case cases[] = {
        {"private DEVMODE", [&] { device->pOEMDM = nullptr; }, [&] { device->pOEMDM = &device_.privateDm; }},
        {"public DEVMODE", [&] { device->pPublicDM = nullptr; }, [&] { device->pPublicDM = &device_.publicDm; }},
        {"adapter", [&] { pdev().adapter = nullptr; }, [&] { pdev().adapter = adapter; }},
    };
    // 0x10025 answers a constant that depends on no setting, so a 0 below can come only from the
    // missing record.
    DWORD code = 0x10025;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One record is missing at a time. The checks up to restore() are EXPECTs, which do not
        // leave the loop, so a failure cannot carry a null pointer into the next case.
        c.remove();
        DWORD out = 0xFFFFFFFF;
        EXPECT_EQ(HandlePrivateEscape(device, &pdev(), 0x10025, 0, nullptr, sizeof out, &out), 0u);
        EXPECT_EQ(HandlePrivateEscape(device, &pdev(), QUERYESCSUPPORT, sizeof code, &code, 0, nullptr), 0u);
        EXPECT_EQ(out, 0xFFFFFFFFu);
        c.restore();
    }
    EXPECT_EQ(HandlePrivateEscape(device, nullptr, 0x10025, 0, nullptr, 0, nullptr), 0u);
    EXPECT_EQ(HandlePrivateEscape(nullptr, &pdev(), 0x10025, 0, nullptr, 0, nullptr), 0u);

    // Through the hook, a device without its adapter leaves the code to Unidrv.
    pdev().adapter = nullptr;
    // With the adapter present this call would answer 4, the width of the value, so 77 shows that
    // the request was passed on.
    EXPECT_EQ(Escape(0x10025), kUnidrvAnswer);
    pdev().adapter = adapter;
}

}  // namespace
