// Where a job-start load takes its snapshot from: the remote-desktop module, the printer's
// processing configuration, the third letter of the module's name and the states of the two
// cache files and the shipped file decide the layer, the text and which folders go.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/cache/snapshot_cache_file.h"
#include "snapshot_cache_environment.h"
#include "snapshot_layer_fixture.h"
#include "snapshot_locks_fixture.h"
#include "standin/identity.h"
#include "standin/module_presence.h"

namespace {

using namespace cachetest;
using snapshottest::LayerHasFeature;
using snapshottest::LayerHasOption;
using lockstest::DisableWord;
using lockstest::Store;

// Arranges cache files, a shipped file, a module name and printer data, runs LoadSnapshot, then
// checks which layer holds the result and whose text it carries. The text Arrange places has a
// single feature named after its source, so finding that feature tells which file was read, and a
// marker in each driver folder tells whether the folder was deleted. SnapshotLoadSources runs
// these checks over a table, while SnapshotLoad covers refused text, user rights, unusable handles
// and repeated loads into one object. Arrangement comes before the load it should affect.
enum class Used { None, Tree, Document };

// ASSERT_EQ needs a function that returns void. When it fails it leaves this helper and not the
// calling test, which goes on with the configuration unset.
void SetProcessConfig(HANDLE printer, DWORD value)
{
    std::u16string name = u"ProcessConfig";
    ASSERT_EQ(SetPrinterDataW(printer, name.data(), REG_DWORD, reinterpret_cast<LPBYTE>(&value), sizeof(value)),
              static_cast<DWORD>(ERROR_SUCCESS));
}

// Lets the layer comparison fail with readable words in place of enum numbers.
const char* UsedName(Used used)
{
    return used == Used::Tree ? "tree" : used == Used::Document ? "document" : "none";
}

// The fields up to shipped are what the test arranges, and the rest is what it expects. The
// expected result code has no field of its own: it is S_OK exactly when used is not None.
struct SourceCase {
    const char* what;
    bool remoteModule;
    DWORD processConfig;
    bool familyU;
    // Arrange turns these states into files: Bad gets a Version-2.0 header, Empty has no bytes,
    // and NotGdl has the good version followed by XML- where GDL- belongs.
    File user;
    File common;
    bool shipped;
    Used used;
    const char* source;  // the feature that names the text's source; null when nothing loaded
    // One flag serves both folders because they go together: in the family U row with a damaged
    // common cache, the user's marker disappears as well.
    bool foldersDeleted;
};

// googletest finds this overload by argument-dependent lookup and prints the description; without
// it a failing parameter would be shown as raw bytes.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.what; }

// Neighbouring rows show which input decides. With no user cache and a good common one, familyU
// false gives the shipped text and familyU true the common cache. With a damaged user cache and no
// module, familyU false still ends in a tree, built from the shipped text, while familyU true ends
// in the document, because the good common cache went with its folder. An empty file and one
// without GDL- also lead to the shipped text, but the folders stay.
const SourceCase kSourceCases[] = {
    // Without the remote-desktop module the tree is built from whatever text can be read.
    {"user cache", false, 0, false, File::Good, File::Good, true, Used::Tree, "UserCache", false},
    {"user cache, family U", false, 0, true, File::Good, File::Good, true, Used::Tree, "UserCache", false},
    {"no user cache: the shipped text, never the common cache", false, 0, false, File::Absent, File::Good, true,
     Used::Tree, "Shipped", false},
    {"no user cache, family U: the common cache", false, 0, true, File::Absent, File::Good, true, Used::Tree,
     "CommonCache", false},
    {"a damaged user cache goes, then the shipped text", false, 0, false, File::Bad, File::Good, true, Used::Tree,
     "Shipped", true},
    {"a damaged user cache, family U: nothing left to read, the shipped file into the document", false, 0, true,
     File::Bad, File::Good, true, Used::Document, "Shipped", true},
    {"family U, a damaged common cache", false, 0, true, File::Absent, File::Bad, true, Used::Document, "Shipped",
     true},
    {"family U, no cache: the shipped file into the document", false, 0, true, File::Absent, File::Absent, true,
     Used::Document, "Shipped", false},
    {"an empty user cache is absent", false, 0, false, File::Empty, File::Absent, true, Used::Tree, "Shipped",
     false},
    {"nothing at all", false, 0, false, File::Absent, File::Absent, false, Used::None, nullptr, false},
    {"family U, nothing at all", false, 0, true, File::Absent, File::Absent, false, Used::None, nullptr, false},
    {"the configuration alone changes nothing", false, 1, false, File::Good, File::Good, true, Used::Tree,
     "UserCache", false},
    // The module present and the configuration 0: as without the module.
    {"module, configuration 0", true, 0, false, File::Good, File::Good, true, Used::Tree, "UserCache", false},
    {"module, configuration 0, family U", true, 0, true, File::Absent, File::Good, true, Used::Tree, "CommonCache",
     false},
    // The module present and the configuration set: the document, from a cache or the shipped file.
    {"module and configuration: the user cache", true, 1, false, File::Good, File::Good, true, Used::Document,
     "UserCache", false},
    {"module and configuration: the common cache whatever the family", true, 4, false, File::Absent, File::Good,
     true, Used::Document, "CommonCache", false},
    {"module and configuration: no cache", true, 1, true, File::Absent, File::Absent, true, Used::Document,
     "Shipped", false},
    {"module and configuration: a damaged user cache", true, 1, false, File::Bad, File::Good, true, Used::Document,
     "Shipped", true},
    {"module and configuration: a header without GDL-", true, 1, false, File::NotGdl, File::Good, true,
     Used::Document, "Shipped", false},
    {"module and configuration: nothing at all", true, 1, false, File::Absent, File::Absent, false, Used::None,
     nullptr, false},
};

// Test names may not hold spaces or punctuation, which the descriptions do, so the row's index is
// used; the description reaches the output through SCOPED_TRACE.
std::string CaseName(const ::testing::TestParamInfo<SourceCase>& info) { return "Case" + std::to_string(info.index); }

class SnapshotLoadSources : public CacheEnvironment, public ::testing::WithParamInterface<SourceCase> {
protected:
    // The snapshot is a member and would otherwise live until the fixture is destroyed, after the
    // environment's TearDown. Resetting it first lets its destructor run while the arranged
    // machine is still in place.
    void TearDown() override
    {
        snapshot.reset();
        CacheEnvironment::TearDown();
    }

