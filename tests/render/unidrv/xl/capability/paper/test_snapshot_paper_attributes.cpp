// Paper numbers of the capability model in both layers from the same texts: page and imageable
// area of PaperSize options, custom-paper and other-envelope values, the snapshot's units and the
// landscape angle; missing features, options and attributes give each getter's default.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "win/errors.h"

namespace {

using attributetest::Layer;
using gettertest::Attribute;
using gettertest::Feature;
using gettertest::Option;
using gettertest::SnapshotText;

// Numbers in every written form the conversion meets: plain, padded and signed, with trailing
// text, beyond the 32-bit range, exactly at its ends, and words.
const std::u16string kPaperBody =
    Attribute(u"*HorizontalUnits", u"1200") + Attribute(u"*VerticalUnits", u" 600 dpi") +
    Feature(u"PaperSize",
            Attribute(u"*CustomPaperUnits", u"1200") + Attribute(u"*CustomPaperMinWidth", u"  +3600mm") +
                Attribute(u"*CustomPaperMaxWidth", u"99999999999") +
                Attribute(u"*CustomPaperMinHeight", u"-2147483648") +
                Attribute(u"*CustomPaperMaxHeight", u"2147483647") + Attribute(u"*CustomPaperXOffset", u"wide") +
                Attribute(u"*OtherEnvMaxWidth", u"2400") + Attribute(u"*OtherEnvMaxHeight", u"3000") +
                Attribute(u"*OtherEnvPageWidth", u"0") + Attribute(u"*OtherEnvAdjPnWidth", u"10") +
                Attribute(u"*OtherEnvAdjPnHeight", u"20") + Attribute(u"*OtherEnvAdjLnHeight", u"-15") +
                Attribute(u"*OtherEnvAdjPrWidth", u"30") + Attribute(u"*OtherEnvAdjLrWidth", u"40") +
                Attribute(u"*OtherEnvAdjLrHeight", u"50") +
                Option(u"A4", Attribute(u"*ImageWidth", u"4800") + Attribute(u"*ImageHeight", u"6600") +
                                  Attribute(u"*XOffset", u"100") + Attribute(u"*YOffset", u"-120") +
                                  Attribute(u"*PageWidth", u"4960") + Attribute(u"*PageHeight", u"7016")) +
                Option(u"LETTER", Attribute(u"*PageWidth", u"5100")) +
                Option(u"O'NE", Attribute(u"*ImageWidth", u"77")) + Option(u"NONUMBER", Attribute(u"*ImageWidth", u""))) +
    Feature(u"InputBin", Option(u"TRAY1", Attribute(u"*ImageWidth", u"999"))) +
    Feature(u"Orientation", Option(u"LANDSCAPE_CC270") + Option(u"LANDSCAPE_CC90"));

// Each test in this fixture runs once per layer, and GetParam() tells which one. The snapshot is
// built anew from kPaperBody before every test, so no test sees what another one did to it.
class SnapshotPaperAttributes : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override
    {
        snapshot = attributetest::MakeSnapshot(GetParam(), SnapshotText(kPaperBody));
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use the
        // pointer without checking it again.
        ASSERT_NE(snapshot, nullptr);
    }

    // Chooses the expected number for the layer under test. Both arguments share one template
    // type, so a mixed pair such as an int and a LONG does not compile without a cast.
    template <typename T>
    T Pick(T tree, T document) const { return GetParam() == Layer::Tree ? tree : document; }

    std::unique_ptr<GdlSnapshot> snapshot;
};

