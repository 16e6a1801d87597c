#include <gtest/gtest.h>

#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_names_fixture.h"
#include "standin/modules.h"
#include "standin/resource_modules.h"
#include "win/errors.h"

namespace {

using namespace namestest;

constexpr LANGID kEnglishUs = 0x409;

// One option per way of naming it.
std::u16string MediaFeature()
{
    // Each keyword stands for one outcome. Strings 101 and 13 are not registered: UNIRES_GONE can
    // still fall back on its "*Name", while COMMON_GONE has no other attribute and stays nameless.
    return Feature(
        u"MediaType",
        Attribute(u"*Name", u"Media") +
            Option(u"BOTH", Attribute(u"*UniresValue", u"Literal Value") + Attribute(u"*Name", u"Plain Both")) +
            Option(u"UNIRES", Attribute(u"*UniresID", u"100")) +
            Option(u"UNIRES_GONE", Attribute(u"*UniresID", u"101") + Attribute(u"*Name", u"Fallback Name")) +
            Option(u"NAME", Attribute(u"*Name", u"Plain Name")) +
            Option(u"COMMON", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"12")) +
            Option(u"COMMON_GONE", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"13")) +
            Option(u"EXTRA", RcNameId(u"RESDLL", u"EXTRA_RESDLL", u"7")) +
            Option(u"NO_DLL", RcNameId(u"RESDLL", u"MISSING_RESDLL", u"5")) +
            Option(u"NO_KEY", RcNameId(u"RESDLL", u"NOSUCH_RESDLL", u"12")) +
            Option(u"NOTHING", u""));
}

class SnapshotNames : public SnapshotNamesTest, public ::testing::WithParamInterface<Layer> {
protected:
    void SetUp() override
    {
        SnapshotNamesTest::SetUp();
        // Only the strings that should be found are registered: 12 for an option and 40 for a
        // feature.
        common_ = standin::RegisterResourceModule(kCommonDllPath,
                                                  {{kEnglishUs, 12, u"Common Twelve"}, {kEnglishUs, 40, u"Bins"}});
        unires_ = standin::RegisterResourceModule(kUniresDllPath, {{kEnglishUs, 100, u"Unires Hundred"}});
        extra_ = standin::RegisterResourceModule(kExtraDllPath, {{kEnglishUs, 7, u"Extra Seven"}});
    }

    // Handles from registration, compared with the snapshot's own DLL fields and used to read load
    // counts.
    HMODULE common_ = nullptr;
    HMODULE unires_ = nullptr;
    HMODULE extra_ = nullptr;
};

// Goes both ways: from keyword to display name, then from that name back to the keyword.
TEST_P(SnapshotNames, OptionNamesComeFromTheFirstAttributeThatGivesOne)
{
    GdlSnapshot& snapshot = Make(GetParam(), StandardResourceDlls() + MediaFeature());
    struct Case {
        const char16_t* option;
        const char16_t* name;
    };
    // BOTH carries two names and shows that "*UniresValue" comes before "*Name".
    const Case cases[] = {
        {u"BOTH", u"Literal Value"},
        {u"UNIRES", u"Unires Hundred"},
        {u"UNIRES_GONE", u"Fallback Name"},  // a string the DLL lacks lets "*Name" speak
        {u"NAME", u"Plain Name"},
        {u"COMMON", u"Common Twelve"},
        {u"COMMON_GONE", u""},
        {u"EXTRA", u"Extra Seven"},
        {u"NO_DLL", u""},
        {u"NO_KEY", u""},
        {u"NOTHING", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << " " << testing::PrintToString(c.option));
        EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", c.option), c.name);
        // Options without a name are left out of the way back, because there is no text to search
        // for.
        if (c.name[0] != 0) {
            // Filled beforehand, so a call that returned S_OK without writing a keyword would fail
            // the comparison.
            char keyword[32] = "untouched";
            // The hint is 0, the BOTH option, so the others are reached by searching past it.
            // Paper code 0 leaves the name as the only way to match.
            EXPECT_EQ(snapshot.FindOptionKeyword("MediaType", 0, c.name, 0, keyword, sizeof keyword), S_OK);
            // The keyword comes back in narrow characters and is widened one by one to compare it
            // with the UTF-16 one; this suits the plain ASCII keywords used here.
            EXPECT_EQ(std::u16string(keyword, keyword + std::char_traits<char>::length(keyword)), c.option);
        }
    }
}

