// The settings-document walker over small documents with small schema tables: which handlers run,
// with which parent and row, and what an export leaves in the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/devmode/private_devmode.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_walker.h"
#include "settings_document_fixture.h"

namespace {

using settingstest::AttributeOf;
using settingstest::LoadDocumentElement;
using settingstest::Narrow;
using settingstest::XmlOf;

// One handler call as the handler saw it.
struct Call {
    // Held as a narrow copy, so the tests can compare it with plain string literals.
    std::string element;
    std::string parentId;  // the parent's `id` attribute, to tell repeated elements apart
    std::string keyword;
    // Address of whichever map the row carried, or null when it carried none. The tests compare it
    // by identity with the table's own map, so a copied map would not match.
    const void* valueMap;
    // Child table of the row as passed to its handler; compared by address if a test needs it, not
    // by content.
    const SettingSchemaEntry* childTable;
    BOOL write;
    LONG lockId;
    BOOL lockAware;
    // Plain pointer without a reference of its own. It is good for comparing only while the test
    // still holds its `DomRef` to the lock document.
    IXMLDOMElement* lockDocument;
    const WCHAR* lockPath;
};

// Handlers are plain function pointers with no user argument, so the recorded calls have to live
// at file scope. `SetUp` empties the list for each test, and a test that runs several cases in one
// body must empty it itself.
std::vector<Call> g_calls;

// Records the call but leaves the document alone, also on export. A row with this handler
// therefore adds no child to its container, which the export tests rely on to get empty
// containers.
LONG RecordCall(const SettingsXmlContext*, IXMLDOMElement* parent, const WCHAR* elementName, const char* gpdKeyword,
                SettingValueMap valueMap, const SettingSchemaEntry* childTable, BOOL write, LONG lockId,
                BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    // `gpdKeyword` goes straight into a `std::string`, so table rows without a keyword must hold
    // "" and not a null pointer. The two maps share one recorded field: the option map is taken
    // when set, the number map otherwise.
    g_calls.push_back({Narrow(elementName), Narrow(AttributeOf(parent, u"id")), gpdKeyword,
                       valueMap.options != nullptr ? static_cast<const void*>(valueMap.options)
                                                   : static_cast<const void*>(valueMap.numbers),
                       childTable, write, lockId, lockAware, lockDocument, lockPath});
    return 0;
}

// Records the call, and on export writes its element with a value.
LONG WriteSetting(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                  const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable, BOOL write,
                  LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)
{
    // Recorded before anything is written, so import and export calls look the same in `g_calls`
    // apart from the `write` flag.
    RecordCall(context, parent, elementName, gpdKeyword, valueMap, childTable, write, lockId, lockAware,
               lockDocument, lockPath);
    // An import must leave the document as it was, so the element is appended only when `write` is
    // set.
    if (write) {
        AppendChildWithValue(parent, elementName, u"On");
    }
    return 0;
}

// `RecordCall` stores only the address of this map, so its entries do not affect any result here.
const OptionValueMapEntry kOnOffMap[] = {{u"On", "ON"}, {u"Off", "OFF"}, {u"", ""}};
// The numeric counterpart of `kOnOffMap`; the "Tray2" row carries it to show that a number map
// reaches the handler as well.
const IntValueMapEntry kFalseTrueMap[] = {{u"False", 0}, {u"True", 1}, {u"", 0}};

// The one table whose handler writes. In an export of `kPaperRows` this row alone gives
// "Resizing", and through it "PaperSettings", a child to be kept for.
const SettingSchemaEntry kResizingRows[] = {
    {u"Scaling", WriteSetting, "Scaling", {}, nullptr, 3, nullptr},
    kSchemaTableEnd,
};

// Rows after the first row without a handler are never reached.
const SettingSchemaEntry kPaperRows[] = {
    {u"PaperSize", RecordCall, "PaperSize", kOnOffMap, nullptr, 0, nullptr},
    {u"Resizing", ProcessContainerElement, "", {}, kResizingRows, kNoLockId, nullptr},
    {u"Tray2", RecordCall, "Tray2", kFalseTrueMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"NoHandler", nullptr, "X", {}, nullptr, 7, nullptr},
    {u"NeverReached", RecordCall, "Y", {}, nullptr, 8, nullptr},
    kSchemaTableEnd,
};

// A row that is called but writes nothing, so an export with this table leaves its container with
// only the children it already had.
const SettingSchemaEntry kSilentRows[] = {
    {u"Absent", RecordCall, "", {}, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Gives each test a complete chain from the XML context through the DEVMODE context to a private
// record. Tests that need a broken chain build their own contexts beside it.
class SettingsWalker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives the fixture, so calls left from an earlier test would otherwise be
        // counted here.
        g_calls.clear();
        // Without this link `ProcessContainerElement` runs no rows at all, and the nested
        // "Resizing" row would stay silent.
        devmode.privateDevmode = &record;
        context.devmodeContext = &devmode;
    }

    // The contexts below point at this member and do not own it; all three live as long as the
    // test object.
    PrivateDevmode record{};
    DevmodeContext devmode;
    SettingsXmlContext context;
};

// Trace: "PaperSize" is recorded, "Resizing" runs its own table and records "Scaling", "Tray2" is
// recorded, and "NoHandler" ends the walk before "NeverReached". That makes three calls, in table
// order.
TEST_F(SettingsWalker, ImportCallsEveryRowUpToTheFirstWithoutAHandlerWithTheFoundElement)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(
        u"<Settings id='root'><PaperSettings id='paper'><Resizing id='resizing'/></PaperSettings></Settings>");
    ASSERT_TRUE(root);
    DomRef<IXMLDOMElement> lockDocument = LoadDocumentElement(u"<Locks/>");
    // `write` is FALSE and `lockAware` TRUE, two different values, so exchanged arguments would
    // show in the checks below.
    ProcessSettingsElement(&context, root.get(), u"PaperSettings", kPaperRows, FALSE, TRUE, lockDocument.get());

