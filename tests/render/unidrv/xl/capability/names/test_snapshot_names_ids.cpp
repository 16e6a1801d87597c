/*
 * Checks how the numeric identifiers of an option are read from its attributes as 16-bit values.
 * Get sends each case to one of three snapshot calls, so that one table covers them all in both
 * layers. The tests keep apart a number that does not fit, an attribute without text, a missing
 * attribute and a null argument, looking at both the result and the value left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_names_fixture.h"
#include "win/errors.h"

namespace {

using namespace namestest;

// Differs from 0 and from each number the options give, so an untouched value can be recognised.
constexpr WORD kUnchanged = 0xBEEF;

std::u16string BinFeature()
{
    // EDGE sits on the limits: 65535 is the largest value that fits, 65536 and -1 fall just
    // outside. HUGE goes far beyond 16 bits and also has "12abc", of which the leading digits
    // count as 12.
    return Feature(u"InputBin",
                   Option(u"TRAY1", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"1234") +
                                        Attribute(u"*UniresID", u"270") + Attribute(u"*PSID", u"3")) +
                       Option(u"EDGE", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"65535") +
                                       Attribute(u"*UniresID", u"65536") + Attribute(u"*PSID", u"-1")) +
                       Option(u"HUGE", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"99999999999") +
                                       Attribute(u"*UniresID", u"-99999999999") + Attribute(u"*PSID", u"12abc")) +
                       Option(u"EMPTY", Attribute(u"*UniresID", u"")) + Option(u"NONE", u""));
}

class SnapshotOptionIds : public SnapshotNamesTest, public ::testing::WithParamInterface<Layer> {};

enum class Id { RcName, Unires, Ps };

HRESULT Get(GdlSnapshot& snapshot, Id which, const char* feature, const char* option, WORD* value)
{
    switch (which) {
    case Id::RcName:
        return snapshot.GetOptionRcNameId(feature, option, value);
    case Id::Unires:
        return snapshot.GetOptionUniresId(feature, option, value);
    case Id::Ps:
        break;
    }
    // Id::Ps leaves the switch and is answered here, so the function returns a value on every
    // path.
    return snapshot.GetOptionPsId(feature, option, value);
}

TEST_P(SnapshotOptionIds, IdentifiersAreSixteenBitNumbers)
{
    GdlSnapshot& snapshot = Make(GetParam(), BinFeature());
    const bool tree = GetParam() == Layer::Tree;
    struct Case {
        const char* option;
        Id which;
        WORD value;  // in both layers when the attribute has text
    };
    // Values that do not fit 16 bits name no string: 0.
    const Case cases[] = {
        {"TRAY1", Id::RcName, 1234}, {"TRAY1", Id::Unires, 270}, {"TRAY1", Id::Ps, 3},
        {"EDGE", Id::RcName, 65535}, {"EDGE", Id::Unires, 0},    {"EDGE", Id::Ps, 0},
        {"HUGE", Id::RcName, 0},     {"HUGE", Id::Unires, 0},    {"HUGE", Id::Ps, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << " " << c.option << " " << int(c.which));
        // Set again for each case, so a number from the case before cannot pass for this one's.
        WORD value = kUnchanged;
        EXPECT_EQ(Get(snapshot, c.which, "InputBin", c.option, &value), S_OK);
        EXPECT_EQ(value, c.value);
    }

    // Without the attribute the tree layer leaves the value, the document layer answers its
    // query's S_FALSE with 0.
    struct Missing {
        const char* feature;
        const char* option;
        Id which;
    };
    const Missing missing[] = {
        {"InputBin", "NONE", Id::RcName}, {"InputBin", "NONE", Id::Unires}, {"InputBin", "NONE", Id::Ps},
        {"InputBin", "ABSENT", Id::Ps},   {"Absent", "TRAY1", Id::Unires},  {"InputBin", "TR'AY", Id::Ps},
    };
    // A missing option, a missing feature and a quote in the option's keyword all get the same
    // answer as a missing attribute.
    for (const Missing& m : missing) {
        SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << " " << m.feature << " " << m.option);
        WORD value = kUnchanged;
        EXPECT_EQ(Get(snapshot, m.which, m.feature, m.option, &value), tree ? S_OK : S_FALSE);
        EXPECT_EQ(value, tree ? kUnchanged : 0);
    }
    // An attribute that is present but empty gives S_OK in both layers, unlike a missing one; only
    // the value still differs.
    WORD value = kUnchanged;
    EXPECT_EQ(Get(snapshot, Id::Unires, "InputBin", "EMPTY", &value), S_OK);
    EXPECT_EQ(value, tree ? kUnchanged : 0);

    // The other arguments are valid in each call, so the single null is what makes it fail.
    for (const Id which : {Id::RcName, Id::Unires, Id::Ps}) {
        EXPECT_EQ(Get(snapshot, which, nullptr, "TRAY1", &value), E_FAIL);
        EXPECT_EQ(Get(snapshot, which, "InputBin", nullptr, &value), E_FAIL);
        EXPECT_EQ(Get(snapshot, which, "InputBin", "TRAY1", nullptr), E_FAIL);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotOptionIds, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return LayerName(info.param); });

TEST_F(SnapshotNamesTest, IdentifiersOfAnEmptySnapshot)
{
    GdlSnapshot empty;
    WORD value = kUnchanged;
    EXPECT_EQ(empty.GetOptionUniresId("InputBin", "TRAY1", &value), E_FAIL);
    // The call fails but still sets the value to 0, whereas the tree layer leaves it alone when
    // only the attribute is missing.
    EXPECT_EQ(value, 0);
}

}  // namespace
