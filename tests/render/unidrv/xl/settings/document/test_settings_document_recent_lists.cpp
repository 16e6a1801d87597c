// The recent lists of the account-tracking elements, between the document and the user's registry.
#include <gtest/gtest.h>

#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/registry/recent_lists.h"
#include "settings_branch_fixture.h"

namespace {

using settingstest::AttributeOf;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::SettingsBranchTest;
using settingstest::XmlOf;

// Runs single schema rows of the account-tracking lists in both directions, with the current
// user's printers key as the other end. An export (TRUE) turns numbered values such as User Name1
// into list children, and an import (FALSE) writes the children back as numbered values. Seed and
// Entry are the registry side of the tests, while LoadDocumentElement and XmlOf are the document
// side. The lock tests also set context.lockStatesFromDevmode and lockAware, which decide whose
// lock state counts.
class RecentListElements : public SettingsBranchTest {
protected:
    void Seed(const std::u16string& name, const std::u16string& text)
    {
        standin::SetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, standin::RegistryValue::String(name, text, false));
    }
    // Gives the stored bytes as text, or the marker (none) when the value is missing. A trailing
    // null would stay in the text, so a comparison with plain text also shows that none was
    // stored.
    std::u16string Entry(const std::u16string& name)
    {
        const auto value = standin::GetRegistryValue(HKEY_CURRENT_USER, kPrintersKey, name);
        if (!value) {
            return u"(none)";
        }
        // The bytes are UTF-16 code units, two to a character: 8 bytes give the 4 characters of
        // erin.
        std::u16string text(value->bytes.size() / 2, u'\0');
        std::memcpy(text.data(), value->bytes.data(), text.size() * 2);
        return text;
    }
};

TEST_F(RecentListElements, ExportRebuildsEachListFromTheRegistry)
{
    Seed(u"Account ID1", u"A-1");
    Seed(u"Account ID2", u"A-2");
    Seed(u"User Name1", u"dora");
    Seed(u"Account Number1", u"1001");
    Seed(u"Department Number2", u"77");  // the first is missing: the walk ends there
    context.lockStatesFromDevmode = 1;
    // 115 is the lock id of the quota schema's AccountNumberList row, so the quota export below
    // carries the lock word and the AccountTracking list does not.
    SetFeatureLockState(&record, 115, u"global");

    DomRef<IXMLDOMElement> tracking =
        LoadDocumentElement(u"<AccountTracking><AccountNumberList><Account value=\"stale\"/></AccountNumberList>"
                            u"</AccountTracking>");
    // The list starts with a stale child, which must be gone afterwards: the export replaces the
    // children instead of adding to them.
    Row(tracking.get(), AccountTrackingSchema, u"AccountNumberList", TRUE);
    EXPECT_EQ(u"<AccountNumberList><Account value=\"Account ID1\"><accountListId value=\"A-1\"/></Account>"
              u"<Account value=\"Account ID2\"><accountListId value=\"A-2\"/></Account></AccountNumberList>",
              XmlOf(ElementAt(tracking.get(), u"AccountNumberList").get()));

    // Starts without list elements, so each list that has entries must be created by its own row.
    DomRef<IXMLDOMElement> quota = LoadDocumentElement(u"<AccountTrackingQuota/>");
    for (const char16_t* list : {u"UserNameList", u"AccountNumberList", u"DepartmentNumberList"}) {
        Row(quota.get(), AccountTrackingQuotaSchema, list, TRUE);
    }
    // There is no DepartmentNumberList at all: Department Number1 is missing, so the walk finds
    // nothing and no empty element is left behind.
    EXPECT_EQ(u"<AccountTrackingQuota><UserNameList><UserName value=\"User Name1\"><UserNameId value=\"dora\"/>"
              u"</UserName></UserNameList><AccountNumberList><AccountNumber value=\"1001\" locked=\"global\"/>"
              u"</AccountNumberList></AccountTrackingQuota>",
              XmlOf(quota.get()));
}

TEST_F(RecentListElements, ImportAddsEachEntryAtItsPosition)
{
    // The second user has an empty value and is skipped. The third then takes position 2, although
    // its value says User Name3, because an entry's name comes from its place among the kept ones.
    DomRef<IXMLDOMElement> quota = LoadDocumentElement(
        u"<AccountTrackingQuota>"
        u"<UserNameList><UserName value=\"User Name1\"><UserNameId value=\"erin\"/></UserName>"
        u"<UserName value=\"\"><UserNameId value=\"skipped\"/></UserName>"
        u"<UserName value=\"User Name3\"><UserNameId value=\"finn\"/></UserName></UserNameList>"
        u"<AccountNumberList><AccountNumber value=\"2002\"/><AccountNumber value=\"3003\"/></AccountNumberList>"
        u"</AccountTrackingQuota>");
    for (const char16_t* list : {u"UserNameList", u"AccountNumberList"}) {
        Row(quota.get(), AccountTrackingQuotaSchema, list, FALSE);
    }
    EXPECT_EQ(u"erin", Entry(u"User Name1"));
    EXPECT_EQ(u"finn", Entry(u"User Name2"));
    EXPECT_EQ(u"2002", Entry(u"Account Number1"));
    EXPECT_EQ(u"3003", Entry(u"Account Number2"));
}

