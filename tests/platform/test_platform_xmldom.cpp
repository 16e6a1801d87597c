/*
 * Drives an XML document object model through its COM interfaces and checks result codes, queries,
 * parsing, serialization and tree edits. The fixture's tests start from one namespaced snapshot
 * with XPath selection and the gdl prefix already bound, while the plain tests build or load
 * documents of their own. Throughout, S_FALSE means that nothing was found or that a text was
 * refused by the parser, and failure codes mean a bad query, argument or edit. Namespace bindings
 * for queries are state of the document, separate from the declarations in its text, so a query
 * depends on the last accepted binding. Two tests release or reload the document while still
 * holding a node, which must stay usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/gdl_namespace.h"
#include "xmldom_fixture.h"

using namespace xmldomtest;

namespace {

// The default namespace covers all the elements but not the attributes, so queries write
// gdl:CONSTRUCT but plain @Instance. The spaces around A4 serve the trimming test. The HIDDEN
// option sits under Constraints, where a path that steps from the root through its CONSTRUCT
// children doesn't reach it.
const char16_t kSnapshot[] =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    u"<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\""
    u" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    u"  <GDL_ATTRIBUTE Name=\"*GPDFileVersion\" xsi:type=\"GDLW_string\">1.0</GDL_ATTRIBUTE>\n"
    u"  <CONSTRUCT Name=\"*Feature\" Instance=\"PaperSize\">\n"
    u"    <GDL_ATTRIBUTE Name=\"*DefaultOption\" xsi:type=\"GDLW_string\">  A4  </GDL_ATTRIBUTE>\n"
    u"    <CONSTRUCT Name=\"*Option\" Instance=\"A4\"/>\n"
    u"    <CONSTRUCT Name=\"*Option\" Instance=\"LETTER\"/>\n"
    u"    <CONSTRUCT Name=\"*Option\" Instance=\"A3\"/>\n"
    u"  </CONSTRUCT>\n"
    u"  <CONSTRUCT Name=\"*Feature\" Instance=\"InputBin\">\n"
    u"    <CONSTRUCT Name=\"*Option\" Instance=\"AUTO\"/>\n"
    u"  </CONSTRUCT>\n"
    u"  <Constraints><CONSTRUCT Name=\"*Option\" Instance=\"HIDDEN\"/></Constraints>\n"
    u"</SnapshotRoot>\n";

// Each test gets a new fixture object and so a freshly loaded document, which lets tests remove
// nodes, reload or rebind prefixes without touching one another.
class XmlDomSnapshot : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests may rely on a loaded
    // document and a bound gdl prefix.
    void SetUp() override
    {
        doc = NewDocument();
        ASSERT_TRUE(doc);
        ASSERT_EQ(LoadText(doc.get(), kSnapshot), S_OK);
        ASSERT_EQ(SetProperty(doc.get(), u"SelectionLanguage", u"XPath"), S_OK);
        // The Properties test reads this value back character by character, so the double quotes
        // here and the literal there must agree.
        std::u16string bindings = u"xmlns:gdl=\"";
        bindings += kGdlNamespaceUri;
        bindings += u"\"";
        ASSERT_EQ(SetProperty(doc.get(), u"SelectionNamespaces", bindings.c_str()), S_OK);
    }

    // Runs a query and returns the text of each match in list order, which is why the queries that
    // expect matches end in @Instance. It also checks the list's end on each call.
    std::vector<std::u16string> Instances(const char16_t* query)
    {
        ScopedBstr q(query);
        Ref<IXMLDOMNodeList> list;
        EXPECT_EQ(doc->selectNodes(q.get(), list.receive()), S_OK);
        std::vector<std::u16string> found;
        LONG length = -1;
        EXPECT_EQ(list->get_length(&length), S_OK);
        for (LONG i = 0; i < length; ++i) {
            Ref<IXMLDOMNode> node;
            EXPECT_EQ(list->get_item(i, node.receive()), S_OK);
            found.push_back(TextOf(node.get()));
        }
        // The index one past the last is not an error: it gives S_FALSE and no node. For an empty
        // list that index is 0.
        Ref<IXMLDOMNode> beyond;
        EXPECT_EQ(list->get_item(length, beyond.receive()), S_FALSE);
        EXPECT_FALSE(beyond);
        return found;
    }

    Ref<IXMLDOMDocument2> doc;
};

// Puts each query through SelectOne and through selectNodes, because the two report a missing
// match differently.
TEST_F(XmlDomSnapshot, SelectSingleNodeResultCodes)
{
    // The failing rows are a literal without its closing quote, an unbound prefix, a count that
    // yields a number instead of nodes, and an empty query. A sound query that matches nothing
    // gives S_FALSE.
    struct Case {
        const char16_t* query;
        HRESULT expected;
        // Null where no node may come back, whether the query matched nothing or was refused.
        const char16_t* name;  // nodeName of the match
    } const cases[] = {
        {u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='PaperSize']", S_OK, u"CONSTRUCT"},
        {u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='PaperSize']/gdl:CONSTRUCT[@Name='*Option']/@Instance", S_OK,
         u"Instance"},
        {u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*GPDFileVersion']", S_OK, u"GDL_ATTRIBUTE"},
        {u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='Missing']", S_FALSE, nullptr},
        // Element names are in the namespace: without the prefix nothing matches.
        {u"//SnapshotRoot", S_FALSE, nullptr},
        {u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='Paper", E_FAIL, nullptr},
        {u"//nope:SnapshotRoot", E_FAIL, nullptr},
        {u"count(//gdl:CONSTRUCT)", E_FAIL, nullptr},
        {u"", E_FAIL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.query));
        HRESULT hr = S_OK;
        Ref<IXMLDOMNode> node = SelectOne(doc.get(), c.query, &hr);
        EXPECT_EQ(hr, c.expected);
        // This must stop the test on a mismatch: with a node but a null name, the comparison below
        // would read through a null pointer.
        ASSERT_EQ(static_cast<bool>(node), c.name != nullptr);
        if (node) {
            EXPECT_EQ(NameOf(node.get()), c.name);
        }
        ScopedBstr q(c.query);
        Ref<IXMLDOMNodeList> list;
        // No match is plain success for a list. The row for 'Missing' expects S_FALSE from
        // SelectOne, which is not a failure code, so selectNodes must give S_OK and an empty list
        // rather than none.
        EXPECT_EQ(doc->selectNodes(q.get(), list.receive()), FAILED(c.expected) ? E_FAIL : S_OK);
        EXPECT_EQ(static_cast<bool>(list), SUCCEEDED(c.expected));
    }
}

TEST_F(XmlDomSnapshot, SelectNodesInDocumentOrder)
{
    // This is the order in the snapshot and not an alphabetical one, so a sorted result would
    // fail.
    const std::vector<std::u16string> options = {u"A4", u"LETTER", u"A3"};
    EXPECT_EQ(Instances(u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='PaperSize']/gdl:CONSTRUCT/@Instance"), options);
    // A union lists its nodes in document order, not in the order of its parts.
    const std::vector<std::u16string> features = {u"PaperSize", u"InputBin"};
    EXPECT_EQ(Instances(u"//gdl:CONSTRUCT[@Instance='InputBin']/@Instance | //gdl:CONSTRUCT[@Instance='PaperSize']/@Instance"),
              features);
    EXPECT_TRUE(Instances(u"//gdl:CONSTRUCT[@Instance='None']").empty());
}

// A path without a leading slash starts at the children of the node it is asked of. The bindings
// set on the document hold for such queries too.
TEST_F(XmlDomSnapshot, SelectFromANodeIsRelativeToIt)
{
    Ref<IXMLDOMNode> paper = SelectOne(doc.get(), u"//gdl:CONSTRUCT[@Instance='PaperSize']");
    ASSERT_TRUE(paper);
    // Starts as a failure so that S_OK below must have been stored by the call.
    HRESULT hr = E_FAIL;
    Ref<IXMLDOMNode> option = SelectOne(paper.get(), u"gdl:CONSTRUCT[@Instance='LETTER']", &hr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(option);
    // AUTO exists in the snapshot, but under InputBin, so a search that strayed outside PaperSize
    // would find it.
    Ref<IXMLDOMNode> other = SelectOne(paper.get(), u"gdl:CONSTRUCT[@Instance='AUTO']", &hr);
    EXPECT_EQ(hr, S_FALSE);
}

// The snapshot writes this value with two spaces on either side, and the text read back has
// neither pair.
TEST_F(XmlDomSnapshot, TypedValueIsTrimmedText)
{
    Ref<IXMLDOMNode> value = SelectOne(doc.get(), u"//gdl:GDL_ATTRIBUTE[@Name='*DefaultOption']");
    ASSERT_TRUE(value);
    EXPECT_EQ(TextOf(value.get()), u"A4");
    Ref<IXMLDOMNode> attr = SelectOne(doc.get(), u"//gdl:GDL_ATTRIBUTE[@Name='*DefaultOption']/@Name");
    ASSERT_TRUE(attr);
    EXPECT_EQ(TextOf(attr.get()), u"*DefaultOption");
}

TEST_F(XmlDomSnapshot, NamespaceBindingsAreReplacedOnlyByAWellFormedValue)
{
    // The accepted rows come first and end with the empty value. The refused ones follow, so
    // anything they changed would show in the query after the loop.
    struct Case {
        const char16_t* value;
        HRESULT expected;
    } const cases[] = {
        {u"xmlns:gdl='urn:other'", S_OK},
        {u"xmlns:gdl=\"urn:a\" xmlns:x='urn:b'", S_OK},
        {u"", S_OK},
        {u"xmlns:gdl=urn:unquoted", E_FAIL},
        {u"xmlns:gdl='urn:unterminated", E_FAIL},
        {u"gdl='urn:a'", E_FAIL},
        {u"xmlns:='urn:a'", E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.value));
        EXPECT_EQ(SetProperty(doc.get(), u"SelectionNamespaces", c.value), c.expected);
    }
    // The last accepted value was empty: gdl is unbound now.
    HRESULT hr = S_OK;
    // E_FAIL tells an unbound prefix from a wrongly bound one: had gdl stayed bound to another
    // URI, the query would have run and given S_FALSE.
    SelectOne(doc.get(), u"//gdl:SnapshotRoot", &hr);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(SetProperty(doc.get(), u"SelectionNamespaces", u"xmlns:g='urn:standin-platform:print:gdl:1.0'"), S_OK);
    // The refused value names the prefix g again. The query below still resolves it, so the
    // earlier binding must survive a failed change.
    EXPECT_EQ(SetProperty(doc.get(), u"SelectionNamespaces", u"xmlns:g=broken"), E_FAIL);
    Ref<IXMLDOMNode> root = SelectOne(doc.get(), u"/g:SnapshotRoot", &hr);
    EXPECT_EQ(hr, S_OK);
}

TEST_F(XmlDomSnapshot, Properties)
{
    EXPECT_EQ(SetProperty(doc.get(), u"SelectionLanguage", u"XSLPattern"), S_OK);
    // A known property with an unknown value gives E_FAIL, while an unknown property name gives
    // E_INVALIDARG.
    EXPECT_EQ(SetProperty(doc.get(), u"SelectionLanguage", u"Lisp"), E_FAIL);
    EXPECT_EQ(SetProperty(doc.get(), u"NoSuchProperty", u"x"), E_INVALIDARG);
    ScopedBstr name(u"SelectionNamespaces");
    ScopedVariant value;
    ASSERT_EQ(doc->getProperty(name.get(), value.receive()), S_OK);
    // The value comes back as it was set, quotes included, which also ties kGdlNamespaceUri to
    // this literal.
    EXPECT_EQ(Str(value.string()), u"xmlns:gdl=\"urn:standin-platform:print:gdl:1.0\"");
}

TEST_F(XmlDomSnapshot, RemovedNodeStaysUsableAfterTheDocumentIsReleased)
{
    Ref<IXMLDOMNode> constraints = SelectOne(doc.get(), u"//gdl:SnapshotRoot/gdl:Constraints");
    ASSERT_TRUE(constraints);
    Ref<IXMLDOMNode> parent;
    ASSERT_EQ(constraints->get_parentNode(parent.receive()), S_OK);
    Ref<IXMLDOMNode> removed;
    ASSERT_EQ(parent->removeChild(constraints.get(), removed.receive()), S_OK);
    // Both pointers are the same object, so a caller can compare nodes by address after a removal.
    EXPECT_EQ(removed.get(), constraints.get());
    // From here on, constraints is the only reference the test holds on anything in the tree.
    parent.reset();
    removed.reset();
    doc.reset();

    // The node keeps its document, and carries its namespace declaration with it.
    EXPECT_EQ(NameOf(constraints.get()), u"Constraints");
    // The namespace was declared on SnapshotRoot, which is no longer above this node. The
    // declaration for xsi is not carried along, as nothing in the subtree uses it.
    EXPECT_EQ(XmlOf(constraints.get()),
              u"<Constraints xmlns=\"urn:standin-platform:print:gdl:1.0\"><CONSTRUCT Name=\"*Option\" "
              u"Instance=\"HIDDEN\"/></Constraints>");
    Ref<IXMLDOMNode> noParent;
    EXPECT_EQ(constraints->get_parentNode(noParent.receive()), S_FALSE);
    // The document can still be reached through the node although the test has released its own
    // reference.
    Ref<IXMLDOMDocument> owner;
    ASSERT_EQ(constraints->get_ownerDocument(owner.receive()), S_OK);
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(owner->get_documentElement(root.receive()), S_OK);
    // Matching by local-name() finds the element in whatever namespace and needs no prefix. The
    // leading slashes make the search cover the whole document, not just what lies below the root
    // element.
    Ref<IXMLDOMNode> gone = SelectOne(root.get(), u"//*[local-name()='Constraints']");
    EXPECT_FALSE(gone);
}

// Loading replaces the tree, yet an attribute node taken from the old one keeps its text while the
// document already shows the new root.
TEST_F(XmlDomSnapshot, NodeOutlivesAReloadOfItsDocument)
{
    Ref<IXMLDOMNode> option = SelectOne(doc.get(), u"//gdl:CONSTRUCT[@Instance='A3']/@Instance");
    ASSERT_TRUE(option);
    ASSERT_EQ(LoadText(doc.get(), u"<other/>"), S_OK);
    EXPECT_EQ(TextOf(option.get()), u"A3");
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(doc->get_documentElement(root.receive()), S_OK);
    EXPECT_EQ(NameOf(root.get()), u"other");
}

// A text that doesn't parse gives S_FALSE, not a failure code, so callers that test only with
// FAILED would miss it.
TEST(XmlDom, LoadXmlResultCodes)
{
    // The declared encoding doesn't matter for a text that is already UTF-16: the row naming
    // UTF-16 loads, and so does the snapshot, which names UTF-8. A leading byte order mark is
    // accepted. The refused rows include a second root, a missing root and a repeated attribute.
    struct Case {
        const char16_t* text;
        HRESULT expected;
    } const cases[] = {
        {u"<a/>", S_OK},
        {u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>x</a>", S_OK},
        {u"\uFEFF<a/>", S_OK},
        {u"<a>", S_FALSE},
        {u"<a></b>", S_FALSE},
        {u"<a/><b/>", S_FALSE},
        {u"", S_FALSE},
        {u"text only", S_FALSE},
        {u"<a x='1' x='2'/>", S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        Ref<IXMLDOMDocument2> doc = NewDocument();
        // Gives the document a root first, so that one left over after a refused text would be
        // noticed.
        ASSERT_EQ(LoadText(doc.get(), u"<previous/>"), S_OK);
        EXPECT_EQ(LoadText(doc.get(), c.text), c.expected);
        // A refused text leaves the document empty, never with the previous content.
        Ref<IXMLDOMElement> root;
        EXPECT_EQ(doc->get_documentElement(root.receive()), c.expected == S_OK ? S_OK : S_FALSE);
    }
}

// Why the last load failed, and where: the line and the character on it; nothing after a load
// that succeeded.
TEST(XmlDom, ParseErrorSaysWhereAndWhy)
{
    // Builds one chain of elements, so nested(2) is <a><a></a></a>. The limit is tested on both
    // sides: 257 levels are refused in the table and 256 load at the end of each round.
    const auto nested = [](int depth) {
        std::u16string text;
        for (int i = 0; i < depth; ++i) {
            text += u"<a>";
        }
        for (int i = 0; i < depth; ++i) {
            text += u"</a>";
        }
        return text;
    };
    struct Case {
        const char* what;
        // A string with its own length, since one row has a NUL in the middle.
        std::u16string text;
        LONG line;
        LONG column;  // 0: not checked
        const char* reason;  // a part of it
    } const cases[] = {
        {"mismatched tag", u"<a>\n<b></c></a>", 2, 0, "Opening and ending tag mismatch: b"},
        {"NUL character", std::u16string(u"<a>\n  x\0</a>", 11), 2, 4, "a NUL character, which XML does not allow"},
        {"document type", u"<!DOCTYPE a><a/>", 1, 0, "a document type declaration, which is not accepted"},
        {"nested 257 deep", nested(257), 1, 0, "elements nest more than 256 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<IXMLDOMDocument2> doc = NewDocument();
        ScopedBstr text;
        // Allocating by length carries the embedded NUL into the BSTR. A copy that stopped at the
        // terminator would end the text before the fault.
        text.reset(SysAllocStringLen(c.text.data(), static_cast<UINT>(c.text.size())));
        VARIANT_BOOL ok = VARIANT_TRUE;
        EXPECT_EQ(doc->loadXML(text.get(), &ok), S_FALSE);
        Ref<IXMLDOMParseError> fault;
        ASSERT_EQ(doc->get_parseError(fault.receive()), S_OK);
        LONG code = 0;
        LONG line = 0;
        LONG column = 0;
        ScopedBstr reason;
        ASSERT_EQ(fault->get_errorCode(&code), S_OK);
        ASSERT_EQ(fault->get_line(&line), S_OK);
        ASSERT_EQ(fault->get_linepos(&column), S_OK);
        ASSERT_EQ(fault->get_reason(reason.receive()), S_OK);
        // The parse error holds a failure code even though loadXML itself returned S_FALSE.
        EXPECT_EQ(code, E_FAIL);
        EXPECT_EQ(line, c.line);
        if (c.column != 0) {
            // Columns count from one: on the second line the NUL follows two spaces and an x,
            // which makes it the fourth character.
            EXPECT_EQ(column, c.column);
        }
        EXPECT_NE(Narrow(Str(reason.get())).find(c.reason), std::string::npos) << Narrow(Str(reason.get()));

        // The same document is loaded again, so details of the failure must not linger after a
        // success.
        ASSERT_EQ(LoadText(doc.get(), nested(256).c_str()), S_OK);
        // The error object is fetched anew, so the test doesn't depend on whether one obtained
        // earlier follows later loads.
        ASSERT_EQ(doc->get_parseError(fault.receive()), S_OK);
        ASSERT_EQ(fault->get_errorCode(&code), S_OK);
        ASSERT_EQ(fault->get_line(&line), S_OK);
        ASSERT_EQ(fault->get_reason(reason.receive()), S_OK);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(line, 0);
        EXPECT_EQ(Str(reason.get()), u"");
    }
}

// One document takes all the streams in turn, so a failed load must not keep the next one from
// succeeding.
TEST(XmlDom, LoadFromStream)
{
    Ref<IXMLDOMDocument2> doc = NewDocument();
    // The second row is UTF-16 with a byte order mark and gives its length because half of its
    // characters' bytes are zero. The rows padded with spaces make the input long. In the last one
    // the read fails at 65536, before the element is reached, and the stream's own error must come
    // back instead of the S_FALSE of a parse failure.
    struct Case {
        std::string bytes;
        // It is -1 in the rows whose stream is read to its end.
        long failAfter;
        HRESULT expected;
    } const cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>", -1, S_OK},
        {std::string("\xFF\xFE<\0a\0/\0>\0", 10), -1, S_OK},
        {std::string(200000, ' ') + "<a/>", -1, S_OK},
        {"<a>", -1, S_FALSE},
        {"", -1, S_FALSE},
        {std::string(100000, ' ') + "<a/>", 65536, STG_E_READFAULT},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes, c.failAfter);
        ScopedVariant source = ScopedVariant::FromUnknown(&stream);
        VARIANT_BOOL ok = VARIANT_TRUE;
        EXPECT_EQ(doc->load(source.get(), &ok), c.expected);
        EXPECT_EQ(ok, c.expected == S_OK ? VARIANT_TRUE : VARIANT_FALSE);
        // Emptying the variant lets go of the stream, so the count checked next would reveal a
        // reference kept by the document.
        source = ScopedVariant();
        EXPECT_EQ(stream.refs(), 1u) << "the document keeps no reference on the stream";
    }
    Ref<IXMLDOMDocument2> first = NewDocument();
    // Without a declaration or a byte order mark the bytes are read as UTF-8, so C3 A9 becomes the
    // single character U+00E9.
    MemoryStream stream("<a>\xC3\xA9</a>");
    ScopedVariant source = ScopedVariant::FromUnknown(&stream);
    // The success flag is optional: a null pointer is accepted and the result code alone tells the
    // outcome.
    ASSERT_EQ(first->load(source.get(), nullptr), S_OK);
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(first->get_documentElement(root.receive()), S_OK);
    EXPECT_EQ(TextOf(root.get()), u"\u00E9");

    ScopedVariant path = ScopedVariant::FromString(u"C:\\file.xml");
    // A string is refused as a source, so a path can't be used to load a file this way.
    EXPECT_EQ(first->load(path.get(), nullptr), E_INVALIDARG);
}

TEST(XmlDom, WhitespaceOnlyTextIsDropped)
{
    const char16_t text[] = u"<a>\n  <b/>\n  <c> x </c>\n  <d xml:space=\"preserve\">  <e/>  </d>\n</a>";
    // Dropping whitespace leaves b, c and d under a. Keeping it adds the four runs around them,
    // which makes seven. The xml:space attribute protects the two runs around e, so d has three
    // children in both cases.
    struct Case {
        bool preserve;
        LONG childrenOfA;
        LONG childrenOfD;
    } const cases[] = {{false, 3, 3}, {true, 7, 3}};
    for (const Case& c : cases) {
        Ref<IXMLDOMDocument2> doc = NewDocument();
        // Set before the load, because the load makes the nodes that are counted below.
        ASSERT_EQ(doc->put_preserveWhiteSpace(c.preserve ? VARIANT_TRUE : VARIANT_FALSE), S_OK);
        ASSERT_EQ(LoadText(doc.get(), text), S_OK);
        Ref<IXMLDOMElement> root;
        ASSERT_EQ(doc->get_documentElement(root.receive()), S_OK);
        Ref<IXMLDOMNodeList> children;
        ASSERT_EQ(root->get_childNodes(children.receive()), S_OK);
        LONG length = 0;
        children->get_length(&length);
        EXPECT_EQ(length, c.childrenOfA);
        Ref<IXMLDOMNode> d = SelectOne(root.get(), u"d");
        ASSERT_TRUE(d);
        Ref<IXMLDOMNodeList> dChildren;
        ASSERT_EQ(d->get_childNodes(dChildren.receive()), S_OK);
        dChildren->get_length(&length);
        EXPECT_EQ(length, c.childrenOfD);
        Ref<IXMLDOMNode> cNode = SelectOne(root.get(), u"c");
        // The spaces beside x are part of a text that isn't blank, so its node stays. They are
        // trimmed when the text is read, even with whitespace preserved.
        EXPECT_EQ(TextOf(cNode.get()), u"x");
    }
}

TEST(XmlDom, TypedValueIsStoredAsTextNeverAsMarkup)
{
    Ref<IXMLDOMDocument2> doc = NewDocument();
    ASSERT_EQ(LoadText(doc.get(), u"<a><old/>old text</a>"), S_OK);
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(doc->get_documentElement(root.receive()), S_OK);
    // Taken before the children are replaced, to have a node from the old content in hand
    // afterwards.
    Ref<IXMLDOMNode> oldChild = SelectOne(root.get(), u"old");
    ScopedVariant markup = ScopedVariant::FromString(u"<b>&amp;</b>");
    ASSERT_EQ(root->put_nodeTypedValue(markup.get()), S_OK);

    EXPECT_EQ(TextOf(root.get()), u"<b>&amp;</b>");
    // Each special character is escaped once on output: the ampersand that was already in the
    // string becomes &amp;, which turns the literal &amp; into &amp;amp;.
    EXPECT_EQ(XmlOf(root.get()), u"<a>&lt;b&gt;&amp;amp;&lt;/b&gt;</a>");
    Ref<IXMLDOMNode> child;
    // The first child is a text node without a sibling, so the new value replaced both the old
    // element and the old text.
    ASSERT_EQ(root->get_firstChild(child.receive()), S_OK);
    DOMNodeType type = NODE_INVALID;
    child->get_nodeType(&type);
    EXPECT_EQ(type, NODE_TEXT);
    Ref<IXMLDOMNode> next;
    EXPECT_EQ(child->get_nextSibling(next.receive()), S_FALSE);
    // The replaced child is gone from the tree but still usable.
    EXPECT_EQ(NameOf(oldChild.get()), u"old");

    ScopedVariant number = ScopedVariant::FromInt(-42);
    ASSERT_EQ(root->put_nodeTypedValue(number.get()), S_OK);
    EXPECT_EQ(TextOf(root.get()), u"-42");
    ScopedVariant flag = ScopedVariant::FromBool(true);
    // A boolean has no accepted text form here. The refusal leaves the value alone, as the -42 in
    // the serialized element further down shows.
    EXPECT_EQ(root->put_nodeTypedValue(flag.get()), DISP_E_TYPEMISMATCH);

    // The same for attributes, through the typed value and through setAttribute.
    Ref<IXMLDOMElement> element;
    ASSERT_EQ(root->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.receive())), S_OK);
    ScopedBstr name(u"value");
    ScopedVariant quoted = ScopedVariant::FromString(u"\"1\" & <2>");
    ASSERT_EQ(element->setAttribute(name.get(), quoted.get()), S_OK);
    // Double quotes are escaped too, since they would otherwise end the attribute. Reading the
    // attribute back gives the unescaped string.
    EXPECT_EQ(XmlOf(root.get()), u"<a value=\"&quot;1&quot; &amp; &lt;2&gt;\">-42</a>");
    ScopedVariant read;
    ASSERT_EQ(element->getAttribute(name.get(), read.receive()), S_OK);
    EXPECT_EQ(Str(read.string()), u"\"1\" & <2>");
}

TEST(XmlDom, BuildAndSerialize)
{
    Ref<IXMLDOMDocument2> doc = NewDocument();
    ScopedBstr rootName(u"Settings");
    Ref<IXMLDOMElement> root;
    // A created element belongs to the document but is not in its tree until it is appended.
    ASSERT_EQ(doc->createElement(rootName.get(), root.receive()), S_OK);
    Ref<IXMLDOMNode> appended;
    ASSERT_EQ(doc->appendChild(root.get(), appended.receive()), S_OK);
    // The node handed back is the one passed in. The cast brings both pointers to the same
    // interface type for the comparison.
    EXPECT_EQ(appended.get(), static_cast<IXMLDOMNode*>(root.get()));

    const char16_t* names[] = {u"Paper", u"Quality", u"Copies"};
    for (const char16_t* n : names) {
        ScopedBstr name(n);
        Ref<IXMLDOMElement> child;
        ASSERT_EQ(doc->createElement(name.get(), child.receive()), S_OK);
        ScopedBstr attr(u"value");
        ScopedVariant v = ScopedVariant::FromString(n);
        ASSERT_EQ(child->setAttribute(attr.get(), v.get()), S_OK);
        // The pointer for the appended node may be null when the caller has no use for it.
        ASSERT_EQ(root->appendChild(child.get(), nullptr), S_OK);
    }
    // The xml of a document ends with a line break, while that of an element, checked below, does
    // not.
    EXPECT_EQ(XmlOf(doc.get()),
              u"<Settings><Paper value=\"Paper\"/><Quality value=\"Quality\"/><Copies value=\"Copies\"/></Settings>\r\n");

    // Moving a node: appendChild of a child that is already in the tree puts it last.
    Ref<IXMLDOMNode> paper = SelectOne(root.get(), u"Paper");
    ASSERT_EQ(root->appendChild(paper.get(), nullptr), S_OK);
    EXPECT_EQ(XmlOf(root.get()),
              u"<Settings><Quality value=\"Quality\"/><Copies value=\"Copies\"/><Paper value=\"Paper\"/></Settings>");

    VARIANT_BOOL has = VARIANT_FALSE;
    EXPECT_EQ(root->hasChildNodes(&has), S_OK);
    EXPECT_EQ(has, VARIANT_TRUE);
    // The answer is given twice, as S_FALSE and in the flag. Paper does have an attribute, but
    // attributes don't count as children.
    EXPECT_EQ(paper->hasChildNodes(&has), S_FALSE);
    EXPECT_EQ(has, VARIANT_FALSE);

    // A loaded text keeps its declaration in the xml text.
    ASSERT_EQ(LoadText(doc.get(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\u00E9</r>"), S_OK);
    // The declaration comes back without its encoding, as the result is a UTF-16 string, and the
    // line breaks are written as CR LF.
    EXPECT_EQ(XmlOf(doc.get()), u"<?xml version=\"1.0\"?>\r\n<r>\u00E9</r>\r\n");
}

TEST(XmlDom, ElementsMadeInTheGdlNamespaceFitTheSnapshot)
{
    Ref<IXMLDOMDocument2> doc = NewDocument();
    ASSERT_EQ(LoadText(doc.get(),
                       u"<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\" "
                       u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><CONSTRUCT Instance=\"F\"/></SnapshotRoot>"),
              S_OK);
    ASSERT_EQ(SetProperty(doc.get(), u"SelectionNamespaces", u"xmlns:gdl='urn:standin-platform:print:gdl:1.0'"), S_OK);
    Ref<IXMLDOMNode> feature = SelectOne(doc.get(), u"//gdl:CONSTRUCT");
    ASSERT_TRUE(feature);

    ScopedVariant elementType = ScopedVariant::FromInt(NODE_ELEMENT);
    ScopedBstr name(u"GDL_ATTRIBUTE");
    ScopedBstr uri(kGdlNamespaceUri);
    Ref<IXMLDOMNode> made;
    // createNode takes the namespace as an argument. An element from createElement has none, and
    // gdl:GDL_ATTRIBUTE would not match it.
    ASSERT_EQ(doc->createNode(elementType.get(), name.get(), uri.get(), made.receive()), S_OK);
    ASSERT_EQ(feature->appendChild(made.get(), nullptr), S_OK);

    // Only the prefixed name is given here, without a URI. The element is already under the root
    // that declares xsi when the attribute is set, and the last query for @xsi:type finds it by
    // that namespace.
    ScopedBstr attrName(u"xsi:type");
    Ref<IXMLDOMAttribute> attr;
    ASSERT_EQ(doc->createAttribute(attrName.get(), attr.receive()), S_OK);
    ScopedVariant attrValue = ScopedVariant::FromString(u"GDLW_string");
    ASSERT_EQ(attr->put_value(attrValue.get()), S_OK);
    Ref<IXMLDOMElement> madeElement;
    ASSERT_EQ(made->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(madeElement.receive())), S_OK);
    Ref<IXMLDOMAttribute> replaced;
    ASSERT_EQ(madeElement->setAttributeNode(attr.get(), replaced.receive()), S_OK);
    // The element had no attribute of this name, so there is none to hand back.
    EXPECT_FALSE(replaced);
    ScopedVariant text = ScopedVariant::FromString(u"Letter");
    ASSERT_EQ(made->put_nodeTypedValue(text.get()), S_OK);

    // No repeated declaration; an element made without a namespace says so.
    ScopedBstr plainName(u"Plain");
    Ref<IXMLDOMElement> plain;
    ASSERT_EQ(doc->createElement(plainName.get(), plain.receive()), S_OK);
    ASSERT_EQ(feature->appendChild(plain.get(), nullptr), S_OK);
    EXPECT_EQ(XmlOf(feature.get()),
              u"<CONSTRUCT Instance=\"F\"><GDL_ATTRIBUTE xsi:type=\"GDLW_string\">Letter</GDL_ATTRIBUTE>"
              u"<Plain xmlns=\"\"/></CONSTRUCT>");
    // The document declares xsi, but queries see only the prefixes bound through
    // SelectionNamespaces.
    Ref<IXMLDOMNode> found = SelectOne(doc.get(), u"//gdl:CONSTRUCT/gdl:GDL_ATTRIBUTE[@xsi:type='GDLW_string']");
    EXPECT_FALSE(found) << "xsi is not bound for selection";
    // A new value replaces the whole set, so gdl has to be named again beside xsi.
    ASSERT_EQ(SetProperty(doc.get(), u"SelectionNamespaces",
                          u"xmlns:gdl='urn:standin-platform:print:gdl:1.0' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"),
              S_OK);
    found = SelectOne(doc.get(), u"//gdl:CONSTRUCT/gdl:GDL_ATTRIBUTE[@xsi:type='GDLW_string']");
    ASSERT_TRUE(found);
    EXPECT_EQ(TextOf(found.get()), u"Letter");

    // A deep clone is a detached copy that can be appended elsewhere.
    Ref<IXMLDOMNode> clone;
    ASSERT_EQ(found->cloneNode(VARIANT_TRUE, clone.receive()), S_OK);
    Ref<IXMLDOMNode> cloneParent;
    EXPECT_EQ(clone->get_parentNode(cloneParent.receive()), S_FALSE);
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(doc->get_documentElement(root.receive()), S_OK);
    // The copy goes under the root while the original stays in its CONSTRUCT, so the document now
    // holds two such elements.
    ASSERT_EQ(root->appendChild(clone.get(), nullptr), S_OK);
    ScopedBstr xml;
    ASSERT_EQ(doc->get_xml(xml.receive()), S_OK);

    // The text reloads to the same document.
    Ref<IXMLDOMDocument2> again = NewDocument();
    ASSERT_EQ(LoadText(again.get(), xml.get()), S_OK);
    // Writing the reloaded document gives the same text again, so nothing is lost or added on the
    // way through.
    EXPECT_EQ(XmlOf(again.get()), Str(xml.get()));
    // Bindings belong to one document and are not part of its text, so the second one needs its
    // own.
    ASSERT_EQ(SetProperty(again.get(), u"SelectionNamespaces", u"xmlns:gdl='urn:standin-platform:print:gdl:1.0'"), S_OK);
    ScopedBstr all(u"//gdl:GDL_ATTRIBUTE");
    Ref<IXMLDOMNodeList> list;
    ASSERT_EQ(again->selectNodes(all.get(), list.receive()), S_OK);
    LONG length = 0;
    list->get_length(&length);
    EXPECT_EQ(length, 2);
}

TEST(XmlDom, AttributesInTheirOrder)
{
    Ref<IXMLDOMDocument2> doc = NewDocument();
    ASSERT_EQ(LoadText(doc.get(), u"<e value=\"v\" Locked=\"global\" p:x=\"1\" xmlns:p=\"urn:p\"/>"), S_OK);
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(doc->get_documentElement(root.receive()), S_OK);
    Ref<IXMLDOMNamedNodeMap> attributes;
    ASSERT_EQ(root->get_attributes(attributes.receive()), S_OK);
    LONG length = 0;
    ASSERT_EQ(attributes->get_length(&length), S_OK);
    // The declaration of p is not counted as an attribute, though it is written like one.
    ASSERT_EQ(length, 3);
    const std::u16string names[] = {u"value", u"Locked", u"p:x"};
    const std::u16string values[] = {u"v", u"global", u"1"};
    for (LONG i = 0; i < length; ++i) {
        Ref<IXMLDOMNode> attr;
        ASSERT_EQ(attributes->get_item(i, attr.receive()), S_OK);
        EXPECT_EQ(NameOf(attr.get()), names[i]);
        ScopedVariant value;
        ASSERT_EQ(attr->get_nodeValue(value.receive()), S_OK);
        EXPECT_EQ(Str(value.string()), values[i]);
    }
    ScopedBstr wanted(u"Locked");
    Ref<IXMLDOMNode> named;
    EXPECT_EQ(attributes->getNamedItem(wanted.get(), named.receive()), S_OK);
    // Names are case-sensitive: the attribute is Locked, so locked is not found.
    ScopedBstr missing(u"locked");
    EXPECT_EQ(attributes->getNamedItem(missing.get(), named.receive()), S_FALSE);
    ScopedVariant absent;
    EXPECT_EQ(root->getAttribute(missing.get(), absent.receive()), S_FALSE);
    // A missing attribute gives a variant of type VT_NULL, which differs from an attribute with an
    // empty string.
    EXPECT_EQ(absent.type(), VT_NULL);

    // Non-elements have no attribute map.
    Ref<IXMLDOMNode> attr;
    // An attribute serves as the node that isn't an element.
    ASSERT_EQ(attributes->get_item(0, attr.receive()), S_OK);
    Ref<IXMLDOMNamedNodeMap> none;
    EXPECT_EQ(attr->get_attributes(none.receive()), S_FALSE);
    EXPECT_FALSE(none);
}

TEST(XmlDom, TreeEditsThatBreakTheTreeAreRefused)
{
    Ref<IXMLDOMDocument2> doc = NewDocument();
    ASSERT_EQ(LoadText(doc.get(), u"<a><b><c/></b></a>"), S_OK);
    Ref<IXMLDOMElement> a;
    ASSERT_EQ(doc->get_documentElement(a.receive()), S_OK);
    Ref<IXMLDOMNode> b = SelectOne(a.get(), u"b");
    Ref<IXMLDOMNode> c = SelectOne(a.get(), u"b/c");
    ScopedBstr name(u"second");
    // Created by the same document, so its refusal as a child comes from its place in the tree and
    // not from its owner.
    Ref<IXMLDOMElement> second;
    ASSERT_EQ(doc->createElement(name.get(), second.receive()), S_OK);
    Ref<IXMLDOMDocument2> other = NewDocument();
    ASSERT_EQ(LoadText(other.get(), u"<x/>"), S_OK);
    Ref<IXMLDOMElement> foreign;
    ASSERT_EQ(other->get_documentElement(foreign.receive()), S_OK);
    Ref<IXMLDOMAttribute> attr;
    ScopedBstr attrName(u"n");
    ASSERT_EQ(doc->createAttribute(attrName.get(), attr.receive()), S_OK);

    // Edits that would break the shape of the tree give E_FAIL, while a null child or a node of
    // another document gives E_INVALIDARG. The rows hold plain pointers, which the references
    // above keep alive through the loop.
    struct Case {
        const char* what;
        IXMLDOMNode* parent;
        IXMLDOMNode* child;
        HRESULT expected;
    } const cases[] = {
        {"a second root element", doc.get(), second.get(), E_FAIL},
        {"an ancestor under its descendant", c.get(), a.get(), E_FAIL},
        {"a node under itself", b.get(), b.get(), E_FAIL},
        {"a node of another document", a.get(), foreign.get(), E_INVALIDARG},
        {"an attribute as a child", a.get(), attr.get(), E_FAIL},
        {"the document as a child", a.get(), doc.get(), E_FAIL},
        {"no child", a.get(), nullptr, E_INVALIDARG},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.parent->appendChild(k.child, nullptr), k.expected);
    }
    // One check after all the refusals is enough: an edit that went through in part would still
    // show here.
    EXPECT_EQ(XmlOf(a.get()), u"<a><b><c/></b></a>");

    EXPECT_EQ(a->removeChild(c.get(), nullptr), E_INVALIDARG) << "c is a grandchild";
    EXPECT_EQ(a->removeChild(foreign.get(), nullptr), E_INVALIDARG);
    // Leaves c detached, which the repeated removal and the insertion below both build on.
    EXPECT_EQ(b->removeChild(c.get(), nullptr), S_OK);
    EXPECT_EQ(b->removeChild(c.get(), nullptr), E_INVALIDARG) << "already removed";

    // insertBefore puts the node before a child of the parent, and only there.
    ScopedVariant before = ScopedVariant::FromUnknown(b.get());
    ASSERT_EQ(a->insertBefore(c.get(), before.get(), nullptr), S_OK);
    EXPECT_EQ(XmlOf(a.get()), u"<a><c/><b/></a>");
    ScopedVariant notAChild = ScopedVariant::FromUnknown(second.get());
    // The reference node must be a child of the parent. Here it is an element that was never
    // placed in the tree.
    EXPECT_EQ(a->insertBefore(c.get(), notAChild.get(), nullptr), E_INVALIDARG);
}

}  // namespace
