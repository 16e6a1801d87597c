/*
 * Checks how PrinterFormList gathers paper forms and answers questions about them. Load takes the
 * forms the spooler enumerates, sorts them into a built-in and a user list, appends the user's
 * custom forms from the registry and gives built-in forms their paper ids. The fixture seeds both
 * sources before its tests, so a test only changes what it is about. Some tests call the filtering
 * and id steps directly or query a hand-made list. Form sizes are in thousandths of a millimetre,
 * but excluded sizes are in tenths.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "settings/registry/custom_forms.h"
#include "settings/forms/printer_form_list.h"
#include "settings_registry_fixture.h"
#include "standin/spooler_forms.h"
#include "win/errors.h"

namespace {

constexpr const WCHAR* kCustomFormsKey = u"Software\\Quendal\\PCLPlugIn\\Office XL\\CustomForms";

std::vector<BYTE> FormBytes(const std::u16string& name, LONG width, LONG height)
{
    // The braces zero the whole structure, which terminates the copied name; the name must
    // therefore be shorter than the name array.
    CustomFormValue value{};
    std::memcpy(value.name, name.data(), name.size() * sizeof(WCHAR));
    value.width = width;
    value.height = height;
    std::vector<BYTE> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

FORM_INFO_1W Form(const WCHAR* name, LONG width, LONG height, DWORD flags = FORM_BUILTIN)
{
    // FORM_INFO_1W wants a writable pointer, but the name is only borrowed, so it must outlive the
    // form.
    return {flags, const_cast<LPWSTR>(name), {width, height}, {0, 0, width, height}};
}

std::vector<std::u16string> Names(const FORM_INFO_1W* forms, DWORD count)
{
    std::vector<std::u16string> names;
    for (DWORD i = 0; i < count; ++i) {
        names.emplace_back(forms[i].pName);
    }
    return names;
}

// The spooler offers four letter-sized built-in forms, A4, a built-in form of no standard size, a
// user form and a printer form; the user keeps two custom forms and one without a name.
class SettingsFormList : public SettingsRegistryTest {
protected:
    void SetUp() override
    {
        SettingsRegistryTest::SetUp();
        using standin::FormDefinition;
        standin::SetForms({FormDefinition::Make(FORM_BUILTIN, u"Letter", 215900, 279400),
                           FormDefinition::Make(FORM_BUILTIN, u"Letter Small", 215900, 279400),
                           FormDefinition::Make(FORM_USER, u"Card", 90000, 50000),
                           FormDefinition::Make(FORM_BUILTIN, u"Note", 215900, 279400),
                           FormDefinition::Make(FORM_BUILTIN, u"Letter Transverse", 215900, 279400),
                           FormDefinition::Make(FORM_BUILTIN, u"A4", 210000, 297000),
                           FormDefinition::Make(FORM_BUILTIN, u"Odd", 210000, 297301),
                           FormDefinition::Make(FORM_PRINTER, u"Tray Special", 100000, 100000)});
        SeedCustomForms(3);
    }

    // Writes the same three values whatever the count is; only the NumberOfCustomForms counter
    // changes, so a test can make the counter disagree with what the key holds.
    void SeedCustomForms(DWORD count)
    {
        standin::SetRegistryValue(HKEY_CURRENT_USER, kCustomFormsKey,
                                  standin::RegistryValue::Binary(u"Form1", FormBytes(u"Poster", 500000, 700000)));
        standin::SetRegistryValue(HKEY_CURRENT_USER, kCustomFormsKey,
                                  standin::RegistryValue::Binary(u"Form2", FormBytes(u"", 1000, 1000)));
        standin::SetRegistryValue(HKEY_CURRENT_USER, kCustomFormsKey,
                                  standin::RegistryValue::Binary(u"Form3", FormBytes(u"Banner", 210000, 900000)));
        standin::SetRegistryValue(HKEY_CURRENT_USER, kSettingsKey,
                                  standin::RegistryValue::Dword(u"NumberOfCustomForms", count));
    }
};

TEST_F(SettingsFormList, KeepsStandardBuiltInsWithTheirIdsAndUserFormsButNeverPrinterForms)
{
    PrinterFormList list;
    list.includeBuiltInForms = true;
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    // The order follows the spooler. Odd is dropped although it is only 0.301 mm taller than A4.
    EXPECT_EQ(Names(list.builtInForms, list.builtInCount),
              (std::vector<std::u16string>{u"Letter", u"Letter Small", u"Note", u"Letter Transverse", u"A4"}));
    EXPECT_EQ(std::vector<WORD>(list.builtInPaperIds, list.builtInPaperIds + list.builtInCount),
              (std::vector<WORD>{1, 2, 18, 54, 9}));
    // Spooler forms come before custom ones, and the nameless Form2 leaves no gap. The
    // spoolerUserCount below marks the boundary, here after Card.
    EXPECT_EQ(Names(list.userForms, list.userCount), (std::vector<std::u16string>{u"Card", u"Poster", u"Banner"}));
    EXPECT_EQ(list.spoolerUserCount, 1);
    // Custom forms are stored with a name and a size only, so they are marked as user forms and
    // their imageable area stays zero.
    EXPECT_EQ(list.userForms[1].Flags, static_cast<DWORD>(FORM_USER));
    EXPECT_EQ(list.userForms[1].ImageableArea.right, 0);
    EXPECT_FALSE(list.HasForm(u"Odd"));  // no standard size, so no paper id
    EXPECT_FALSE(list.HasForm(u"Tray Special"));
}

TEST_F(SettingsFormList, WithoutBuiltInFormsOnlyUserAndCustomFormsAreKept)
{
    PrinterFormList list;
    // The includeBuiltInForms switch is left at its default, which is off.
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(list.builtInCount, 0u);
    EXPECT_EQ(list.builtInForms, nullptr);
    EXPECT_EQ(Names(list.userForms, list.userCount), (std::vector<std::u16string>{u"Card", u"Poster", u"Banner"}));
}

TEST_F(SettingsFormList, ExcludedNamesIgnoreCaseAndExcludedSizesAllowThreeTenthsOfAMillimetre)
{
    const WCHAR* const names[] = {u"a4", u"POSTER", u"", u"Card"};  // the list ends at the empty name
    // One entry in tenths of a millimetre covers four forms: 2159 x 2794 stands for 215900 x
    // 279400.
    const ExcludedPaperSize sizes[] = {{2159, 2794}};
    PrinterFormList list;
    list.includeBuiltInForms = true;
    ASSERT_EQ(list.Load(printer_, names, sizes, 1), S_OK);
    EXPECT_EQ(list.builtInCount, 0u);  // the letter sizes by size, A4 by name
    // Card stays because its name comes after the empty one; Poster goes because POSTER matches
    // it.
    EXPECT_EQ(Names(list.userForms, list.userCount), (std::vector<std::u16string>{u"Card", u"Banner"}));

    struct Case {
        LONG width;
        LONG height;
        bool allowed;
    };
    const ExcludedPaperSize a4[] = {{2100, 2970}};
    // A form is excluded only when both sides are within 300 of the listed size: 209700 is exactly
    // 300 short and still excluded, 209699 is 301 short and allowed, even though its height
    // matches.
    for (const Case& c : {Case{210000, 297300, false}, Case{210000, 297301, true}, Case{209700, 296700, false},
                          Case{209699, 297000, true}, Case{210300, 297000, false}}) {
        EXPECT_EQ(list.IsBuiltInFormAllowed(Form(u"X", c.width, c.height), nullptr, a4, 1), c.allowed)
            << c.width << " x " << c.height;
    }
    list.includeBuiltInForms = false;
    // The switch comes before the exclusions: with it off the form is refused although nothing is
    // excluded.
    EXPECT_FALSE(list.IsBuiltInFormAllowed(Form(u"X", 1, 1), nullptr, nullptr, 0));
}

TEST_F(SettingsFormList, NamesPointIntoTheListsOwnPoolsAfterTheSpoolersBufferIsGone)
{
    PrinterFormList list;
    list.includeBuiltInForms = true;
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    standin::SetForms({});  // whatever the spooler holds now
    const auto inPool = [](const FORM_INFO_1W& form, const WCHAR* pool, std::size_t poolSize) {
        return form.pName >= pool && form.pName < pool + poolSize;
    };
    // The blank after each name stands for its terminator, so the length equals the space the
    // names need: 7 + 13 + 5 + 18 + 3 = 46.
    const std::size_t builtInPool = std::u16string(u"Letter Letter Small Note Letter Transverse A4 ").size();
    for (DWORD i = 0; i < list.builtInCount; ++i) {
        EXPECT_TRUE(inPool(list.builtInForms[i], list.builtInNames, builtInPool)) << i;
    }
    const std::size_t userPool = std::u16string(u"Card Poster Banner ").size();
    for (DWORD i = 0; i < list.userCount; ++i) {
        EXPECT_TRUE(inPool(list.userForms[i], list.userNames, userPool)) << i;
    }
    EXPECT_TRUE(list.HasForm(u"Letter Transverse"));
    EXPECT_EQ(std::u16string(list.userForms[2].pName), u"Banner");
}

TEST_F(SettingsFormList, QueriesCompareNamesExactlyAndDeferAZeroBuiltInSideToTheUserList)
{
    PrinterFormList list;
    list.includeBuiltInForms = true;
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    EXPECT_TRUE(list.HasForm(u"Letter"));
    EXPECT_FALSE(list.HasForm(u"letter"));  // exclusions ignore case, the queries do not
    EXPECT_TRUE(list.HasForm(u"Poster"));
    EXPECT_EQ(list.GetFormWidth(u"Poster"), 500000);
    EXPECT_EQ(list.GetFormHeight(u"Poster"), 700000);
    EXPECT_EQ(list.GetFormWidth(u"A4"), 210000);
    EXPECT_EQ(list.GetFormWidth(u"Missing"), 0);
    EXPECT_EQ(list.GetFormHeight(nullptr), 0);

    // A hand-made list: a built-in entry of width 0 sends the width query to the user list.
    PrinterFormList made;
    // Each side is decided on its own: the width falls through to 7000, while the height of 5000
    // is answered from the built-in entry.
    FORM_INFO_1W builtIn[] = {Form(u"Shared", 0, 5000)};
    FORM_INFO_1W user[] = {Form(u"Shared", 7000, 8000, FORM_USER)};
    made.builtInForms = builtIn;
    made.builtInCount = 1;
    made.userForms = user;
    made.userCount = 1;
    EXPECT_EQ(made.GetFormWidth(u"Shared"), 7000);
    EXPECT_EQ(made.GetFormHeight(u"Shared"), 5000);
    // The arrays live on the stack, so the list has to let go of them before it is destroyed.
    made.builtInForms = nullptr;  // not the list's own
    made.userForms = nullptr;
    made.builtInCount = made.userCount = 0;
}

TEST_F(SettingsFormList, TheCustomFormLoopEndsWithTheValuesTheKeyHolds)
{
    // A loop that relied on this counter alone would try over four thousand million values; the
    // load has to stop once the three stored ones are used up, which the two-second limit checks.
    SeedCustomForms(0xFFFFFFFFu);
    PrinterFormList list;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(Names(list.userForms, list.userCount), (std::vector<std::u16string>{u"Card", u"Poster", u"Banner"}));

    SeedCustomForms(1);  // the count limits too
    // The same list is loaded again, so this also shows that a load replaces the earlier contents.
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(Names(list.userForms, list.userCount), (std::vector<std::u16string>{u"Card", u"Poster"}));

    // A counter without a key: the key is made on the way and holds nothing.
    standin::DeleteRegistryKey(HKEY_CURRENT_USER, kCustomFormsKey);
    // The counter still says 1 here, but the recreated key has no value to read.
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(Names(list.userForms, list.userCount), (std::vector<std::u16string>{u"Card"}));
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 0u);
}

TEST_F(SettingsFormList, ALoadThatCannotEnumerateLeavesBothListsEmpty)
{
    PrinterFormList list;
    list.includeBuiltInForms = true;
    // The list is filled first, so that the zero counts after the failure prove it was cleared.
    ASSERT_EQ(list.Load(printer_, nullptr, nullptr, 0), S_OK);
    ASSERT_GT(list.builtInCount, 0u);
    standin::SetEnumFormsFailure(ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(list.Load(printer_, nullptr, nullptr, 0), E_FAIL);
    EXPECT_EQ(list.builtInCount, 0u);
    EXPECT_EQ(list.userCount, 0u);
    EXPECT_EQ(list.spoolerUserCount, 0);
    EXPECT_FALSE(list.HasForm(u"Poster"));
    // Enumeration works again from here, so the handles alone cause the failures below.
    standin::SetEnumFormsFailure(0);
    for (HANDLE printer : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x99)}) {
        EXPECT_EQ(list.Load(printer, nullptr, nullptr, 0), E_FAIL);
        EXPECT_EQ(list.userCount, 0u);
    }
}

TEST(SettingsFormPaperIds, FormsOfOneSizeTakeTheIdsOfThatSizeInTableOrder)
{
    const FORM_INFO_1W forms[] = {Form(u"L1", 215900, 279400), Form(u"A", 210000, 297000), Form(u"L2", 215900, 279400),
                                  Form(u"L3", 215900, 279400), Form(u"L4", 215900, 279400), Form(u"L5", 215900, 279400),
                                  Form(u"B", 210000, 297000),  Form(u"C", 210000, 297000), Form(u"Env", 104775, 241300), Form(u"Twelve", 304932, 279521)};
    WORD ids[std::size(forms)];
    // Filling with 0xFF shows that the 0 for a form without an id is really written and not left
    // over.
    std::memset(ids, 0xFF, sizeof ids);
    PrinterFormList::AssignPaperIds(forms, ids, static_cast<DWORD>(std::size(forms)));
    // The ids 1, 2, 18 and 54 go to L1 to L4 and then run out, so L5 gets 0. A, B and C take 9, 10
    // and 55 from their own size, undisturbed by the letter forms around them.
    EXPECT_EQ(std::vector<WORD>(ids, ids + std::size(ids)), (std::vector<WORD>{1, 9, 2, 18, 54, 0, 10, 55, 20, 90}));
}

TEST(SettingsFormNames, TheExcludedNamesEndAtTheFirstEmptyName)
{
    const WCHAR* const names[] = {u"Legal", u"", u"A4"};
    EXPECT_FALSE(PrinterFormList::IsFormNameAllowed(Form(u"LEGAL", 1, 1), names));
    EXPECT_TRUE(PrinterFormList::IsFormNameAllowed(Form(u"A4", 1, 1), names));
    EXPECT_TRUE(PrinterFormList::IsFormNameAllowed(Form(u"Legal", 1, 1), nullptr));
}

}  // namespace
