/*
 * Creates XML documents by class id, and lets each class be switched off and its creation requests
 * be counted. All of this works on one process-wide table that ties class ids to enum values, so a
 * switch takes effect at the next creation.
 */
#include "document_classes.h"

#include <array>
#include <atomic>

#include "dom_objects.h"
#include "standin/xmldom.h"
#include "win/msxml.h"

namespace standin {

namespace {

struct ClassState {
    const CLSID* clsid;
    XmlDocumentClass documentClass;
    std::atomic<bool> available{true};
    std::atomic<int> requests{0};
};

std::array<ClassState, 3>& Classes()
{
    // Initialized in place, because the atomics make the entries neither copyable nor movable.
    static std::array<ClassState, 3> classes{{
        {&CLSID_DOMDocument60, XmlDocumentClass::Document60},
        {&CLSID_DOMDocument30, XmlDocumentClass::Document30},
        {&CLSID_DOMDocument, XmlDocumentClass::Document},
    }};
    return classes;
}

ClassState& StateOf(XmlDocumentClass documentClass)
{
    for (ClassState& state : Classes()) {
        if (state.documentClass == documentClass) {
            return state;
        }
    }
    // A value outside the table falls back to the last entry, Document.
    return Classes().back();
}

}  // namespace

void SetXmlDocumentClassAvailable(XmlDocumentClass documentClass, bool available)
{
    StateOf(documentClass).available = available;
}

bool IsXmlDocumentClassAvailable(XmlDocumentClass documentClass) { return StateOf(documentClass).available; }

void ResetXmlDocumentClasses()
{
    for (ClassState& state : Classes()) {
        state.available = true;
        state.requests = 0;
    }
}

int XmlDocumentCreateRequests(XmlDocumentClass documentClass) { return StateOf(documentClass).requests; }

bool GetXmlDocumentClass(IUnknown* document, XmlDocumentClass* documentClass)
{
    auto* access = document ? xml::AccessOf(document) : nullptr;
    // Only an object that is its own owner counts as a document; for others the output stays
    // unwritten.
    if (!access || access->Owner() != access || !documentClass) {
        return false;
    }
    *documentClass = access->Owner()->documentClass();
    return true;
}

namespace xml {

HRESULT CreateDocumentInstance(REFCLSID clsid, REFIID riid, void** object)
{
    for (ClassState& state : Classes()) {
        if (!IsEqualCLSID(clsid, *state.clsid)) {
            continue;
        }
        // Counted before the availability test, so refused requests are included.
        ++state.requests;
        if (!state.available) {
            return REGDB_E_CLASSNOTREG;
        }
        return Guarded([&] {
            auto* document = new DomDocument(state.documentClass);
            const HRESULT hr = document->QueryInterface(riid, object);
            // Gives up the creating reference. After a successful query the caller's reference
            // keeps the document alive; after a failed one this frees it.
            document->Release();
            return hr;
        });
    }
    return REGDB_E_CLASSNOTREG;
}

}  // namespace xml

}  // namespace standin