// Runs the page and image getters through one table of member pointers. Besides plain values it
// fixes what gives 0: an attribute the option lacks, empty text, an unknown or differently cased
// option, a null option, and TRAY1, which has an ImageWidth of 999 but under InputBin instead of
// PaperSize.
TEST_P(SnapshotPaperAttributes, PageAndImageAreaOfAPaperOption)
{
    using Getter = LONG (GdlSnapshotBase::*)(const char*);
    // Both layers agree in every row here. The separate columns keep the table in the same form as
    // the one for the custom paper values, where they differ.
    struct Case {
        const char* label;
        Getter getter;
        const char* option;
        LONG tree;
        LONG document;
    } const cases[] = {
        {"image width", &GdlSnapshotBase::GetImageWidth, "A4", 4800, 4800},
        {"image height", &GdlSnapshotBase::GetImageHeight, "A4", 6600, 6600},
        {"x offset", &GdlSnapshotBase::GetImageXOffset, "A4", 100, 100},
        {"negative y offset", &GdlSnapshotBase::GetImageYOffset, "A4", -120, -120},
        {"page width", &GdlSnapshotBase::GetPageWidth, "A4", 4960, 4960},
        {"page height", &GdlSnapshotBase::GetPageHeight, "A4", 7016, 7016},
        {"another option's own value", &GdlSnapshotBase::GetPageWidth, "LETTER", 5100, 5100},
        {"attribute missing from the option", &GdlSnapshotBase::GetImageWidth, "LETTER", 0, 0},
        {"empty text", &GdlSnapshotBase::GetImageWidth, "NONUMBER", 0, 0},
        {"absent option", &GdlSnapshotBase::GetImageWidth, "A3", 0, 0},
        {"option keywords compare with case", &GdlSnapshotBase::GetImageWidth, "a4", 0, 0},
        {"an option of another feature", &GdlSnapshotBase::GetImageWidth, "TRAY1", 0, 0},
        {"option with an apostrophe", &GdlSnapshotBase::GetImageWidth, "O'NE", 77, 77},
        {"null option", &GdlSnapshotBase::GetImageWidth, nullptr, 0, 0},
        {"null option, page height", &GdlSnapshotBase::GetPageHeight, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The inner parentheses are needed because a call binds tighter than the member pointer
        // operator. The pointers are to members of the base class and are applied to the derived
        // object.
        EXPECT_EQ(((*snapshot).*c.getter)(c.option), Pick(c.tree, c.document));
    }
}

// Follows the number conversion through text that is not a plain number. " 600 dpi" gives 600 and
// "  +3600mm" gives 3600, so leading blanks, a plus sign and trailing text do no harm in either
// layer, while "wide" has no digits and gives 0.
TEST_P(SnapshotPaperAttributes, CustomPaperValuesAndUnits)
{
    using Getter = LONG (GdlSnapshotBase::*)();
    // The layers part at the 32-bit limits. For 99999999999 the tree stops at INT_MAX and the
    // document gives 0. The document also gives 0 for -2147483648 and 2147483647, although both
    // fit a LONG, so its 0 can stand for a number at the very end of the range.
    struct Case {
        const char* label;
        Getter getter;
        LONG tree;
        LONG document;
    } const cases[] = {
        {"custom paper units", &GdlSnapshotBase::GetCustomPaperUnits, 1200, 1200},
        {"padded, signed, trailing text", &GdlSnapshotBase::GetCustomPaperMinWidth, 3600, 3600},
        {"beyond the range: saturated in the tree, none in the document",
         &GdlSnapshotBase::GetCustomPaperMaxWidth, INT_MAX, 0},
        {"exactly the smallest number", &GdlSnapshotBase::GetCustomPaperMinHeight, INT_MIN, 0},
        {"exactly the largest number", &GdlSnapshotBase::GetCustomPaperMaxHeight, INT_MAX, 0},
        {"no digits", &GdlSnapshotBase::GetCustomPaperXOffset, 0, 0},
        {"absent", &GdlSnapshotBase::GetCustomPaperYOffset, 0, 0},
        {"horizontal units", &GdlSnapshotBase::GetHorizontalUnits, 1200, 1200},
        {"vertical units with trailing text", &GdlSnapshotBase::GetVerticalUnits, 600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The custom paper and unit getters take no option: the paper values stand directly under
        // the PaperSize feature and the two units at the top of the text.
        EXPECT_EQ(((*snapshot).*c.getter)(), Pick(c.tree, c.document));
    }
}

// The maxima are read as they stand, and the page sizes depend on them. The text states a page
// width of 0 and no page height, so the two page getters cover both ways of having no usable size.
TEST_P(SnapshotPaperAttributes, OtherEnvelopeSizes)
{
    EXPECT_EQ(snapshot->GetOtherEnvMaxWidth(), 2400);
    EXPECT_EQ(snapshot->GetOtherEnvMaxHeight(), 3000);
    // A stated 0 falls back to the maximum only in the tree; a missing page size does in both.
    EXPECT_EQ(snapshot->GetOtherEnvPageWidth(), Pick(2400, 0));
    // OtherEnvPageHeight is not in kPaperBody, so the answer is the 3000 of OtherEnvMaxHeight, in
    // both layers.
    EXPECT_EQ(snapshot->GetOtherEnvPageHeight(), 3000);
}

// The two flags select one of four pairs of attributes: Pn for neither flag, Ln for landscape, Pr
// for rotated and Lr for both. The numbers in kPaperBody differ from pair to pair, so a mix-up of
// the flags shows in the result.
TEST_P(SnapshotPaperAttributes, OtherEnvelopeAdjustmentByOrientationAndRotation)
{
    // The halves of a pair are independent. With landscape alone the text has only a height, -15,
    // and the width becomes 0 instead of being taken from the portrait pair's 10.
    struct Case {
        const char* label;
        BOOLEAN landscape;
        BOOLEAN rotated;
        LONG width;
        LONG height;
    } const cases[] = {
        {"portrait", 0, 0, 10, 20},
        {"landscape: only the height is given", 1, 0, 0, -15},
        {"portrait rotated: only the width is given", 0, 1, 30, 0},
        {"landscape rotated", 1, 1, 40, 50},
        {"any non-zero flag counts", 7, 200, 40, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // In the last row the flags are 7 and 200. They select the same pair as 1 and 1, so a
        // getter that compared a flag with 1 would fail here.
        const SIZE adjustment = snapshot->GetOtherEnvAdjustment(c.landscape, c.rotated);
        EXPECT_EQ(adjustment.cx, c.width);
        EXPECT_EQ(adjustment.cy, c.height);
    }
}

// Without any of the values: each getter's default, the page sizes falling back to maxima of 0.
TEST_P(SnapshotPaperAttributes, PaperFeatureWithoutValues)
{
    // The feature and its option exist but carry no attributes, which is a different path from a
    // missing feature or an object that was never loaded.
    const auto bare = attributetest::MakeSnapshot(GetParam(), SnapshotText(Feature(u"PaperSize", Option(u"A4"))));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetImageWidth("A4"), 0);
    EXPECT_EQ(bare->GetCustomPaperUnits(), 0);
    // The page size falls back to the maximum, which is missing as well, so the fallback itself
    // ends at 0.
    EXPECT_EQ(bare->GetOtherEnvPageWidth(), 0);
    EXPECT_EQ(bare->GetOtherEnvPageHeight(), 0);
    // This default equals the number for "Center", so a caller cannot tell a missing feed type
    // from a stated Center.
    EXPECT_EQ(bare->GetOtherEnvFeedType(), 0);
    EXPECT_EQ(bare->GetHorizontalUnits(), 0);
    EXPECT_EQ(bare->GetVerticalUnits(), 0);
    const SIZE adjustment = bare->GetOtherEnvAdjustment(1, 1);
    EXPECT_EQ(adjustment.cx, 0);
    EXPECT_EQ(adjustment.cy, 0);
}

// Turns the feed type word into a number from 0 to 5. The whole word has to match:
// "RightRotatedTwice" gives 0, not the 4 of its first part. The tree compares with case, so "LEFT"
// is 0 there and 2 in the document.
TEST_P(SnapshotPaperAttributes, OtherEnvelopeFeedType)
{
    struct Case {
        const char* label;
        const char16_t* text;  // null: no such attribute
        LONG tree;
        LONG document;
    } const cases[] = {
        {"center", u"Center", 0, 0},
        {"left", u"Left", 2, 2},
        {"right", u"Right", 1, 1},
        {"center rotated", u"CenterRotated", 3, 3},
        {"left rotated", u"LeftRotated", 5, 5},
        {"right rotated", u"RightRotated", 4, 4},
        {"lower case: only the document ignores case", u"rightrotated", 0, 4},
        {"upper case", u"LEFT", 0, 2},
        {"a word that is not a feed type", u"Diagonal", 0, 0},
        {"a word that starts like one", u"RightRotatedTwice", 0, 0},
        {"empty", u"", 0, 0},
        {"absent", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A null text leaves the attribute out, while an empty one writes the attribute with an
        // empty value. Both end at 0, but the getter meets them differently.
        const std::u16string body =
            c.text == nullptr ? std::u16string() : Attribute(u"*OtherEnvFeedType", c.text);
        // The fixture's snapshot is of no use here, because its text has no feed type and each row
        // needs a different one.
        const auto each = attributetest::MakeSnapshot(GetParam(), SnapshotText(Feature(u"PaperSize", body)));
        ASSERT_NE(each, nullptr);
        EXPECT_EQ(each->GetOtherEnvFeedType(), Pick(c.tree, c.document));
    }
}

// The angle comes from which option names the Orientation feature has, not from a stored number.
// LANDSCAPE_CC90 gives 90, otherwise LANDSCAPE_CC270 gives 270, and with neither of them the
// answer is 0.
TEST_P(SnapshotPaperAttributes, LandscapeAngleFromTheOrientationOptions)
{
    // kPaperBody lists the 270 option before the 90 one. Together with the first row below, which
    // has them the other way round, this shows that 90 wins whatever the order.
    EXPECT_EQ(snapshot->GetLandscapeAngle(), 90);
    // One expected angle is enough, since the layers agree in each row. The row holds the whole
    // body because the feature's name is varied too, as in "Rotation", whose matching option must
    // not count.
    struct Case {
        const char* label;
        std::u16string body;
        LONG angle;
    } const cases[] = {
        {"90 before 270", Feature(u"Orientation", Option(u"LANDSCAPE_CC90") + Option(u"LANDSCAPE_CC270")), 90},
        {"270 alone", Feature(u"Orientation", Option(u"PORTRAIT") + Option(u"LANDSCAPE_CC270")), 270},
        {"90 alone", Feature(u"Orientation", Option(u"LANDSCAPE_CC90")), 90},
        {"neither", Feature(u"Orientation", Option(u"PORTRAIT")), 0},
        {"option names compare with case", Feature(u"Orientation", Option(u"landscape_cc90")), 0},
        {"the options of another feature", Feature(u"Rotation", Option(u"LANDSCAPE_CC90")), 0},
        {"no Orientation feature", Feature(u"PaperSize", Option(u"A4")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto each = attributetest::MakeSnapshot(GetParam(), SnapshotText(c.body));
        ASSERT_NE(each, nullptr);
        EXPECT_EQ(each->GetLandscapeAngle(), c.angle);
    }
}

// Typed in from the sample snapshot.
TEST_P(SnapshotPaperAttributes, SampleSnapshot)
{
    // Checks the getters on a full snapshot text instead of the small one above, so a change to
    // the sample's numbers has to be repeated here.
    const auto sample = attributetest::MakeSnapshot(GetParam(), gettertest::SampleSnapshotText());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetHorizontalUnits(), 1200);
    EXPECT_EQ(sample->GetVerticalUnits(), 1200);
    // At 1200 units per inch 10200 is 8.5 inches and the 13200 below is 11 inches, the size of US
    // Letter paper.
    EXPECT_EQ(sample->GetPageWidth("LETTER"), 10200);
    EXPECT_EQ(sample->GetPageHeight("LETTER"), 13200);
    EXPECT_EQ(sample->GetImageWidth("LEGAL"), 9800);
    EXPECT_EQ(sample->GetImageHeight("LEGAL"), 16400);
    EXPECT_EQ(sample->GetImageXOffset("LETTER"), 200);
    EXPECT_EQ(sample->GetCustomPaperUnits(), 1200);
    EXPECT_EQ(sample->GetCustomPaperMaxHeight(), 22800);
    EXPECT_EQ(sample->GetCustomPaperYOffset(), 200);
    EXPECT_EQ(sample->GetOtherEnvMaxWidth(), 5100);
    EXPECT_EQ(sample->GetOtherEnvPageHeight(), 11400);
    EXPECT_EQ(sample->GetOtherEnvFeedType(), 0);
    // Portrait and rotated selects the Pr pair. The height is negative, so the sign has to survive
    // the conversion.
    const SIZE rotated = sample->GetOtherEnvAdjustment(0, 1);
    EXPECT_EQ(rotated.cx, 0);
    EXPECT_EQ(rotated.cy, -24);
    EXPECT_EQ(sample->GetLandscapeAngle(), 90);
}

// Without this the parameterised tests would not run. The layer's name becomes part of each test's
// name, so a failure tells at once which layer it came from.
INSTANTIATE_TEST_SUITE_P(Layers, SnapshotPaperAttributes, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

// An object that holds neither a tree nor a document: 0 everywhere, except the document layer's
// landscape angle, which is the number E_FAIL.
TEST(SnapshotPaperAttributesUnloaded, DefaultsWithoutTreeOrDocument)
{
    // Nothing is loaded into this object, so each getter has to cope with having neither source to
    // read from.
    GdlSnapshot snapshot;
    EXPECT_EQ(snapshot.GetImageWidth("A4"), 0);
    EXPECT_EQ(snapshot.GetPageHeight("A4"), 0);
    EXPECT_EQ(snapshot.GetCustomPaperUnits(), 0);
    EXPECT_EQ(snapshot.GetCustomPaperMaxWidth(), 0);
    EXPECT_EQ(snapshot.GetOtherEnvMaxHeight(), 0);
    EXPECT_EQ(snapshot.GetOtherEnvPageWidth(), 0);
    EXPECT_EQ(snapshot.GetOtherEnvFeedType(), 0);
    EXPECT_EQ(snapshot.GetHorizontalUnits(), 0);
    EXPECT_EQ(snapshot.GetVerticalUnits(), 0);
    const SIZE adjustment = snapshot.GetOtherEnvAdjustment(1, 0);
    EXPECT_EQ(adjustment.cx, 0);
    EXPECT_EQ(adjustment.cy, 0);
    // As a LONG this is -2147467259, not 0, so a caller that takes every non-zero angle as valid
    // would be misled by an unloaded object.
    EXPECT_EQ(snapshot.GetLandscapeAngle(), static_cast<LONG>(E_FAIL));
}

}  // namespace