    // Must be an ASSERT: the lines below index the list up to element 2.
    ASSERT_EQ(3u, g_calls.size());
    EXPECT_EQ("PaperSize", g_calls[0].element);
    // The row gets the element that was found, "paper", as parent and not the root that the walk
    // started from.
    EXPECT_EQ("paper", g_calls[0].parentId);
    EXPECT_EQ("PaperSize", g_calls[0].keyword);
    EXPECT_EQ(static_cast<const void*>(kOnOffMap), g_calls[0].valueMap);
    EXPECT_EQ(0, g_calls[0].lockId);
    // The nested container hands its own element to its rows.
    EXPECT_EQ("Scaling", g_calls[1].element);
    EXPECT_EQ("resizing", g_calls[1].parentId);
    EXPECT_EQ(3, g_calls[1].lockId);
    EXPECT_EQ("Tray2", g_calls[2].element);
    EXPECT_EQ(static_cast<const void*>(kFalseTrueMap), g_calls[2].valueMap);
    EXPECT_EQ(kNoLockId, g_calls[2].lockId);
    // Wrapped in strings so that the text is compared; two `WCHAR` pointers would compare by
    // address.
    EXPECT_EQ(std::u16string(u"InstallableOptions/Trays/"), std::u16string(g_calls[2].lockPath));
    // The loop includes the "Scaling" call, so it also shows that the nested container passes the
    // flags and the lock document on unchanged.
    for (const Call& call : g_calls) {
        EXPECT_EQ(FALSE, call.write);
        EXPECT_EQ(TRUE, call.lockAware);
        EXPECT_EQ(lockDocument.get(), call.lockDocument);
    }
}

// "PaperSettings" and "papersettings" both match the wanted name. The single call with parent
// "second" shows that the rows run once, on the last match, and not once for each match.
TEST_F(SettingsWalker, ImportFindsTheElementInAnyCaseAndTakesTheLastOfRepeatedOnes)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(
        u"<Settings><PaperSettings id='first'/><papersettings id='second'/><Other id='x'/></Settings>");
    ASSERT_TRUE(root);
    ProcessSettingsElement(&context, root.get(), u"PaperSettings", kSilentRows, FALSE, FALSE, nullptr);
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ("second", g_calls[0].parentId);
}

TEST_F(SettingsWalker, ImportOfAMissingElementCallsNothingAndChangesNothing)
{
    const std::u16string text = u"<Settings><Paper/></Settings>";
    DomRef<IXMLDOMElement> root = LoadDocumentElement(text);
    ASSERT_TRUE(root);
    ProcessSettingsElement(&context, root.get(), u"PaperSettings", kPaperRows, FALSE, FALSE, nullptr);
    EXPECT_TRUE(g_calls.empty());
    // The serialized text equals the input, so a failed lookup on import did not create the
    // container.
    EXPECT_EQ(text, XmlOf(root.get()));
}

// The outer and the nested container are both absent at the start. "Scaling" writes into
// "Resizing", which is then kept and in turn gives "PaperSettings" a child.
TEST_F(SettingsWalker, ExportCreatesTheContainerAndKeepsItOnlyWhenARowWroteAChild)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings/>");
    ASSERT_TRUE(root);
    ProcessSettingsElement(&context, root.get(), u"PaperSettings", kPaperRows, TRUE, FALSE, nullptr);
    // Only Scaling writes: Resizing keeps it, the containers are spelled as the tables spell them.
    EXPECT_EQ(u"<Settings><PaperSettings><Resizing><Scaling value=\"On\"/></Resizing></PaperSettings></Settings>",
              XmlOf(root.get()));
    // "PaperSize" and "Tray2" were called too, though they left nothing in the document.
    ASSERT_EQ(3u, g_calls.size());
    EXPECT_EQ(TRUE, g_calls[0].write);
}