    // As the job start does: create, give the printer to both, load without model selection.
    HRESULT LoadAsJobStart(HANDLE printer)
    {
        snapshot = std::make_unique<GdlSnapshot>();
        snapshot->printer = printer;
        snapshot->cacheFile->printer = printer;
        // FALSE as the second argument lets a cache be read and TRUE as the third allows the tree;
        // WithoutTheTreeOrFromTheDriverFileTheDocumentIsLoaded varies these two.
        return snapshot->LoadSnapshot(FALSE, FALSE, TRUE, FALSE, nullptr);
    }

    // Looks at the tree first, because a held tree is the layer that answers. GetDocument must
    // then return null, even if the object still keeps a document from an earlier load.
    Used LayerUsed() const
    {
        if (snapshot->tree != nullptr) {
            EXPECT_EQ(snapshot->GetDocument(), nullptr);
            return Used::Tree;
        }
        return snapshot->GetDocument() != nullptr ? Used::Document : Used::None;
    }

    std::unique_ptr<GdlSnapshot> snapshot;
};

TEST_P(SnapshotLoadSources, LayerTextAndFolders)
{
    const SourceCase& c = GetParam();
    SCOPED_TRACE(c.what);
    standin::SetModulePresent(standin::kCtxPrintModulePath, c.remoteModule);
    HANDLE printer = Arrange(c.familyU, c.user, c.common, c.shipped);
    SetProcessConfig(printer, c.processConfig);

    const HRESULT result = LoadAsJobStart(printer);
    // A row with Used::None needs a failed result, but the exact code is left open here.
    EXPECT_EQ(result == S_OK, c.used != Used::None);
    EXPECT_STREQ(UsedName(LayerUsed()), UsedName(c.used));
    // Asks for each of the three names, not just the expected one, so text from a second source
    // would be noticed. With no layer loaded LayerHasFeature returns false, which is what a null
    // source expects.
    for (const char16_t* source : {u"UserCache", u"CommonCache", u"Shipped"}) {
        const bool expected = c.source != nullptr && std::u16string(source) == Utf8ToWideString(c.source);
        EXPECT_EQ(LayerHasFeature(*snapshot, source), expected);
    }
    EXPECT_EQ(UserFolderKept(), !c.foldersDeleted);
    EXPECT_EQ(CommonFolderKept(), !c.foldersDeleted);
}

INSTANTIATE_TEST_SUITE_P(JobStart, SnapshotLoadSources, ::testing::ValuesIn(kSourceCases), CaseName);

class SnapshotLoad : public CacheEnvironment {
protected:
    // Takes the object from the caller, so a test can prepare it before the load or load into it
    // again.
    HRESULT Load(GdlSnapshot& snapshot, HANDLE printer)
    {
        snapshot.printer = printer;
        snapshot.cacheFile->printer = printer;
        return snapshot.LoadSnapshot(FALSE, FALSE, TRUE, FALSE, nullptr);
    }
};

TEST_F(SnapshotLoad, ACacheTextTheDocumentRefusesDeletesBothFolders)
{
    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    HANDLE printer = Arrange(false, File::Absent, File::Absent);
    SetProcessConfig(printer, 1);
    // The header is good, so the file gets past that check and fails later, when the unclosed
    // element makes the XML malformed. The load still succeeds from the shipped file, and the
    // common folder goes too although it held no cache file.
    WriteFile(kUserCacheFile, "Version-1.0,GDL-<SnapshotRoot><unclosed></SnapshotRoot>");
    GdlSnapshot snapshot;
    ASSERT_EQ(Load(snapshot, printer), S_OK);
    EXPECT_TRUE(LayerHasFeature(snapshot, u"Shipped"));
    EXPECT_FALSE(UserFolderKept());
    EXPECT_FALSE(CommonFolderKept());
}

TEST_F(SnapshotLoad, ACacheTextTheTreeRefusesFailsTheLoadAndKeepsTheFolders)
{
    HANDLE printer = Arrange(false, File::Absent, File::Absent);
    // A feature without its Instance.
    WriteFile(kUserCacheFile, "Version-1.0,GDL-<SnapshotRoot><CONSTRUCT Name=\"*Feature\"></CONSTRUCT></SnapshotRoot>");
    GdlSnapshot snapshot;
    // Unlike the document's refusal above, this does not fall back: Arrange placed a shipped file
    // by default, yet the load fails and leaves both layers empty.
    EXPECT_EQ(Load(snapshot, printer), E_FAIL);
    EXPECT_EQ(snapshot.tree, nullptr);
    EXPECT_EQ(snapshot.GetDocument(), nullptr);
    EXPECT_TRUE(UserFolderKept());
    EXPECT_TRUE(CommonFolderKept());
}

TEST_F(SnapshotLoad, AnOrdinaryUserReadsTheConfigurationFromTheRegistry)
{
    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    // The printer and its data are set up by an administrator; the loads run as an ordinary user.
    HANDLE printer = Arrange(false, File::Good, File::Absent);
    SetProcessConfig(printer, 1);
    // Comes after Arrange and SetProcessConfig because those need the administrator. From here on
    // the loads see an ordinary user.
    standin::SetUserIsAdministrator(false);
    const std::u16string settingsKey = u"Software\\Quendal\\PCLPlugIn\\" + std::u16string(kPrinterName);
    {
        GdlSnapshot snapshot;
        ASSERT_EQ(Load(snapshot, printer), S_OK);
        // The printer's own data says 1, which would give the document, so a tree shows that this
        // value was not used for the ordinary user.
        EXPECT_NE(snapshot.tree, nullptr);
    }
    // The value in the user's own settings key is what switches the second load to the document;
    // any other input is unchanged. It is 2 and not 1, so a load that looks for exactly 1 would
    // fail here.
    standin::SetRegistryValue(HKEY_CURRENT_USER, settingsKey, standin::RegistryValue::Dword(u"ProcessConfig", 2));
    GdlSnapshot snapshot;
    ASSERT_EQ(Load(snapshot, printer), S_OK);
    EXPECT_EQ(snapshot.tree, nullptr);
    EXPECT_NE(snapshot.GetDocument(), nullptr);
}

TEST_F(SnapshotLoad, NoModelNameSendsTheLoadToTheDocumentWhenTheModuleIsThere)
{
    HANDLE printer = Arrange(false, File::Good, File::Absent);
    for (bool module : {false, true}) {
        SCOPED_TRACE(module);
        standin::SetModulePresent(standin::kCtxPrintModulePath, module);
        GdlSnapshot snapshot;
        // Stands in for the configuration, which this test never sets: with the flag at 1 the
        // module's presence alone decides between tree and document.
        snapshot.SetNoModelName(1);
        ASSERT_EQ(Load(snapshot, printer), S_OK);
        EXPECT_EQ(snapshot.tree != nullptr, !module);
        EXPECT_EQ(snapshot.GetDocument() != nullptr, module);
    }
}

TEST_F(SnapshotLoad, ACacheFileWithoutItsPrinterReadsForTheObjects)
{
    HANDLE printer = Arrange(false, File::Good, File::Absent);
    GdlSnapshot snapshot;
    // The cache file object gets no handle here, in contrast to Load. Finding UserCache shows that
    // the snapshot's own printer is enough to reach the cache.
    snapshot.printer = printer;
    ASSERT_EQ(snapshot.LoadSnapshot(FALSE, FALSE, TRUE, FALSE, nullptr), S_OK);
    EXPECT_TRUE(LayerHasFeature(snapshot, u"UserCache"));
}

TEST_F(SnapshotLoad, EveryLoadRenamesTheTreesQualityAndPrunesAFaxDriversPaper)
{
    HANDLE printer = Arrange(false, File::Absent, File::Absent);
    const std::string feature = "<CONSTRUCT Name=\"*Feature\" Instance=\"";
    const std::string option = "<CONSTRUCT Name=\"*Option\" Instance=\"";
    // The text has the fax feature, two paper sizes and a ColorPrintQuality feature, but no
    // JobPQPresets. A JobPQPresets found after the load can therefore only come from the rename.
    WriteFile(kUserCacheFile, "Version-1.0,GDL-<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\">" +
                                  feature + "StandaloneFaxDriver\"></CONSTRUCT>" + feature + "PaperSize\">" + option +
                                  "A3\"></CONSTRUCT>" + option + "A4\"></CONSTRUCT></CONSTRUCT>" + feature +
                                  "ColorPrintQuality\">" + option + "PQLEVEL1\"></CONSTRUCT></CONSTRUCT>" +
                                  "</SnapshotRoot>");
    std::u16string name = u"A3Engine";
    // Together with the StandaloneFaxDriver feature, an A3Engine value of 0 is what makes the load
    // drop A3. A4 is there to show that the other size survives.
    DWORD zero = 0;
    ASSERT_EQ(SetPrinterDataW(printer, name.data(), REG_DWORD, reinterpret_cast<LPBYTE>(&zero), sizeof(zero)),
              static_cast<DWORD>(ERROR_SUCCESS));

    GdlSnapshot tree;
    ASSERT_EQ(Load(tree, printer), S_OK);
    ASSERT_NE(tree.tree, nullptr);
    EXPECT_TRUE(LayerHasFeature(tree, u"JobPQPresets"));
    EXPECT_FALSE(LayerHasFeature(tree, u"ColorPrintQuality"));
    EXPECT_FALSE(LayerHasOption(tree, u"PaperSize", u"A3"));
    EXPECT_TRUE(LayerHasOption(tree, u"PaperSize", u"A4"));

    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    SetProcessConfig(printer, 1);
    GdlSnapshot document;
    ASSERT_EQ(Load(document, printer), S_OK);
    ASSERT_NE(document.GetDocument(), nullptr);
    // The document keeps its quality feature; the rename is the tree's.
    EXPECT_TRUE(LayerHasFeature(document, u"ColorPrintQuality"));
    // Pruning happens in this layer too, so it does not depend on the tree as the rename does.
    EXPECT_FALSE(LayerHasOption(document, u"PaperSize", u"A3"));
    EXPECT_TRUE(LayerHasOption(document, u"PaperSize", u"A4"));
}

TEST_F(SnapshotLoad, AnUnusablePrinterLoadsNothing)
{
    // Good files are in place and the returned handle is dropped on purpose, so the failures below
    // come from the handle and not from a lack of text.
    Arrange(false, File::Good, File::Good);
    for (HANDLE printer : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
        GdlSnapshot snapshot;
        EXPECT_EQ(Load(snapshot, printer), E_FAIL);
        EXPECT_EQ(snapshot.tree, nullptr);
        EXPECT_EQ(snapshot.GetDocument(), nullptr);
        // Asks for the document layer directly, so both ways into a load are tried with each
        // unusable handle.
        GdlSnapshot documentOnly;
        documentOnly.printer = printer;
        EXPECT_EQ(documentOnly.LoadSnapshot(FALSE, FALSE, FALSE, FALSE, nullptr), E_FAIL);
    }
    EXPECT_TRUE(UserFolderKept());
}

TEST_F(SnapshotLoad, WithoutTheTreeOrFromTheDriverFileTheDocumentIsLoaded)
{
    HANDLE printer = Arrange(false, File::Good, File::Good);
    struct Case {
        const char* what;
        BOOL fresh;
        BOOL useTree;
        const char16_t* source;
    };
    // The module's presence is not set in this test, so the arguments decide. Asking for a fresh
    // load passes over a good user cache and takes the shipped text, and it yields the document
    // even when useTree is TRUE.
    for (const Case& c : {Case{"document layer asked for", FALSE, FALSE, u"UserCache"},
                          Case{"fresh from the driver file", TRUE, TRUE, u"Shipped"},
                          Case{"fresh, document layer", TRUE, FALSE, u"Shipped"}}) {
        SCOPED_TRACE(c.what);
        GdlSnapshot snapshot;
        snapshot.printer = printer;
        snapshot.cacheFile->printer = printer;
        ASSERT_EQ(snapshot.LoadSnapshot(FALSE, c.fresh, c.useTree, FALSE, nullptr), S_OK);
        EXPECT_EQ(snapshot.tree, nullptr);
        EXPECT_TRUE(LayerHasFeature(snapshot, c.source));
    }
}

// A snapshot whose one feature carries "*DisableInUI?" "FALSE".
std::string DisablableSnapshot(const char* feature)
{
    // The attribute starts as FALSE so that a later write of TRUE shows as a changed word.
    // SourceSnapshot's text has no such attribute and could not serve here.
    return std::string("<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\"><CONSTRUCT Name=\"*Feature\" "
                       "Instance=\"") +
           feature + "\"><GDL_ATTRIBUTE Name=\"*DisableInUI?\">FALSE</GDL_ATTRIBUTE></CONSTRUCT></SnapshotRoot>";
}

TEST_F(SnapshotLoad, ALaterLoadReplacesWhatTheObjectHeld)
{
    HANDLE printer = Arrange(false, File::Good, File::Good);
    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    GdlSnapshot snapshot;

    // A document first (module and configuration), then a tree (configuration 0) of another text.
    WriteFile(kUserCacheFile, "Version-1.0,GDL-" + DisablableSnapshot("Earlier"));
    // The user cache at the same path is rewritten before each load, and the configuration picks
    // the layer: 1 for the document holding Earlier, then 0 for the tree holding Later.
    SetProcessConfig(printer, 1);
    ASSERT_EQ(Load(snapshot, printer), S_OK);
    ASSERT_NE(snapshot.GetDocument(), nullptr);
    WriteFile(kUserCacheFile, "Version-1.0,GDL-" + DisablableSnapshot("Later"));
    SetProcessConfig(printer, 0);
    ASSERT_EQ(Load(snapshot, printer), S_OK);
    ASSERT_NE(snapshot.tree, nullptr);
    // The tree answers from now on; the earlier document stays only for the document forms.
    EXPECT_EQ(snapshot.GetDocument(), nullptr);
    // Reads the field directly because GetDocument hides the document while a tree is held. The
    // object still owns it, so code that tests this field alone would take the wrong layer for the
    // current one.
    ASSERT_NE(snapshot.document, nullptr);
    EXPECT_EQ(snapshot.FeatureExists("Earlier"), E_FAIL);
    EXPECT_EQ(snapshot.FeatureExists("Later"), S_OK);
    // The document forms write the earlier document and leave the tree alone; the ordinary
    // operation writes the tree.
    EXPECT_EQ(snapshot.SetDisableInUiByNameInDocument(u"Earlier", TRUE), S_OK);
    EXPECT_EQ(DisableWord(snapshot, Store::Document, u"Earlier"), "TRUE");
    // The kept document knows Earlier and not Later, so nothing matches and the document form
    // answers S_FALSE.
    EXPECT_EQ(snapshot.SetDisableInUiByNameInDocument(u"Later", TRUE), S_FALSE);
    // The ordinary form returns S_OK even for a feature the tree lacks, so its result does not
    // prove a write. The two words read next do: Earlier has none and Later is still FALSE.
    EXPECT_EQ(snapshot.SetDisableInUiByName(u"Earlier", TRUE), S_OK);
    EXPECT_EQ(DisableWord(snapshot, Store::Tree, u"Earlier"), "none");
    EXPECT_EQ(DisableWord(snapshot, Store::Tree, u"Later"), "FALSE");
    EXPECT_EQ(snapshot.SetDisableInUiByName(u"Later", TRUE), S_OK);
    EXPECT_EQ(DisableWord(snapshot, Store::Tree, u"Later"), "TRUE");

    // A second tree load replaces the tree (the new tree may reuse the old one's address, so the
    // content tells them apart).
    WriteFile(kUserCacheFile, "Version-1.0,GDL-" + SourceSnapshot("Rewritten"));
    // The configuration is still 0 from the previous step, so this load gives a tree again.
    ASSERT_EQ(Load(snapshot, printer), S_OK);
    ASSERT_NE(snapshot.tree, nullptr);
    EXPECT_TRUE(LayerHasFeature(snapshot, u"Rewritten"));

    // And a document load lets the tree go.
    SetProcessConfig(printer, 1);
    ASSERT_EQ(Load(snapshot, printer), S_OK);
    EXPECT_EQ(snapshot.tree, nullptr);
    // Finding Rewritten also shows that the kept document was replaced, since that one held
    // Earlier.
    EXPECT_TRUE(LayerHasFeature(snapshot, u"Rewritten"));
}

}  // namespace
