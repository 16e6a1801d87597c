// The snapshot object's life cycle and its document: construction, what destruction gives back,
// the order in which document classes are tried, and loading a stream into a new document.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capability/cache/snapshot_cache_file.h"
#include "snapshot_layer_fixture.h"
#include "standin/modules.h"
#include "standin/xmldom.h"
#include "win/com.h"
#include "win/modules.h"

namespace {

using snapshottest::FeatureText;
using snapshottest::HoldText;
using snapshottest::Layer;
using snapshottest::LayerHasFeature;
using snapshottest::SnapshotText;
using standin::XmlDocumentClass;

// Whether this thread's COM is uninitialised (a first CoInitialize answers S_OK).
bool ComIsUninitialised()
{
    // A further CoInitialize on the same thread answers S_FALSE, which also has to be balanced.
    // The CoUninitialize that follows undoes the probe, so asking does not change the state it
    // asks about.
    const HRESULT result = CoInitialize(nullptr);
    CoUninitialize();
    return result == S_OK;
}

// Wraps a text in a snapshot stream. The caller owns the returned reference and has to release it
// after the load.
IStream* TextStream(const std::u16string& text)
{
    XMLStream* stream = nullptr;
    EXPECT_EQ(CreateSnapshotStream(&stream), S_OK);
    stream->SetText(text.c_str());
    return stream;
}

// Which document classes are available, and how often each was asked for, is state shared by the
// whole test program. It is reset on both sides of each test, so a class switched off in one
// cannot make another fail.
class SnapshotDocument : public ::testing::Test {
protected:
    void SetUp() override { standin::ResetXmlDocumentClasses(); }
    void TearDown() override
    {
        standin::ResetXmlDocumentClasses();
        standin::ResetModules();
    }
};

// Fixes the starting values that the loads build on. The colour model starts at 1, not 0, and the
// cache file object exists from the start but has no printer yet.
TEST_F(SnapshotDocument, ANewObjectHoldsOnlyItsCacheFile)
{
    GdlSnapshot snapshot;
    EXPECT_EQ(snapshot.comInitialized, 0u);
    EXPECT_EQ(snapshot.colorModel, 1);
    EXPECT_EQ(snapshot.noModelName, 0);
    EXPECT_EQ(snapshot.document, nullptr);
    ASSERT_NE(snapshot.cacheFile, nullptr);
    EXPECT_EQ(snapshot.cacheFile->printer, nullptr);
    EXPECT_EQ(snapshot.ownerContext, nullptr);
    EXPECT_EQ(snapshot.printer, nullptr);
    EXPECT_EQ(snapshot.lockSource, nullptr);
    EXPECT_EQ(snapshot.flags, 0u);
    EXPECT_EQ(snapshot.cachedFeatureKeyword[0], '\0');
    EXPECT_EQ(snapshot.ownsTree, 0);
    EXPECT_EQ(snapshot.tree, nullptr);
    EXPECT_EQ(snapshot.GetDocument(), nullptr);
}

// Counts what the destructor returns: its reference to the document, its load of the resource
// library and its use of COM. The test keeps a document reference of its own, so it can still look
// at the object after the snapshot is gone.
TEST_F(SnapshotDocument, DestructionGivesBackTheDocumentComAndLibraries)
{
    // If COM were already up on this thread, the check at the end could not show that the snapshot
    // had given it back.
    ASSERT_TRUE(ComIsUninitialised());
    HMODULE library = standin::RegisterInProcessModule(u"C:\\Drivers\\qndres.dll");
    // The count is compared with its value before the load, so the result does not depend on what
    // registering the module does to it.
    const LONG loadsBefore = standin::ModuleLoadCount(library);
    IXMLDOMDocument2* document = nullptr;
    {
        auto* snapshot = new GdlSnapshot();
        HoldText(*snapshot, Layer::Document, SnapshotText(FeatureText(u"PaperSize", {u"A4"})));
        EXPECT_EQ(snapshot->comInitialized, 1u);
        document = snapshot->GetDocument();
        // This reference keeps the document alive past the delete. The later Release can only
        // return 0 if the snapshot has dropped its own.
        document->AddRef();
        snapshot->commonResDll = LoadLibraryW(u"C:\\Drivers\\qndres.dll");
        EXPECT_EQ(standin::ModuleLoadCount(library), loadsBefore + 1);
        GdlSnapshotBase* base = snapshot;
        delete base;  // the deleting destructor through the base, as DisablePDEV does
    }
    EXPECT_EQ(document->Release(), 0u);
    EXPECT_EQ(standin::ModuleLoadCount(library), loadsBefore);
    EXPECT_TRUE(ComIsUninitialised());
}

// The creation tries 6.0, then 3.0, then the version-independent class, and stops at the first
// that works. The request counts show both halves: with 6.0 missing they are 1, 1, 0, so the last
// class is not even asked for.
TEST_F(SnapshotDocument, ClassesAreTriedNewestFirst)
{
    // The served class matters only where the result is S_OK; in the row without any class it is
    // just a filler.
    struct Case {
        const char* what;
        bool available60, available30, availableAny;
        HRESULT result;
        XmlDocumentClass served;
        int requests60, requests30, requestsAny;
    };
    const Case cases[] = {
        {"all there", true, true, true, S_OK, XmlDocumentClass::Document60, 1, 0, 0},
        {"no 6.0", false, true, true, S_OK, XmlDocumentClass::Document30, 1, 1, 0},
        {"only the independent class", false, false, true, S_OK, XmlDocumentClass::Document, 1, 1, 1},
        {"6.0 alone", true, false, false, S_OK, XmlDocumentClass::Document60, 1, 0, 0},
        {"none", false, false, false, E_FAIL, XmlDocumentClass::Document, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected counts are for one row alone, so the counters have to start again from zero
        // each time.
        standin::ResetXmlDocumentClasses();
        standin::SetXmlDocumentClassAvailable(XmlDocumentClass::Document60, c.available60);
        standin::SetXmlDocumentClassAvailable(XmlDocumentClass::Document30, c.available30);
        standin::SetXmlDocumentClassAvailable(XmlDocumentClass::Document, c.availableAny);
        // A new object for each row starts with COM not taken up, so comInitialized shows what
        // this one creation did.
        GdlSnapshot snapshot;
        IXMLDOMDocument2* document = nullptr;
        EXPECT_EQ(CreateXmlDocument(snapshot, &document), c.result);
        EXPECT_EQ(standin::XmlDocumentCreateRequests(XmlDocumentClass::Document60), c.requests60);
        EXPECT_EQ(standin::XmlDocumentCreateRequests(XmlDocumentClass::Document30), c.requests30);
        EXPECT_EQ(standin::XmlDocumentCreateRequests(XmlDocumentClass::Document), c.requestsAny);
        if (c.result == S_OK) {
            ASSERT_NE(document, nullptr);
            XmlDocumentClass served = XmlDocumentClass::Document;
            EXPECT_TRUE(standin::GetXmlDocumentClass(document, &served));
            EXPECT_EQ(served, c.served);
            EXPECT_EQ(snapshot.comInitialized, 1u);
            // The reference handed out belongs to the caller. It is released here, while the
            // snapshot still exists and keeps COM up.
            document->Release();
        } else {
            EXPECT_EQ(document, nullptr);
            // The object took COM up for this document and gives it back at once.
            EXPECT_EQ(snapshot.comInitialized, 0u);
            EXPECT_TRUE(ComIsUninitialised());
        }
    }
}

// The argument is checked before COM is touched: comInitialized stays 0, so the refusal leaves
// nothing to undo.
TEST_F(SnapshotDocument, CreateWithoutAnOutPointerIsRefused)
{
    GdlSnapshot snapshot;
    EXPECT_EQ(CreateXmlDocument(snapshot, nullptr), E_INVALIDARG);
    EXPECT_EQ(snapshot.comInitialized, 0u);
}

TEST_F(SnapshotDocument, NamespacesNeedADocument)
{
    GdlSnapshot snapshot;
    EXPECT_EQ(SetSnapshotNamespaces(snapshot), E_FAIL);
}

// The load removes the Constraints element and keeps the features. It also sets up the gdl prefix,
// without which the queries in this test could not name any element.
TEST_F(SnapshotDocument, LoadDropsTheConstraintsAndBindsTheGdlPrefix)
{
    GdlSnapshot snapshot;
    IStream* stream = TextStream(SnapshotText(
        FeatureText(u"PaperSize", {u"A4"}) +
        u"<Constraints><Constraint Feature=\"PaperSize\" Option=\"A4\"/></Constraints>\n"));
    ASSERT_EQ(LoadSnapshotDocument(snapshot, stream, FALSE), S_OK);
    // The document is queried only after the test has let go of the stream, so it must not depend
    // on the caller keeping it.
    stream->Release();
    ASSERT_NE(snapshot.GetDocument(), nullptr);
    EXPECT_TRUE(LayerHasFeature(snapshot, u"PaperSize"));
    ScopedBstr query(u"//gdl:SnapshotRoot/gdl:Constraints");
    IXMLDOMNode* node = nullptr;
    // S_FALSE means that the query was valid and found nothing. An unbound prefix would give an
    // error code instead, so this one value checks both the removal and the binding.
    EXPECT_EQ(snapshot.document->selectSingleNode(query.get(), &node), S_FALSE);
    EXPECT_EQ(node, nullptr);
}

// A failed load does not fall back to the earlier document. Each row first holds a good text, so
// the null pointer at the end shows that the old document was dropped and the refused one not
// kept.
TEST_F(SnapshotDocument, ARefusedTextLeavesNoDocument)
{
    struct Case {
        const char* what;
        std::u16string text;
    };
    const Case cases[] = {
        {"not well-formed", u"<SnapshotRoot><CONSTRUCT></SnapshotRoot>"},
        {"empty", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GdlSnapshot snapshot;
        HoldText(snapshot, Layer::Document, SnapshotText(FeatureText(u"PaperSize", {u"A4"})));
        IStream* stream = TextStream(c.text);
        const HRESULT result = LoadSnapshotDocument(snapshot, stream, FALSE);
        stream->Release();
        // Any answer but S_OK will do. S_FALSE is a success code to the SUCCEEDED macro, so a
        // caller has to compare with S_OK to notice a refused text.
        EXPECT_NE(result, S_OK);
        EXPECT_EQ(snapshot.document, nullptr);
    }
    GdlSnapshot snapshot;
    EXPECT_EQ(LoadSnapshotDocument(snapshot, nullptr, FALSE), E_FAIL);
}

// The cached feature node belongs to the old document, so it has to go together with it; otherwise
// a later option query could be answered from the wrong snapshot.
TEST_F(SnapshotDocument, ANewDocumentReleasesTheCachedFeature)
{
    GdlSnapshot snapshot;
    HoldText(snapshot, Layer::Document, SnapshotText(FeatureText(u"PaperSize", {u"A4"})));
    // What an option query with the cached feature leaves behind.
    IXMLDOMNode* cached = nullptr;
    ScopedBstr query(u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='PaperSize']");
    ASSERT_EQ(snapshot.document->selectSingleNode(query.get(), &cached), S_OK);
    // The reference from selectSingleNode passes to the snapshot here. The AddRef two lines on is
    // the test's own, so after the new load exactly one should be left.
    snapshot.cachedFeatureNode = cached;
    std::strcpy(snapshot.cachedFeatureKeyword, "PaperSize");
    cached->AddRef();
    IXMLDOMDocument2* old = snapshot.document;
    // Holding the old document also keeps its address in use, so the new one cannot be placed
    // there and the comparison of the two pointers below means something.
    old->AddRef();

    HoldText(snapshot, Layer::Document, SnapshotText(FeatureText(u"InputBin", {u"AUTO"})));
    EXPECT_EQ(snapshot.cachedFeatureNode, nullptr);
    EXPECT_EQ(snapshot.cachedFeatureKeyword[0], '\0');
    EXPECT_NE(snapshot.document, old);
    EXPECT_TRUE(LayerHasFeature(snapshot, u"InputBin"));
    EXPECT_FALSE(LayerHasFeature(snapshot, u"PaperSize"));
    // A result of 0 shows that the snapshot gave up its reference to the node; the next line does
    // the same for the old document.
    EXPECT_EQ(cached->Release(), 0u);
    EXPECT_EQ(old->Release(), 0u);
}

}  // namespace