TEST_F(SettingsWalker, ExportRemovesAContainerWhoseRowsAllStayedAwayEvenWithAttributes)
{
    struct Case {
        const char16_t* before;
        const char16_t* after;
    };
    // What counts is whether the container has a child after its rows ran. An attribute alone does
    // not keep "Silent", while "Kept" does, even though no row of this export wrote it.
    const Case cases[] = {
        {u"<Settings/>", u"<Settings/>"},
        {u"<Settings><Silent locked=\"global\"/></Settings>", u"<Settings/>"},
        {u"<Settings><Silent><Kept/></Silent></Settings>", u"<Settings><Silent><Kept/></Silent></Settings>"},
    };
    for (const Case& c : cases) {
        DomRef<IXMLDOMElement> root = LoadDocumentElement(c.before);
        ASSERT_TRUE(root);
        ProcessSettingsElement(&context, root.get(), u"Silent", kSilentRows, TRUE, FALSE, nullptr);
        EXPECT_EQ(std::u16string(c.after), XmlOf(root.get())) << Narrow(c.before);
    }
}

// A null table stops the walk in both directions: the export does not add "Other", and the import
// leaves the existing "Fax" and its child alone.
TEST_F(SettingsWalker, AContainerWithoutAChildTableIsNotCreatedAndCallsNothing)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings><Fax><Enable value='True'/></Fax></Settings>");
    ASSERT_TRUE(root);
    ProcessSettingsElement(&context, root.get(), u"Other", nullptr, TRUE, FALSE, nullptr);
    ProcessSettingsElement(&context, root.get(), u"Fax", nullptr, FALSE, FALSE, nullptr);
    // The input quotes attributes with single quotes and the serializer writes double ones, so the
    // expected text differs from the input in that alone.
    EXPECT_EQ(u"<Settings><Fax><Enable value=\"True\"/></Fax></Settings>", XmlOf(root.get()));
    EXPECT_TRUE(g_calls.empty());
}

// The chain is broken at each link in turn: no context, a context without a DEVMODE context, and a
// DEVMODE context without a private record.
TEST_F(SettingsWalker, PlainContainersNeedAPrivateDevmode)
{
    DomRef<IXMLDOMElement> root = LoadDocumentElement(u"<Settings><Resizing/></Settings>");
    ASSERT_TRUE(root);
    DevmodeContext withoutRecord;
    SettingsXmlContext noRecord;
    noRecord.devmodeContext = &withoutRecord;
    const SettingsXmlContext noDevmode;
    // The casts give the list one element type; a null pointer, a pointer to const and a pointer
    // to non-const would not deduce one together.
    for (const SettingsXmlContext* c : {static_cast<const SettingsXmlContext*>(nullptr), &noDevmode,
                                        static_cast<const SettingsXmlContext*>(&noRecord)}) {
        ProcessContainerElement(c, root.get(), u"Resizing", "", {}, kResizingRows, FALSE, kNoLockId, FALSE, nullptr,
                                nullptr);
    }
    EXPECT_TRUE(g_calls.empty());
    // Counter-check with the full chain on the same document and table. It shows that the silence
    // above came from the contexts and not from an element that could not be found.
    ProcessContainerElement(&context, root.get(), u"Resizing", "", {}, kResizingRows, FALSE, kNoLockId, FALSE,
                            nullptr, nullptr);
    // The one row of `kResizingRows`; the loop above added nothing to the count.
    EXPECT_EQ(1u, g_calls.size());
}

