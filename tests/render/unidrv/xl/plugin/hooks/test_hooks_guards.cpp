// Every hook without the device records it needs answers failure without calling Unidrv; with
// them it reaches Unidrv's saved function, and a function that Unidrv did not give is never called.
#include <gtest/gtest.h>

#include <functional>

#include "hooks_fixture.h"
#include "plugin/hooks/ddi_hooks.h"

namespace {

using hookstest::HookTest;
using hookstest::Unidrv;

struct HookCase {
    const char* name;
    // Place of the hook in the driver function table; leaving this index out of Enable's table
    // takes Unidrv's function away from exactly this hook.
    ULONG index;
    std::function<ULONG(SURFOBJ*)> call;
    // True means the hook must answer 0 and leave Unidrv uncalled when the device lacks this
    // record; false means it must still reach Unidrv without it. A hook that starts to depend on a
    // record needs its flag changed here.
    bool needsPrivateDevmode;
    bool needsPublicDevmode;
    bool needsAdapter;
};

const std::vector<HookCase>& Hooks()
{
    static const std::vector<HookCase> hooks = {
        {"DrvBitBlt", INDEX_DrvBitBlt,
         [](SURFOBJ* s) {
             RECTL r{0, 0, 10, 10};
             return ULONG(DrvBitBlt(s, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, nullptr, nullptr,
                                    0xCCCC));
         },
         false, false, false},
        {"DrvTextOut", INDEX_DrvTextOut,
         [](SURFOBJ* s) {
             return ULONG(DrvTextOut(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0));
         },
         false, false, false},
        {"DrvStrokePath", INDEX_DrvStrokePath,
         [](SURFOBJ* s) { return ULONG(DrvStrokePath(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0)); },
         false, false, false},
        {"DrvFillPath", INDEX_DrvFillPath,
         [](SURFOBJ* s) { return ULONG(DrvFillPath(s, nullptr, nullptr, nullptr, nullptr, 0, FP_WINDINGMODE)); },
         false, false, false},
        {"DrvStrokeAndFillPath", INDEX_DrvStrokeAndFillPath,
         [](SURFOBJ* s) {
             return ULONG(DrvStrokeAndFillPath(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                               FP_WINDINGMODE));
         },
         false, false, false},
        {"DrvStartPage", INDEX_DrvStartPage, [](SURFOBJ* s) { return ULONG(DrvStartPage(s)); }, true, false, true},
        {"DrvSendPage", INDEX_DrvSendPage, [](SURFOBJ* s) { return ULONG(DrvSendPage(s)); }, true, false, true},
        {"DrvEscape", INDEX_DrvEscape,
         [](SURFOBJ* s) { return DrvEscape(s, 0x12345, 0, nullptr, 0, nullptr); }, true, true, false},
        {"DrvStartDoc", INDEX_DrvStartDoc, [](SURFOBJ* s) { return ULONG(DrvStartDoc(s, nullptr, 7)); }, false,
         false, true},
        {"DrvStretchBlt", INDEX_DrvStretchBlt,
         [](SURFOBJ* s) {
             RECTL r{0, 0, 10, 10};
             return ULONG(DrvStretchBlt(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr, 0));
         },
         false, false, false},
        {"DrvCopyBits", INDEX_DrvCopyBits,
         [](SURFOBJ* s) {
             RECTL r{0, 0, 10, 10};
             return ULONG(DrvCopyBits(s, nullptr, nullptr, nullptr, &r, nullptr));
         },
         false, false, false},
        {"DrvStretchBltROP", INDEX_DrvStretchBltROP,
         [](SURFOBJ* s) {
             RECTL r{0, 0, 10, 10};
             return ULONG(DrvStretchBltROP(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr, 0,
                                           nullptr, 0xCCCC));
         },
         false, false, false},
        {"DrvQueryDeviceSupport", INDEX_DrvQueryDeviceSupport,
         [](SURFOBJ* s) {
             return ULONG(DrvQueryDeviceSupport(s, nullptr, nullptr, QDS_CHECKPNGFORMAT, 0, nullptr, 0, nullptr));
         },
         true, false, false},
    };
    return hooks;
}

class HookGuardTest : public HookTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it enables the device; until then there is no device
        // record for SetSnapshot to write to.
        HookTest::SetUp();
        // DrvStartDoc finds the job's snapshot already there.
        SetSnapshot(false);
    }
    // Unidrv's answer for the hook's call: DrvEscape answers its own value, the others TRUE.
    static ULONG UnidrvAnswer(const HookCase& hook) { return hook.index == INDEX_DrvEscape ? 77u : ULONG{TRUE}; }
};

