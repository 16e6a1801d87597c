// Output-bin names kept as printer data: exported from the "UserMailBoxName_" values, imported
// only by an administrator's run and only under safe value names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_handler_support.h"
#include "settings_branch_fixture.h"

namespace {

using settingstest::AttributeOf;
using settingstest::ElementAt;
using settingstest::LoadDocumentElement;
using settingstest::SettingsBranchTest;
using settingstest::StoredPrinterData;
using settingstest::XmlOf;

// Drives ProcessBinNamesElement in both directions against the fixture's printer. An export turns
// stored "UserMailBoxName_" values into child elements named after the rest of the value name, and
// an import turns such children back into values. What an import leaves out goes to the issues
// list, which SetUp hooks into the context, so tests compare both the printer data and the
// messages. RunAsAdministrator has to come before an import that is meant to write; without it the
// element is skipped as a whole.
class BinNames : public SettingsBranchTest {
protected:
    void SetUp() override
    {
        SettingsBranchTest::SetUp();
        // The context keeps only a pointer. The list is a fixture member, so it outlives each Run
        // and starts empty for every test.
        context.issues = &issues;
    }
    // Calls the handler directly, without walking a schema table: TRUE in write exports into root,
    // FALSE imports from it. The row carries no child table and no lock id.
    void Run(IXMLDOMElement* root, BOOL write)
    {
        ProcessBinNamesElement(&context, root, u"BinNames", "", {}, nullptr, write, kNoLockId, lockAware, nullptr,
                               nullptr);
    }

    SettingsImportIssues issues;
};

TEST_F(BinNames, ExportWritesOneChildPerTextValueOfTheBinNames)
{
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin1", u"Accounts", false));
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin2", u"Legal"));
    SetData(standin::PrinterDataValue::Dword(u"UserMailBoxName_Bin3", 3));     // not text
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin4", u""));  // no name
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_4x", u"x"));   // no element name
    SetData(standin::PrinterDataValue::String(u"LanguageName", u"x"));
    DomRef<IXMLDOMElement> root = NewDocument();
    Run(root.get(), TRUE);
    EXPECT_EQ(u"<BinNames><Bin1 value=\"Accounts\"/><Bin2 value=\"Legal\"/></BinNames>",
              XmlOf(ElementAt(root.get(), u"BinNames").get()));
}

TEST_F(BinNames, WithoutBinNamesOrWithABadHandleThereIsNoElement)
{
    DomRef<IXMLDOMElement> root = NewDocument();
    Run(root.get(), TRUE);
    EXPECT_EQ(nullptr, ElementAt(root.get(), u"BinNames").get());

    // With a name stored, an export would have something to write, so the missing element below is
    // due to the handle alone.
    SetData(standin::PrinterDataValue::String(u"UserMailBoxName_Bin1", u"Accounts"));
    context.printer = reinterpret_cast<HANDLE>(0x7777);  // never answers "no more items"
    Run(root.get(), TRUE);
    EXPECT_EQ(nullptr, ElementAt(root.get(), u"BinNames").get());
}

TEST_F(BinNames, AnAdministratorsImportWritesSafeNamesOnly)
{
    RunAsAdministrator();
    // Ten characters more than the 249 that survive reading, so the stored text shows the cut.
    const std::u16string longest(259, u'L');
    // 1 + 31 characters makes 32, the longest name taken; the next one has 33 and is left out.
    const std::u16string name32 = u"B" + std::u16string(31, u'2');
    const std::u16string name33 = u"B" + std::u16string(32, u'3');
    DomRef<IXMLDOMElement> root = LoadDocumentElement(
        u"<Settings><BinNames><Bin1 value=\"Accounts\"/><Top_2 value=\"Top\"/><Bin3 value=\"\"/>"
        u"<_Bin4 value=\"x\"/><" + name33 + u" value=\"x\"/><" + name32 + u" value=\"" + longest +
        u"\"/></BinNames></Settings>");
    Run(root.get(), FALSE);
    const StoredPrinterData data = AllPrinterData();
    EXPECT_EQ(u"Accounts", DataText(u"UserMailBoxName_Bin1"));
    EXPECT_EQ(u"Top", DataText(u"UserMailBoxName_Top_2"));
    EXPECT_EQ(longest.substr(0, 249), DataText((u"UserMailBoxName_" + name32).c_str()));  // values are read cut
    EXPECT_EQ(3u, data.size()) << "an empty value, a name not starting with a letter, a 33-character name";
    // Each one left out is said, and none fails the import.
    ASSERT_EQ(3u, issues.ignored.size());
    // find returning 0 means that the message starts with this text; the rest of the wording is
    // left open. Messages come in document order, so Bin3 is first.
    EXPECT_EQ(0u, issues.ignored[0].find("Bin3: is no bin name taken")) << issues.ignored[0];
    EXPECT_EQ(0u, issues.ignored[1].find("_Bin4: is no bin name taken")) << issues.ignored[1];
    EXPECT_TRUE(issues.refused.empty());
}

TEST_F(BinNames, ADocumentWithAThousandBinsWritesAtMostThirtyTwo)
{
    RunAsAdministrator();
    std::u16string text = u"<Settings><BinNames>";
    // The names count upwards, so which bins were stored shows whether the limit follows document
    // order: Bin32 is in and Bin33 is out.
    for (int i = 1; i <= 1000; ++i) {
        const std::string n = std::to_string(i);
        text += u"<Bin" + std::u16string(n.begin(), n.end()) + u" value=\"b\"/>";
    }
    text += u"</BinNames></Settings>";
    DomRef<IXMLDOMElement> root = LoadDocumentElement(text);
    Run(root.get(), FALSE);
    const StoredPrinterData data = AllPrinterData();
    EXPECT_EQ(32u, data.size());
    EXPECT_EQ(1u, data.count(u"UserMailBoxName_Bin32"));
    EXPECT_EQ(0u, data.count(u"UserMailBoxName_Bin33"));
    // One message stands for all 968 children left out, so a huge document cannot flood the list.
    EXPECT_EQ(std::vector<std::string>{"BinNames: has 1000 children; those after the first 32 were ignored"},
              issues.ignored);
    EXPECT_TRUE(issues.refused.empty());
}

TEST_F(BinNames, AnOrdinaryRunWritesNoneAndLeavesTheLatchOpen)
{
    DomRef<IXMLDOMElement> root =
        LoadDocumentElement(u"<Settings><BinNames><Bin1 value=\"Accounts\"/></BinNames></Settings>");
    Run(root.get(), FALSE);
    EXPECT_TRUE(AllPrinterData().empty());
    EXPECT_EQ(std::vector<std::string>{"BinNames: left out: the run may not administer the printer"}, issues.ignored);
    RunAsAdministrator();
    // The same document goes in again, now as administrator. The write succeeds only because the
    // skipped import never tried one that could have closed the latch.
    Run(root.get(), FALSE);
    EXPECT_EQ(u"Accounts", DataText(u"UserMailBoxName_Bin1"));
}

}  // namespace
