// The enhanced-resolution option kept in step with the selected resolution through each enhanced
// option's "*BaseResolution". The tree layer does the work; the document layer keeps the caller's
// option and answers E_FAIL.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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

std::u16string Enhanced(const std::u16string& keyword, const std::u16string& base)
{
    return Option(keyword, base.empty() ? std::u16string() : Attribute(u"*BaseResolution", base));
}

// R2400 is both a resolution keyword and an enhanced option; two options are based on R1200.
const std::u16string kEnhancedOptions = Enhanced(u"E600", u"R600") + Enhanced(u"E1200", u"R1200") +
                                        Enhanced(u"E1200B", u"R1200") + Enhanced(u"R2400", u"R2400") +
                                        Enhanced(u"EPLAIN", u"") + Enhanced(u"E2400", u"R2400");

const std::u16string kWithDefault =
    Feature(u"JobEnhancedPageResolution", Attribute(u"*DefaultOption", u"E600") + kEnhancedOptions);
const std::u16string kWithoutDefault = Feature(u"JobEnhancedPageResolution", kEnhancedOptions);

constexpr BOOLEAN kUntouchedFlag = 7;

struct Case {
    const char* label;
    const std::u16string* body;
    const char* resolution;
    const char* enhanced;  // the caller's option before the call
    HRESULT result;
    const char* after;     // the buffer's text afterwards
    BOOLEAN changed;
};