TEST_F(HookGuardTest, EveryHookReachesUnidrvWithItsRecords)
{
    // The hooks run one after another on the same device, so page and document state left by one
    // row is still there for the next.
    for (const HookCase& hook : Hooks()) {
        SCOPED_TRACE(hook.name);
        Unidrv().calls.clear();
        // DrvEscape's 77 differs from both TRUE and 0, so a hook that reduced Unidrv's answer to a
        // plain success would fail here.
        EXPECT_EQ(hook.call(surface()), UnidrvAnswer(hook));
        // Comparing the whole list also catches a hook that calls Unidrv twice or reaches a second
        // Unidrv function on the way.
        EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{hook.name});
    }
}

TEST_F(HookGuardTest, WithoutSurfaceDeviceObjectOrRecordEveryHookFailsAlone)
{
    // Zero-initialised, so its dhpdev is null and the path from surface to device ends at the
    // first step.
    SURFOBJ noDevice{};
    // The record is removed from a copy of the device. The fixture's own device keeps its pdevOEM,
    // which the tear-down needs to disable it.
    DEVOBJ noRecord = device_.device;
    noRecord.pdevOEM = nullptr;
    SURFOBJ recordless{};
    recordless.dhpdev = reinterpret_cast<DHPDEV>(&noRecord);
    for (const HookCase& hook : Hooks()) {
        SCOPED_TRACE(hook.name);
        Unidrv().calls.clear();
        // The three calls break the chain one link later each time: no surface, a surface without
        // a device object, then a device object without the plug-in's record.
        EXPECT_EQ(hook.call(nullptr), 0u);
        EXPECT_EQ(hook.call(&noDevice), 0u);
        EXPECT_EQ(hook.call(&recordless), 0u);
        EXPECT_TRUE(Unidrv().calls.empty());
    }
}

TEST_F(HookGuardTest, AMissingRecordStopsOnlyTheHooksThatNeedIt)
{
    // One record that can be taken away and put back, with the HookCase flag that tells whether a
    // hook needs it.
    struct Missing {
        const char* what;
        std::function<void()> take;
        std::function<void()> give;
        bool HookCase::*needs;
    };
    // The three pointers are saved before the first take, since the give functions restore from
    // these locals.
    PrivateDevmode* pdm = static_cast<PrivateDevmode*>(device_.device.pOEMDM);
    DEVMODEW* dm = device_.device.pPublicDM;
    DriverHelperAdapter* adapter = pdev().adapter;
    const std::vector<Missing> missing = {
        {"private DEVMODE", [&] { device_.device.pOEMDM = nullptr; }, [&] { device_.device.pOEMDM = pdm; },
         &HookCase::needsPrivateDevmode},
        {"public DEVMODE", [&] { device_.device.pPublicDM = nullptr; }, [&] { device_.device.pPublicDM = dm; },
         &HookCase::needsPublicDevmode},
        {"adapter", [&] { pdev().adapter = nullptr; }, [&] { pdev().adapter = adapter; }, &HookCase::needsAdapter},
    };
    for (const Missing& m : missing) {
        for (const HookCase& hook : Hooks()) {
            SCOPED_TRACE(std::string(hook.name) + " without the " + m.what);
            Unidrv().calls.clear();
            // The record is missing just for the hook's own call. It is put back before the answer
            // is judged, so the next row and the tear-down find the device whole.
            m.take();
            const ULONG answer = hook.call(surface());
            m.give();
            // The member pointer picks the flag that belongs to the missing record. Without the
            // adapter, DrvStartPage has needsAdapter true and must answer 0 with no call, while
            // DrvEscape has it false and must still answer 77.
            if (hook.*m.needs) {
                EXPECT_EQ(answer, 0u);
                EXPECT_TRUE(Unidrv().calls.empty());
            } else {
                EXPECT_EQ(answer, UnidrvAnswer(hook));
                EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{hook.name});
            }
        }
    }
}

TEST_F(HookGuardTest, AHookWhoseUnidrvFunctionIsMissingAnswersFailure)
{
    for (const HookCase& hook : Hooks()) {
        SCOPED_TRACE(hook.name);
        // Enabling again replaces the device record, with one index left out of Unidrv's table.
        // The snapshot given in SetUp belonged to the earlier record, so it has to be set anew for
        // DrvStartDoc.
        Enable({hook.index});
        SetSnapshot(false);
        Unidrv().calls.clear();
        EXPECT_EQ(hook.call(surface()), 0u);
        EXPECT_TRUE(Unidrv().calls.empty());
    }
}

TEST_F(HookGuardTest, UnidrvsFailureIsTheHooksAnswer)
{
    Unidrv().answer = FALSE;
    Unidrv().escapeAnswer = 0;
    for (const HookCase& hook : Hooks()) {
        SCOPED_TRACE(hook.name);
        EXPECT_EQ(hook.call(surface()), 0u);
    }
}

}  // namespace
