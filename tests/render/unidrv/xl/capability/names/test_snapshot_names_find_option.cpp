/*
 * Checks the search from a display name or paper code back to an option's keyword, and the reading
 * of an option's name by its index. FindOptionKeyword first tries the option at the hinted index
 * and then scans the rest. Finding nothing in a loaded snapshot is still S_OK, so the tests tell
 * success by whether the buffer changed. Null arguments and a snapshot with nothing loaded give
 * E_FAIL instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_names_fixture.h"
#include "standin/resource_modules.h"
#include "win/errors.h"

namespace {

using namespace namestest;

std::u16string PaperFeature()
{
    // The order matters, because hints and indexes count from zero: LETTER is 0, A4 1, CUSTOM 2,
    // LEGAL 3, ENV10 4 and NONAME 5. CUSTOM and LEGAL have no paper code, NONAME has nothing else.
    return StandardResourceDlls() +
           Feature(u"PaperSize",
                   Option(u"LETTER", Attribute(u"*Name", u"Letter") + Attribute(u"*DMPAPERValue", u"1")) +
                       Option(u"A4", Attribute(u"*Name", u"A4") + Attribute(u"*DMPAPERValue", u"9")) +
                       Option(u"CUSTOM", Attribute(u"*Name", u"Custom")) +
                       Option(u"LEGAL", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"12")) +
                       Option(u"ENV10", Attribute(u"*UniresValue", u"Envelope #10") +
                                            Attribute(u"*DMPAPERValue", u"20")) +
                       Option(u"NONAME", Attribute(u"*DMPAPERValue", u"5"))) +
           Feature(u"Empty", Attribute(u"*Name", u"No options"));
}

class SnapshotFindOption : public SnapshotNamesTest, public ::testing::WithParamInterface<Layer> {
protected:
    void SetUp() override
    {
        SnapshotNamesTest::SetUp();
        standin::RegisterResourceModule(kCommonDllPath, {{0x409, 12, u"Legal"}});
    }

    // The keyword found, or "unchanged" when the buffer was left alone.
    static std::string Find(GdlSnapshot& snapshot, const char* feature, LONG hint, const WCHAR* name, LONG paperCode,
                            DWORD size = 16, HRESULT expected = S_OK)
    {
        // The mark is longer than any keyword searched for and fits the 16 characters with its
        // null.
        char buffer[16] = "unchanged";
        EXPECT_EQ(snapshot.FindOptionKeyword(feature, hint, name, paperCode, buffer, size), expected);
        // The length is bounded by the buffer, so a result without a closing null cannot be read
        // past its end.
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }
};

TEST_P(SnapshotFindOption, TheHintedOptionIgnoresCaseTheScanDoesNot)
{
    GdlSnapshot& snapshot = Make(GetParam(), PaperFeature());
    const bool tree = GetParam() == Layer::Tree;
    struct Case {
        LONG hint;
        const char16_t* name;
        LONG paperCode;
        const char* keyword;
    };
    // Paper code 0 matches nothing, not even the options without a code. With code 9 and the name
    // "Letter", hint 0 settles on LETTER before A4's code is considered; with "Whatever" the
    // hinted name fails and the code finds A4.
    const Case cases[] = {
        {0, u"A4", 0, "A4"},
        {1, u"a4", 0, "A4"},          // the hinted option, without regard to case
        {0, u"a4", 0, "unchanged"},   // the scan compares exactly
        {3, u"Legal", 0, "LEGAL"},     // display names come from the resource DLL
        {0, u"Envelope #10", 0, "ENV10"},
        // A hint beyond the options: the tree layer tries the first option, the document layer none.
        {6, u"letter", 0, tree ? "LETTER" : "unchanged"},
        {-1, u"letter", 0, tree ? "LETTER" : "unchanged"},
        {6, u"Letter", 0, "LETTER"},
        // A paper code matches whatever the name, but the hinted option's name comes first.
        {0, u"Whatever", 9, "A4"},
        {0, u"Letter", 9, "LETTER"},
        {2, u"Whatever", 20, "ENV10"},
        {0, u"Nothing", 5, "NONAME"},  // found by its paper code only
        {0, u"Nothing", 7, "unchanged"},
        {5, u"", 0, "unchanged"},     // an option without a name is not found by the empty name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << " hint " << c.hint << " "
                                        << testing::PrintToString(c.name) << " code " << c.paperCode);
        EXPECT_EQ(Find(snapshot, "PaperSize", c.hint, c.name, c.paperCode), c.keyword);
    }
}

TEST_P(SnapshotFindOption, BuffersAndArguments)
{
    GdlSnapshot& snapshot = Make(GetParam(), PaperFeature());
    // Size 3 holds "EN" and the null, size 1 only the null, and size 0 leaves no room to write.
    // All three still return S_OK.
    EXPECT_EQ(Find(snapshot, "PaperSize", 4, u"Envelope #10", 0, 3), "EN");
    EXPECT_EQ(Find(snapshot, "PaperSize", 4, u"Envelope #10", 0, 1), "");
    EXPECT_EQ(Find(snapshot, "PaperSize", 4, u"Envelope #10", 0, 0), "unchanged");
    EXPECT_EQ(Find(snapshot, "Empty", 0, u"No options", 0), "unchanged");
    // Name and code would both match A4 in PaperSize, so only the missing feature can stop the
    // search. The quoted name on the next line is treated the same way.
    EXPECT_EQ(Find(snapshot, "Absent", 0, u"A4", 9), "unchanged");
    EXPECT_EQ(Find(snapshot, "Paper'Size", 0, u"A4", 9), "unchanged");

    char buffer[8] = {};
    EXPECT_EQ(snapshot.FindOptionKeyword(nullptr, 0, u"A4", 0, buffer, 8), E_FAIL);
    // A null name fails although code 9 alone would match A4.
    EXPECT_EQ(snapshot.FindOptionKeyword("PaperSize", 0, nullptr, 9, buffer, 8), E_FAIL);
    EXPECT_EQ(snapshot.FindOptionKeyword("PaperSize", 0, u"A4", 0, nullptr, 8), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotFindOption, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return LayerName(info.param); });

TEST_F(SnapshotNamesTest, NothingLoadedFindsNothing)
{
    // Nothing is loaded into this one, so the calls fail outright where a loaded snapshot would
    // answer S_OK for an option it cannot find.
    GdlSnapshot empty;
    char buffer[8] = "x";
    EXPECT_EQ(empty.FindOptionKeyword("PaperSize", 0, u"A4", 9, buffer, 8), E_FAIL);
    WCHAR name[8] = {u'#', 0};
    EXPECT_EQ(empty.GetFeatureDisplayName("PaperSize", name, 8), E_FAIL);
    // The failed call must leave the caller's text as it was.
    EXPECT_EQ(name[0], u'#');
    EXPECT_EQ(empty.GetOptionDisplayNameAt(name, u"PaperSize", 0), E_FAIL);
}

TEST_F(SnapshotNamesTest, OptionDisplayNameAtIndex)
{
    // Registered here because this test uses the base fixture, which does not go through
    // SnapshotFindOption's set-up.
    standin::RegisterResourceModule(kCommonDllPath, {{0x409, 12, u"Legal"}});
    GdlSnapshot& snapshot = Make(Layer::Tree, PaperFeature() + Feature(u"Long", Option(u"L", Attribute(u"*Name",
                                                                      std::u16string(300, u'n')))));
    struct Case {
        LONG index;
        HRESULT result;
        const char16_t* name;
    };
    // Valid indexes run from 0 to 5. Index 5 exists but has no name, and fails just like those
    // outside the range.
    const Case cases[] = {
        {0, S_OK, u"Letter"},
        {3, S_OK, u"Legal"},
        {5, E_FAIL, u"#"},  // no display name
        {6, E_FAIL, u"#"},  // the option count
        {7, E_FAIL, u"#"},
        {-1, E_FAIL, u"#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // GetOptionDisplayNameAt takes no size, so the caller must always supply kDisplayNameChars
        // characters.
        WCHAR buffer[kDisplayNameChars] = {u'#'};
        EXPECT_EQ(snapshot.GetOptionDisplayNameAt(buffer, u"PaperSize", c.index), c.result);
        EXPECT_EQ(std::u16string(buffer), c.name);
    }
    // One character more than the call may use, as a guard behind the end.
    WCHAR buffer[kDisplayNameChars + 1];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(snapshot.GetOptionDisplayNameAt(buffer, u"Long", 0), S_OK);
    // The 300 letters are cut to 259, followed by the null.
    EXPECT_EQ(std::u16string(buffer), std::u16string(259, u'n'));
    // The guard is intact, so the long name was not written beyond kDisplayNameChars.
    EXPECT_EQ(buffer[kDisplayNameChars], u'#');
    EXPECT_EQ(snapshot.GetOptionDisplayNameAt(nullptr, u"PaperSize", 0), E_FAIL);
    EXPECT_EQ(snapshot.GetOptionDisplayNameAt(buffer, u"Absent", 0), E_FAIL);
}

}  // namespace
