// A print-quality preset's member list and the check that the selected settings still match the
// selected preset, which switches to the custom preset when they do not.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "capability/locks/preset_settings.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "snapshot_getter_text.h"
#include "snapshot_locks_fixture.h"
#include "win/errors.h"

namespace {

using gettertest::Attribute;
using gettertest::Option;
using lockstest::Held;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the parsed pairs into std::pair, which EXPECT_EQ can compare with a plain expected list.
// Order and repeats are kept, so a case also fails when the parser reorders or doubles a pair.
Pairs AsPairs(const std::vector<PresetSettingPair>& parsed)
{
    Pairs pairs;
    for (const PresetSettingPair& pair : parsed) {
        pairs.emplace_back(pair.feature, pair.option);
    }
    return pairs;
}

// Each row gives one spelling of a member list and the pairs it must yield. Repeated separators
// count as one, a feature without an option yields no pair, and a dot in the name before the
// parenthesis, as in "Best.Quality (", starts none. Text without a parenthesis loses its first
// word to the name, so "Resolution.Qnd1200dpi" alone gives nothing.
TEST(PresetSettingsList, PairsOfEveryForm)
{
    const Pairs both = {{"Resolution", "Qnd1200dpi"}, {"JobColorSaver", "ON"}};
    const struct {
        const char* text;
        Pairs pairs;
    } cases[] = {
        {"PQ1 (Resolution.Qnd1200dpi,JobColorSaver.ON)", both},
        {"(Resolution.Qnd1200dpi,JobColorSaver.ON)", both},
        {"PQ1(Resolution.Qnd1200dpi, JobColorSaver.ON)", both},
        {"Best.Quality (Resolution.Qnd1200dpi,JobColorSaver.ON)", both},
        {"PQ1 ((Resolution..Qnd1200dpi,,JobColorSaver.ON))", both},
        {"PQ1 (Resolution.Qnd1200dpi,JobColorSaver)", {{"Resolution", "Qnd1200dpi"}}},
        {"PQ1 (Resolution.Qnd1200dpi,JobColorSaver.ON) trailing", both},
        // Without a parenthesis the first word is the preset's name.
        {"PQ1 Resolution.Qnd1200dpi", {{"Resolution", "Qnd1200dpi"}}},
        {"Resolution.Qnd1200dpi", {}},
        {"(Farbe\xC3\xA4.AN)", {{"Farbe\xC3\xA4", "AN"}}},
        // Any white space separates, as a blank does.
        {"PQ1 (Resolution.Qnd1200dpi,\n JobColorSaver.ON)", both},
        {"PQ1\t(Resolution.Qnd1200dpi,\r\n\tJobColorSaver.ON)", both},
        {"PQ1\nResolution.Qnd1200dpi", {{"Resolution", "Qnd1200dpi"}}},
        {"PQ1 ()", {}},
        {"PQ1", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AsPairs(ParsePresetSettings(c.text)), c.pairs);
    }
}

// A long member list whose changed member comes last.
std::u16string LongSettings()
{
    // The prefix is 8 characters and each filler 19, so the loop stops after 32 fillers at 616
    // characters and Resolution starts there. A reader that cut the list at 600 would miss the one
    // member that differs and report no change.
    std::u16string text = u"PQLONG (";
    while (text.size() < 600) {
        text += u"UnlistedSetting.ON,";
    }
    return text + u"Resolution.Qnd1200dpi)";
}

std::u16string PresetSnapshot()
{
    // Gives an option only its "*Settings" list. PQCUSTOM below is built without one, which is
    // what makes it a preset with no members to compare.
    auto preset = [](const std::u16string& name, const std::u16string& settings) {
        return Option(name, Attribute(u"*Settings", settings));
    };
    return gettertest::SnapshotText(gettertest::Feature(
        u"JobPQPresets", Attribute(u"*DefaultOption", u"PQ1") +
                             preset(u"PQ1", u"PQ1 (Resolution.Qnd1200dpi,JobColorSaver.ON)") +
                             preset(u"PQBARE", u"(Resolution.Qnd1200dpi,JobColorSaver.ON)") +
                             preset(u"PQTRAIL", u"PQTRAIL (JobColorSaver.ON,Resolution)") +
                             preset(u"PQLONG", LongSettings()) + Option(u"PQCUSTOM")));
}

// One row: what the owner has selected, which features are locked, and the two results. They are
// separate because a changed member does not lead to a switch when the preset itself is locked.
struct PresetCase {
    const char* name;
    // A feature missing here has no selection at all, which is different from having another
    // option selected: it is passed over and does not count as changed.
    std::map<std::string, std::string> selected;
    std::vector<std::pair<FeatureId, const WCHAR*>> locks;
    bool changed;
    bool custom;  // PQCUSTOM selected afterwards
};

// In the rows with locks, 118 is the preset's own id. Locking it alone, globally or locally, keeps
// the preset although a member changed. One locked member lifts that: with 37 locked too the
// switch happens, even though the member that changed is Resolution. NoPresetSelected shows that
// the default, PQ1, does not stand in for a missing selection, since Qnd600dpi would differ from
// its list.
const PresetCase kPresetCases[] = {
    {"Unchanged", {{"JobPQPresets", "PQ1"}, {"Resolution", "Qnd1200dpi"}, {"JobColorSaver", "ON"}}, {}, false,
     false},
    {"MemberChanged", {{"JobPQPresets", "PQ1"}, {"Resolution", "Qnd600dpi"}, {"JobColorSaver", "ON"}}, {}, true, true},
    {"OptionsCompareExactly", {{"JobPQPresets", "PQ1"}, {"Resolution", "qnd1200dpi"}, {"JobColorSaver", "ON"}}, {},
     true, true},
    {"MemberWithoutSelectionIsPassedOver", {{"JobPQPresets", "PQ1"}, {"JobColorSaver", "ON"}}, {}, false, false},
    {"ListWithoutPrefix", {{"JobPQPresets", "PQBARE"}, {"Resolution", "Qnd1200dpi"}, {"JobColorSaver", "OFF"}}, {},
     true, true},
    {"LastFeatureWithoutOption", {{"JobPQPresets", "PQTRAIL"}, {"JobColorSaver", "ON"}, {"Resolution", "Qnd600dpi"}},
     {}, false, false},
    {"LongListReadWhole", {{"JobPQPresets", "PQLONG"}, {"Resolution", "Qnd600dpi"}}, {}, true, true},
    {"CustomPresetHasNoMembers", {{"JobPQPresets", "PQCUSTOM"}, {"Resolution", "Qnd600dpi"}}, {}, false, false},
    {"NoPresetSelected", {{"Resolution", "Qnd600dpi"}}, {}, false, false},
    {"LockedPresetWithFreeMembersStays", {{"JobPQPresets", "PQ1"}, {"Resolution", "Qnd600dpi"}},
     {{118, u"global"}}, true, false},
    {"LocallyLockedPresetWithFreeMembersStays", {{"JobPQPresets", "PQ1"}, {"Resolution", "Qnd600dpi"}},
     {{118, u"local"}}, true, false},
    {"LockedPresetWithALockedMemberSwitches", {{"JobPQPresets", "PQ1"}, {"Resolution", "Qnd600dpi"}},
     {{118, u"global"}, {37, u"local"}}, true, true},
    {"LockedMemberAloneSwitches", {{"JobPQPresets", "PQ1"}, {"Resolution", "Qnd600dpi"}}, {{44, u"global"}}, true,
     true},
};

class PresetCheck : public ::testing::TestWithParam<std::tuple<Held, size_t>> {};

// The query runs before the switch, because a switch would select PQCUSTOM, which has no members,
// and the query would then find nothing changed.
TEST_P(PresetCheck, SwitchesToTheCustomPresetWhenAMemberChanged)
{
    const PresetCase& c = kPresetCases[std::get<1>(GetParam())];
    const std::unique_ptr<GdlSnapshot> snapshot = lockstest::MakeHeldSnapshot(std::get<0>(GetParam()), PresetSnapshot());
    ASSERT_NE(snapshot, nullptr);
    std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
    for (const auto& [id, word] : c.locks) {
        SetFeatureLockState(record.get(), id, word);
    }
    // The snapshot gets a plain pointer while the test keeps ownership, so the record has to stay
    // alive until both calls below are done.
    snapshot->lockSource = record.get();
    lockstest::Owner owner;
    owner.helper.selected = c.selected;
    owner.Attach(*snapshot);

    EXPECT_EQ(HasPQPresetChanged(snapshot.get()), c.changed);
    ApplyCustomPQPresetIfChanged(snapshot.get());
    // The whole list of selections is compared, so selecting PQCUSTOM twice, or writing any other
    // feature as well, fails the case. It covers the query too, which must not select anything in
    // a row that expects none.
    const std::vector<std::pair<std::string, std::string>> selections =
        c.custom ? Pairs{{"JobPQPresets", "PQCUSTOM"}} : Pairs{};
    EXPECT_EQ(owner.helper.selections, selections);
    EXPECT_TRUE(owner.helper.outstandingTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetCheck,
                         ::testing::Combine(::testing::Values(Held::Tree, Held::Document),
                                            ::testing::Range<size_t>(0, std::size(kPresetCases))),
                         [](const auto& info) {
                             // Each case runs once per layer, and gtest needs unique test names,
                             // so the layer's name goes in front of the case's.
                             return std::string(lockstest::HeldName(std::get<0>(info.param))) + "_" +
                                    kPresetCases[std::get<1>(info.param)].name;
                         });

TEST(PresetCheckWithout, SnapshotOrOwnerIsUnchanged)
{
    EXPECT_FALSE(HasPQPresetChanged(nullptr));
    ApplyCustomPQPresetIfChanged(nullptr);

    const std::unique_ptr<GdlSnapshot> snapshot = lockstest::MakeHeldSnapshot(Held::Tree, PresetSnapshot());
    ASSERT_NE(snapshot, nullptr);
    // No owner is attached yet, so there are no selections to compare with the preset, and the
    // answer is unchanged.
    EXPECT_FALSE(HasPQPresetChanged(snapshot.get()));
    ApplyCustomPQPresetIfChanged(snapshot.get());

    // An owner without a core helper answers nothing.
    lockstest::Owner owner;
    owner.Attach(*snapshot);
    // Cleared after Attach so that the context itself is present and only its helper is missing, a
    // different state from the one without an owner above.
    owner.context.helper = nullptr;
    EXPECT_FALSE(HasPQPresetChanged(snapshot.get()));
    ApplyCustomPQPresetIfChanged(snapshot.get());
    EXPECT_TRUE(owner.helper.selections.empty());
}

}  // namespace