// Page-layout groups: the first row of each group table is its on/off switch.
const SettingSchemaEntry kNUpRows[] = {
    {u"PagesPerSheetSetting", RecordCall, "", {}, nullptr, 127, nullptr},
    {u"PagesPerSheet", RecordCall, "JobNUpAllDocumentsContiguously", {}, nullptr, 63, nullptr},
    kSchemaTableEnd,
};
// Three rows, of which a group run is expected to call the last two. "Booklet" is the switch and
// must stay out of the recorded calls.
const SettingSchemaEntry kBookletRows[] = {
    {u"Booklet", RecordCall, "", {}, nullptr, 124, nullptr},
    {u"BookletCover", RecordCall, "", {}, nullptr, kNoLockId, nullptr},
    {u"BindingEdge", RecordCall, "", {}, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};
const SettingSchemaEntry kPosterRows[] = {
    kSchemaTableEnd,  // nothing to skip to
};
// The group rows have `RecordCall` as handler as well, so a walk that called them like ordinary
// rows would show up as extra calls. Only their names and child tables should be used.
const SettingSchemaEntry kPageLayoutRows[] = {
    {u"Normal", RecordCall, "PageLayoutNormal", {}, nullptr, 125, nullptr},
    {u"Mirroring", RecordCall, "Mirror", {}, nullptr, 123, nullptr},
    {u"NUpSettings", RecordCall, "", {}, kNUpRows, kNoLockId, nullptr},
    {u"BookletSettings", RecordCall, "", {}, kBookletRows, kNoLockId, nullptr},
    {u"PosterSettings", RecordCall, "", {}, kPosterRows, kNoLockId, nullptr},
    kSchemaTableEnd,
};
// Group rows are found by their exact name.
const SettingSchemaEntry kMisspelledLayoutRows[] = {
    {u"bookletsettings", RecordCall, "", {}, kBookletRows, kNoLockId, nullptr},
    {u"NUpSettings", RecordCall, "", {}, nullptr, kNoLockId, nullptr},  // no group table
    kSchemaTableEnd,
};

// The layout type picks a group row, the group's element is looked up below the page-layout
// element, and the group's table runs from its second row. For booklet this gives "BookletCover"
// and "BindingEdge" with parent "booklet".
TEST_F(SettingsWalker, PageLayoutGroupsRunTheirRowsFromTheSecondOn)
{
    // "bookletSETTINGS" is still found, since element names match in any case. The table's own
    // "bookletsettings" in `kMisspelledLayoutRows` is not, since group rows match exactly.
    DomRef<IXMLDOMElement> root = LoadDocumentElement(
        u"<Settings><PageLayout><NUpSettings id='nup'/><bookletSETTINGS id='booklet'/>"
        u"<PosterSettings id='poster'/><Normal/><Mirroring/></PageLayout></Settings>");
    ASSERT_TRUE(root);
    struct Case {
        LONG type;
        const SettingSchemaEntry* rows;
        std::vector<std::string> elements;
        // Read only for recorded calls, so the cases that expect no call leave it null.
        const char* parentId;
    };
    // The poster case has a group element and a group table but no row after the end mark. The
    // types without a group, the unknown type 5, the misspelled or missing group table and the
    // null table all end without a call.
    const Case cases[] = {
        {kPageLayoutBooklet, kPageLayoutRows, {"BookletCover", "BindingEdge"}, "booklet"},
        {kPageLayoutNUp, kPageLayoutRows, {"PagesPerSheet"}, "nup"},
        {kPageLayoutPoster, kPageLayoutRows, {}, nullptr},
        {kPageLayoutNormal, kPageLayoutRows, {}, nullptr},
        {kPageLayoutMirror, kPageLayoutRows, {}, nullptr},
        {kPageLayoutNone, kPageLayoutRows, {}, nullptr},
        {5, kPageLayoutRows, {}, nullptr},
        {kPageLayoutBooklet, kMisspelledLayoutRows, {}, nullptr},
        {kPageLayoutNUp, kMisspelledLayoutRows, {}, nullptr},
        {kPageLayoutBooklet, nullptr, {}, nullptr},
    };
    for (const Case& c : cases) {
        // `SetUp` runs once for the whole test, so each case has to start from an empty list
        // itself.
        g_calls.clear();
        // The name is given in lower case while the document has "PageLayout"; both lookups, of
        // the layout and of its group, ignore case.
        ProcessPageLayoutSettings(&context, root.get(), u"pagelayout", c.rows, FALSE, TRUE, nullptr, c.type);
        std::vector<std::string> elements;
        for (const Call& call : g_calls) {
            elements.push_back(call.element);
            EXPECT_EQ(c.parentId, call.parentId) << "type " << c.type;
            EXPECT_EQ(TRUE, call.lockAware);
        }
        EXPECT_EQ(c.elements, elements) << "type " << c.type;
    }
}

// Both lookups have to succeed, and the group has to lie below the layout element. The third
// document has the right group directly under the root and must still run nothing.
TEST_F(SettingsWalker, PageLayoutGroupsNeedBothTheirElements)
{
    const char16_t* documents[] = {
        u"<Settings><Layout><BookletSettings/></Layout></Settings>",  // another element name
        u"<Settings><PageLayout><Booklet/></PageLayout></Settings>",  // no group element
        u"<Settings><BookletSettings/></Settings>",                   // the group not below it
    };
    for (const char16_t* text : documents) {
        DomRef<IXMLDOMElement> root = LoadDocumentElement(text);
        ASSERT_TRUE(root);
        ProcessPageLayoutSettings(&context, root.get(), u"PageLayout", kPageLayoutRows, FALSE, FALSE, nullptr,
                                  kPageLayoutBooklet);
        // No clearing is needed between the documents, because the list is expected to stay empty
        // throughout.
        EXPECT_TRUE(g_calls.empty()) << Narrow(text);
    }
}

}  // namespace
