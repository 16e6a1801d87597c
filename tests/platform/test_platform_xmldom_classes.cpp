#include <gtest/gtest.h>

#include "standin/xmldom.h"
#include "xmldom_fixture.h"

using namespace xmldomtest;
using standin::XmlDocumentClass;

namespace {

class XmlDomClasses : public ::testing::Test {
protected:
    void SetUp() override { standin::ResetXmlDocumentClasses(); }
    void TearDown() override { standin::ResetXmlDocumentClasses(); }
};

const CLSID* const kOrder[] = {&CLSID_DOMDocument60, &CLSID_DOMDocument30, &CLSID_DOMDocument};

// The order in which a caller tries the classes: 6.0, 3.0, then the version-independent one.
HRESULT CreateFirstAvailable(Ref<IXMLDOMDocument2>* doc)
{
    // E_FAIL would come back only for an empty list. Otherwise the caller sees the code of the
    // last attempt, which is REGDB_E_CLASSNOTREG when all three classes are off.
    HRESULT hr = E_FAIL;
    for (const CLSID* clsid : kOrder) {
        // receive() drops whatever the Ref holds and clears it before the call, so a pointer seen
        // afterwards comes from this attempt.
        hr = CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                              reinterpret_cast<void**>(doc->receive()));
        // A success code with a null pointer does not count as a created document.
        if (SUCCEEDED(hr) && doc->get()) {
            return S_OK;
        }
        EXPECT_FALSE(doc->get()) << "a refused creation leaves no object";
    }
    return hr;
}

TEST_F(XmlDomClasses, FallbackOrder)
{
    struct Case {
        bool off60, off30, offIndependent;
        HRESULT expected;
        XmlDocumentClass made;
        // Refused requests count too: with only 6.0 off, 6.0 and 3.0 each show 1 request, and the
        // last class shows 0 because the walk stopped at 3.0.
        int requests60, requests30, requestsIndependent;
    } const cases[] = {
        {false, false, false, S_OK, XmlDocumentClass::Document60, 1, 0, 0},
        {true, false, false, S_OK, XmlDocumentClass::Document30, 1, 1, 0},
        {true, true, false, S_OK, XmlDocumentClass::Document, 1, 1, 1},
        {false, true, true, S_OK, XmlDocumentClass::Document60, 1, 0, 0},
        {true, false, true, S_OK, XmlDocumentClass::Document30, 1, 1, 0},
        {true, true, true, REGDB_E_CLASSNOTREG, XmlDocumentClass::Document, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off60 << c.off30 << c.offIndependent);
        // The expected counts belong to a single walk. Without this reset the second row would
        // find 2 requests for 6.0 instead of 1.
        standin::ResetXmlDocumentClasses();
        standin::SetXmlDocumentClassAvailable(XmlDocumentClass::Document60, !c.off60);
        standin::SetXmlDocumentClassAvailable(XmlDocumentClass::Document30, !c.off30);
        standin::SetXmlDocumentClassAvailable(XmlDocumentClass::Document, !c.offIndependent);
        Ref<IXMLDOMDocument2> doc;
        ASSERT_EQ(CreateFirstAvailable(&doc), c.expected);
        // With all three classes off there is no object to ask, so the class named in that row is
        // a filler that is not compared. The counters below are still checked.
        if (c.expected == S_OK) {
            XmlDocumentClass made = XmlDocumentClass::Document;
            ASSERT_TRUE(standin::GetXmlDocumentClass(doc.get(), &made));
            EXPECT_EQ(made, c.made);
            EXPECT_EQ(LoadText(doc.get(), u"<works/>"), S_OK);
        }
        EXPECT_EQ(standin::XmlDocumentCreateRequests(XmlDocumentClass::Document60), c.requests60);
        EXPECT_EQ(standin::XmlDocumentCreateRequests(XmlDocumentClass::Document30), c.requests30);
        EXPECT_EQ(standin::XmlDocumentCreateRequests(XmlDocumentClass::Document), c.requestsIndependent);
    }
}

TEST_F(XmlDomClasses, ScopedSwitchRestores)
{
    {
        // The switch lasts as long as this object, so the inner block ends its life before the
        // final check. Document30 is checked as well, to show that only the named class is
        // affected.
        standin::ScopedXmlDocumentClass off(XmlDocumentClass::Document60, false);
        EXPECT_FALSE(standin::IsXmlDocumentClassAvailable(XmlDocumentClass::Document60));
        EXPECT_TRUE(standin::IsXmlDocumentClassAvailable(XmlDocumentClass::Document30));
    }
    EXPECT_TRUE(standin::IsXmlDocumentClassAvailable(XmlDocumentClass::Document60));
}

TEST_F(XmlDomClasses, CreationResultCodes)
{
    // {00000000-0000-0000-0000-000000000001}: a class nobody serves.
    const CLSID unknown = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
    // A non-null marker and not a real object: aggregation has to be refused without a call
    // through this pointer.
    IUnknown* outer = reinterpret_cast<IUnknown*>(0x1);
    struct Case {
        const char* what;
        const CLSID* clsid;
        IUnknown* outer;
        // The "out of process only" row leaves out CLSCTX_INPROC_SERVER and gets the same code as
        // a class that is not registered.
        DWORD context;
        const IID* iid;
        HRESULT expected;
    } const cases[] = {
        {"document", &CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, &IID_IXMLDOMDocument2, S_OK},
        {"as IUnknown", &CLSID_DOMDocument30, nullptr, CLSCTX_INPROC_SERVER, &IID_IUnknown, S_OK},
        {"as a node", &CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, &IID_IXMLDOMNode, S_OK},
        {"unknown class", &unknown, nullptr, CLSCTX_INPROC_SERVER, &IID_IUnknown, REGDB_E_CLASSNOTREG},
        {"aggregation", &CLSID_DOMDocument60, outer, CLSCTX_INPROC_SERVER, &IID_IUnknown, CLASS_E_NOAGGREGATION},
        {"out of process only", &CLSID_DOMDocument60, nullptr, 0x4, &IID_IUnknown, REGDB_E_CLASSNOTREG},
        {"foreign interface", &CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, &IID_IClassFactory, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-null so that a refused request must clear it; an untouched marker would fail
        // the null check below.
        void* object = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(CoCreateInstance(*c.clsid, c.outer, c.context, *c.iid, &object), c.expected);
        EXPECT_EQ(object != nullptr, c.expected == S_OK);
        if (object) {
            // COM interfaces begin with the IUnknown methods, so the raw pointer can be released
            // this way whichever interface the row asked for.
            static_cast<IUnknown*>(object)->Release();
        }
    }
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(XmlDomClasses, OnlyDocumentsTellTheirClass)
{
    Ref<IXMLDOMDocument2> doc = NewDocument();
    ASSERT_EQ(LoadText(doc.get(), u"<a/>"), S_OK);
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(doc->get_documentElement(root.receive()), S_OK);
    // Starts as a value other than the expected one, so the Document60 seen at the end must have
    // been written by the successful call.
    XmlDocumentClass made = XmlDocumentClass::Document;
    EXPECT_FALSE(standin::GetXmlDocumentClass(root.get(), &made));
    EXPECT_FALSE(standin::GetXmlDocumentClass(nullptr, &made));
    EXPECT_TRUE(standin::GetXmlDocumentClass(doc.get(), &made));
    EXPECT_EQ(made, XmlDocumentClass::Document60);
}

}  // namespace
