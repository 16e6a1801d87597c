#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_dom_ref.h"
#include "win/com.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"
#include "win/spooler.h"

namespace {

// The value's bytes as UTF-16 text up to the first NUL or the end of the value (an odd last byte
// is no character). False when there is no value with data or it cannot be read.
bool ReadLockDocumentText(HANDLE printer, std::u16string& text)
{
    WCHAR valueName[] = u"PrinterLockSettings";
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(printer, valueName, &type, nullptr, 0, &needed) != ERROR_MORE_DATA || needed == 0) {
        return false;
    }
    std::vector<BYTE> bytes(needed);
    DWORD read = 0;
    if (GetPrinterDataW(printer, valueName, &type, bytes.data(), needed, &read) != ERROR_SUCCESS) {
        return false;
    }
    const size_t units = std::min<size_t>(read, needed) / sizeof(WCHAR);
    text.resize(units);
    std::memcpy(text.data(), bytes.data(), units * sizeof(WCHAR));
    const size_t end = text.find(u'\0');
    if (end != std::u16string::npos) {
        text.resize(end);
    }
    return true;
}

// COM for the thread, for as long as the load runs; balanced only when this call initialised it.
class ThreadComScope {
public:
    ThreadComScope() : result_(CoInitialize(nullptr)) {}
    ~ThreadComScope()
    {
        if (result_ == S_OK || result_ == S_FALSE) {
            CoUninitialize();
        }
    }
    ThreadComScope(const ThreadComScope&) = delete;
    ThreadComScope& operator=(const ThreadComScope&) = delete;

private:
    HRESULT result_;
};

bool ParseLockDocument(const std::u16string& text, IXMLDOMElement** documentElement)
{
    ThreadComScope com;
    // Declared after the COM scope, so it is released before COM is uninitialised.
    DomRef<IXMLDOMDocument2> document;
    if (FAILED(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                                reinterpret_cast<void**>(document.receive()))) ||
        !document) {
        return false;
    }
    // The value is outside input: nothing it names is fetched.
    document->put_resolveExternals(VARIANT_FALSE);
    ScopedBstr xml;
    xml.reset(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    if (xml.get() == nullptr) {
        return false;
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (document->loadXML(xml.get(), &loaded) != S_OK) {
        return false;
    }
    ScopedBstr language(u"SelectionLanguage");
    ScopedVariant xpath = ScopedVariant::FromString(u"XPath");
    if (language.get() == nullptr || xpath.string() == nullptr) {
        return false;
    }
    document->setProperty(language.get(), xpath.get());
    DomRef<IXMLDOMElement> root;
    if (FAILED(document->get_documentElement(root.receive())) || !root) {
        return false;
    }
    *documentElement = root.release();
    return true;
}

}  // namespace

bool LoadPrinterLockSettings(HANDLE printer, IXMLDOMElement** documentElement)
{
    if (documentElement == nullptr) {
        return false;
    }
    try {
        std::u16string text;
        if (!ReadLockDocumentText(printer, text)) {
            return false;
        }
        return ParseLockDocument(text, documentElement);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
