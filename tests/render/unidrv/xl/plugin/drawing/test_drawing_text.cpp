// Own text with a real DejaVu font: the element sequence of a string sent as characters of its
// downloaded font, the spacing modes, the character transform and bold values, the opaque and
// extra rectangles, text drawn as outlines, glyphs that cannot be downloaded, enumerated strings
// and DBCS fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "plugin/drawing/own_drawing.h"
#include "standin/gdi_fonts.h"
#include "standin/gdi_objects.h"
#include "standin/os_version.h"

namespace {

using hookstest::Unidrv;

// The tests need this file in place, because outlines, widths and glyph numbers come from it; if
// it cannot be opened, Font() reports the error text.
const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The font's design grid. It is sent as CharSize while the visible size comes from the character
// scale, so an em height of 40 becomes 40 / 2048, about 0.0195.
constexpr double kDejaVuUnitsPerEm = 2048;

// Operators of font download, which their own tests cover; the drawing tests look past them.
bool IsDownloadOperator(std::string_view name)
{
    return name == "BeginFontHeader" || name == "ReadFontHeader" || name == "EndFontHeader" ||
           name == "BeginChar" || name == "ReadChar" || name == "EndChar";
}

class TextDrawing : public drawingtest::DrawingTest {
protected:
    void TearDown() override
    {
        // The system version set by a test is put back here; otherwise a test that ends on another
        // version could change how later ones draw bold outlines.
        standin::ResetOsVersion();
        DrawingTest::TearDown();
    }

    std::unique_ptr<standin::GdiFont> Font(LONG emHeight = 40, FLONG simulations = 0, double angle = 0)
    {
        standin::GdiFontRequest request;
        request.file = kDejaVuSans;
        request.emHeight = emHeight;
        request.simulations = simulations;
        request.angle = angle;
        std::string error;
        auto font = standin::GdiFont::Open(request, error);
        EXPECT_NE(font, nullptr) << error;
        return font;
    }

    // Goes through the hook with the foreground 0x00336699. The area behind the text and the list
    // of extra rectangles may both be null for plain text; the list has to end with an all-zero
    // rectangle.
    BOOL Draw(standin::GdiFont& font, standin::GdiString& text, RECTL* opaque = nullptr, RECTL* extra = nullptr,
              ULONG opaqueColor = 0x00FFFFFF)
    {
        standin::GdiBrush fore(0x00336699);
        standin::GdiBrush back(opaqueColor);
        return DrvTextOut(surface(), text.get(), font.get(), nullptr, extra, opaque, fore.get(), back.get(), nullptr,
                          0x0D0D);
    }

    // The operator names without those of font download.
    static std::string DrawingNames(const std::vector<pxl::Operator>& operators)
    {
        std::vector<pxl::Operator> drawing;
        std::copy_if(operators.begin(), operators.end(), std::back_inserter(drawing),
                     [](const pxl::Operator& op) { return !IsDownloadOperator(op.name); });
        return Names(drawing);
    }

    // The 8-bit code of a glyph: its place in its block of 224, from 32.
    static double CodeOf(HGLYPH glyph) { return glyph % 224 + 32; }

    static std::vector<double> XAdvances(const standin::GdiString& text)
    {
        const auto& positions = text.positions();
        std::vector<double> advances;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // The last glyph has no next position to measure and gets 0: glyphs at x 10, 40 and 52
            // give 30, 12 and 0.
            advances.push_back(i + 1 < positions.size() ? positions[i + 1].ptl.x - positions[i].ptl.x : 0);
        }
        return advances;
    }
};

