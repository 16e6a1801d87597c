// The sample snapshot shipped beside the driver, loaded as the job start loads it: into the tree
// normally, into the document with the remote-desktop module present and the processing
// configuration set; both layers know the same features.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/cache/snapshot_cache_file.h"
#include "snapshot_cache_environment.h"
#include "snapshot_layer_fixture.h"
#include "standin/module_presence.h"

namespace {

using namespace cachetest;
using snapshottest::LayerHasFeature;
using snapshottest::LayerHasOption;

// Loads the sample through LoadSnapshot and asks the resulting layers about one list of features.
// SetUp puts the sample at the shipped path and makes the printer, and LoadAsJobStart then builds
// a new snapshot object on that printer for each load. The layer depends on state set before the
// load, namely the module's presence and the printer's ProcessConfig value, so two of the tests
// take the tree first and switch to the document afterwards. The last test moves the source from
// the shipped file to the common cache file and expects the same answers.
struct FeatureCase {
    const char* keyword;
    bool present;
};

// Typed in from the sample.
const FeatureCase kFeatures[] = {
    {"PaperSize", true},           {"InputBin", true},      {"Duplexer", true},
    {"JobPQPresets", true},        {"Resolution", true},    {"RESDLL", true},
    {"StandaloneFaxDriver", false}, {"ColorPrintQuality", false}, {"Missing", false},
    {"papersize", false},
};

class SnapshotLoadSample : public CacheEnvironment {
protected:
    void SetUp() override
    {
        CacheEnvironment::SetUp();
        std::ifstream sample(testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl", std::ios::binary);
        // A fatal failure in SetUp keeps the test body from running, so an unreadable sample is
        // reported here and not as a failed load.
        ASSERT_TRUE(sample);
        WriteFile(kShippedSnapshot, std::string(std::istreambuf_iterator<char>(sample), {}));
        printer = Printer({standin::PrinterDataValue::Binary(u"PrinterSelection", {1}),
                           standin::PrinterDataValue::String(u"AutomaticPrinterModelName", u"Quendal QL-4200dn")});
    }

    // The handle goes both to the snapshot and to its cache file object, which has a printer field
    // of its own. The check is an EXPECT because ASSERT does not compile in a function that
    // returns a value; callers therefore assert on the layer before they use it.
    std::unique_ptr<GdlSnapshot> LoadAsJobStart()
    {
        auto snapshot = std::make_unique<GdlSnapshot>();
        snapshot->printer = printer;
        snapshot->cacheFile->printer = printer;
        EXPECT_EQ(snapshot->LoadSnapshot(FALSE, FALSE, TRUE, FALSE, nullptr), S_OK);
        return snapshot;
    }

    void SetProcessConfig(DWORD value)
    {
        // SetPrinterDataW takes a non-const name, hence a local string and not a literal.
        std::u16string name = u"ProcessConfig";
        ASSERT_EQ(SetPrinterDataW(printer, name.data(), REG_DWORD, reinterpret_cast<LPBYTE>(&value), sizeof(value)),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }

    HANDLE printer = nullptr;
};

TEST_F(SnapshotLoadSample, TreeAndDocumentKnowTheSameFeatures)
{
    // This load has to come before the module and the configuration are set, since the two
    // together send a load to the document.
    const std::unique_ptr<GdlSnapshot> tree = LoadAsJobStart();
    ASSERT_NE(tree->tree, nullptr);
    EXPECT_EQ(tree->GetDocument(), nullptr);

    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    SetProcessConfig(1);
    const std::unique_ptr<GdlSnapshot> document = LoadAsJobStart();
    EXPECT_EQ(document->tree, nullptr);
    ASSERT_NE(document->GetDocument(), nullptr);

    for (const FeatureCase& c : kFeatures) {
        SCOPED_TRACE(c.keyword);
        const std::u16string wide = Utf8ToWideString(c.keyword);
        EXPECT_EQ(LayerHasFeature(*tree, wide), c.present);
        EXPECT_EQ(LayerHasFeature(*document, wide), c.present);
        // LayerHasFeature looks into the layer itself, while FeatureExists is the snapshot's own
        // operation. This line ties the tree's answer to the table and the next ties the
        // document's answer to the tree's.
        EXPECT_EQ(tree->FeatureExists(c.keyword), c.present ? S_OK : E_FAIL);
        EXPECT_EQ(tree->FeatureExists(c.keyword), document->FeatureExists(c.keyword));
    }
    EXPECT_EQ(tree->FeatureExists("%PSMemory"), S_OK);
    EXPECT_EQ(document->FeatureExists("%PSMemory"), S_OK);
    EXPECT_EQ(tree->IsStandaloneFaxDriver(), 0);
    EXPECT_EQ(document->IsStandaloneFaxDriver(), 0);
    // Not a fax driver: the large sizes stay whatever the engine says.
    EXPECT_TRUE(LayerHasOption(*tree, u"PaperSize", u"A3"));
    EXPECT_TRUE(LayerHasOption(*document, u"PaperSize", u"A3"));
}

TEST_F(SnapshotLoadSample, WithTheModuleAndConfigurationZeroItIsTheTree)
{
    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    SetProcessConfig(0);
    const std::unique_ptr<GdlSnapshot> snapshot = LoadAsJobStart();
    EXPECT_NE(snapshot->tree, nullptr);
    EXPECT_EQ(snapshot->GetDocument(), nullptr);
}

TEST_F(SnapshotLoadSample, ASampleCachedByTheModelSelectionLoadsTheSame)
{
    // The sample as the cache writer stores it (in the common folder), read by the tree of a
    // family-U driver and by the document.
    UseModule(kModuleFamilyU);
    SnapshotCacheFile writer;
    writer.printer = printer;
    std::ifstream sample(testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(sample), {});
    ASSERT_EQ(writer.WriteSnapshot(Utf8ToWideString(bytes.c_str()).c_str(), kSnapshotWritePrinterModel), S_OK);
    ASSERT_TRUE(Exists(kCommonCacheFile));
    // With the shipped file gone, the cached copy is what remains to be read, so a load that
    // missed it could not pass the layer checks below.
    std::filesystem::remove(Host(kShippedSnapshot));

    const std::unique_ptr<GdlSnapshot> tree = LoadAsJobStart();
    ASSERT_NE(tree->tree, nullptr);
    standin::SetModulePresent(standin::kCtxPrintModulePath, true);
    SetProcessConfig(1);
    const std::unique_ptr<GdlSnapshot> document = LoadAsJobStart();
    ASSERT_NE(document->GetDocument(), nullptr);
    for (const FeatureCase& c : kFeatures) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(LayerHasFeature(*tree, Utf8ToWideString(c.keyword)), c.present);
        EXPECT_EQ(LayerHasFeature(*document, Utf8ToWideString(c.keyword)), c.present);
    }
}

}  // namespace
