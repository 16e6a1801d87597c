/*
 * Checks how a GdlSnapshot answers questions about features, options and attribute text, for both
 * values of Layer. The tests wrap a small XML body in a root element, have
 * attributetest::MakeSnapshot build a snapshot for the current layer, and compare its answers with
 * tables that hold one expected result for the tree and one for the document. The two layers agree
 * on most rows but differ on purpose-built ones, such as empty text, absent attributes and
 * mixed-case words. Buffers and output variables are filled with marker values before a call, so
 * the tests also show what a call leaves alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "win/errors.h"
#include "win/gdl_namespace.h"

namespace {

using attributetest::Layer;

// Puts the body between the XML declaration with the root start tag and the root end tag. The body
// goes in unescaped, so it must already be well-formed markup, with a quotation mark in a keyword
// written as &quot;, as kFixtureBody does.
std::u16string SnapshotText(const std::u16string& body)
{
    // Starting from a std::u16string makes each following + a string concatenation, whereas two
    // bare character pointers cannot be added.
    return std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SnapshotRoot xmlns=\"") + kGdlNamespaceUri +
           u"\">\n" + body + u"</SnapshotRoot>\n";
}

// Small enough to read at a glance: first options that are not the defaults, a composite resource
// name on a feature and on an option, empty values, keywords with an apostrophe (some also with a
// leading quotation mark), text outside ASCII, and one feature that is only a DriverCollection
// marker.
const char16_t* const kFixtureBody =
    u"\t<GDL_ATTRIBUTE Name=\"*LanguageVersion\">English</GDL_ATTRIBUTE>\n"
    u"\t<GDL_ATTRIBUTE Name=\"*ModelName\">Caf\u00E9 \u7528</GDL_ATTRIBUTE>\n"
    u"\t<GDL_ATTRIBUTE Name=\"*EmptyGlobal\"></GDL_ATTRIBUTE>\n"
    u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*Name\">Paper Size</GDL_ATTRIBUTE>\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*DefaultOption\">LETTER</GDL_ATTRIBUTE>\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*Blank\"></GDL_ATTRIBUTE>\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*It's\">quoted name</GDL_ATTRIBUTE>\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"A4\">\n"
    u"\t\t\t<GDL_ATTRIBUTE Name=\"*rcNameID\" Personality=\"composite\">\n"
    u"\t\t\t\t<feature>RESDLL</feature>\n"
    u"\t\t\t\t<option>COMMON_RESDLL</option>\n"
    u"\t\t\t\t<resourceID>1234</resourceID>\n"
    u"\t\t\t</GDL_ATTRIBUTE>\n"
    u"\t\t</CONSTRUCT>\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"LETTER\">\n"
    u"\t\t\t<GDL_ATTRIBUTE Name=\"*Name\">Letter</GDL_ATTRIBUTE>\n"
    u"\t\t</CONSTRUCT>\n"
    u"\t</CONSTRUCT>\n"
    u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"InputBin\">\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*rcNameID\" Personality=\"composite\">\n"
    u"\t\t\t<feature>RESDLL</feature>\n"
    u"\t\t\t<option>UNIRES_DLL</option>\n"
    u"\t\t\t<resourceID>2001</resourceID>\n"
    u"\t\t</GDL_ATTRIBUTE>\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*DefaultOption\">AUTOSELECT</GDL_ATTRIBUTE>\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"TRAY1\">\n"
    u"\t\t\t<GDL_ATTRIBUTE Name=\"*Name\">Tray 1</GDL_ATTRIBUTE>\n"
    u"\t\t</CONSTRUCT>\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"O'NE\">\n"
    u"\t\t\t<GDL_ATTRIBUTE Name=\"*Name\">One</GDL_ATTRIBUTE>\n"
    u"\t\t</CONSTRUCT>\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"AUTOSELECT\">\n"
    u"\t\t\t<GDL_ATTRIBUTE Name=\"*Name\">Auto</GDL_ATTRIBUTE>\n"
    u"\t\t</CONSTRUCT>\n"
    u"\t</CONSTRUCT>\n"
    u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"JobEmptyDefault\">\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*DefaultOption\"></GDL_ATTRIBUTE>\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"ON\"></CONSTRUCT>\n"
    u"\t</CONSTRUCT>\n"
    u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"JobNoOptions\">\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*Name\">Nothing</GDL_ATTRIBUTE>\n"
    u"\t</CONSTRUCT>\n"
    u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"Rear'Tray\">\n"
    u"\t\t<GDL_ATTRIBUTE Name=\"*DefaultOption\">REAR</GDL_ATTRIBUTE>\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"REAR\"></CONSTRUCT>\n"
    u"\t</CONSTRUCT>\n"
    u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"&quot;Side'Tray\">\n"
    u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"&quot;S'IDE\"></CONSTRUCT>\n"
    u"\t</CONSTRUCT>\n"
    u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"DriverCollection\"></CONSTRUCT>\n";

// Each TEST_P on this fixture runs once per Layer value, with a snapshot of kFixtureBody built
// anew for every run, so one test cannot disturb the next.
class SnapshotAttributes : public ::testing::TestWithParam<Layer> {
protected:
    void SetUp() override
    {
        snapshot = attributetest::MakeSnapshot(GetParam(), SnapshotText(kFixtureBody));
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // dereference snapshot without checking it again.
        ASSERT_NE(snapshot, nullptr);
    }

    // Pick relies on this two-way split: a layer other than Tree gets the document column.
    bool InTree() const { return GetParam() == Layer::Tree; }
    // The answer that the Part gives for this object's layer.
    template <typename T>
    T Pick(T tree, T document) const { return InTree() ? tree : document; }

    // Owned by the fixture and released with it after each test. Tests that need other content
    // build a second snapshot of their own and leave this one as it is.
    std::unique_ptr<GdlSnapshot> snapshot;
};

// ---------------------------------------------------------------------------------------------
// Existence

TEST_P(SnapshotAttributes, FeatureAndOptionExistence)
{
    // Passed as useCachedFeature by the last two rows, whose answers follow the same rule as the
    // rows that pass 0: the option must belong to the named feature.
    constexpr ULONG_PTR kUseCache = 1;
    // optionQuestion chooses the call because a null option cannot: the "null option" row asks
    // OptionExists with a null keyword and expects E_FAIL. %PSMemory stands nowhere in
    // kFixtureBody, yet it answers S_OK as a feature, while an option asked of it still fails.
    struct Case {
        const char* label;
        const char* feature;
        const char* option;  // null with optionQuestion false: a feature question
        bool optionQuestion;
        ULONG_PTR useCachedFeature;
        HRESULT tree;
        HRESULT document;
    } const cases[] = {
        {"feature", "PaperSize", nullptr, false, 0, S_OK, S_OK},
        {"feature names compare with case", "Papersize", nullptr, false, 0, E_FAIL, E_FAIL},
        {"absent feature", "Duplex", nullptr, false, 0, E_FAIL, E_FAIL},
        {"empty feature keyword", "", nullptr, false, 0, E_FAIL, E_FAIL},
        {"null feature keyword", nullptr, nullptr, false, 0, E_FAIL, E_FAIL},
        {"percent keyword that is no feature", "%PSMemory", nullptr, false, 0, S_OK, S_OK},
        {"feature with an apostrophe", "Rear'Tray", nullptr, false, 0, S_OK, S_OK},
        {"an option counts only as one", "TRAY1", nullptr, false, 0, E_FAIL, E_FAIL},
        {"option", "PaperSize", "LETTER", true, 0, S_OK, S_OK},
        {"option names compare with case", "PaperSize", "letter", true, 0, E_FAIL, E_FAIL},
        {"option of another feature", "PaperSize", "TRAY1", true, 0, E_FAIL, E_FAIL},
        {"option of an absent feature", "Duplex", "LETTER", true, 0, E_FAIL, E_FAIL},
        {"option of a percent feature", "%PSMemory", "LETTER", true, 0, E_FAIL, E_FAIL},
        {"option with an apostrophe", "InputBin", "O'NE", true, 0, S_OK, S_OK},
        {"option of a feature with an apostrophe", "Rear'Tray", "REAR", true, 0, S_OK, S_OK},
        {"feature starting with a quotation mark, with an apostrophe", "\"Side'Tray", nullptr, false, 0, S_OK, S_OK},
        {"option starting with a quotation mark, with an apostrophe", "\"Side'Tray", "\"S'IDE", true, 0, S_OK, S_OK},
        {"null option", "PaperSize", nullptr, true, 0, E_FAIL, E_FAIL},
        {"null feature of an option", nullptr, "LETTER", true, 0, E_FAIL, E_FAIL},
        {"cached flag, option", "PaperSize", "A4", true, kUseCache, S_OK, S_OK},
        {"cached flag, option of another feature", "PaperSize", "AUTOSELECT", true, kUseCache, E_FAIL, E_FAIL},
    };
    for (const Case& c : cases) {
        // Adds the row's label to the failure messages below, which otherwise would not tell which
        // row of the table failed.
        SCOPED_TRACE(c.label);
        // The option and the cache flag reach the snapshot only for option questions;
        // FeatureExists takes the feature keyword alone.
        const HRESULT answer = c.optionQuestion ? snapshot->OptionExists(c.feature, c.option, c.useCachedFeature)
                                                : snapshot->FeatureExists(c.feature);
        EXPECT_EQ(answer, Pick(c.tree, c.document));
    }
    // The object's own operation never asks the document layer to keep a feature node.
    EXPECT_EQ(snapshot->cachedFeatureNode, nullptr);
    // The keyword that goes with the node must be empty too, although two rows above passed
    // kUseCache.
    EXPECT_EQ(snapshot->cachedFeatureKeyword[0], '\0');
}

// The marker is an ordinary *Feature construct whose instance is DriverCollection, with no options
// or attributes inside. The answer is compared with exactly 1 or 0, not merely as true or false.
TEST_P(SnapshotAttributes, DriverCollectionMarker)
{
    EXPECT_EQ(snapshot->HasDriverCollection(), 1);
    // The shared fixture body contains the marker, so the negative answer needs a snapshot whose
    // only feature is PaperSize.
    const auto without = attributetest::MakeSnapshot(
        GetParam(), SnapshotText(u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\"></CONSTRUCT>\n"));
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->HasDriverCollection(), 0);
}

// ---------------------------------------------------------------------------------------------
// Attribute text and the size protocol

enum class Level { Global, Feature, Option };

// What a layer answers for one attribute. The size counts the terminator, so "English" has 8. The
// text is set only with E_OUTOFMEMORY; S_OK on this first call means there is no text to fetch,
// and the table then pairs it with size 1 and a null text.
struct TextAnswer {
    HRESULT first;     // answer to a call without a buffer
    DWORD size;        // the size it reports
    const char* text;  // with E_OUTOFMEMORY: the bytes a buffer of that size receives
};

// Lets one table cover the three attribute calls. Arguments that a level does not use are dropped,
// so rows for Global may leave feature and option null, and rows for Feature may leave option
// null. The output pointers go through unchanged, null ones included.
HRESULT GetAttribute(GdlSnapshotBase& snapshot, Level level, const char* feature, const char* option,
                     const char* name, DWORD* dataType, BYTE** buffer, DWORD* size)
{
    switch (level) {
        case Level::Global: return snapshot.GetGlobalAttribute(name, dataType, buffer, size);
        case Level::Feature: return snapshot.GetFeatureAttribute(feature, name, dataType, buffer, size);
        case Level::Option: return snapshot.GetOptionAttribute(feature, option, name, dataType, buffer, size);
    }
    // Reached only for a value outside the three enumerators, since each case returns.
    return E_UNEXPECTED;
}

// Set before a call so that a write to the data type can be told from no write at all.
constexpr DWORD kUntouchedType = 0xEEEEu;
// Fills buffers before a call; a byte that still has this value afterwards counts as not written.
constexpr BYTE kUntouchedByte = 0xCC;

// Takes each row through the protocol: ask without a buffer, then either confirm that an offered
// buffer is ignored, or retry with one byte too few and finally with the exact size.
TEST_P(SnapshotAttributes, AttributeTextTwoCallProtocol)
{
    // The tree does not tell empty text from a missing attribute: both give S_OK with size 1 for a
    // global, and E_FAIL with size 0 for a feature. The document reports empty text as
    // E_OUTOFMEMORY with size 1, and a missing attribute as S_FALSE with size 0. Sizes count UTF-8
    // bytes: the ModelName text is 3 + 2 + 1 + 3 bytes plus the terminator, which makes 10. For
    // InputBin's rcNameID the tree has 6 + 1 + 10 + 1 + 4 + 1 = 23, and the document, without the
    // two blanks, has 21.
    struct Case {
        const char* label;
        Level level;
        const char* feature;
        const char* option;
        const char* name;
        TextAnswer tree;
        TextAnswer document;
    } const cases[] = {
        {"global", Level::Global, nullptr, nullptr, "LanguageVersion",
         {E_OUTOFMEMORY, 8, "English"}, {E_OUTOFMEMORY, 8, "English"}},
        {"global outside ASCII: UTF-8 in both layers", Level::Global, nullptr, nullptr, "ModelName",
         {E_OUTOFMEMORY, 10, "Caf\xC3\xA9 \xE7\x94\xA8"}, {E_OUTOFMEMORY, 10, "Caf\xC3\xA9 \xE7\x94\xA8"}},
        {"absent global", Level::Global, nullptr, nullptr, "GPDFileVersion", {S_OK, 1, nullptr}, {S_FALSE, 0, nullptr}},
        {"empty global", Level::Global, nullptr, nullptr, "EmptyGlobal", {S_OK, 1, nullptr}, {E_OUTOFMEMORY, 1, ""}},
        {"global names compare with case", Level::Global, nullptr, nullptr, "languageversion", {S_OK, 1, nullptr},
         {S_FALSE, 0, nullptr}},
        {"feature", Level::Feature, "PaperSize", nullptr, "Name",
         {E_OUTOFMEMORY, 11, "Paper Size"}, {E_OUTOFMEMORY, 11, "Paper Size"}},
        {"feature attribute with empty text", Level::Feature, "PaperSize", nullptr, "Blank", {E_FAIL, 0, nullptr},
         {E_OUTOFMEMORY, 1, ""}},
        {"absent feature attribute", Level::Feature, "PaperSize", nullptr, "Duplex", {E_FAIL, 0, nullptr},
         {S_FALSE, 0, nullptr}},
        {"attribute of an absent feature", Level::Feature, "Duplex", nullptr, "Name", {E_FAIL, 0, nullptr},
         {S_FALSE, 0, nullptr}},
        {"attribute name with an apostrophe", Level::Feature, "PaperSize", nullptr, "It's",
         {E_OUTOFMEMORY, 12, "quoted name"}, {E_OUTOFMEMORY, 12, "quoted name"}},
        {"feature with an apostrophe", Level::Feature, "Rear'Tray", nullptr, "DefaultOption",
         {E_OUTOFMEMORY, 5, "REAR"}, {E_OUTOFMEMORY, 5, "REAR"}},
        {"feature resource name: parts joined by blanks in the tree, child texts in the document",
         Level::Feature, "InputBin", nullptr, "rcNameID", {E_OUTOFMEMORY, 23, "RESDLL UNIRES_DLL 2001"},
         {E_OUTOFMEMORY, 21, "RESDLLUNIRES_DLL2001"}},
        {"feature without a resource name", Level::Feature, "PaperSize", nullptr, "rcNameID", {E_FAIL, 0, nullptr},
         {S_FALSE, 0, nullptr}},
        {"option", Level::Option, "PaperSize", "LETTER", "Name",
         {E_OUTOFMEMORY, 7, "Letter"}, {E_OUTOFMEMORY, 7, "Letter"}},
        {"option resource name", Level::Option, "PaperSize", "A4", "rcNameID",
         {E_OUTOFMEMORY, 26, "RESDLL COMMON_RESDLL 1234"}, {E_OUTOFMEMORY, 24, "RESDLLCOMMON_RESDLL1234"}},
        {"absent option attribute", Level::Option, "PaperSize", "LETTER", "PageWidth", {S_OK, 1, nullptr},
         {S_FALSE, 0, nullptr}},
        {"attribute of an option of another feature", Level::Option, "PaperSize", "TRAY1", "Name",
         {S_OK, 1, nullptr}, {S_FALSE, 0, nullptr}},
        {"option with an apostrophe", Level::Option, "InputBin", "O'NE", "Name", {E_OUTOFMEMORY, 4, "One"},
         {E_OUTOFMEMORY, 4, "One"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TextAnswer& expected = Pick(c.tree, c.document);

        DWORD type = kUntouchedType;
        BYTE* none = nullptr;
        DWORD size = 0;
        // With a null buffer and size 0 the call can only report the answer and the size, which
        // the steps below build on.
        EXPECT_EQ(GetAttribute(*snapshot, c.level, c.feature, c.option, c.name, &type, &none, &size), expected.first);
        EXPECT_EQ(size, expected.size);

        if (expected.first != E_OUTOFMEMORY) {
            // No text to hand over: a buffer the caller offers stays as it was.
            std::vector<BYTE> offered(16, kUntouchedByte);
            BYTE* data = offered.data();
            // The first call overwrote size with its answer, so the room on offer has to be stated
            // again.
            size = static_cast<DWORD>(offered.size());
            type = kUntouchedType;
            EXPECT_EQ(GetAttribute(*snapshot, c.level, c.feature, c.option, c.name, &type, &data, &size),
                      expected.first);
            // The offered 16 is replaced by the same size as in the first call, so the answer does
            // not depend on whether a buffer was given.
            EXPECT_EQ(size, expected.size);
            EXPECT_EQ(offered, std::vector<BYTE>(16, kUntouchedByte));
            // Of the answers without text, S_OK still sets the data type, while E_FAIL and S_FALSE
            // leave it alone.
            EXPECT_EQ(type, expected.first == S_OK ? kGdlAttributeTypeText : kUntouchedType);
            // These rows have a null text, which the strlen below must not be given.
            continue;
        }
        // Checks the table itself: the memcmp further down reads expected.size bytes from the
        // text, which stays inside the literal only if the size is its length plus the terminator.
        // A mismatch ends the whole test, not just this row.
        ASSERT_EQ(std::strlen(expected.text) + 1, expected.size);

        // One byte short: the needed size again, nothing written.
        const DWORD needed = expected.size;
        // The 4 extra bytes behind the needed size make a write past the end visible without
        // leaving the vector.
        std::vector<BYTE> buffer(needed + 4, kUntouchedByte);
        BYTE* data = buffer.data();
        // For empty text in the document layer the needed size is 1, so this offers a buffer with
        // 0 bytes of room, which must be refused like any other short one.
        size = needed - 1;
        type = kUntouchedType;
        EXPECT_EQ(GetAttribute(*snapshot, c.level, c.feature, c.option, c.name, &type, &data, &size), E_OUTOFMEMORY);
        EXPECT_EQ(size, needed);
        // The data type is set only once the text is delivered, so after the short call it still
        // holds the marker that the next call is to replace.
        EXPECT_EQ(type, kUntouchedType);
        EXPECT_EQ(buffer, std::vector<BYTE>(needed + 4, kUntouchedByte));

        // Exactly the needed size: the text, its terminator and nothing after it.
        size = needed;
        EXPECT_EQ(GetAttribute(*snapshot, c.level, c.feature, c.option, c.name, &type, &data, &size), S_OK);
        EXPECT_EQ(size, needed);
        EXPECT_EQ(type, kGdlAttributeTypeText);
        // The compared length includes the terminator, so a text copied without its final zero
        // byte fails here.
        EXPECT_EQ(std::memcmp(buffer.data(), expected.text, needed), 0);
        EXPECT_EQ(std::vector<BYTE>(buffer.begin() + needed, buffer.end()), std::vector<BYTE>(4, kUntouchedByte));
    }
}

// Every row leaves out one argument that its level needs and gives the others. A null option in
// the global and feature rows is not under test, because GetAttribute drops it there.
TEST_P(SnapshotAttributes, AttributeAccessRefusesNullArguments)
{
    // Has room for the texts named in the rows, the longest being "Paper Size" with 11 bytes, so a
    // refusal cannot come from a short buffer.
    BYTE storage[16] = {};
    struct Case {
        const char* label;
        Level level;
        const char* feature;
        const char* option;
        const char* name;
        bool typeGiven;
        bool bufferGiven;
        bool sizeGiven;
    } const cases[] = {
        {"global: name", Level::Global, nullptr, nullptr, nullptr, true, true, true},
        {"global: data type", Level::Global, nullptr, nullptr, "LanguageVersion", false, true, true},
        {"global: buffer", Level::Global, nullptr, nullptr, "LanguageVersion", true, false, true},
        {"global: size", Level::Global, nullptr, nullptr, "LanguageVersion", true, true, false},
        {"feature: feature", Level::Feature, nullptr, nullptr, "Name", true, true, true},
        {"feature: name", Level::Feature, "PaperSize", nullptr, nullptr, true, true, true},
        {"feature: buffer", Level::Feature, "PaperSize", nullptr, "Name", true, false, true},
        {"option: feature", Level::Option, nullptr, "LETTER", "Name", true, true, true},
        {"option: option", Level::Option, "PaperSize", nullptr, "Name", true, true, true},
        {"option: name", Level::Option, "PaperSize", "LETTER", nullptr, true, true, true},
        {"option: data type", Level::Option, "PaperSize", "LETTER", "Name", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DWORD type = kUntouchedType;
        BYTE* data = storage;
        DWORD size = sizeof(storage);
        EXPECT_EQ(GetAttribute(*snapshot, c.level, c.feature, c.option, c.name, c.typeGiven ? &type : nullptr,
                               c.bufferGiven ? &data : nullptr, c.sizeGiven ? &size : nullptr),
                  E_FAIL);
        // A refused call must not report a size or a type. In the rows that withhold one of these
        // pointers, the check on that variable holds trivially.
        EXPECT_EQ(size, sizeof(storage));
        EXPECT_EQ(type, kUntouchedType);
    }
}

// A caller that gives a size but no buffer behind it learns the needed size; nothing is written.
TEST_P(SnapshotAttributes, AttributeAccessWithSizeButNoBuffer)
{
    DWORD type = kUntouchedType;
    BYTE* none = nullptr;
    // 64 bytes would be enough for the 11 needed, so E_OUTOFMEMORY here comes from the null buffer
    // and not from the size.
    DWORD size = 64;
    EXPECT_EQ(snapshot->GetFeatureAttribute("PaperSize", "Name", &type, &none, &size), E_OUTOFMEMORY);
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(type, kUntouchedType);
}

// ---------------------------------------------------------------------------------------------
// Default and first options

TEST_P(SnapshotAttributes, DefaultAndFirstOption)
{
    // One layer's result code together with the keyword it leaves in the buffer; an empty string
    // stands for a buffer that is zero throughout.
    struct KeywordAnswer {
        HRESULT result;
        const char* bytes;  // the buffer's content afterwards (size bytes; the rest is zero)
    };
    // Unlike attribute text, a keyword that does not fit is cut and still answered with S_OK:
    // AUTOSELECT in 4 bytes becomes "AUT" plus a terminator, and it needs 11 bytes to arrive
    // whole. The layers differ only for the empty default, which is a failure in the tree and an
    // empty keyword in the document.
    struct Case {
        const char* label;
        bool first;  // GetFirstOption, else GetDefaultOption
        const char* feature;
        DWORD size;
        KeywordAnswer tree;
        KeywordAnswer document;
    } const cases[] = {
        {"default", false, "PaperSize", 260, {S_OK, "LETTER"}, {S_OK, "LETTER"}},
        {"default cut to a short buffer", false, "InputBin", 4, {S_OK, "AUT"}, {S_OK, "AUT"}},
        {"default that just fits", false, "InputBin", 11, {S_OK, "AUTOSELECT"}, {S_OK, "AUTOSELECT"}},
        {"feature without a default", false, "JobNoOptions", 16, {E_FAIL, ""}, {E_FAIL, ""}},
        {"absent feature", false, "Duplex", 16, {E_FAIL, ""}, {E_FAIL, ""}},
        {"empty default", false, "JobEmptyDefault", 16, {E_FAIL, ""}, {S_OK, ""}},
        {"default of a feature with an apostrophe", false, "Rear'Tray", 16, {S_OK, "REAR"}, {S_OK, "REAR"}},
        {"first", true, "PaperSize", 260, {S_OK, "A4"}, {S_OK, "A4"}},
        {"first of a feature whose default is last", true, "InputBin", 500, {S_OK, "TRAY1"}, {S_OK, "TRAY1"}},
        {"first cut to a short buffer", true, "InputBin", 3, {S_OK, "TR"}, {S_OK, "TR"}},
        {"feature without options", true, "JobNoOptions", 16, {E_FAIL, ""}, {E_FAIL, ""}},
        {"first of an absent feature", true, "Duplex", 16, {E_FAIL, ""}, {E_FAIL, ""}},
        {"first of a feature with an apostrophe", true, "Rear'Tray", 16, {S_OK, "REAR"}, {S_OK, "REAR"}},
    };
    // Bytes kept behind the size that the call is told about, to catch writes past it.
    constexpr size_t kGuard = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const KeywordAnswer& expected = Pick(c.tree, c.document);
        // Filled with 'x' rather than zeros, so the comparison shows that the call clears the
        // unused rest of the buffer itself, also when it fails.
        std::vector<char> buffer(c.size + kGuard, 'x');
        const HRESULT answer = c.first ? snapshot->GetFirstOption(c.feature, buffer.data(), c.size)
                                       : snapshot->GetDefaultOption(c.feature, buffer.data(), c.size);
        EXPECT_EQ(answer, expected.result);
        // Builds the complete expected buffer: keyword, zeros up to the stated size, then the
        // untouched guard. For "TR" with size 3 that is T, R, one zero and 8 times 'x'. The
        // keyword in a row must be shorter than its size, or the expected terminator is lost.
        std::vector<char> wanted(c.size, '\0');
        std::memcpy(wanted.data(), expected.bytes, std::strlen(expected.bytes));
        wanted.insert(wanted.end(), kGuard, 'x');
        EXPECT_EQ(buffer, wanted);
    }
}

TEST_P(SnapshotAttributes, DefaultAndFirstOptionRefuseNullArguments)
{
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(snapshot->GetDefaultOption(nullptr, buffer, sizeof(buffer)), E_FAIL);
    EXPECT_EQ(snapshot->GetFirstOption(nullptr, buffer, sizeof(buffer)), E_FAIL);
    // A null feature is refused before the buffer is cleared. An absent feature also gives E_FAIL,
    // but leaves the buffer zeroed, as the table in DefaultAndFirstOption expects.
    EXPECT_STREQ(buffer, "xxxxxxx");
    EXPECT_EQ(snapshot->GetDefaultOption("PaperSize", nullptr, 8), E_FAIL);
    EXPECT_EQ(snapshot->GetFirstOption("PaperSize", nullptr, 8), E_FAIL);
}

// A buffer size of 0 has nothing to clear or fill; the keyword is still found.
TEST_P(SnapshotAttributes, DefaultOptionIntoNoBytes)
{
    char buffer[4] = "xxx";
    EXPECT_EQ(snapshot->GetDefaultOption("PaperSize", buffer, 0), S_OK);
    EXPECT_STREQ(buffer, "xxx");
}

// Keywords outside ASCII are UTF-8 both ways: a keyword that a layer hands over (also a Latin-1
// one, and one of a single character) is found again as the option it came from, not as the one
// that its bytes would name if taken as Latin-1 or the other way round; a keyword of one non-ASCII
// character is found; and its Latin-1 byte, which is not UTF-8, names nothing.
TEST_P(SnapshotAttributes, KeywordsOutsideAsciiAreFoundAgain)
{
    // The options are chosen to collide: U+00E9 is C3 A9 in UTF-8, and the same two bytes read as
    // Latin-1 are U+00C3 U+00A9, the keyword of the third option. A layer that mixes up the
    // encodings therefore finds a real but wrong option, and the differing *Name texts reveal it.
    const auto held = attributetest::MakeSnapshot(
        GetParam(),
        SnapshotText(u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"\u00E9\">\n"
                     u"\t\t<GDL_ATTRIBUTE Name=\"*DefaultOption\">\u00C3\u00A9</GDL_ATTRIBUTE>\n"
                     u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"\u00E9\">"
                     u"<GDL_ATTRIBUTE Name=\"*Name\">one character</GDL_ATTRIBUTE></CONSTRUCT>\n"
                     u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"Caf\u00E9\">"
                     u"<GDL_ATTRIBUTE Name=\"*Name\">latin</GDL_ATTRIBUTE></CONSTRUCT>\n"
                     u"\t\t<CONSTRUCT Name=\"*Option\" Instance=\"\u00C3\u00A9\">"
                     u"<GDL_ATTRIBUTE Name=\"*Name\">ambiguous</GDL_ATTRIBUTE></CONSTRUCT>\n"
                     u"\t</CONSTRUCT>\n"));
    ASSERT_NE(held, nullptr);
    // U+00E9 in UTF-8, the keyword of the only feature in this snapshot.
    const char* const feature = "\xC3\xA9";
    // The option's *Name; empty when the option is not found (the layers' codes for that differ).
    const auto nameOf = [&](const char* option) {
        // Zeroed at the start, so the returned string is empty when the call writes nothing.
        BYTE buffer[64] = {};
        BYTE* data = buffer;
        DWORD type = 0;
        DWORD size = sizeof(buffer);
        // The result code is dropped because the layers report a missing option differently; only
        // the text left in the buffer counts.
        held->GetOptionAttribute(feature, option, "Name", &type, &data, &size);
        return std::string(reinterpret_cast<const char*>(buffer));
    };
    EXPECT_EQ(held->FeatureExists(feature), S_OK);
    // In UTF-8 the byte E9 opens a three-byte sequence, so by itself it is incomplete.
    EXPECT_EQ(held->FeatureExists("\xE9"), E_FAIL);

    // handOver is one of three calls by which a layer gives out a keyword. Each lambda has a type
    // of its own, and std::function lets them share a table. They capture held and feature by
    // reference, so they must not outlive this test.
    struct Case {
        const char* label;
        std::function<HRESULT(char*, DWORD)> handOver;
        const char* keyword;
        const char* name;
    } const cases[] = {
        {"first option, one character",
         [&](char* out, DWORD size) { return held->GetFirstOption(feature, out, size); }, "\xC3\xA9",
         "one character"},
        {"found by its name, Latin-1",
         [&](char* out, DWORD size) { return held->FindOptionKeyword(feature, -1, u"latin", 0, out, size); },
         "Caf\xC3\xA9", "latin"},
        {"default option, Latin-1 that reads as other UTF-8",
         [&](char* out, DWORD size) { return held->GetDefaultOption(feature, out, size); }, "\xC3\x83\xC2\xA9",
         "ambiguous"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        char keyword[32] = {};
        // The keyword received here is the input to the lookups below, so the test stops if none
        // was handed over.
        ASSERT_EQ(c.handOver(keyword, sizeof(keyword)), S_OK);
        EXPECT_STREQ(keyword, c.keyword);
        EXPECT_EQ(held->OptionExists(feature, keyword, 0), S_OK);
        // OptionExists alone would also succeed for the wrong one of two colliding keywords; the
        // name proves that the lookup came back to the option the keyword was taken from.
        EXPECT_EQ(nameOf(keyword), c.name);
    }
    EXPECT_EQ(held->OptionExists(feature, "Caf\xE9", 0), E_FAIL);
    EXPECT_EQ(nameOf("Caf\xE9"), "");
}

// The generator turns the layer into the test name's suffix, so a failure shows which layer it
// belongs to. googletest requires these suffixes to be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Layers, SnapshotAttributes, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

// ---------------------------------------------------------------------------------------------
// Words: string code set and custom forms

class SnapshotAttributeWords : public ::testing::TestWithParam<Layer> {};

// Builds a separate snapshot for each word, because the value under test is part of the XML. The
// same word is used for both attributes, and each row gives the answers of both questions for both
// layers.
TEST_P(SnapshotAttributeWords, StringCodeSetAndCustomForms)
{
    const bool inTree = GetParam() == Layer::Tree;
    // The tree accepts a word only in all lower or all upper case, while the document ignores
    // case: "True" gives code set 0 in the tree and 1 in the document. A word that is not
    // recognized falls back to 0 for the code set and to 1 for custom forms, so "False" still
    // shows the forms in the tree. Neither layer trims, so "true " counts as an unknown word.
    struct Case {
        const char* label;
        const char16_t* value;  // null: no such attribute
        BOOL codeSetTree;
        BOOL codeSetDocument;
        BOOLEAN customFormsTree;
        BOOLEAN customFormsDocument;
    } const cases[] = {
        {"absent", nullptr, 0, 0, 1, 1},
        {"empty", u"", 0, 0, 1, 1},
        {"true", u"true", 1, 1, 1, 1},
        {"TRUE", u"TRUE", 1, 1, 1, 1},
        {"True", u"True", 0, 1, 1, 1},
        {"tRUE", u"tRUE", 0, 1, 1, 1},
        {"false", u"false", 0, 0, 0, 0},
        {"FALSE", u"FALSE", 0, 0, 0, 0},
        {"False", u"False", 0, 0, 1, 0},
        {"other word", u"yes", 0, 0, 1, 1},
        {"padded", u"true ", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The feature is left open here so that its attribute can be appended before the end tag,
        // which is added after the branch and also in the row without a value.
        std::u16string body = u"\t<CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">\n";
        if (c.value != nullptr) {
            // The global attribute has to stand outside the feature and is therefore put in front
            // of the body, while *ShowCustomForms goes inside it. CDATA marks the word as literal
            // text, which matters for the row with a trailing blank.
            body = u"\t<GDL_ATTRIBUTE Name=\"*StringCodeSetSupported\"><![CDATA[" + std::u16string(c.value) +
                   u"]]></GDL_ATTRIBUTE>\n" + body + u"\t\t<GDL_ATTRIBUTE Name=\"*ShowCustomForms\"><![CDATA[" +
                   c.value + u"]]></GDL_ATTRIBUTE>\n";
        }
        body += u"\t</CONSTRUCT>\n";
        const auto snapshot = attributetest::MakeSnapshot(GetParam(), SnapshotText(body));
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->IsStringCodeSetSupported(), inTree ? c.codeSetTree : c.codeSetDocument);
        EXPECT_EQ(snapshot->GetShowCustomForms("PaperSize"), inTree ? c.customFormsTree : c.customFormsDocument);
        // Another feature's forms are shown whatever this one says.
        EXPECT_EQ(snapshot->GetShowCustomForms("InputBin"), 1);
        // A null feature gets the default answer 1 here, whereas the attribute calls refuse one
        // with E_FAIL.
        EXPECT_EQ(snapshot->GetShowCustomForms(nullptr), 1);
    }
}

// An instantiation covers a single suite, so this one needs its own for its test to run, even
// though the layers and the naming are the same as above.
INSTANTIATE_TEST_SUITE_P(Layers, SnapshotAttributeWords, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

}  // namespace
