// Own drawing switched on and off by its two escapes: while it is on, a source-less fill is the
// plug-in's to draw and the caller's source never reaches Unidrv; the switch stays as set across
// other escapes and pages.
#include <gtest/gtest.h>

#include "escapes_fixture.h"
#include "win/gdi_engine.h"

namespace {

using escapestest::EscapeFixture;

class OwnDrawing : public EscapeFixture {
protected:
    // A pattern fill (ROP 0xF0) with a source surface that a fill does not use.
    void PatternFill()
    {
        RECTL target{0, 0, 100, 100};
        POINTL sourcePoint{0, 0};
        BRUSHOBJ brush{};
        hookstest::Unidrv().calls.clear();
        DrvBitBlt(surface(), &source_, nullptr, nullptr, nullptr, &target, &sourcePoint, nullptr, &brush, nullptr,
                  0x00F0);
    }
    // Whether Unidrv's blit received the caller's source surface.
    bool UnidrvGotTheSource() const
    {
        for (const hookstest::UnidrvCall& call : hookstest::Unidrv().calls) {
            if (call.function == "DrvBitBlt" && call.source == &source_) {
                return true;
            }
        }
        return false;
    }

    SURFOBJ source_{};
};

TEST_F(OwnDrawing, OnAndOffDecideWhoDrawsTheFill)
{
    PatternFill();
    EXPECT_TRUE(UnidrvGotTheSource());

    EXPECT_EQ(Escape(0x10030), 1u);
    PatternFill();
    EXPECT_FALSE(UnidrvGotTheSource());

    EXPECT_EQ(Escape(0x10031), 1u);
    PatternFill();
    EXPECT_TRUE(UnidrvGotTheSource());
}

TEST_F(OwnDrawing, TheSwitchOutlastsOtherEscapesAndPages)
{
    EXPECT_EQ(Escape(0x10030), 1u);
    const BYTE shading = 20;
    EXPECT_EQ(Escape(0x10032, 1, &shading), 2u);
    EXPECT_EQ(EscapeDword(0x10068, 3), 4u);
    ASSERT_TRUE(DrvSendPage(surface()));
    EXPECT_EQ(pdev().ownDrawing, 1u);
    EXPECT_EQ(pdev().shadingPercent, 20);
    PatternFill();
    EXPECT_FALSE(UnidrvGotTheSource());

    // Switching on twice and off once leaves it off: a switch, not a count.
    EXPECT_EQ(Escape(0x10030), 1u);
    EXPECT_EQ(Escape(0x10031), 1u);
    EXPECT_EQ(pdev().ownDrawing, 0u);
    EXPECT_TRUE(UnidrvEscapes().empty());
}

}  // namespace
