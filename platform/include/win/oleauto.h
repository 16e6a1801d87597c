// OLE automation basics: BSTR (length-prefixed wide strings), VARIANT with the types the system
// uses, and scoped-release wrappers for both.
#pragma once

#include <utility>

#include "win/com.h"
#include "win/errors.h"
#include "win/types.h"

using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

// A BSTR points at its first character; the 32-bit byte length (terminator excluded) sits in the
// four bytes before it, and a NUL follows the text. A null BSTR is an empty string.
using BSTR = OLECHAR*;

extern "C" PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
// Copies len characters from text (which may hold NULs), or leaves them zero when text is null.
extern "C" PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT len);
// Copies len bytes (a narrow string held in a BSTR), or leaves them zero when bytes is null.
extern "C" PLATFORM_API BSTR SysAllocStringByteLen(LPCSTR bytes, UINT len);
extern "C" PLATFORM_API void SysFreeString(BSTR text);
extern "C" PLATFORM_API UINT SysStringLen(BSTR text);
extern "C" PLATFORM_API UINT SysStringByteLen(BSTR text);

using VARTYPE = USHORT;
using VARIANT_BOOL = SHORT;
using SCODE = LONG;
using DOUBLE = double;

#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        void* byref;
        BYTE reserved[16];  // keeps the platform's 24-byte size
    };
};
using VARIANTARG = VARIANT;
static_assert(sizeof(VARIANT) == 24);

#define V_VT(v) ((v)->vt)
#define V_BSTR(v) ((v)->bstrVal)
#define V_I4(v) ((v)->lVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_UNKNOWN(v) ((v)->punkVal)

extern "C" PLATFORM_API void VariantInit(VARIANT* v);
// Frees a BSTR, releases an interface, and leaves the VARIANT VT_EMPTY.
extern "C" PLATFORM_API HRESULT VariantClear(VARIANT* v);
// Clears dest, then copies src into it (a new BSTR, one more reference on an interface).
extern "C" PLATFORM_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);

// Owns one BSTR and frees it when it goes out of scope.
class ScopedBstr {
public:
    ScopedBstr() = default;
    explicit ScopedBstr(const OLECHAR* text) : text_(text ? SysAllocString(text) : nullptr) {}
    ~ScopedBstr() { SysFreeString(text_); }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    ScopedBstr(ScopedBstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    ScopedBstr& operator=(ScopedBstr&& other) noexcept
    {
        if (this != &other) {
            SysFreeString(text_);
            text_ = std::exchange(other.text_, nullptr);
        }
        return *this;
    }

    BSTR get() const { return text_; }
    UINT length() const { return SysStringLen(text_); }
    // For out-parameters: frees what is held and hands out the slot.
    BSTR* receive()
    {
        reset();
        return &text_;
    }
    void reset(BSTR text = nullptr)
    {
        SysFreeString(text_);
        text_ = text;
    }
    BSTR release() { return std::exchange(text_, nullptr); }

private:
    BSTR text_ = nullptr;
};

// Owns one VARIANT and clears it when it goes out of scope.
class ScopedVariant {
public:
    ScopedVariant() { VariantInit(&value_); }
    ~ScopedVariant() { VariantClear(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    // A VT_BSTR copy of text (a null text gives a null BSTR, which reads as empty).
    static ScopedVariant FromString(const OLECHAR* text)
    {
        ScopedVariant v;
        v.value_.vt = VT_BSTR;
        v.value_.bstrVal = text ? SysAllocString(text) : nullptr;
        return v;
    }
    static ScopedVariant FromInt(LONG number)
    {
        ScopedVariant v;
        v.value_.vt = VT_I4;
        v.value_.lVal = number;
        return v;
    }
    static ScopedVariant FromBool(bool flag)
    {
        ScopedVariant v;
        v.value_.vt = VT_BOOL;
        v.value_.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
        return v;
    }
    // Holds one more reference on the interface for as long as the VARIANT lives.
    static ScopedVariant FromUnknown(IUnknown* object)
    {
        ScopedVariant v;
        v.value_.vt = VT_UNKNOWN;
        v.value_.punkVal = object;
        if (object) {
            object->AddRef();
        }
        return v;
    }

    ScopedVariant(ScopedVariant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
    ScopedVariant& operator=(ScopedVariant&& other) noexcept
    {
        if (this != &other) {
            VariantClear(&value_);
            value_ = other.value_;
            VariantInit(&other.value_);
        }
        return *this;
    }

    VARIANT& get() { return value_; }
    const VARIANT& get() const { return value_; }
    // For out-parameters: clears what is held and hands out the VARIANT.
    VARIANT* receive()
    {
        VariantClear(&value_);
        return &value_;
    }
    VARTYPE type() const { return value_.vt; }
    // The string when the VARIANT holds one, else null.
    BSTR string() const { return value_.vt == VT_BSTR ? value_.bstrVal : nullptr; }

private:
    VARIANT value_;
};
