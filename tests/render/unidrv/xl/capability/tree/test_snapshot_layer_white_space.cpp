#include <gtest/gtest.h>

#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_layer_fixture.h"
#include "snapshot_layers_agree.h"
#include "win/errors.h"

// White space and line ends in names and values read the same from the own reader's tree as from
// the XML document: an attribute value's tab, line feed or carriage return is a space (a line
// end written as carriage return and line feed is one), a character reference to one stays that
// character, a line end in text is one line feed, and text is trimmed of the white space its
// references decode to as well.
namespace {

using attributetest::Layer;

enum class Ask { Feature, Option, FeatureText };

struct WhiteSpaceCase {
    const char* label;
    std::u16string body;  // inside SnapshotRoot
    Ask ask;
    std::string feature;
    std::string name;  // the option, or the feature attribute without its "*"
    HRESULT result;
    std::string text;  // FeatureText: the attribute's text
};

void PrintTo(const WhiteSpaceCase& c, std::ostream* os) { *os << c.label; }

const std::u16string kTab = u"<CONSTRUCT Name=\"*Feature\" Instance=\"A\tB\"><CONSTRUCT Name=\"*Option\" Instance=\"X\nY\"/></CONSTRUCT>";
const std::u16string kLineEnd = u"<CONSTRUCT Name=\"*Feature\" Instance=\"A\r\nB\"/><CONSTRUCT Name=\"*Feature\" Instance=\"C\rD\"/>";
const std::u16string kReference = u"<CONSTRUCT Name=\"*Feature\" Instance=\"A&#9;B\"/>";
const std::u16string kTexts =
    u"<CONSTRUCT Name=\"*Feature\" Instance=\"F\"><GDL_ATTRIBUTE Name=\"*Two\">two\r\nlines</GDL_ATTRIBUTE>"
    u"<GDL_ATTRIBUTE Name=\"*Cr\">a\rb</GDL_ATTRIBUTE><GDL_ATTRIBUTE Name=\"*Data\"><![CDATA[c\r\nd]]></GDL_ATTRIBUTE>"
    u"<GDL_ATTRIBUTE Name=\"*Kept\">e&#13;&#10;f\tg</GDL_ATTRIBUTE>"
    u"<GDL_ATTRIBUTE Name=\"*Trimmed\">&#32;&#9;h&#10;</GDL_ATTRIBUTE></CONSTRUCT>";

class SnapshotLayerWhiteSpace : public ::testing::TestWithParam<WhiteSpaceCase> {};

TEST_P(SnapshotLayerWhiteSpace, BothLayersAnswerAlike)
{
    const WhiteSpaceCase& c = GetParam();
    const std::u16string text = snapshottest::SnapshotText(c.body);
    for (const Layer layer : {Layer::Tree, Layer::Document}) {
        SCOPED_TRACE(layer == Layer::Tree ? "tree" : "document");
        const auto snapshot = attributetest::MakeSnapshot(layer, text);
        ASSERT_NE(snapshot, nullptr);
        switch (c.ask) {
        case Ask::Feature:
            EXPECT_EQ(snapshot->FeatureExists(c.feature.c_str()), c.result);
            break;
        case Ask::Option:
            EXPECT_EQ(snapshot->OptionExists(c.feature.c_str(), c.name.c_str(), 0), c.result);
            break;
        case Ask::FeatureText: {
            const attributetest::Read read = attributetest::ReadText([&](DWORD* t, BYTE** b, DWORD* s) {
                return snapshot->GetFeatureAttribute(c.feature.c_str(), c.name.c_str(), t, b, s);
            });
            EXPECT_EQ(read.result, c.result);
            EXPECT_EQ(read.text, c.text);
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotLayerWhiteSpace,
    ::testing::Values(WhiteSpaceCase{"TabIsASpace", kTab, Ask::Feature, "A B", "", S_OK, ""},
                      WhiteSpaceCase{"TabAsWrittenIsNoName", kTab, Ask::Feature, "A\tB", "", E_FAIL, ""},
                      WhiteSpaceCase{"LineFeedInAnOptionIsASpace", kTab, Ask::Option, "A B", "X Y", S_OK, ""},
                      WhiteSpaceCase{"CarriageReturnAndLineFeedAreOneSpace", kLineEnd, Ask::Feature, "A B", "", S_OK, ""},
                      WhiteSpaceCase{"NotTwoSpaces", kLineEnd, Ask::Feature, "A  B", "", E_FAIL, ""},
                      WhiteSpaceCase{"CarriageReturnAloneIsASpace", kLineEnd, Ask::Feature, "C D", "", S_OK, ""},
                      WhiteSpaceCase{"ReferenceToATabStaysATab", kReference, Ask::Feature, "A\tB", "", S_OK, ""},
                      WhiteSpaceCase{"TextLineEndIsOneLineFeed", kTexts, Ask::FeatureText, "F", "Two", S_OK,
                                     "two\nlines"},
                      WhiteSpaceCase{"TextCarriageReturnIsALineFeed", kTexts, Ask::FeatureText, "F", "Cr", S_OK,
                                     "a\nb"},
                      WhiteSpaceCase{"CDataLineEndIsOneLineFeed", kTexts, Ask::FeatureText, "F", "Data", S_OK,
                                     "c\nd"},
                      WhiteSpaceCase{"TextReferencesAndTabsStay", kTexts, Ask::FeatureText, "F", "Kept", S_OK,
                                     "e\r\nf\tg"},
                      WhiteSpaceCase{"DecodedSpaceAtTheEndsIsTrimmed", kTexts, Ask::FeatureText, "F", "Trimmed", S_OK,
                                     "h"}),
    [](const ::testing::TestParamInfo<WhiteSpaceCase>& info) { return std::string(info.param.label); });

}  // namespace