TEST_F(RecentListElements, TextsLongerThanTheListReadsBackAreRefused)
{
    struct Case {
        const char16_t* table;
        const char16_t* document;
        const char16_t* entryName;
    };
    // Each pair sits on both sides of a limit: 16 characters for an account ID, 64 for a user name
    // and 32 for a department number.
    const std::u16string id16(16, u'1');
    const std::u16string id17(17, u'2');
    const std::u16string user64(64, u'u');
    const std::u16string user65(65, u'v');
    const std::u16string number32(32, u'3');
    const std::u16string number33(33, u'4');
    DomRef<IXMLDOMElement> tracking = LoadDocumentElement(
        u"<AccountTracking><AccountNumberList>"
        u"<Account value=\"Account ID1\"><accountListId value=\"" + id16 + u"\"/></Account>"
        u"<Account value=\"Account ID2\"><accountListId value=\"" + id17 + u"\"/></Account>"
        u"</AccountNumberList></AccountTracking>");
    Row(tracking.get(), AccountTrackingSchema, u"AccountNumberList", FALSE);
    DomRef<IXMLDOMElement> quota = LoadDocumentElement(
        u"<AccountTrackingQuota><UserNameList>"
        u"<UserName value=\"a\"><UserNameId value=\"" + user64 + u"\"/></UserName>"
        u"<UserName value=\"b\"><UserNameId value=\"" + user65 + u"\"/></UserName></UserNameList>"
        u"<DepartmentNumberList><DepartmentNumber value=\"" + number32 + u"\"/><DepartmentNumber value=\"" +
        number33 + u"\"/></DepartmentNumberList></AccountTrackingQuota>");
    for (const char16_t* list : {u"UserNameList", u"DepartmentNumberList"}) {
        Row(quota.get(), AccountTrackingQuotaSchema, list, FALSE);
    }
    // In each list the text at the limit is stored whole, and the one a character longer is left
    // out instead of being cut.
    EXPECT_EQ(id16, Entry(u"Account ID1"));
    EXPECT_EQ(u"(none)", Entry(u"Account ID2"));
    EXPECT_EQ(user64, Entry(u"User Name1"));
    EXPECT_EQ(u"(none)", Entry(u"User Name2"));
    EXPECT_EQ(number32, Entry(u"Department Number1"));
    EXPECT_EQ(u"(none)", Entry(u"Department Number2"));
}

TEST_F(RecentListElements, ALockedNumberListIsLeftUnlessTheImportTakesTheDocumentsLocks)
{
    // 116 is the lock id of the DepartmentNumberList row. With this lock set and the import not
    // lock-aware, the value 55 must not reach the registry.
    SetFeatureLockState(&record, 116, u"global");
    DomRef<IXMLDOMElement> quota = LoadDocumentElement(
        u"<AccountTrackingQuota><DepartmentNumberList><DepartmentNumber value=\"55\" locked=\"local\"/>"
        u"</DepartmentNumberList></AccountTrackingQuota>");
    Row(quota.get(), AccountTrackingQuotaSchema, u"DepartmentNumberList", FALSE);
    EXPECT_EQ(u"(none)", Entry(u"Department Number1"));

    // With both switches set the same element is imported, and its own word, local, replaces the
    // global lock in the record.
    context.lockStatesFromDevmode = 1;
    lockAware = TRUE;
    Row(quota.get(), AccountTrackingQuotaSchema, u"DepartmentNumberList", FALSE);
    EXPECT_EQ(u"55", Entry(u"Department Number1"));
    EXPECT_EQ(LockState::Local, GetFeatureLockState(&record, 116));
}

// Only five entries are kept, but the list's lock word is the last child's, the sixth and later
// included.
TEST_F(RecentListElements, TheLastChildsLockWordIsTheListsBeyondTheFifth)
{
    context.lockStatesFromDevmode = 1;
    lockAware = TRUE;
    std::u16string children;
    // The children hold the digits 1 to 7; the seventh alone says global, so a lock taken from the
    // fifth would come out as unlocked.
    for (int n = 1; n <= 7; ++n) {
        children += u"<DepartmentNumber value=\"" + std::u16string(1, static_cast<char16_t>(u'0' + n)) +
                    u"\" locked=\"" + (n == 7 ? u"global" : u"unlocked") + u"\"/>";
    }
    DomRef<IXMLDOMElement> quota = LoadDocumentElement(u"<AccountTrackingQuota><DepartmentNumberList>" + children +
                                                       u"</DepartmentNumberList></AccountTrackingQuota>");
    Row(quota.get(), AccountTrackingQuotaSchema, u"DepartmentNumberList", FALSE);
    EXPECT_EQ(LockState::Global, GetFeatureLockState(&record, 116));
    // The fifth child is the last one stored, while the lock word above came from the seventh.
    EXPECT_EQ(u"5", Entry(u"Department Number5"));
    EXPECT_EQ(u"(none)", Entry(u"Department Number6"));
}

}  // namespace
