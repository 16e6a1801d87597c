// The GPD's Orientation selection that the host keeps in step with dmOrientation before a page, as
// the universal driver does: landscape keeps a landscape option already chosen, anything but
// landscape is portrait.
#include <gtest/gtest.h>

#include <string>

#include "device_setup.h"
#include "unidrv_helper.h"

namespace {

TEST(HostOrientation, FollowsDmOrientationAndKeepsAChosenLandscape)
{
    struct Case {
        short dmOrientation;
        const char* selected;
        const char* expected;
    };
    const Case cases[] = {
        {DMORIENT_LANDSCAPE, "PORTRAIT", "LANDSCAPE_CC90"},
        {DMORIENT_LANDSCAPE, "LANDSCAPE_CC90", "LANDSCAPE_CC90"},
        {DMORIENT_LANDSCAPE, "LANDSCAPE_CC270", "LANDSCAPE_CC270"},
        {DMORIENT_LANDSCAPE, "", "LANDSCAPE_CC90"},
        {DMORIENT_PORTRAIT, "LANDSCAPE_CC270", "PORTRAIT"},
        {0, "LANDSCAPE_CC90", "PORTRAIT"},
        {3, "LANDSCAPE_CC270", "PORTRAIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dmOrientation) + " with " + c.selected);
        host::UnidrvHelper* helper = new host::UnidrvHelper();
        helper->SetSetting("Orientation", c.selected);
        DEVMODEW dm = host::DefaultPublicDevmode(0);
        dm.dmOrientation = c.dmOrientation;
        host::SelectOrientation(*helper, dm);
        EXPECT_EQ(c.expected, helper->Setting("Orientation"));
        EXPECT_EQ(0u, helper->Release());
    }
}

}  // namespace
