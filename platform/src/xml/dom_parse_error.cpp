/*
 * Reports the outcome of a document's last load. get_parseError copies the stored fault into a new
 * object, so a later load does not change one already handed out. With no fault, the numbers are 0
 * and the reason is made from empty text.
 */
#include "dom_objects.h"
#include "text_convert.h"

namespace standin::xml {

namespace {

HRESULT NumberOut(LONG value, LONG* out)
{
    if (!out) {
        return E_INVALIDARG;
    }
    *out = value;
    return S_OK;
}

}  // namespace

HRESULT DomParseError::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMParseError) {
        AddRef();
        *object = static_cast<IXMLDOMParseError*>(this);
        return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG DomParseError::Release()
{
    const ULONG left = --refs_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// Each fault gives the same E_FAIL; reason, line and column tell them apart.
HRESULT DomParseError::get_errorCode(LONG* code) { return NumberOut(fault_ ? E_FAIL : 0, code); }

HRESULT DomParseError::get_reason(BSTR* reason)
{
    if (!reason) {
        return E_INVALIDARG;
    }
    *reason = nullptr;
    return Guarded([&] {
        *reason = NewBstr(fault_ ? std::string_view(fault_->reason) : std::string_view());
        // A null string is taken as lack of memory, even when there is no fault to describe.
        return *reason ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT DomParseError::get_line(LONG* line) { return NumberOut(fault_ ? static_cast<LONG>(fault_->line) : 0, line); }

HRESULT DomParseError::get_linepos(LONG* position)
{
    return NumberOut(fault_ ? static_cast<LONG>(fault_->column) : 0, position);
}

HRESULT DomDocument::get_parseError(IXMLDOMParseError** error)
{
    if (!error) {
        return E_INVALIDARG;
    }
    *error = nullptr;
    return Guarded([&] {
        *error = new DomParseError(parseFault_);
        return S_OK;
    });
}

}  // namespace standin::xml
