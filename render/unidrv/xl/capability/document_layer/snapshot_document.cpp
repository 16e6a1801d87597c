/*
 * Turns an XML stream into a document held by the snapshot object, ready for XPath queries with
 * the gdl prefix. LoadSnapshotDocument leads: it releases the old document, has CreateXmlDocument
 * make a new one, parses the stream, then calls SetSnapshotNamespaces before the first query. The
 * functions share the snapshot's document, its cached feature node and keyword, and the
 * comInitialized flag, which records a CoInitialize that still has to be balanced.
 */
#include "capability/document_layer/snapshot_document.h"

#include <cstring>
#include <string>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/model/snapshot_model_selection.h"
#include "capability/document_layer/snapshot_xpath.h"
#include "capability/cache/xml_stream.h"
#include "win/com.h"
#include "win/errors.h"
#include "win/gdl_namespace.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

// Newest first: the first class that can be created serves the snapshot.
const CLSID* const kDocumentClasses[] = {&CLSID_DOMDocument60, &CLSID_DOMDocument30, &CLSID_DOMDocument};

}  // namespace

HRESULT CreateXmlDocument(GdlSnapshotBase& snapshot, IXMLDOMDocument2** document)
{
    if (document == nullptr) {
        return E_INVALIDARG;
    }
    *document = nullptr;
    if (snapshot.comInitialized == 0) {
        const HRESULT initialized = CoInitialize(nullptr);
        // S_FALSE means that COM was already initialised on this thread, yet it must be balanced
        // by CoUninitialize just as S_OK must. RPC_E_CHANGED_MODE adds no such duty, so the flag
        // stays 0 for it.
        if (initialized == S_OK || initialized == S_FALSE) {
            snapshot.comInitialized = 1;
        } else if (initialized != RPC_E_CHANGED_MODE) {
            // Another apartment model on this thread is usable; anything else is not.
            return E_FAIL;
        }
    }
    for (const CLSID* documentClass : kDocumentClasses) {
        IXMLDOMDocument2* created = nullptr;
        if (SUCCEEDED(CoCreateInstance(*documentClass, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                                       reinterpret_cast<void**>(&created))) &&
            created != nullptr) {
            *document = created;
            return S_OK;
        }
    }
    if (snapshot.comInitialized == 1) {
        CoUninitialize();
        snapshot.comInitialized = 0;
    }
    return E_FAIL;
}

HRESULT SetSnapshotNamespaces(GdlSnapshotBase& snapshot)
{
    if (snapshot.document == nullptr) {
        return E_FAIL;
    }
    ScopedBstr language(u"SelectionLanguage");
    ScopedVariant xpath = ScopedVariant::FromString(u"XPath");
    snapshot.document->setProperty(language.get(), xpath.get());

    // MSXML resolves prefixes in XPath through this property, not through the document's own
    // declarations; without it a step such as gdl:Constraints fails.
    const std::u16string declaration = std::u16string(u"xmlns:gdl=\"") + kGdlNamespaceUri + u"\"";
    ScopedBstr namespaces(u"SelectionNamespaces");
    ScopedVariant value = ScopedVariant::FromString(declaration.c_str());
    return SUCCEEDED(snapshot.document->setProperty(namespaces.get(), value.get())) ? S_OK : E_FAIL;
}

void ReleaseSnapshotDocument(GdlSnapshotBase& snapshot)
{
    // The node, the document and the keyword are cleared together, so nothing cached from an old
    // document outlives it. The null tests allow a second call in a row.
    if (snapshot.cachedFeatureNode != nullptr) {
        snapshot.cachedFeatureNode->Release();
        snapshot.cachedFeatureNode = nullptr;
    }
    if (snapshot.document != nullptr) {
        snapshot.document->Release();
        snapshot.document = nullptr;
    }
    std::memset(snapshot.cachedFeatureKeyword, 0, sizeof(snapshot.cachedFeatureKeyword));
}

HRESULT LoadSnapshotDocument(GdlSnapshotBase& snapshot, IStream* stream, BOOL selectModel)
{
    if (stream == nullptr) {
        return E_FAIL;
    }
    ReleaseSnapshotDocument(snapshot);
    if (FAILED(CreateXmlDocument(snapshot, &snapshot.document)) || snapshot.document == nullptr) {
        return E_FAIL;
    }
    IXMLDOMDocument2* document = snapshot.document;
    // With async off, load returns only after the whole stream is parsed, so its result can be
    // tested at once.
    document->put_async(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);

    HRESULT result;
    {
        ScopedVariant source = ScopedVariant::FromUnknown(stream);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        result = document->load(source.get(), &loaded);
    }
    // The load reports text it cannot parse as S_FALSE, which SUCCEEDED would let through, so the
    // test is for S_OK alone.
    if (result == S_OK) {
        result = SetSnapshotNamespaces(snapshot);
        // Constraints between options are the platform's business; the plug-in never asks them.
        IXMLDOMNode* constraints = SelectSnapshotNode(snapshot.document, std::u16string(kSnapshotRootStep) +
                                                                              u"/gdl:Constraints");
        if (constraints != nullptr) {
            RemoveSnapshotNode(constraints);
            constraints->Release();
        }
        if (result != S_OK) {
            ReleaseSnapshotDocument(snapshot);
        }
    } else {
        ReleaseSnapshotDocument(snapshot);
    }

    if (selectModel) {
        result = SelectPrinterModel(snapshot);
    }
    if (snapshot.IsStandaloneFaxDriver()) {
        snapshot.ApplyA3EngineSetting();
    }
    return result;
}

HRESULT CreateSnapshotStream(XMLStream** stream)
{
    if (stream == nullptr) {
        return E_INVALIDARG;
    }
    *stream = new XMLStream();
    return S_OK;
}
