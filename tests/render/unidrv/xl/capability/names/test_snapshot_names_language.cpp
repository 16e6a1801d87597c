/*
 * Checks which language's string names an option whose display name is a resource id, and how one
 * string is read out of a DLL's string table. The parameterised tests register DLLs holding the
 * same id in several languages, build a one-option description in either layer and read the
 * display name back. The later tests call LoadStringForLanguage directly on an empty snapshot,
 * with a marker-filled buffer that tells "nothing written" from "empty text written". Registered
 * modules and UI languages are state outside the snapshot, so they have to be in place before the
 * lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_names_fixture.h"
#include "standin/modules.h"
#include "standin/resource_modules.h"
#include "standin/text.h"
#include "win/errors.h"

namespace {

using namespace namestest;

constexpr LANGID kEnglishUs = 0x409;
constexpr LANGID kGerman = 0x407;
constexpr LANGID kJapanese = 0x411;
constexpr LANGID kFrench = 0x40C;

// An empty languageVersion leaves the *LanguageVersion attribute out altogether instead of writing
// an empty one. The single option takes its name from string 12 of the DLL that COMMON_RESDLL
// points to, so swapping dll changes which languages are on offer.
std::u16string Body(const std::u16string& languageVersion, const std::u16string& dll = u"common.dll")
{
    return (languageVersion.empty() ? std::u16string() : Attribute(u"*LanguageVersion", languageVersion)) +
           ResourceDllFeature({{u"COMMON_RESDLL", dll}}) +
           Feature(u"MediaType", Option(u"COMMON", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"12")));
}

class SnapshotNamesLanguage : public SnapshotNamesTest, public ::testing::WithParamInterface<Layer> {
protected:
    void SetUp() override
    {
        SnapshotNamesTest::SetUp();
        standin::RegisterResourceModule(kCommonDllPath, {{kJapanese, 12, u"Japanese Twelve"},
                                                         {kEnglishUs, 12, u"English Twelve"},
                                                         {kGerman, 12, u"German Twelve"}});
        // Holds no English string, so a lookup that misses its own language also misses the
        // English fallback and ends at the DLL's default.
        standin::RegisterResourceModule(u"C:\\Drivers\\european.dll",
                                        {{kGerman, 12, u"German Twelve"}, {kFrench, 12, u"French Twelve"}});
    }
};

TEST_P(SnapshotNamesLanguage, TheSnapshotsLanguageNamesTheStringTable)
{
    // The system and user languages differ wherever it matters which one was used: the system
    // language replaces an unknown table name, while the user language only shows in the last
    // step, the DLL's default string.
    struct Case {
        const char16_t* languageVersion;
        LANGID systemUi;
        LANGID userUi;
        const char16_t* dll;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"Japanese", kEnglishUs, kEnglishUs, u"common.dll", u"Japanese Twelve"},
        {u"German", kEnglishUs, kEnglishUs, u"common.dll", u"German Twelve"},
        {u"English", kGerman, kGerman, u"common.dll", u"English Twelve"},
        // Not a table name, or none at all: the system's UI language.
        {u"japanese", kGerman, kEnglishUs, u"common.dll", u"German Twelve"},
        {u"Japan", kGerman, kEnglishUs, u"common.dll", u"German Twelve"},
        {u"Klingon", kJapanese, kEnglishUs, u"common.dll", u"Japanese Twelve"},
        {u"", kJapanese, kEnglishUs, u"common.dll", u"Japanese Twelve"},
        // A language the DLL lacks: English (United States).
        {u"Korean", kEnglishUs, kEnglishUs, u"common.dll", u"English Twelve"},
        {u"japanese", kFrench, kFrench, u"common.dll", u"English Twelve"},
        // Neither that language nor English: the string the DLL gives by default.
        {u"Japanese", kEnglishUs, kEnglishUs, u"european.dll", u"German Twelve"},
        {u"Japanese", kEnglishUs, kFrench, u"european.dll", u"French Twelve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << " " << testing::PrintToString(c.languageVersion)
                                        << " " << testing::PrintToString(c.dll) << std::hex << " system "
                                        << c.systemUi << " user " << c.userUi);
        // The language lookup is tied to the module in g_hModule; the test after this one leaves
        // out this assignment and gets the DLL's default string instead.
        g_hModule = standin::RegisterInProcessModule(kParvexVariantNPath);
        standin::SetSystemUILanguage(c.systemUi);
        standin::SetUserUILanguage(c.userUi);
        GdlSnapshot& snapshot = Make(GetParam(), Body(c.languageVersion, c.dll));
        EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"), c.name);
    }
}

// With German as the user language the default is "German Twelve", although the description says
// Japanese and common.dll has a Japanese string 12. A lookup by the snapshot's language would
// therefore be noticed.
TEST_P(SnapshotNamesLanguage, OtherVariantsTakeWhatTheDllGivesByDefault)
{
    standin::SetUserUILanguage(kGerman);
    GdlSnapshot& snapshot = Make(GetParam(), Body(u"Japanese"));
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"), u"German Twelve");
}

TEST_P(SnapshotNamesLanguage, LanguageVersionNames)
{
    struct Case {
        const char16_t* name;
        LANGID language;
    };
    const Case cases[] = {
        {u"Danish", 0x406},
        {u"Spanish", 0xC0A},
        {u"Norwegian", 0x414},
        {u"Simplified Chinese", 0x804},
        {u"Traditional Chinese", 0x404},
        {u"Czech", 0x405},
        {u"Hungarian", 0x40E},
        {u"Chinese", 0x41D},  // not a table name: the system's UI language
        {u"DANISH", 0x41D},
    };
    // 0x41D belongs to no valid name in the table and differs from the user language, so a result
    // of 0x41D can only come from the system language.
    standin::SetSystemUILanguage(0x41D);
    standin::SetUserUILanguage(kGerman);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << " " << testing::PrintToString(c.name));
        GdlSnapshot& snapshot = Make(GetParam(), Attribute(u"*LanguageVersion", c.name));
        EXPECT_EQ(snapshot.GetSnapshotLanguageId(), c.language);
    }
    // Without a *LanguageVersion attribute the answer is the same as for an unknown name.
    GdlSnapshot& none = Make(GetParam(), Attribute(u"*ModelName", u"No language"));
    EXPECT_EQ(none.GetSnapshotLanguageId(), 0x41D);
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotNamesLanguage, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return LayerName(info.param); });

// LoadStringForLanguage on its own: the block of the language, else of English (United States),
// else LoadStringW; within the block's bytes and the caller's buffer.
class SnapshotStringForLanguage : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetModules();
        standin::ResetTextSettings();
        // String tables are stored in blocks of 16 ids, block number id / 16 + 1. Ids 1, 17 and 33
        // thus fall into blocks 1, 2 and 3, which gives each language a different set of blocks to
        // find or miss.
        module_ = standin::RegisterResourceModule(
            u"C:\\Drivers\\strings.dll", {{kJapanese, 1, u"Japanese One"}, {kEnglishUs, 1, u"English One"},
                                          {kEnglishUs, 17, u"English Seventeen"}, {kGerman, 33, u"German"}});
    }
    void TearDown() override
    {
        standin::ResetModules();
        standin::ResetTextSettings();
    }

    // Returns the text up to the terminator. If the call wrote nothing there is no terminator,
    // find gives npos and all 40 markers come back. The buffer is longer than the default size of
    // 32.
    std::u16string Load(LANGID language, UINT id, DWORD size = 32)
    {
        std::u16string buffer(40, u'#');
        snapshot_.LoadStringForLanguage(module_, language, buffer.data(), id, size);
        return buffer.substr(0, buffer.find(u'\0'));
    }

    HMODULE module_ = nullptr;
    GdlSnapshot snapshot_;
};

TEST_F(SnapshotStringForLanguage, BlocksByLanguageThenEnglishThenTheDefault)
{
    const std::u16string untouched(40, u'#');
    struct Case {
        LANGID language;
        UINT id;
        DWORD size;
        std::u16string text;
    };
    // The size counts the terminator: "Japanese One" has 12 units and needs 13. Id 0x10001 cut to
    // 16 bits would be 1 and wrongly find "Japanese One".
    const Case cases[] = {
        {kJapanese, 1, 32, u"Japanese One"},
        {kGerman, 1, 32, u"English One"},    // no German block 1
        {kJapanese, 17, 32, u"English Seventeen"},  // no Japanese block 2
        {kJapanese, 33, 32, u"German"},      // neither: what LoadStringW gives
        {kJapanese, 2, 32, u""},             // in the block, but empty: the empty text
        {kJapanese, 1, 13, u"Japanese One"},  // 12 units fit 13
        {kJapanese, 1, 12, untouched},      // a string as long as the buffer is not copied
        {kJapanese, 1, 0, untouched},
        {kJapanese, 0x10001, 32, untouched},  // would wrap onto block 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.language << std::dec << " id " << c.id << " size " << c.size);
        EXPECT_EQ(Load(c.language, c.id, c.size), c.text);
    }

    WCHAR buffer[4] = {u'#', 0};
    snapshot_.LoadStringForLanguage(nullptr, kJapanese, buffer, 1, 4);
    EXPECT_EQ(buffer[0], u'#');
    // No result to compare: the call only has to return without writing through the null buffer.
    snapshot_.LoadStringForLanguage(module_, kJapanese, nullptr, 1, 4);
}

TEST_F(SnapshotStringForLanguage, ADamagedBlockLeavesTheBufferAsItWas)
{
    // Block 1 in Japanese: entry 0 is "ab", entry 1 claims 300 units the block does not hold.
    ASSERT_TRUE(standin::SetModuleResource(module_, 6, 1, kJapanese, {2, 0, 'a', 0, 'b', 0, 0x2C, 0x01, 'c', 0}));
    EXPECT_EQ(Load(kJapanese, 0), u"ab");
    // English block 1 does have a string 1, so the markers also show that a damaged block does not
    // lead on to the English fallback.
    EXPECT_EQ(Load(kJapanese, 1), std::u16string(40, u'#'));
    // Entry 5 can only be reached by stepping over entry 1, whose length already leads past the
    // end of the block.
    EXPECT_EQ(Load(kJapanese, 5), std::u16string(40, u'#'));
}

}  // namespace
