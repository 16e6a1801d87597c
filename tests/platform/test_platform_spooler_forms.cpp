/*
 * Checks EnumFormsW against the spooler's form list: the built-in forms, lists set by a test, the
 * exact buffer size, and the errors of bad calls. Tests go through the fixture's Enumerate, which
 * runs the size query, a call one byte short and the real call, and hands back the records. Forms
 * are changed through standin functions, and resetting the spooler brings the built-in list back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "standin/spooler.h"
#include "standin/spooler_forms.h"
#include "win/errors.h"

namespace {

class PlatformSpoolerForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetSpooler();
        standin::PrinterDefinition printer;
        printer.name = u"Forms";
        ASSERT_TRUE(standin::AddPrinter(printer));
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Forms"), &handle_, nullptr));
    }
    void TearDown() override { standin::ResetSpooler(); }

    // The two-call protocol; the records as the spooler packed them.
    std::vector<FORM_INFO_1W> Enumerate(DWORD* neededOut = nullptr)
    {
        DWORD needed = 0;
        // Starts non-zero, so the check below proves that a failed call sets the count to 0.
        DWORD returned = 7;
        EXPECT_FALSE(EnumFormsW(handle_, 1, nullptr, 0, &needed, &returned));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(returned, 0u);
        // Rounds up to whole 8-byte units: 138 needed bytes give (138 + 7) / 8 = 18 units, or 144
        // bytes. The exact needed size is still what the calls are told.
        buffer_.assign((needed + 7) / 8, 0);
        auto* bytes = reinterpret_cast<BYTE*>(buffer_.data());
        // Relies on the list having at least one form; with needed at 0 the subtraction would wrap
        // around to a huge size.
        EXPECT_FALSE(EnumFormsW(handle_, 1, bytes, needed - 1, &needed, &returned));  // one byte short
        EXPECT_TRUE(EnumFormsW(handle_, 1, bytes, needed, &needed, &returned));
        if (neededOut != nullptr) {
            *neededOut = needed;
        }
        const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(bytes);
        for (DWORD i = 0; i < returned; ++i) {
            // Every name lies inside the buffer the caller gave.
            EXPECT_GE(reinterpret_cast<const BYTE*>(forms[i].pName), bytes + returned * sizeof(FORM_INFO_1W));
            EXPECT_LT(reinterpret_cast<const BYTE*>(forms[i].pName), bytes + needed);
        }
        // The records are copied but their pName pointers still lead into buffer_, so a result's
        // names are valid only until the next Enumerate.
        return std::vector<FORM_INFO_1W>(forms, forms + returned);
    }

    HANDLE handle_ = nullptr;
    // Made of 64-bit units because the records contain pointers and need 8-byte alignment, which a
    // byte vector does not promise by its type.
    std::vector<std::uint64_t> buffer_;
};

TEST_F(PlatformSpoolerForms, TheBuiltInFormsCarryTheStandardNamesAndSizes)
{
    const std::vector<FORM_INFO_1W> forms = Enumerate();
    ASSERT_EQ(forms.size(), 116u);  // ids 1 to 118 without the unassigned 48 and 49
    struct Row {
        std::size_t index;
        std::u16string name;
        LONG width;
        LONG height;
    };
    // Sizes are in thousandths of a millimetre, so 215900 is 215.9 mm. The index is the id minus 1
    // up to id 47 and the id minus 3 after the gap: id 50 is at 47 and id 118 at 115. Rows on both
    // sides of the gap therefore catch a shifted list.
    for (const Row& row : {Row{0, u"Letter", 215900, 279400}, Row{1, u"Letter Small", 215900, 279400},
                           Row{8, u"A4", 210000, 297000}, Row{19, u"Envelope #10", 104775, 241300},
                           Row{26, u"Envelope DL", 110000, 220000}, Row{47, u"Letter Extra", 241300, 304800},
                           Row{72, u"Letter Rotated", 279400, 215900}, Row{87, u"12x11", 304932, 279521},
                           Row{115, u"PRC Envelope #10 Rotated", 458000, 324000}}) {
        const FORM_INFO_1W& form = forms[row.index];
        EXPECT_EQ(std::u16string(form.pName), row.name);
        EXPECT_EQ(form.Flags, static_cast<DWORD>(FORM_BUILTIN));
        EXPECT_EQ(form.Size.cx, row.width) << std::string(row.name.begin(), row.name.end());
        EXPECT_EQ(form.Size.cy, row.height);
        // The built-in forms have no margins: the imageable area reaches the full width and
        // height.
        EXPECT_EQ(form.ImageableArea.left, 0);
        EXPECT_EQ(form.ImageableArea.right, row.width);
        EXPECT_EQ(form.ImageableArea.bottom, row.height);
    }
}

TEST_F(PlatformSpoolerForms, TheNeededSizeIsExactlyTheRecordsAndTheNames)
{
    standin::SetForms({standin::FormDefinition::Make(FORM_BUILTIN, u"A4", 210000, 297000),
                       standin::FormDefinition::Make(FORM_USER, u"Card", 90000, 50000),
                       standin::FormDefinition::Make(FORM_PRINTER, u"", 1, 2)});
    DWORD needed = 0;
    const std::vector<FORM_INFO_1W> forms = Enumerate(&needed);
    // The names count with their terminators: "A4" takes 3 characters, "Card" 5 and the empty name
    // still 1. That is 18 bytes straight after the three records, with no padding.
    EXPECT_EQ(needed, 3 * sizeof(FORM_INFO_1W) + (3 + 5 + 1) * sizeof(WCHAR));
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[1].Flags, static_cast<DWORD>(FORM_USER));
    EXPECT_EQ(std::u16string(forms[1].pName), u"Card");
    EXPECT_EQ(forms[2].Flags, static_cast<DWORD>(FORM_PRINTER));
    EXPECT_EQ(std::u16string(forms[2].pName), u"");

    standin::AddForm(standin::FormDefinition::Make(FORM_USER, u"Added", 1000, 2000));
    EXPECT_EQ(Enumerate().size(), 4u);
    standin::ResetSpooler();
    // Asks the list directly, since the reset also removed the printer that handle_ belonged to.
    EXPECT_EQ(standin::Forms().size(), 116u);  // the standard list again
}

TEST_F(PlatformSpoolerForms, BadCallsAndFailuresOnDemandReturnNothing)
{
    DWORD needed = 0;
    DWORD returned = 0;
    struct Case {
        HANDLE printer;
        DWORD level;
        DWORD error;
    };
    for (const Case& c : {Case{reinterpret_cast<HANDLE>(0x77), 1, ERROR_INVALID_HANDLE},
                          Case{handle_, 2, ERROR_INVALID_LEVEL}}) {
        EXPECT_FALSE(EnumFormsW(c.printer, c.level, nullptr, 0, &needed, &returned));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(EnumFormsW(handle_, 1, nullptr, 0, nullptr, &returned));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The arguments are those of an ordinary size query, so the set error must replace the usual
    // ERROR_INSUFFICIENT_BUFFER.
    standin::SetEnumFormsFailure(ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_FALSE(EnumFormsW(handle_, 1, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

}  // namespace
