/*
 * Initialises, clears and copies variants that may own a string or an interface reference.
 * Clearing releases what is owned and then resets through the initialiser, which itself releases
 * nothing. Copying duplicates the string or adds a reference, then clears the target.
 */
#include "win/oleauto.h"

extern "C" void VariantInit(VARIANT* v)
{
    if (v) {
        v->vt = VT_EMPTY;
        v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
        v->llVal = 0;
    }
}

extern "C" HRESULT VariantClear(VARIANT* v)
{
    if (!v) {
        return E_INVALIDARG;
    }
    switch (v->vt) {
    case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (v->punkVal) {
            v->punkVal->Release();
        }
        break;
    default:
        break;
    }
    VariantInit(v);
    return S_OK;
}

extern "C" HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src) {
        return E_INVALIDARG;
    }
    if (dest == src) {
        return S_OK;
    }
    VARIANT copy = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        // Copying by byte length keeps embedded zeros and odd lengths.
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal), SysStringByteLen(src->bstrVal));
        if (!copy.bstrVal) {
            return E_OUTOFMEMORY;
        }
    } else if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal) {
        src->punkVal->AddRef();
    }
    // The target is cleared last, so running out of memory leaves it unchanged.
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}