const Case kCases[] = {
    {"already based on the resolution", &kWithDefault, "R600", "E600", S_OK, "E600", 0},
    {"the default is based on the resolution", &kWithDefault, "R600", "E1200", S_OK, "E600", 1},
    {"the first option based on the resolution", &kWithDefault, "R1200", "E600", S_OK, "E1200", 1},
    {"the second option based on it is kept", &kWithDefault, "R1200", "E1200B", S_OK, "E1200B", 0},
    {"an unknown current option", &kWithDefault, "R1200", "NONE", S_OK, "E1200", 1},
    {"an empty current option", &kWithDefault, "R1200", "", S_OK, "E1200", 1},
    {"an option without a base is based on nothing", &kWithDefault, "R1200", "EPLAIN", S_OK, "E1200", 1},
    {"the resolution is itself an enhanced option", &kWithDefault, "R2400", "E600", S_OK, "R2400", 1},
    {"the resolution option, current option based on it", &kWithDefault, "R2400", "E2400", S_OK, "E2400", 0},
    {"resolutions compare with case", &kWithDefault, "r1200", "E1200", E_FAIL, "E600", 1},
    {"nothing based on it: the default", &kWithDefault, "R300", "E1200", E_FAIL, "E600", 1},
    {"nothing based on it and no default: empty", &kWithoutDefault, "R300", "E1200", E_FAIL, "", 1},
    {"no default: the first option based on it", &kWithoutDefault, "R600", "E1200", S_OK, "E600", 1},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class SnapshotEnhancedResolution : public ::testing::TestWithParam<Case> {};

TEST_P(SnapshotEnhancedResolution, Tree)
{
    const Case& c = GetParam();
    const auto snapshot = attributetest::MakeSnapshot(Layer::Tree, SnapshotText(*c.body));
    ASSERT_NE(snapshot, nullptr);
    char enhanced[260] = {};
    std::strcpy(enhanced, c.enhanced);
    BOOLEAN changed = kUntouchedFlag;
    EXPECT_EQ(snapshot->SyncEnhancedResolution(c.resolution, enhanced, sizeof enhanced, &changed), c.result);
    EXPECT_STREQ(enhanced, c.after);
    EXPECT_EQ(changed, c.changed);
}

// The document layer never changes the caller's option.
TEST_P(SnapshotEnhancedResolution, Document)
{
    const Case& c = GetParam();
    const auto snapshot = attributetest::MakeSnapshot(Layer::Document, SnapshotText(*c.body));
    ASSERT_NE(snapshot, nullptr);
    char enhanced[260] = {};
    std::strcpy(enhanced, c.enhanced);
    BOOLEAN changed = kUntouchedFlag;
    EXPECT_EQ(snapshot->SyncEnhancedResolution(c.resolution, enhanced, sizeof enhanced, &changed), E_FAIL);
    EXPECT_STREQ(enhanced, c.enhanced);
    EXPECT_EQ(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SnapshotEnhancedResolution, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SnapshotEnhancedResolutionBuffers, CutToTheBufferAndReadNoFurther)
{
    const auto snapshot = attributetest::MakeSnapshot(Layer::Tree, SnapshotText(kWithDefault));
    ASSERT_NE(snapshot, nullptr);

    // A keyword that fills its buffer without a terminator is read up to the buffer's end.
    std::vector<char> full = {'E', '6', '0', '0'};
    BOOLEAN changed = kUntouchedFlag;
    EXPECT_EQ(snapshot->SyncEnhancedResolution("R600", full.data(), static_cast<DWORD>(full.size()), &changed), S_OK);
    EXPECT_EQ(changed, 0);

    // A new option is cut to the buffer and terminated.
    char shortBuffer[5] = "E600";
    EXPECT_EQ(snapshot->SyncEnhancedResolution("R1200", shortBuffer, 4, &changed), S_OK);
    EXPECT_STREQ(shortBuffer, "E12");
    EXPECT_EQ(changed, 1);

    // The flag is optional.
    char enhanced[16] = "E600";
    EXPECT_EQ(snapshot->SyncEnhancedResolution("R1200", enhanced, sizeof enhanced, nullptr), S_OK);
    EXPECT_STREQ(enhanced, "E1200");
}

TEST(SnapshotEnhancedResolutionBuffers, RefusedArguments)
{
    const auto snapshot = attributetest::MakeSnapshot(Layer::Tree, SnapshotText(kWithDefault));
    ASSERT_NE(snapshot, nullptr);
    char enhanced[16] = "E600";
    BOOLEAN changed = kUntouchedFlag;
    EXPECT_EQ(snapshot->SyncEnhancedResolution(nullptr, enhanced, sizeof enhanced, &changed), E_FAIL);
    EXPECT_EQ(snapshot->SyncEnhancedResolution("R1200", nullptr, sizeof enhanced, &changed), E_FAIL);
    EXPECT_EQ(changed, kUntouchedFlag);
    EXPECT_STREQ(enhanced, "E600");

    // Without a tree or a document the flag is cleared.
    GdlSnapshot unloaded;
    EXPECT_EQ(unloaded.SyncEnhancedResolution("R1200", enhanced, sizeof enhanced, &changed), E_FAIL);
    EXPECT_EQ(changed, 0);
    EXPECT_STREQ(enhanced, "E600");
}

// Typed in from the sample snapshot.
TEST(SnapshotEnhancedResolutionBuffers, SampleSnapshot)
{
    const auto sample = attributetest::MakeSnapshot(Layer::Tree, gettertest::SampleSnapshotText());
    ASSERT_NE(sample, nullptr);
    // Its options carry the resolution keywords themselves, each based on the resolution it names.
    char enhanced[260] = "Qnd600dpi";
    BOOLEAN changed = 0;
    EXPECT_EQ(sample->SyncEnhancedResolution("Qnd600dpi", enhanced, sizeof enhanced, &changed), S_OK);
    EXPECT_STREQ(enhanced, "Qnd600dpi");
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(sample->SyncEnhancedResolution("Qnd1200dpi", enhanced, sizeof enhanced, &changed), S_OK);
    EXPECT_STREQ(enhanced, "Qnd1200dpi");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(sample->SyncEnhancedResolution("Qnd300dpi", enhanced, sizeof enhanced, &changed), S_OK);
    EXPECT_STREQ(enhanced, "Qnd300dpi");
    EXPECT_EQ(changed, 1);
    // A resolution no option is based on falls back to the default option.
    EXPECT_EQ(sample->SyncEnhancedResolution("Qnd2400dpi", enhanced, sizeof enhanced, &changed), E_FAIL);
    EXPECT_STREQ(enhanced, "Qnd600dpi");
}

}  // namespace
