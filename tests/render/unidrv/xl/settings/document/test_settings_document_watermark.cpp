// Watermark elements: the records named by the document, and the pages' lock that follows the
// switch's.
#include <gtest/gtest.h>

#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings_branch_fixture.h"

namespace {

using settingstest::LoadDocumentElement;
using settingstest::SettingsBranchTest;

class WatermarkElements : public SettingsBranchTest {
protected:
    // Wraps `children` in a "Watermark" element and runs the real `WatermarkSchema` over it as an
    // import. It uses the fixture's `context` and `lockAware`, so a test has to set both before
    // calling.
    void Import(const std::u16string& children)
    {
        DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings><Watermark>" + children + u"</Watermark></Settings>");
        ProcessContainerElement(&context, root.get(), u"Watermark", "", {}, WatermarkSchema, FALSE, kNoLockId,
                                lockAware, nullptr, nullptr);
    }
    static void Name(WatermarkRecord& watermark, const char16_t* name)
    {
        // The extra unit copies the terminating null. Nothing checks the length, so a test name
        // has to fit the record's field.
        std::char_traits<WCHAR>::copy(watermark.name, name, std::char_traits<WCHAR>::length(name) + 1);
    }
};

// Only the switch is present, so it becomes 1 while both records keep their contents.
TEST_F(WatermarkElements, ADocumentWithoutTheNamesKeepsTheRecords)
{
    Name(record.Watermark1, u"Draft");
    record.Watermark1.angle = 45;
    Name(record.Watermark2, u"Copy");
    Import(u"<WatermarkOn value=\"True\"/>");
    EXPECT_EQ(std::u16string(u"Draft"), std::u16string(record.Watermark1.name));
    EXPECT_EQ(45, record.Watermark1.angle);
    EXPECT_EQ(std::u16string(u"Copy"), std::u16string(record.Watermark2.name));
    EXPECT_EQ(1, record.WatermarkOn);
}

TEST_F(WatermarkElements, ANamedRecordUnknownToThePrinterAndUserIsCleared)
{
    Name(record.Watermark1, u"Draft");
    record.Watermark1.angle = 45;
    record.WatermarkPages = 0;
    // The name element is present, but no watermark called "Nowhere" is found. The whole record is
    // reset: the angle goes from 45 to 0 along with the name.
    Import(u"<Watermark1Name value=\"Nowhere\"/>");
    EXPECT_EQ(std::u16string(u""), std::u16string(record.Watermark1.name));
    EXPECT_EQ(0, record.Watermark1.angle);
}

TEST_F(WatermarkElements, ThePagesAreNeverLockedBeyondTheSwitch)
{
    context.lockStatesFromDevmode = 1;
    lockAware = TRUE;
    struct Case {
        const char16_t* switchLock;
        const char16_t* pagesLock;
        LockState expected;
    };
    // The result is the weaker of the two locks, in the order unlocked, local, global. With a
    // local switch, pages marked global end up local; with a global switch, pages marked local
    // stay local.
    const Case cases[] = {
        {u"global", u"global", LockState::Global}, {u"local", u"global", LockState::Local},
        {u"unlocked", u"global", LockState::Unlocked}, {u"Global", u"local", LockState::Local},  // case ignored
        {u"local", u"local", LockState::Local},
    };
    // The record is shared by all cases, so each import also has to replace the lock left by the
    // one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(settingstest::Narrow(c.switchLock) + "/" + settingstest::Narrow(c.pagesLock));
        Import(std::u16string(u"<WatermarkOn value=\"True\" locked=\"") + c.switchLock +
               u"\"/><WatermarkPages value=\"EvenOdd\" locked=\"" + c.pagesLock + u"\"/>");
        EXPECT_EQ(2, record.WatermarkPages);
        EXPECT_EQ(c.expected, GetFeatureLockState(&record, 80));
    }
}

TEST_F(WatermarkElements, AnImportThatIsNotLockAwareLeavesThePagesLock)
{
    // Lock states from the DEVMODE, but not lock-aware: the document's lock words are not taken.
    context.lockStatesFromDevmode = 1;
    lockAware = FALSE;
    // 80 is the pages' lock, the same number the test above reads back. Setting it first shows
    // that the unlocked switch does not lower it.
    SetFeatureLockState(&record, 80, u"global");
    record.WatermarkPages = 0;
    Import(u"<WatermarkOn value=\"True\" locked=\"unlocked\"/><WatermarkPages value=\"EvenOdd\"/>");
    EXPECT_EQ(LockState::Global, GetFeatureLockState(&record, 80));
    EXPECT_EQ(0, record.WatermarkPages) << "a locked value stays";
}

}  // namespace
