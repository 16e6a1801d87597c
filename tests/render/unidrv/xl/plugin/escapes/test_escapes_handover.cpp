// Texts that callers hand over: the account number, user, account id and department and the
// colour profile name, each taken only as a whole field and read back by the PJL job writers;
// the free escape string, kept as a terminated copy and handed back up to its first NUL.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "escapes_fixture.h"
#include "pjl_test_fixture.h"
#include "plugin/pjl/pjl_colour_writers.h"
#include "plugin/pjl/pjl_job_start.h"
#include "plugin/escapes/private_escapes.h"
#include "standin/spooler.h"
#include "standin/spooler_printers.h"

namespace {

using escapestest::AllUntouched;
using escapestest::EscapeFixture;
using escapestest::kUnidrvAnswer;
using escapestest::Untouched;

// Stores texts through the private escapes and checks them from two sides: as raw bytes in the
// device record, and as the PJL lines that the job writers make of them. The field table and
// WholeField cover the storing; HandedOver then lets the escapes and the writers work on one
// shared XlPdev, so a text must be handed over before the writer runs. The EscapeString tests
// store with 0x10045 and read with 0x10046, the string staying in the device record between the
// calls.
struct FieldCase {
    const char* name;
    ULONG code;
    ULONG size;  // bytes of the whole field
    // Finds the field in the device it is given, so the table can be built before any device
    // exists.
    std::function<const void*(const XlPdev&)> field;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// The sizes are characters times two bytes: 34 is 17 WCHARs, 130 is 65, 66 is 33 and 520 is 260.
// The same character counts are the template arguments of HandOver below, so the two must change
// together.
const FieldCase kFields[] = {
    {"AccountNumber", 0x10058, 34, [](const XlPdev& d) -> const void* { return d.accountNumber; }},
    {"UserName", 0x10059, 130, [](const XlPdev& d) -> const void* { return d.userName; }},
    {"AccountId", 0x1005A, 66, [](const XlPdev& d) -> const void* { return d.accountId; }},
    {"Department", 0x1005B, 66, [](const XlPdev& d) -> const void* { return d.departmentNumber; }},
    {"ColorProfile", 0x1005F, 520, [](const XlPdev& d) -> const void* { return d.colorProfileName; }},
};

class WholeField : public EscapeFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(WholeField, OnlyTheFieldsExactSizeIsStored)
{
    const FieldCase& c = GetParam();
    // A copy of the field as it was, since the refused calls must leave exactly these bytes.
    const std::vector<BYTE> before(static_cast<const BYTE*>(c.field(pdev())),
                                   static_cast<const BYTE*>(c.field(pdev())) + c.size);
    // Every byte differs from its neighbour, so a shifted or partial copy shows.
    std::vector<BYTE> input(c.size + 2);
    // The values wrap at 256, so byte 255 is 0 and byte 256 is 1, and neighbours still differ. The
    // two spare bytes let the size that is too long below describe memory that really exists.
    for (std::size_t i = 0; i < input.size(); ++i) {
        input[i] = static_cast<BYTE>(i + 1);
    }
    // For the 34-byte account number these are 36, 32 and 0. The answer is the field's size even
    // then, so only the unchanged bytes show the refusal.
    for (ULONG wrong : {c.size + 2, c.size - 2, 0u}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(Escape(c.code, wrong, input.data()), c.size);
        EXPECT_EQ(std::memcmp(c.field(pdev()), before.data(), c.size), 0);
    }
    // The right size without a pointer must not touch the field either.
    EXPECT_EQ(Escape(c.code, c.size, nullptr), c.size);
    EXPECT_EQ(std::memcmp(c.field(pdev()), before.data(), c.size), 0);

