// DrvTextOut's black-text rule: with "print text as black" the foreground brush reaches Unidrv black.
#include <gtest/gtest.h>

#include "hooks_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "settings/devmode/private_devmode.h"
#include "standin/gdi_objects.h"

namespace {

using hookstest::HookTest;
using hookstest::Unidrv;

class TextOutTest : public HookTest {};

TEST_F(TextOutTest, TextAsBlackTurnsTheForegroundBlackForUnidrv)
{
    struct Case {
        const char* what;
        BYTE textAsBlack;
        bool privateDevmode;
        bool adapter;
        ULONG expected;
    };
    // The first row meets the three conditions, and each later row drops exactly one of them, so a
    // failure points to the condition that was ignored.
    const Case cases[] = {
        {"text as black", 1, true, true, 0x000000},
        {"text in its colours", 0, true, true, 0x3366CC},
        {"no private DEVMODE", 1, false, true, 0x3366CC},
        {"no adapter", 1, true, false, 0x3366CC},
    };
    DriverHelperAdapter* adapter = pdev().adapter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting is written through the fixture's own record, which stays reachable even in
        // the case where the device's pointer to it is null.
        pdm().JobPrtTxtAsBlk = c.textAsBlack;
        device_.device.pOEMDM = c.privateDevmode ? &device_.privateDm : nullptr;
        pdev().adapter = c.adapter ? adapter : nullptr;
        // A new brush per case keeps a colour changed by one call out of the next case.
        standin::GdiBrush fore(0x3366CC);
        Unidrv().calls.clear();
        EXPECT_TRUE(DrvTextOut(surface(), nullptr, nullptr, nullptr, nullptr, nullptr, fore.get(), nullptr, nullptr,
                               0x0D0D));
        ASSERT_EQ(Unidrv().Functions(), std::vector<std::string>{"DrvTextOut"});
        EXPECT_EQ(Unidrv().calls[0].foreColor, c.expected);
        device_.device.pOEMDM = &device_.privateDm;
        pdev().adapter = adapter;
    }
}

TEST_F(TextOutTest, WithoutAForegroundBrushTheRuleHasNothingToChange)
{
    pdm().JobPrtTxtAsBlk = 1;
    // A missing brush must not stop the text: the hook still has to hand the call to Unidrv.
    EXPECT_TRUE(DrvTextOut(surface(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{"DrvTextOut"});
}

}  // namespace