TEST_F(TextDrawing, AStringGoesAsTextOfItsDownloadedFont)
{
    auto font = Font();
    standin::GdiString text(*font, u"Hi", POINTL{100, 200});
    ASSERT_TRUE(Draw(*font, text));
    EXPECT_TRUE(Unidrv().calls.empty());

    const auto operators = Operators();
    // SetROP, the transparency modes and SetColorSpace occur twice: once in the state that text
    // starts with and once more with the foreground brush. Font download is filtered out of this
    // list, so its place is checked separately below.
    EXPECT_EQ(DrawingNames(operators),
              "PushGS SetClipToPage SetPatternTxMode SetSourceTxMode SetROP SetColorSpace "
              "SetROP SetPatternTxMode SetSourceTxMode SetColorSpace SetBrushSource "
              "SetCharShear SetCharScale SetCharAngle SetCharBoldValue SetCursor SetFont Text PopGS");
    // The font and its two characters are sent before the cursor is set.
    const std::string all = Names(operators);
    // find returns npos, the largest value, for a missing name, so this also fails when no font
    // header directly follows SetCharBoldValue.
    EXPECT_LT(all.find("SetCharBoldValue BeginFontHeader"), all.find("SetCursor"));
    EXPECT_EQ(Count(operators, "BeginChar"), 2u);

    const pxl::Operator& font0 = First(operators, "SetFont");
    ASSERT_NE(font0.Find("FontName"), nullptr);
    EXPECT_EQ(font0.Find("FontName")->value.Text(), "QND-WM16385");
    EXPECT_EQ(Elements(font0, "CharSize"), std::vector<double>{kDejaVuUnitsPerEm});
    EXPECT_EQ(TypeOf(font0, "CharSize"), "uint16");
    EXPECT_EQ(Elements(font0, "SymbolSet"), std::vector<double>{629});

    EXPECT_EQ(Elements(First(operators, "SetCursor"), "Point"), (std::vector<double>{100, 200}));
    // Default placement: the fixed mode, x advances only.
    const pxl::Operator& show = First(operators, "Text");
    // Glyph numbers are mapped into the range 32 to 255, which is why one byte per character is
    // enough: glyph 230, for instance, would be 230 % 224 + 32 = 38.
    EXPECT_EQ(Elements(show, "TextData"),
              (std::vector<double>{CodeOf(font->GlyphFor(U'H')), CodeOf(font->GlyphFor(U'i'))}));
    EXPECT_EQ(TypeOf(show, "TextData"), "ubyte_array");
    EXPECT_EQ(Elements(show, "XSpacingData"), XAdvances(text));
    EXPECT_EQ(TypeOf(show, "XSpacingData"), "sint16_array");
    EXPECT_EQ(show.Find("YSpacingData"), nullptr);

    const auto& shear = First(operators, "SetCharShear");
    EXPECT_EQ(TypeOf(shear, "CharShear"), "uint16_xy");
    EXPECT_EQ(Elements(shear, "CharShear"), (std::vector<double>{0, 0}));
    const auto scale = Elements(First(operators, "SetCharScale"), "CharScale");
    ASSERT_EQ(scale.size(), 2u);
    EXPECT_NEAR(scale[0], 40.0 / kDejaVuUnitsPerEm, 1e-6);
    EXPECT_NEAR(scale[1], 40.0 / kDejaVuUnitsPerEm, 1e-6);
    EXPECT_EQ(Elements(First(operators, "SetCharAngle"), "CharAngle"), std::vector<double>{0});
    EXPECT_EQ(Elements(First(operators, "SetCharBoldValue"), "CharBoldValue"), std::vector<double>{0});
}