TEST_P(SnapshotNames, FeatureNames)
{
    GdlSnapshot& snapshot =
        Make(GetParam(), StandardResourceDlls() + Feature(u"Plain", Attribute(u"*Name", u"Paper Size")) +
                             Feature(u"Composite", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"40")) +
                             Feature(u"Literal", Attribute(u"*UniresValue", u"Literal Feature")) +
                             Feature(u"Unnamed", u""));
    // The layers disagree on features that give no name: the tree answers S_OK with empty text,
    // the document reports a failure or S_FALSE and writes nothing.
    const bool tree = GetParam() == Layer::Tree;
    struct Case {
        const char* feature;
        HRESULT result;
        const char16_t* name;
    };
    // The document layer reads only "*Name" and "*rcNameID" of a feature; a missing feature is
    // its query's S_FALSE there, with the buffer untouched.
    const Case cases[] = {
        {"Plain", S_OK, u"Paper Size"},
        {"Composite", S_OK, u"Bins"},
        {"Literal", tree ? S_OK : E_FAIL, tree ? u"Literal Feature" : u"#####"},
        {"Unnamed", tree ? S_OK : E_FAIL, tree ? u"" : u"#####"},
        {"Absent", tree ? S_OK : S_FALSE, tree ? u"" : u"#####"},
        {"It's", tree ? S_OK : S_FALSE, tree ? u"" : u"#####"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << " " << c.feature);
        // Five marks followed by zeros, so an untouched buffer reads as "#####".
        WCHAR buffer[16] = {u'#', u'#', u'#', u'#', u'#'};
        EXPECT_EQ(snapshot.GetFeatureDisplayName(c.feature, buffer, 16), c.result);
        EXPECT_EQ(std::u16string(buffer), c.name);
        // Comparing the text alone would pass with just the first character cleared, so the tree
        // layer's empty answer is checked over all 16 characters.
        if (tree && c.name[0] == 0) {
            EXPECT_EQ(std::u16string(buffer, 16), std::u16string(16, u'\0'));  // the whole buffer zeroed
        }
    }

    // Room for five characters holds four and the closing null: "Paper Size" is cut to "Pape" and
    // still counts as S_OK.
    WCHAR small[5] = {u'#', u'#', u'#', u'#', u'#'};
    EXPECT_EQ(snapshot.GetFeatureDisplayName("Plain", small, 5), S_OK);
    EXPECT_EQ(std::u16string(small), u"Pape");
    WCHAR buffer[8] = {};
    EXPECT_EQ(snapshot.GetFeatureDisplayName(nullptr, buffer, 8), E_FAIL);
    EXPECT_EQ(snapshot.GetFeatureDisplayName("Plain", nullptr, 8), E_FAIL);
}

TEST_P(SnapshotNames, ACachedDllIsLoadedOnceAndFreedWithTheSnapshot)
{
    GdlSnapshot& snapshot = Make(GetParam(), StandardResourceDlls() + MediaFeature());
    // Counts are compared with this starting value, because registering a module may already count
    // as a load.
    const LONG registered = standin::ModuleLoadCount(common_);

    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"), u"Common Twelve");
    // The field holds the very handle that was registered, which shows the DLL was kept after the
    // first string.
    EXPECT_EQ(snapshot.commonResDll, common_);
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"), u"Common Twelve");
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON_GONE"), u"");
    // Three lookups, one of them for a string the DLL lacks, add a single load between them.
    EXPECT_EQ(standin::ModuleLoadCount(common_), registered + 1);

    // A key without a field loads its DLL for each string and lets it go again.
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"EXTRA"), u"Extra Seven");
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"EXTRA"), u"Extra Seven");
    // The common DLL is one above its starting count because the snapshot holds it. Being one
    // below that puts the extra DLL back at its own start, given that both were registered alike.
    EXPECT_EQ(standin::ModuleLoadCount(extra_), standin::ModuleLoadCount(common_) - 1);

    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"UNIRES"), u"Unires Hundred");
    EXPECT_EQ(snapshot.uniresDll, unires_);
    // The snapshot reference must not be used after this; only the module handles are read from
    // here on.
    DropSnapshot();
    EXPECT_EQ(standin::ModuleLoadCount(common_), registered);
    // The universal DLL was registered in the same way as the common one, so the same starting
    // count serves for both.
    EXPECT_EQ(standin::ModuleLoadCount(unires_), registered);
}

