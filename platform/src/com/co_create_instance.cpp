/*
 * Screens a COM activation request and leaves the choice of class and interface to the XML
 * document factory; the output is nulled before the later checks can fail.
 */
#include "win/com.h"
#include "xml/document_classes.h"

extern "C" HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid, LPVOID* object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer) {
        return CLASS_E_NOAGGREGATION;
    }
    // Every class the stand-in serves lives in this process.
    if ((context & CLSCTX_INPROC_SERVER) == 0) {
        return REGDB_E_CLASSNOTREG;
    }
    return standin::xml::CreateDocumentInstance(clsid, riid, object);
}
