// The n-up option list in both layers: an effective minimum lock on the pages per sheet leaves out
// the options below the current value, by the lock's state and where local locks apply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "snapshot_options_fixture.h"
#include "win/errors.h"

namespace {

using attributetest::Layer;
using optionstest::ListBuffer;

// The setting whose lock word these tests change; the filter on the n-up list follows that word.
constexpr FeatureId kNUpSetting = 63;

class SnapshotNUpOptions : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override
    {
        snapshot = attributetest::MakeSnapshot(GetParam(), gettertest::SnapshotText(optionstest::kOptionsBody));
        ASSERT_NE(snapshot, nullptr);
        // The snapshot gets a plain pointer while the fixture keeps ownership, so later changes to
        // the record are seen by the same snapshot.
        snapshot->lockSource = record.get();
    }

    // Declared before the snapshot so that it is destroyed after it, and lockSource stays valid
    // for the snapshot's whole life.
    std::unique_ptr<PrivateDevmode> record = std::make_unique<PrivateDevmode>();
    std::unique_ptr<GdlSnapshot> snapshot;
};

TEST_P(SnapshotNUpOptions, FilterByLockStateAndCurrentValue)
{
    const std::vector<std::string> all = {"1", "2", "4", "6", "9", "16"};
    // needed is 8 bytes per pointer for count + 1 entries, each text with its terminator, and 1
    // byte for the final empty text. The full list takes 56 + 13 + 1 = 70; with value 6 it takes
    // 40 + 9 + 1 = 50. "1" stays in the list although it is below the current value.
    struct Case {
        const char* label;
        BYTE lockIsMinimum;
        const WCHAR* lockWord;
        DWORD flags;
        const char* currentValue;
        DWORD count;
        DWORD needed;
        std::vector<std::string> kept;
    } const cases[] = {
        {"global lock, value 6", 1, u"global", 0, "6", 4, 50, {"1", "6", "9", "16"}},
        {"global lock, value 4", 1, u"global", 0, "4", 5, 60, {"1", "4", "6", "9", "16"}},
        {"global lock, value 16", 1, u"global", 0, "16", 2, 30, {"1", "16"}},
        {"local lock where local locks apply", 1, u"local", kSnapshotFlagLocalLocksApply, "6", 4, 50,
         {"1", "6", "9", "16"}},
        {"local lock where they do not", 1, u"local", 0, "6", 6, 70, all},
        {"unlocked", 1, u"unlocked", 0, "6", 6, 70, all},
        {"lock is no minimum", 0, u"global", 0, "6", 6, 70, all},
        {"minimum byte other than 1", 2, u"global", 0, "6", 6, 70, all},
        {"no current value", 1, u"global", 0, nullptr, 6, 70, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every row sets the minimum byte, the lock word and the flags anew, so nothing carries
        // over from the row before. The snapshot is not rebuilt, which means the lock has to be
        // evaluated on each call.
        record->NUpLockIsMinimum = c.lockIsMinimum;
        SetFeatureLockState(record.get(), kNUpSetting, c.lockWord);
        snapshot->flags = c.flags;
        DWORD count = 0;
        DWORD needed = 0;
        // The size query fails for want of a buffer but still fills in both numbers; the second
        // call then has to succeed with exactly that many bytes.
        EXPECT_EQ(snapshot->EnumNUpOptions(nullptr, 0, &count, &needed, c.currentValue), E_FAIL);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(needed, c.needed);
        ListBuffer buffer(needed);
        EXPECT_EQ(snapshot->EnumNUpOptions(buffer.data(), buffer.size(), &count, &needed, c.currentValue), S_OK);
        EXPECT_EQ(buffer.Utf8Texts(c.kept.size()), c.kept);
        EXPECT_EQ(buffer.Utf8At(buffer.Offset(c.kept.size())), "");
    }
}

// "5" is no option, yet 2 and 4 are still dropped as smaller. The count is not lowered to match:
// it says 6 while four texts are stored, so a caller has to stop at the empty text in entry 4.
TEST_P(SnapshotNUpOptions, ValueOutsideTheTableKeepsTheFullCount)
{
    record->NUpLockIsMinimum = 1;
    SetFeatureLockState(record.get(), kNUpSetting, u"global");
    DWORD count = 0;
    DWORD needed = 0;
    // Well above the 70 bytes of the full list, so lack of space plays no part in what is left
    // out.
    ListBuffer buffer(200);
    EXPECT_EQ(snapshot->EnumNUpOptions(buffer.data(), buffer.size(), &count, &needed, "5"), S_OK);
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(buffer.Utf8Texts(4), (std::vector<std::string>{"1", "6", "9", "16"}));
    EXPECT_EQ(buffer.Utf8At(buffer.Offset(4)), "");
    // The two spare pointer entries are not written.
    EXPECT_TRUE(buffer.EntryUntouched(5));
    EXPECT_TRUE(buffer.EntryUntouched(6));
}

// The general keyword call hands its last argument on as the current value for this one feature
// name, and gives the same four texts in 50 bytes as the n-up call does for "6".
TEST_P(SnapshotNUpOptions, KeywordListOfTheNUpFeatureIsFiltered)
{
    record->NUpLockIsMinimum = 1;
    SetFeatureLockState(record.get(), kNUpSetting, u"global");
    DWORD count = 0;
    DWORD needed = 0;
    ListBuffer buffer(50);
    EXPECT_EQ(snapshot->EnumOptionKeywords("JobNUpAllDocumentsContiguously", buffer.data(), buffer.size(), &count,
                                           &needed, "6"),
              S_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(needed, 50u);
    EXPECT_EQ(buffer.Utf8Texts(4), (std::vector<std::string>{"1", "6", "9", "16"}));
    // Another spelling of the feature is an ordinary keyword list.
    EXPECT_EQ(snapshot->EnumOptionKeywords("jobnupalldocumentscontiguously", nullptr, 0, &count, &needed, "6"),
              E_FAIL);
    // The name is compared with case, so the lower-case spelling matches no feature and lists
    // nothing; E_FAIL comes from the null buffer, since even an empty list needs room.
    EXPECT_EQ(count, 0u);
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotNUpOptions, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

}  // namespace