TEST_P(SnapshotNames, AMissingDllIsTriedAgainOnTheNextString)
{
    // The description names late.dll before any such module is registered, so the first lookup has
    // to fail.
    GdlSnapshot& snapshot =
        Make(GetParam(), ResourceDllFeature({{u"COMMON_RESDLL", u"late.dll"}}) + MediaFeature());
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"), u"");
    // A failed load leaves the field null, which is what lets the next string try again.
    EXPECT_EQ(snapshot.commonResDll, nullptr);

    // Registered in Parvex's folder while the snapshot already exists; the same snapshot must pick
    // it up without being rebuilt.
    HMODULE late = standin::RegisterResourceModule(u"C:\\Drivers\\late.dll", {{kEnglishUs, 12, u"Late Twelve"}});
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"), u"Late Twelve");
    EXPECT_EQ(snapshot.commonResDll, late);
}

TEST_P(SnapshotNames, ResourceDllNamesAreFileNamesInParvexsFolder)
{
    // Each of these is registered where the name would lead, so only refusing the name keeps it
    // from being read.
    const std::u16string longName = std::u16string(250, u'a') + u".dll";
    // The folder takes 11 characters and the name 254, together 265. Cut to 259, the path keeps
    // 248 letters and loses ".dll"; a module waits there in case a shortened path were loaded.
    const std::u16string cutPath = (u"C:\\Drivers\\" + longName).substr(0, 259);
    standin::RegisterResourceModule(cutPath, {{kEnglishUs, 12, u"Cut path"}});
    // Both "..\common.dll" and "sub/../../common.dll" lead here from C:\Drivers.
    standin::RegisterResourceModule(u"C:\\common.dll", {{kEnglishUs, 12, u"Parent folder"}});
    standin::RegisterResourceModule(u"D:\\Elsewhere\\other.dll", {{kEnglishUs, 12, u"Other drive"}});

    // Without Parvex's folder the document layer loads by name alone, where a path would count.
    const HMODULE parvex = g_hModule;
    for (const HMODULE module : {parvex, static_cast<HMODULE>(nullptr)}) {
        g_hModule = module;
        for (const std::u16string& file :
             {longName, std::u16string(u"..\\common.dll"), std::u16string(u"D:\\Elsewhere\\other.dll"),
              std::u16string(u"D:other.dll"), std::u16string(u"sub/../../common.dll"), std::u16string(u"..")}) {
            SCOPED_TRACE(testing::Message() << LayerName(GetParam()) << (module ? " beside Parvex " : " by name ")
                                            << testing::PrintToString(file));
            // The file name is part of the description, so each name needs a snapshot of its own.
            GdlSnapshot& snapshot =
                Make(GetParam(), ResourceDllFeature({{u"COMMON_RESDLL", file}}) + MediaFeature());
            EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"), u"");
            // An empty name could also come from a DLL that lacks the string; the null field shows
            // that no DLL was kept.
            EXPECT_EQ(snapshot.commonResDll, nullptr);
        }
    }
}

TEST_P(SnapshotNames, WithoutParvexsFolderOnlyTheDocumentLayerLoadsByName)
{
    // Cleared before the first lookup, since a DLL already cached would hide the missing folder.
    g_hModule = nullptr;
    GdlSnapshot& snapshot = Make(GetParam(), StandardResourceDlls() + MediaFeature());
    // The tree layer needs the folder to form a path and gives no name without it.
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"COMMON"),
              GetParam() == Layer::Tree ? u"" : u"Common Twelve");
}