TEST_F(TextDrawing, SpacingFollowsThePositionsOrTheFixedAdvance)
{
    auto font = Font();
    {
        SCOPED_TRACE("positions: extra space between characters");
        ClearPending();
        standin::GdiStringOptions options;
        // Extra space takes the string out of default placement, so spacing comes from the glyph
        // positions and both arrays are written, the y array with zeros.
        options.charExtra = 3;
        standin::GdiString text(*font, u"Hil", POINTL{10, 50}, options);
        ASSERT_TRUE(Draw(*font, text));
        const pxl::Operator& show = First(Operators(), "Text");
        EXPECT_EQ(Elements(show, "XSpacingData"), XAdvances(text));
        EXPECT_EQ(Elements(show, "YSpacingData"), (std::vector<double>{0, 0, 0}));
    }
    {
        SCOPED_TRACE("one glyph uses the fixed mode");
        ClearPending();
        standin::GdiStringOptions options;
        options.charExtra = 3;
        // A single glyph has no next position, so even with extra space it is sent with x spacing
        // alone and an advance of 0.
        standin::GdiString text(*font, u"H", POINTL{10, 50}, options);
        ASSERT_TRUE(Draw(*font, text));
        const pxl::Operator& show = First(Operators(), "Text");
        EXPECT_EQ(Elements(show, "XSpacingData"), std::vector<double>{0});
        EXPECT_EQ(show.Find("YSpacingData"), nullptr);
    }
    {
        SCOPED_TRACE("fixed pitch");
        ClearPending();
        standin::GdiString text(*font, u"Hil", POINTL{10, 50});
        // A non-zero ulCharInc takes the place of the positions: all glyphs advance by 25, the
        // last included, where measured advances would end with 0.
        text.get()->ulCharInc = 25;
        ASSERT_TRUE(Draw(*font, text));
        const pxl::Operator& show = First(Operators(), "Text");
        EXPECT_EQ(Elements(show, "XSpacingData"), (std::vector<double>{25, 25, 25}));
        EXPECT_EQ(show.Find("YSpacingData"), nullptr);
    }
}

TEST_F(TextDrawing, TurnedTextAdvancesAlongItsBaseline)
{
    // A plain string (default placement) at each angle, long and of two glyphs: every run's spacing
    // adds up to the way its glyphs move on the page; level strings keep x spacing only.
    struct Case {
        const char* what;
        double angle;
        bool level;
    };
    // Text at 0 and 180 degrees keeps one y and is level; the other angles here move along y and
    // need both arrays. The string of two glyphs is the shortest that has an advance at all.
    const Case cases[] = {
        {"0 degrees", 0, true},    {"30 degrees", 30, false}, {"45 degrees", 45, false},
        {"90 degrees", 90, false}, {"180 degrees", 180, true}, {"270 degrees", 270, false},
    };
    for (const Case& c : cases) {
        for (const char16_t* string : {u"Turned text", u"Hi"}) {
            // Index 2 of the short string is its terminator, which tells it from the long one in
            // the trace.
            SCOPED_TRACE(c.what + std::string(string[2] == 0 ? ", two glyphs" : ""));
            ClearPending();
            auto font = Font(40, 0, c.angle);
            standin::GdiString text(*font, string, POINTL{1000, 1000});
            // Guards the precondition: with other placement the string would take the path of
            // explicit positions, and the test could pass without covering turned text in default
            // placement.
            ASSERT_NE(text.get()->flAccel & SO_FLAG_DEFAULT_PLACEMENT, 0u);
            ASSERT_TRUE(Draw(*font, text));
            const auto& positions = text.positions();
            const std::size_t count = positions.size();
            // The turn reaches the positions: a level string moves along x only, a turned one along y.
            const LONG dy = positions.back().ptl.y - positions.front().ptl.y;
            // Makes sure that the font really turned the positions; comparing level spacing with
            // level positions would prove nothing about turned text.
            EXPECT_EQ(dy == 0, c.level) << dy;

            // Index of the current run's first glyph. A string may be split over several Text
            // operators, and each run is measured against the positions it covers.
            std::size_t at = 0;
            for (const pxl::Operator* show : Named(Operators(), "Text")) {
                const std::size_t run = Elements(*show, "TextData").size();
                ASSERT_GT(run, 0u);
                ASSERT_LE(at + run, count);
                // The last glyph of a run moves to the next run's first; the string's last nowhere.
                const std::size_t to = at + run < count ? at + run : count - 1;
                const auto xs = Elements(*show, "XSpacingData");
                ASSERT_EQ(xs.size(), run);
                // The sum is compared and not each step, because the whole-unit steps of a turned
                // baseline may be rounded in different places; the total may be off by 1 at most.
                EXPECT_NEAR(std::accumulate(xs.begin(), xs.end(), 0.0), positions[to].ptl.x - positions[at].ptl.x,
                            1);
                if (c.level) {
                    // As before turned strings were mended: each glyph's x step, nothing along y.
                    const auto all = XAdvances(text);
                    EXPECT_EQ(xs, std::vector<double>(all.begin() + static_cast<std::ptrdiff_t>(at),
                                                      all.begin() + static_cast<std::ptrdiff_t>(at + run)));
                    EXPECT_EQ(show->Find("YSpacingData"), nullptr);
                } else {
                    const auto ys = Elements(*show, "YSpacingData");
                    ASSERT_EQ(ys.size(), run);
                    EXPECT_NEAR(std::accumulate(ys.begin(), ys.end(), 0.0),
                                positions[to].ptl.y - positions[at].ptl.y, 1);
                }
                at += run;
            }
            // The runs together must cover the string; without this check a missing Text operator
            // would leave the loop with nothing to fail.
            EXPECT_EQ(at, count);
        }
    }
}

