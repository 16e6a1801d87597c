// Control of the stand-in's XML document classes, for tests: each of the three class ids can be
// switched off (CoCreateInstance then answers REGDB_E_CLASSNOTREG for it), creation requests are
// counted per class, and a document tells which class made it.
#pragma once

#include "win/com.h"
#include "win/types.h"

namespace standin {

enum class XmlDocumentClass {
    Document60,  // CLSID_DOMDocument60
    Document30,  // CLSID_DOMDocument30
    Document,    // CLSID_DOMDocument, the version-independent class
};

PLATFORM_API void SetXmlDocumentClassAvailable(XmlDocumentClass documentClass, bool available);
PLATFORM_API bool IsXmlDocumentClassAvailable(XmlDocumentClass documentClass);
// Switches every class on again and clears the request counts.
PLATFORM_API void ResetXmlDocumentClasses();

// CoCreateInstance calls that named the class, served or refused, since the last reset.
PLATFORM_API int XmlDocumentCreateRequests(XmlDocumentClass documentClass);

// The class whose CoCreateInstance made this document (any of its interfaces); false for an
// object that is not one of the stand-in's documents.
PLATFORM_API bool GetXmlDocumentClass(IUnknown* document, XmlDocumentClass* documentClass);

// Switches one class off (or on) for a scope and restores its previous state.
class ScopedXmlDocumentClass {
public:
    ScopedXmlDocumentClass(XmlDocumentClass documentClass, bool available)
        : class_(documentClass), previous_(IsXmlDocumentClassAvailable(documentClass))
    {
        SetXmlDocumentClassAvailable(documentClass, available);
    }
    ~ScopedXmlDocumentClass() { SetXmlDocumentClassAvailable(class_, previous_); }
    ScopedXmlDocumentClass(const ScopedXmlDocumentClass&) = delete;
    ScopedXmlDocumentClass& operator=(const ScopedXmlDocumentClass&) = delete;

private:
    XmlDocumentClass class_;
    bool previous_;
};

}  // namespace standin