    // The good call comes last because it overwrites the content that the refusals are compared
    // with.
    EXPECT_EQ(Escape(c.code, c.size, input.data()), c.size);
    EXPECT_EQ(std::memcmp(c.field(pdev()), input.data(), c.size), 0);
    EXPECT_TRUE(UnidrvEscapes().empty());
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, WholeField, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

// A field's text as a caller hands it over: the whole field, zero-filled after the text.
template <std::size_t N>
std::vector<WCHAR> FieldInput(const std::u16string& text)
{
    // N counts characters, not bytes, and the text may have at most N of them. A text of exactly N
    // leaves no terminating zero, which one test below relies on.
    std::vector<WCHAR> field(N, 0);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

// The job writers read what the escapes stored, on a printer that takes the account-tracking
// credentials from the escapes.
class HandedOver : public pjltest::PjlFixture {
protected:
    HandedOver()
    {
        pdev->adapter = adapter;  // borrowed from the fixture, which releases it
        EXPECT_TRUE(UseTestPrinter({standin::PrinterDataValue::Binary(u"AccountTrackEnable", {1}),
                                    standin::PrinterDataValue::Binary(u"AccountTrackSettingsLocation", {2})}));
        StartSpoolJob();
        // Off at first, so that the user name comes from the escape;
        // LoggedInUserSwitchedOnByEscape turns it on again through 0x10062.
        pdm().UseLoggedInUser = 0;
        pdm().AccountTrackingOn = 1;
        snapshot.AddOption("AccountTrackOption", "AccountTrackOptionA");
        snapshot.AddOption("AccountTrackOption", "AccountTrackOptionB");
    }

    // The escape takes the text only if N is the field's own length in characters; a different N
    // is the way to send a wrong size. The answer is the field's size in both cases.
    template <std::size_t N>
    ULONG HandOver(ULONG code, const std::u16string& text)
    {
        std::vector<WCHAR> field = FieldInput<N>(text);
        return HandPrivate(code, static_cast<ULONG>(field.size() * sizeof(WCHAR)), field.data());
    }
    ULONG HandPrivate(ULONG code, ULONG cjIn, void* pvIn)
    {
        return HandlePrivateEscape(pdevobj(), pdev.get(), code, cjIn, pvIn, 0, nullptr);
    }
    // A failed ASSERT_EQ leaves only this helper, so the calling test still goes on to its line
    // checks.
    void RunJobStart()
    {
        ASSERT_EQ(WritePjlJobStart(pdevobj(), adapter, pdev.get(), &snapshot, &buffer, u"Report"), TRUE);
    }
};

TEST_F(HandedOver, AccountDataReachesTheJobStart)
{
    EXPECT_EQ(HandOver<17>(0x10058, u"4711"), 34u);
    EXPECT_EQ(HandOver<65>(0x10059, u"Quinn"), 130u);
    EXPECT_EQ(HandOver<33>(0x1005A, u"8080"), 66u);
    EXPECT_EQ(HandOver<33>(0x1005B, u"Sales"), 66u);
    RunJobStart();
    // The account id 8080 is written twice, as a second ACCOUNTNUMBER after the account number
    // 4711 and as LJOBCREDACCOUNTID below.
    EXPECT_EQ(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER"),
              (std::vector<std::string>{"@PJL LJOBINFO ACCOUNTNUMBER=\"4711\"\n",
                                        "@PJL LJOBINFO ACCOUNTNUMBER=\"8080\"\n"}));
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCRED"),
              (std::vector<std::string>{"@PJL SET LJOBCREDUSERNAME = \"Quinn\"\n",
                                        "@PJL SET LJOBCREDACCOUNTID = \"8080\"\n",
                                        "@PJL SET LJOBCREDDEPTID = \"Sales\"\n"}));
}

TEST_F(HandedOver, AUserNameFillingItsFieldIsReadWithinIt)
{
    // All 130 bytes are letters, so no zero ends the name and the writer has to stop at the
    // field's length.
    EXPECT_EQ(HandOver<65>(0x10059, std::u16string(65, u'q')), 130u);
    // The field after it, which must not join the name.
    EXPECT_EQ(HandOver<33>(0x1005A, u"99"), 66u);
    RunJobStart();
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDUSERNAME"),
              std::vector<std::string>{"@PJL SET LJOBCREDUSERNAME = \"" + std::string(65, 'q') + "\"\n"});
}

TEST_F(HandedOver, AWrongSizeKeepsTheEarlierText)
{
    EXPECT_EQ(HandOver<17>(0x10058, u"1234"), 34u);
    // 36 bytes: one character more than the field.
    EXPECT_EQ(HandOver<18>(0x10058, u"99999"), 34u);
    RunJobStart();
    // The prefix includes the whole quoted value, so other ACCOUNTNUMBER lines do not enter the
    // comparison.
    EXPECT_EQ(LinesStartingWith("@PJL LJOBINFO ACCOUNTNUMBER=\"1234\""),
              std::vector<std::string>{"@PJL LJOBINFO ACCOUNTNUMBER=\"1234\"\n"});
}

TEST_F(HandedOver, LoggedInUserSwitchedOnByEscape)
{
    EXPECT_EQ(HandOver<65>(0x10059, u"Quinn"), 130u);
    // The job's owner differs from the name handed over, so the line tells which of the two was
    // used. It must be set before the job start reads it.
    standin::SetJobOwner(xltest::kTestPrinterName, pdev->jobId, u"owner");
    DWORD on = 1;
    EXPECT_EQ(HandPrivate(0x10062, sizeof on, &on), 4u);
    RunJobStart();
    EXPECT_EQ(LinesStartingWith("@PJL SET LJOBCREDUSERNAME"),
              std::vector<std::string>{"@PJL SET LJOBCREDUSERNAME = \"owner\"\n"});
}

TEST_F(HandedOver, ColourProfileNameDecidesThePreference)
{
    snapshot.features.insert("JobColorPreference");
    pdm().JobColorPreference = 1;
    // No profile name has been handed over yet, which gives IMAGE. The same preference 1 gives
    // CUSTOM once a name is stored.
    WritePjlColorPreference(Writer(), pdev->colorProfileName);
    EXPECT_EQ(Lines(), std::vector<std::string>{"@PJL SET LCTPREFERENCE=IMAGE\n"});

    // Without this the second comparison would also see the IMAGE line.
    ClearOutput();
    EXPECT_EQ(HandOver<260>(0x1005F, u"C:\\Profiles\\Studio.icm"), 520u);
    WritePjlColorPreference(Writer(), pdev->colorProfileName);
    EXPECT_EQ(Lines(), std::vector<std::string>{"@PJL SET LCTPREFERENCE=CUSTOM\n"});
}

using EscapeString = EscapeFixture;

TEST_F(EscapeString, HandedBackUpToItsFirstNulWithANul)
{
    struct Case {
        const char* what;
        std::vector<BYTE> input;
        std::vector<BYTE> expected;
    };
    const Case cases[] = {
        {"two letters and a NUL", {'a', 'b', 0}, {'a', 'b', 0}},
        {"two letters without a NUL", {'a', 'b'}, {'a', 'b', 0}},
        {"a NUL inside", {'a', 0, 'b', 'c'}, {'a', 0}},
        {"only a NUL", {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto size = static_cast<ULONG>(c.input.size());
        EXPECT_EQ(Escape(0x10045, size, c.input.data()), size);
        // The answer counts up to and including the first NUL, not the stored bytes: 'a', 'b' is
        // stored as 2 and answered as 3, while 'a', 0, 'b', 'c' is stored as 4 and answered as 2.
        const auto answer = static_cast<ULONG>(c.expected.size());
        std::vector<BYTE> out = Untouched(answer + 1);
        // Both refused reads come before the good one, so the buffer can still be checked for
        // being untouched. They answer the needed size all the same.
        EXPECT_EQ(Escape(0x10046, 0, nullptr, answer - 1, out.data()), answer);
        EXPECT_EQ(Escape(0x10046, 0, nullptr, answer, nullptr), answer);
        EXPECT_TRUE(AllUntouched(out));
        EXPECT_EQ(Escape(0x10046, 0, nullptr, answer + 1, out.data()), answer);
        out.pop_back();
        EXPECT_EQ(out, c.expected);
    }
    EXPECT_TRUE(UnidrvEscapes().empty());
}

TEST_F(EscapeString, TheStoredCopyIsTerminatedBeyondTheCallersBytes)
{
    const BYTE input[] = {'x', 'y'};
    EXPECT_EQ(Escape(0x10045, sizeof input, input), 2u);
    ASSERT_NE(pdev().escapeString, nullptr);
    // The size is the caller's two bytes; the added NUL at index 2 is not counted.
    EXPECT_EQ(pdev().escapeStringSize, 2u);
    EXPECT_EQ(pdev().escapeString[0], 'x');
    EXPECT_EQ(pdev().escapeString[2], 0);
}

TEST_F(EscapeString, ANewStringReplacesTheOldAndNoInputKeepsIt)
{
    const char first[] = "first";
    const char second[] = "no";
    EXPECT_EQ(Escape(0x10045, sizeof first, first), 6u);
    EXPECT_EQ(Escape(0x10045, sizeof second, second), 3u);
    // Without input bytes nothing changes; the answer 0 leaves the call to Unidrv.
    EXPECT_EQ(Escape(0x10045, 0, first), kUnidrvAnswer);
    // A length without a pointer is answered with that length, yet the stored "no" stays.
    EXPECT_EQ(Escape(0x10045, 4, nullptr), 4u);
    char out[8] = {};
    EXPECT_EQ(Escape(0x10046, 0, nullptr, sizeof out, out), 3u);
    EXPECT_STREQ(out, "no");
}

TEST_F(EscapeString, NoStringIsUnidrvsToAnswer)
{
    char out[4] = {'k', 'k', 'k', 0};
    EXPECT_EQ(Escape(0x10046, 0, nullptr, sizeof out, out), kUnidrvAnswer);
    EXPECT_STREQ(out, "kkk");
    // The code is recorded as passed on, in contrast to the stored strings above, which never
    // reach Unidrv.
    EXPECT_EQ(UnidrvEscapes(), std::vector<ULONG>{0x10046});
}

}  // namespace