TEST_P(SnapshotNames, TheUniversalDllIsTheOneOfEachLayer)
{
    // The tree layer reads the DLL that RESDLL names beside Parvex; the document layer reads
    // unires.dll beside the driver's configuration file, or by name without a driver. A load by
    // name finds the first module of that name, so that one is registered first.
    standin::ResetModules();
    // Parvex is registered again after the reset, and the global handle is replaced to match.
    g_hModule = standin::RegisterInProcessModule(kParvexPath);
    standin::RegisterResourceModule(u"D:\\Config\\unires.dll", {{kEnglishUs, 100, u"Config Hundred"}});
    standin::RegisterResourceModule(kUniresDllPath, {{kEnglishUs, 100, u"Driver Hundred"}});
    // The file name differs from unires.dll, so the document layer cannot reach this one by
    // accident.
    standin::RegisterResourceModule(u"C:\\Drivers\\tree_unires.dll", {{kEnglishUs, 100, u"Tree Hundred"}});
    const std::u16string body = ResourceDllFeature({{u"UniresDLL", u"tree_unires.dll"}}) + MediaFeature();
    const bool tree = GetParam() == Layer::Tree;

    GdlSnapshot& snapshot = Make(GetParam(), body);
    // Each DLL has its own text for string 100, so the text alone tells which one was read.
    EXPECT_EQ(OptionDisplayName(snapshot, u"MediaType", u"UNIRES"), tree ? u"Tree Hundred" : u"Driver Hundred");

    GdlSnapshot& withoutPrinter = Make(GetParam(), body);
    // Cleared before any name is asked for, and in a second snapshot, because the first has
    // already cached its universal DLL.
    withoutPrinter.printer = nullptr;
    EXPECT_EQ(OptionDisplayName(withoutPrinter, u"MediaType", u"UNIRES"), tree ? u"Tree Hundred" : u"Config Hundred");
}

// The document layer's string load on its own: S_OK only with a string in the buffer.
TEST_F(SnapshotNamesTest, DocumentResourceStringsNeedARoomyBufferAndAnIdentifier)
{
    // String 0 really exists here, so the failure for identifier 0 shows a refusal and not an
    // absent string.
    standin::RegisterResourceModule(kCommonDllPath, {{kEnglishUs, 0, u"Zero"}, {kEnglishUs, 12, u"Common Twelve"}});
    GdlSnapshot& snapshot = Make(Layer::Document, StandardResourceDlls());
    struct Case {
        const char16_t* key;
        LONG id;
        DWORD size;
        HRESULT result;
        const char16_t* text;
    };
    // Identifier 65548 is 65536 + 12 and would become 12 if cut to 16 bits. Size 5 leaves room for
    // "Comm" and the null.
    const Case cases[] = {
        {u"COMMON_RESDLL", 12, 16, S_OK, u"Common Twelve"},
        {u"COMMON_RESDLL", 12, 5, S_OK, u"Comm"},
        {u"COMMON_RESDLL", 0, 16, E_FAIL, u""},    // identifier 0 loads nothing
        {u"COMMON_RESDLL", 13, 16, E_FAIL, u""},   // not in the DLL: the buffer is cleared
        {u"COMMON_RESDLL", 65548, 16, E_FAIL, u""},  // beyond 16 bits, not string 12
        {u"COMMON_RESDLL", -1, 16, E_FAIL, u""},
        {u"MISSING_RESDLL", 12, 16, E_FAIL, u""},
        {u"COMMON_RESDLL", 12, 0, E_FAIL, u"#######"},  // no room: nothing written at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.key) << " " << c.id << " size " << c.size);
        // Seven marks and then zeros: "#######" afterwards means nothing was written, empty text
        // means the buffer was cleared.
        WCHAR buffer[16] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
        EXPECT_EQ(snapshot.LoadResourceString(buffer, c.size, u"RESDLL", c.key, c.id), c.result);
        EXPECT_EQ(std::u16string(buffer), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotNames, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return LayerName(info.param); });

}  // namespace
