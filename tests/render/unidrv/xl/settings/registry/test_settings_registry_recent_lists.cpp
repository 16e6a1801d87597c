/*
 * Runs the recent-entry lists (adding, finding, shifting, counting) against a registry double in
 * which a list is a set of numbered string values plus a separate counter value. A test seeds raw
 * values and the counter with Seed, calls the functions under test with printer_, then reads the
 * raw values back through Stored and Counter. What is checked is therefore the stored layout and
 * not only what the list functions report. Seed only adds values, so loops over cases reset the
 * registry before each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "settings/registry/recent_lists.h"
#include "settings_registry_fixture.h"
#include "win/errors.h"

namespace {

using Entries = std::vector<std::optional<std::u16string>>;  // positions 1..5; nullopt: no value

class SettingsRecentLists : public SettingsRegistryTest {
protected:
    // Stores the entries (without terminators) and the counter of a list.
    void Seed(const WCHAR* base, const WCHAR* counter, const Entries& entries, std::optional<DWORD> count)
    {
        // Index 0 becomes the value name base plus "1", index 4 base plus "5". A nullopt entry
        // writes nothing, which is how a test makes a gap in the list.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]) {
                standin::SetRegistryValue(
                    HKEY_CURRENT_USER, kPrintersKey,
                    standin::RegistryValue::String(base + std::u16string(1, u'1' + i), *entries[i], false));
            }
        }
        // Without a count the counter value stays absent, which is a different starting state from
        // a stored zero.
        if (count) {
            standin::SetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, standin::RegistryValue::Dword(counter, *count));
        }
    }

    // The five entries as stored; trailing absent ones dropped.
    Entries Stored(const WCHAR* base)
    {
        Entries entries;
        for (int i = 1; i <= 5; ++i) {
            const auto value =
                standin::GetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, base + std::u16string(1, u'0' + i));
            // A gap is kept as nullopt so that later entries keep their index: values at 1, 2 and
            // 4 come back as {A, B, nullopt, X}.
            if (!value) {
                entries.push_back(std::nullopt);
                continue;
            }
            EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
            // Every stored character is kept, so a terminator among the bytes would stay in the
            // text and make the comparison with the expected entry fail.
            std::u16string text(value->bytes.size() / 2, u'\0');
            std::memcpy(text.data(), value->bytes.data(), text.size() * 2);
            entries.push_back(text);
        }
        // Lets an expected list name just its own entries instead of padding to five. A stored
        // empty string is a present value and is not dropped.
        while (!entries.empty() && !entries.back()) {
            entries.pop_back();
        }
        return entries;
    }

    std::optional<DWORD> Counter(const WCHAR* counter)
    {
        const auto value = standin::GetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, counter);
        if (!value) {
            return std::nullopt;
        }
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD));
        DWORD count = 0;
        std::memcpy(&count, value->bytes.data(), 4);
        return count;
    }
};

const std::u16string kMissing = u"<none>";

TEST_F(SettingsRecentLists, AddingPutsTheTextAtItsPositionMostRecentFirst)
{
    struct Case {
        const char* what;
        Entries before;
        std::optional<DWORD> count;
        std::u16string text;
        DWORD position;
        bool added;
        Entries after;
        std::optional<DWORD> countAfter;
    };
    // In "fourth moves to second", D leaves position 4, B and C move down one to fill it, and E at
    // 5 stays, so the count remains 5. In "past the end leaves a gap", X lands at 4 but the
    // counter goes from 2 to 3: it grows by one per new text and does not follow the highest
    // position.
    const Case cases[] = {
        {"first entry", {}, std::nullopt, u"A", 1, true, {u"A"}, 1},
        {"new text on a full list", {u"A", u"B", u"C", u"D", u"E"}, 5, u"F", 1, true, {u"F", u"A", u"B", u"C", u"D"}, 5},
        {"third moves to the top", {u"A", u"B", u"C"}, 3, u"C", 1, true, {u"C", u"A", u"B"}, 3},
        {"fourth moves to second", {u"A", u"B", u"C", u"D", u"E"}, 5, u"D", 2, true, {u"A", u"D", u"B", u"C", u"E"}, 5},
        {"already at its place", {u"A", u"B", u"C"}, 3, u"B", 2, true, {u"A", u"B", u"C"}, 3},
        {"new text in the middle", {u"A", u"B", u"C"}, 3, u"X", 2, true, {u"A", u"X", u"B", u"C"}, 4},
        {"past the end leaves a gap", {u"A", u"B"}, 2, u"X", 4, true, {u"A", u"B", std::nullopt, u"X"}, 3},
        {"new text at the fifth place of a full list", {u"A", u"B", u"C", u"D", u"E"}, 5, u"X", 5, true,
         {u"A", u"B", u"C", u"D", u"X"}, 5},
        {"a counter past five counts as five", {u"A", u"B", u"C", u"D", u"E"}, 9, u"F", 1, true,
         {u"F", u"A", u"B", u"C", u"D"}, 5},
        {"position 0 refused", {u"A", u"B"}, 2, u"X", 0, false, {u"A", u"B"}, 2},
        {"position 6 refused", {u"A", u"B", u"C", u"D", u"E"}, 5, u"X", 6, false, {u"A", u"B", u"C", u"D", u"E"}, 5},
        {"empty account ID refused", {u"A"}, 1, u"", 1, false, {u"A"}, 1},
    };
    for (const Case& c : cases) {
        // Values left from the previous case would otherwise survive at positions that this case
        // leaves absent.
        standin::ResetRegistry();
        Seed(u"Account ID", u"CurrentNumberOfAccountIDs", c.before, c.count);
        EXPECT_EQ(AddRecentAccountId(printer_, c.text.c_str(), c.position), c.added) << c.what;
        EXPECT_EQ(Stored(u"Account ID"), c.after) << c.what;
        EXPECT_EQ(Counter(u"CurrentNumberOfAccountIDs"), c.countAfter) << c.what;
    }
    // The last case is a refused add, and that must leave no key handle open either.
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 0u);
}

TEST_F(SettingsRecentLists, TextsAddedAtOneToNComeFirstInThatOrder)
{
    // X at 1 gives X A B C D and drops E; C moves from 4 to 2, giving X C A B D; Y at 3 gives X C
    // Y A B and drops D. The count stays at 5 throughout.
    Seed(u"Department Number", u"CurrentNumberOfDepartmentNumbers", {u"A", u"B", u"C", u"D", u"E"}, 5);
    EXPECT_TRUE(AddRecentDepartmentNumber(printer_, u"X", 1));
    EXPECT_TRUE(AddRecentDepartmentNumber(printer_, u"C", 2));
    EXPECT_TRUE(AddRecentDepartmentNumber(printer_, u"Y", 3));
    EXPECT_EQ(Stored(u"Department Number"), (Entries{u"X", u"C", u"Y", u"A", u"B"}));
    EXPECT_EQ(GetRecentDepartmentNumberCount(printer_), 5u);
}

TEST_F(SettingsRecentLists, EntriesAreReadWithinTheListsCapacity)
{
    const std::u16string name40(40, u'n');
    Seed(u"User Name", u"CurrentNumberOfUserNames", {name40, u"B"}, 2);
    EXPECT_TRUE(AddRecentUserName(printer_, u"N", 1));
    EXPECT_EQ(Stored(u"User Name"), (Entries{u"N", name40, u"B"}));  // shifted intact

    // Account IDs hold 17 characters with the terminator: 16 move intact, a value of exactly 17
    // characters without a terminator comes back cut to the buffer, one of 18 cannot be read: the
    // shift (from the last entry back) stops there and the new text takes its place.
    struct Case {
        std::u16string entry;
        Entries after;
    };
    // With 18 characters, B is first copied from 2 to 3, then reading entry 1 fails, so position 2
    // keeps its old B while X overwrites the long entry. The add still reports success, and B ends
    // up stored twice.
    for (const Case& c : {Case{std::u16string(16, u'a'), {u"X", std::u16string(16, u'a'), u"B"}},
                          Case{std::u16string(17, u'a'), {u"X", std::u16string(16, u'a'), u"B"}},
                          Case{std::u16string(18, u'a'), {u"X", u"B", u"B"}}}) {
        standin::ResetRegistry();
        Seed(u"Account ID", u"CurrentNumberOfAccountIDs", {c.entry, u"B"}, 2);
        EXPECT_TRUE(AddRecentAccountId(printer_, u"X", 1));
        EXPECT_EQ(Stored(u"Account ID"), c.after) << c.entry.size();
    }
}

TEST_F(SettingsRecentLists, FindSkipsUnreadableEntriesAndStopsAtAMissingOne)
{
    // Position 1 is too long to read, 2 is empty, 3 matches and 4 is absent. The 99 at position 5
    // is not found even though the counter says five.
    Seed(u"Account Number", u"CurrentNumberOfAccountNumbers",
         {std::u16string(40, u'x'), u"", u"77", std::nullopt, u"99"}, 5);
    DWORD position = 0;
    EXPECT_TRUE(FindRecentAccountNumber(printer_, u"77", &position));
    EXPECT_EQ(position, 3u);
    EXPECT_FALSE(FindRecentAccountNumber(printer_, u"", &position));   // empty entries are skipped
    EXPECT_FALSE(FindRecentAccountNumber(printer_, u"99", &position));  // the search ends at the fourth
    EXPECT_FALSE(FindRecentAccountNumber(printer_, u"7", &position));   // exact text only
}

TEST_F(SettingsRecentLists, CountersAndFailures)
{
    // An absent counter reads as zero, not as a failure.
    EXPECT_EQ(GetRecentUserNameCount(printer_), 0u);
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, kPrintersKey));  // created on the way
    // The setter stores the number as given: four is accepted although the list has no entries.
    EXPECT_TRUE(SetRecentUserNameCount(printer_, 4));
    EXPECT_EQ(Counter(u"CurrentNumberOfUserNames"), 4u);
    EXPECT_EQ(GetRecentUserNameCount(printer_), 4u);

    // Each call has one argument outside positions 1 to 5, the 0 in the first and the 7 in the
    // second, and that alone is enough for a refusal.
    EXPECT_FALSE(ShiftRecentUserNames(printer_, 3, 0));
    EXPECT_FALSE(ShiftRecentUserNames(printer_, 7, 1));

    // With writes denied, both the add and the counter setter have to report the failure to their
    // caller.
    standin::SetRegistryWriteFailure(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(AddRecentUserName(printer_, u"N", 1));
    EXPECT_FALSE(SetRecentUserNameCount(printer_, 1));
    EXPECT_FALSE(AddRecentUserName(printer_, nullptr, 1));
    EXPECT_FALSE(AddRecentUserName(reinterpret_cast<HANDLE>(0x99), u"N", 1));
}

}  // namespace
