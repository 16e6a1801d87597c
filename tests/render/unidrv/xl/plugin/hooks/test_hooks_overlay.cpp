// Which overlay a page gets, and when no overlay is drawn.
#include <gtest/gtest.h>

#include <cstring>

#include "hooks_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/hooks/page_overlay.h"
#include "settings/devmode/private_devmode.h"

namespace {

using hookstest::HookTest;

// Checks the overlay choice at two levels. ChooseOverlay and OverlayPageNumber are called directly
// with page numbers and modes, while the later tests run the page hooks and look at what happened
// to the spool and to the overlay names. The settings live in the fixture's private DEVMODE, which
// the tests change in place and the hooks read and may rewrite.
class OverlayTest : public HookTest {
protected:
    void SetNames(const char16_t* first, const char16_t* second)
    {
        // Clearing the whole arrays first removes a longer earlier name and supplies the
        // terminator, because the copies below leave it out. For "Form" 4 characters, 8 bytes, are
        // copied, so a name must be shorter than its array.
        std::memset(pdm().Overlay1.name, 0, sizeof pdm().Overlay1.name);
        std::memset(pdm().Overlay2.name, 0, sizeof pdm().Overlay2.name);
        std::memcpy(pdm().Overlay1.name, first, std::char_traits<char16_t>::length(first) * 2);
        std::memcpy(pdm().Overlay2.name, second, std::char_traits<char16_t>::length(second) * 2);
    }
};

TEST_F(OverlayTest, PagesModeAndPageNumberChooseTheOverlay)
{
    struct Case {
        BYTE pages;
        DWORD pageNumber;
        int expected;  // 1 or 2
    };
    // Mode 1 takes overlay 1 from page 1 on, mode 2 alternates between odd and even pages, and
    // mode 3 gives overlay 1 to page 1 alone. Pages 256 and 257 show that the full number counts:
    // cut to a byte, 257 would become 1 and mode 3 would wrongly choose overlay 1.
    const Case cases[] = {
        {1, 1, 1}, {1, 2, 1}, {1, 0, 2}, {1, 256, 1},
        {2, 1, 1}, {2, 2, 2}, {2, 3, 1}, {2, 4, 2}, {2, 5, 1}, {2, 256, 2}, {2, 257, 1},
        {3, 1, 1}, {3, 2, 2}, {3, 257, 2},
        {0, 1, 2}, {4, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pages " << int(c.pages) << ", page " << c.pageNumber);
        pdm().OverlayPages = c.pages;
        const OverlayRecord& chosen = ChooseOverlay(pdm(), c.pageNumber);
        // Addresses are compared, so the function must return a reference into the DEVMODE itself
        // and not to an equal record elsewhere.
        EXPECT_EQ(&chosen, c.expected == 1 ? &pdm().Overlay1 : &pdm().Overlay2);
    }
}

TEST_F(OverlayTest, TheWholePageNumberChoosesUnlessAnEscapeSetOne)
{
    pdev().pageNumber = 257;
    EXPECT_EQ(OverlayPageNumber(pdev()), 257u);
    pdev().pageNumber = 256;
    EXPECT_EQ(OverlayPageNumber(pdev()), 256u);
    // Once the flag is set, the separate number wins, although pageNumber still holds 256.
    pdev().overlayPageNumberSet = 1;
    pdev().overlayPageNumber = 3;
    EXPECT_EQ(OverlayPageNumber(pdev()), 3u);
}

TEST_F(OverlayTest, NamesThePrinterDoesNotHoldDrawNothingAndBecomeNone)
{
    pdm().OverlayOn = 1;
    pdm().OverlayPages = 1;
    pdm().OverlayPlace = 1;
    SetNames(u"Letterhead", u"");
    pdev().pageNumber = 1;
    const std::size_t before = helper_.writes.size();
    ASSERT_TRUE(DrvSendPage(surface()));
    EXPECT_EQ(helper_.writes.size(), before);
    EXPECT_EQ(std::u16string(pdm().Overlay1.name), u"None");
    EXPECT_EQ(std::u16string(pdm().Overlay2.name), u"None");
}

TEST_F(OverlayTest, ForeignModelsAndOverlaysOffLeaveTheNamesAlone)
{
    pdm().OverlayPages = 1;
    SetNames(u"Letterhead", u"Form");
    struct Case {
        const char* what;
        BYTE on;
        bool foreign;
    };
    for (const Case& c : {Case{"overlays off", 0, false}, Case{"foreign model", 1, true}}) {
        SCOPED_TRACE(c.what);
        pdm().OverlayOn = c.on;
        SetSnapshot(c.foreign);
        // Both page hooks run for both place values, so a name replaced at either end of the page
        // would show in the checks after the loop.
        for (BYTE place : {BYTE{0}, BYTE{1}}) {
            pdm().OverlayPlace = place;
            ASSERT_TRUE(DrvStartPage(surface()));
            ASSERT_TRUE(DrvSendPage(surface()));
        }
        EXPECT_EQ(std::u16string(pdm().Overlay1.name), u"Letterhead");
        EXPECT_EQ(std::u16string(pdm().Overlay2.name), u"Form");
    }
}

}  // namespace