TEST_F(TextDrawing, TheCharacterTransformCarriesItalicRotationAndBold)
{
    struct Case {
        const char* what;
        FLONG simulations;
        double angle;
        std::string shearType;
        std::vector<double> shear;
        double charAngle;
        double bold;
    };
    // Italic sets the shear, rotation the angle and bold the bold value, and the last case shows
    // that the three do not disturb each other. A zero shear is written as uint16, a real one as
    // real32. The expected values carry the f suffix because the written real32 is widened to
    // double, and 0.309017 as a double would not compare equal.
    const Case cases[] = {
        {"upright", 0, 0, "uint16_xy", {0, 0}, 0, 0},
        {"italic", FO_SIM_ITALIC, 0, "real32_xy", {0.309017f, 0}, 0, 0},
        {"bold", FO_SIM_BOLD, 0, "uint16_xy", {0, 0}, 0, 0.02f},
        {"quarter turn", 0, 90, "uint16_xy", {0, 0}, 90, 0},
        {"upside down", 0, 180, "uint16_xy", {0, 0}, 180, 0},
        {"three quarters", FO_SIM_ITALIC | FO_SIM_BOLD, 270, "real32_xy", {0.309017f, 0}, 270, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPending();
        auto font = Font(40, c.simulations, c.angle);
        standin::GdiString text(*font, u"A", POINTL{300, 300});
        ASSERT_TRUE(Draw(*font, text));
        const auto operators = Operators();
        const auto& shear = First(operators, "SetCharShear");
        EXPECT_EQ(TypeOf(shear, "CharShear"), c.shearType);
        EXPECT_EQ(Elements(shear, "CharShear"), c.shear);
        EXPECT_EQ(Elements(First(operators, "SetCharAngle"), "CharAngle"), std::vector<double>{c.charAngle});
        const auto& bold = First(operators, "SetCharBoldValue");
        EXPECT_EQ(TypeOf(bold, "CharBoldValue"), "real32");
        EXPECT_EQ(Elements(bold, "CharBoldValue"), std::vector<double>{c.bold});
    }
}

TEST_F(TextDrawing, BitmapFontsGetTheUnitTransform)
{
    helper_.settings["TrueTypeFormat"] = "BITMAP";
    // The font is italic and turned on purpose: neither may reach the character operators, which
    // must carry scale 1, angle 0 and shear 0 for bitmap characters.
    auto font = Font(40, FO_SIM_ITALIC, 90);
    standin::GdiString text(*font, u"Hi", POINTL{100, 200});
    ASSERT_TRUE(Draw(*font, text));
    const auto operators = Operators();
    EXPECT_EQ(Elements(First(operators, "SetCharScale"), "CharScale"), (std::vector<double>{1, 1}));
    EXPECT_EQ(TypeOf(First(operators, "SetCharScale"), "CharScale"), "uint16_xy");
    EXPECT_EQ(Elements(First(operators, "SetCharAngle"), "CharAngle"), std::vector<double>{0});
    EXPECT_EQ(Elements(First(operators, "SetCharShear"), "CharShear"), (std::vector<double>{0, 0}));
    EXPECT_EQ(Count(operators, "Text"), 1u);
}

TEST_F(TextDrawing, OpaqueAndExtraRectangles)
{
    auto font = Font();
    struct Case {
        const char* what;
        RECTL opaque;
        DWORD mono;
        const char* sequence;  // from the colour space to the foreground's paint source
        std::vector<double> colour;
    };
    // An all-zero rectangle still sets the background brush but draws no Rectangle; a real one is
    // drawn before the text so that the characters lie on top. The colour 0x0000FF00 has red in
    // its low byte, giving 0, 255, 0, and isMono turns it into a single gray level.
    const Case cases[] = {
        {"all-zero opaque rectangle", {0, 0, 0, 0}, 0, "SetColorSpace SetBrushSource SetROP", {0, 0xFF, 0}},
        {"opaque rectangle", {90, 160, 200, 210}, 0, "SetColorSpace SetBrushSource SetPenSource Rectangle SetROP",
         {0, 0xFF, 0}},
        // (9 x 255) >> 4 = 143
        {"gray opaque rectangle", {90, 160, 200, 210}, 1,
         "SetColorSpace SetBrushSource SetPenSource Rectangle SetROP", {143}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPending();
        pdev().isMono = c.mono;
        standin::GdiString text(*font, u"Hi", POINTL{100, 200});
        RECTL opaque = c.opaque;
        // The all-zero rectangle ends the list and is not drawn; without it the reader would run
        // past the array.
        RECTL extra[] = {{100, 205, 150, 207}, {100, 190, 150, 192}, {0, 0, 0, 0}};
        ASSERT_TRUE(Draw(*font, text, &opaque, extra, 0x0000FF00));
        const auto operators = Operators();
        const std::string names = DrawingNames(operators);
        EXPECT_NE(names.find(c.sequence), std::string::npos) << names;
        // The first brush is the background's, since it is set before the foreground's.
        const pxl::Operator& back = First(operators, "SetBrushSource");
        EXPECT_EQ(Elements(back, c.mono != 0 ? "GrayLevel" : "RGBColor"), c.colour);
        // Underline and strike-out after the text, in the foreground colour, then the state closes.
        EXPECT_NE(names.find("Text SetPenSource Rectangle Rectangle PopGS"), std::string::npos) << names;
        const auto rectangles = Named(operators, "Rectangle");
        ASSERT_GE(rectangles.size(), 2u);
        // Counted from the end, because an opaque rectangle, when drawn, comes ahead of these two.
        EXPECT_EQ(Elements(*rectangles[rectangles.size() - 2], "BoundingBox"),
                  (std::vector<double>{100, 205, 150, 207}));
        EXPECT_EQ(Elements(*rectangles.back(), "BoundingBox"), (std::vector<double>{100, 190, 150, 192}));
        if (!(c.opaque.left == 0 && c.opaque.right == 0)) {
            EXPECT_EQ(Elements(*rectangles[0], "BoundingBox"), (std::vector<double>{90, 160, 200, 210}));
        }
    }
}

TEST_F(TextDrawing, WhatCannotBeDrawnIsRefusedWithoutWriting)
{
    auto font = Font();
    standin::GdiString text(*font, u"Hi", POINTL{100, 200});
    standin::GdiBrush fore(0);
    font->get()->flFontType |= DEVICE_FONTTYPE;
    EXPECT_FALSE(DrvTextOut(surface(), text.get(), font->get(), nullptr, nullptr, nullptr, fore.get(), nullptr,
                            nullptr, 0));
    // Cleared again so that the null string and the null font below are refused for their own
    // reason and not because of the device font flag.
    font->get()->flFontType &= ~DEVICE_FONTTYPE;
    EXPECT_FALSE(DrvTextOut(surface(), nullptr, font->get(), nullptr, nullptr, nullptr, fore.get(), nullptr, nullptr,
                            0));
    EXPECT_FALSE(DrvTextOut(surface(), text.get(), nullptr, nullptr, nullptr, nullptr, fore.get(), nullptr, nullptr,
                            0));
    // A refusal must leave no bytes behind, since a half-written string could leave a graphics
    // state open in the output. The hook answers FALSE itself and does not hand the call to
    // Unidrv.
    EXPECT_EQ(pdev().xlBufferLength, 0u);
    EXPECT_TRUE(Unidrv().calls.empty());
}

TEST_F(TextDrawing, TrueTypeAsGraphicsFillsTheOutlines)
{
    helper_.settings["TrueTypeFormat"] = "GRAPHICS";
    auto font = Font();
    // The space has no outline to fill.
    standin::GdiString text(*font, u"H i", POINTL{100, 200});
    ASSERT_TRUE(Draw(*font, text));
    const auto operators = Operators();
    EXPECT_EQ(Count(operators, "Text"), 0u);
    EXPECT_EQ(Count(operators, "BeginFontHeader"), 0u);
    // One PaintPath for each glyph with an outline: H and i make two, although the i consists of a
    // stem and a dot.
    EXPECT_EQ(Count(operators, "PaintPath"), 2u);
    const std::string names = Names(operators);
    EXPECT_NE(names.find("SetBrushSource SetPenSource NewPath SetCursor"), std::string::npos) << names;
    // The null pen keeps the fill from being outlined as well, which would thicken the characters
    // by the pen width.
    EXPECT_EQ(Elements(First(operators, "SetPenSource"), "NullPen"), std::vector<double>{0});
}

TEST_F(TextDrawing, GlyphsThatCannotBeDownloadedAreDrawnAsOutlinesOnce)
{
    // A bitmap 'H' at this size is larger than a character may be; the full stop is small.
    helper_.settings["TrueTypeFormat"] = "BITMAP";
    auto font = Font(1500);
    {
        SCOPED_TRACE("positions carried: the whole string as outlines");
        ClearPending();
        // The full stop could be sent as a character, but one failing glyph turns the whole string
        // into outlines: no Text and two PaintPath, each glyph painted once.
        standin::GdiString text(*font, u".H", POINTL{100, 2000});
        ASSERT_TRUE(Draw(*font, text));
        const auto operators = Operators();
        EXPECT_EQ(Count(operators, "Text"), 0u);
        EXPECT_EQ(Count(operators, "PaintPath"), 2u);
    }
    {
        SCOPED_TRACE("enumerated one by one: only the glyph that failed");
        ClearPending();
        standin::GdiStringOptions options;
        options.carryPositions = false;
        // With carryPositions false the glyphs are enumerated, and a limit of 1 puts each into a
        // batch of its own. A failure then affects its own batch alone, so the full stop stays
        // text and H becomes an outline.
        options.batchLimit = 1;
        standin::GdiString text(*font, u".H", POINTL{100, 2000}, options);
        ASSERT_TRUE(Draw(*font, text));
        const auto operators = Operators();
        const auto shows = Named(operators, "Text");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(Elements(*shows[0], "TextData"), std::vector<double>{CodeOf(font->GlyphFor(U'.'))});
        EXPECT_EQ(Count(operators, "PaintPath"), 1u);
    }
}

TEST_F(TextDrawing, AnEnumeratedStringGoesBatchByBatch)
{
    auto font = Font();
    standin::GdiStringOptions options;
    options.carryPositions = false;
    options.batchLimit = 2;
    standin::GdiString text(*font, u"Hello", POINTL{100, 200}, options);
    ASSERT_TRUE(Draw(*font, text));
    const auto operators = Operators();
    const auto shows = Named(operators, "Text");
    // Five glyphs in batches of 2 arrive as He, ll and o, hence three Text operators.
    ASSERT_EQ(shows.size(), 3u);
    std::vector<double> codes;
    for (const pxl::Operator* show : shows) {
        const auto part = Elements(*show, "TextData");
        codes.insert(codes.end(), part.begin(), part.end());
    }
    std::vector<double> expected;
    for (char16_t c : std::u16string(u"Hello")) {
        expected.push_back(CodeOf(font->GlyphFor(c)));
    }
    // Joined in order, the runs must spell the string, so no glyph may be dropped or repeated
    // where batches meet.
    EXPECT_EQ(codes, expected);
    // Each batch starts at its own first glyph.
    const auto cursors = Named(operators, "SetCursor");
    ASSERT_EQ(cursors.size(), 3u);
    // Index 2, the third glyph, opens the second batch; its x comes from the string's positions
    // and y stays at 200.
    EXPECT_EQ(Elements(*cursors[1], "Point"),
              (std::vector<double>{static_cast<double>(text.positions()[2].ptl.x), 200}));
    // Repeated characters are downloaded once.
    EXPECT_EQ(Count(operators, "BeginChar"), 4u);
}

TEST_F(TextDrawing, DbcsFonts)
{
    {
        SCOPED_TRACE("bold value");
        auto font = Font(40, FO_SIM_BOLD);
        // The character set in the metrics is what makes the font count as DBCS; the glyphs are
        // still those of DejaVu Sans.
        font->Metrics()->jWinCharSet = SHIFTJIS_CHARSET;
        standin::GdiString text(*font, u"Hi", POINTL{100, 200});
        ASSERT_TRUE(Draw(*font, text));
        // This is half the 0.02 that a font with its own character set gets for the same
        // simulation.
        EXPECT_EQ(Elements(First(Operators(), "SetCharBoldValue"), "CharBoldValue"),
                  std::vector<double>{0.01f});
    }
    {
        SCOPED_TRACE("positions: only the directions that move");
        ClearPending();
        auto font = Font();
        font->Metrics()->jWinCharSet = HANGUL_CHARSET;
        standin::GdiStringOptions options;
        // The extra space leads to explicit positions, as in the spacing test above, but there a y
        // array of zeros is written, while a DBCS font omits the direction in which no glyph
        // moves.
        options.charExtra = 2;
        standin::GdiString text(*font, u"Hi", POINTL{100, 200}, options);
        ASSERT_TRUE(Draw(*font, text));
        const pxl::Operator& show = First(Operators(), "Text");
        EXPECT_EQ(Elements(show, "XSpacingData"), XAdvances(text));
        EXPECT_EQ(show.Find("YSpacingData"), nullptr);
        // Sent as TrueType, every glyph is in one font and goes by its 16-bit glyph number.
        EXPECT_EQ(TypeOf(show, "TextData"), "uint16_array");
        EXPECT_EQ(Elements(show, "TextData"), (std::vector<double>{static_cast<double>(font->GlyphFor(U'H')),
                                                                   static_cast<double>(font->GlyphFor(U'i'))}));
    }
}

TEST_F(TextDrawing, DbcsBoldOutlinesAreOverprintedWhereTheSystemDoesNotEmboldenThem)
{
    helper_.settings["TrueTypeFormat"] = "GRAPHICS";
    struct Case {
        const char* what;
        DWORD major;
        DWORD minor;
        BYTE charSet;
        std::size_t paints;
    };
    // Nine paints need both conditions: a DBCS character set and a system that does not embolden
    // the outlines. Version 5.1 and the ANSI character set each remove one of them and leave a
    // single paint.
    const Case cases[] = {
        {"DBCS on 10.0", 10, 0, GB2312_CHARSET, 9},
        {"DBCS on 5.1", 5, 1, GB2312_CHARSET, 1},
        {"not DBCS", 10, 0, ANSI_CHARSET, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPending();
        standin::SetOsVersion(c.major, c.minor);
        auto font = Font(40, FO_SIM_BOLD);
        font->Metrics()->jWinCharSet = c.charSet;
        standin::GdiString text(*font, u"H", POINTL{100, 200});
        ASSERT_TRUE(Draw(*font, text));
        const auto operators = Operators();
        EXPECT_EQ(Count(operators, "PaintPath"), c.paints);
        if (c.paints == 9) {
            // H is a single contour, so each pass has one SetCursor and nine cursors mean nine
            // passes. From the first to the last the start moves by 2 units in x and in y, so the
            // copies overlap and thicken the strokes.
            const auto cursors = Named(operators, "SetCursor");
            ASSERT_EQ(cursors.size(), 9u);
            const auto first = Elements(*cursors[0], "Point");
            const auto last = Elements(*cursors[8], "Point");
            EXPECT_EQ(last[0] - first[0], 2);
            EXPECT_EQ(last[1] - first[1], 2);
        }
    }
}

}  // namespace
