// Small helpers for the XML document tests: an owning interface pointer, an in-memory IStream,
// and document creation and loading.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "win/com.h"
#include "win/msxml.h"
#include "win/objidl.h"
#include "win/oleauto.h"

namespace xmldomtest {

// Owns one reference to a COM object and releases it when destroyed, reset or overwritten. Copying
// is disabled, so ownership can only move and a pointer is not released twice.
template <class T>
class Ref {
public:
    Ref() = default;
    // Takes over a reference the caller already owns; there is no AddRef here, and the destructor
    // will release it.
    explicit Ref(T* p) : p_(p) {}
    ~Ref() { reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept
    {
        // Without this check, moving a Ref onto itself would release its object and leave it
        // empty.
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For calls that return an interface through an out parameter. The old object is released
    // first, since the call overwrites the slot; the reference written there then belongs to this
    // Ref.
    T** receive()
    {
        reset();
        return &p_;
    }
    void reset()
    {
        if (p_) {
            p_->Release();
            p_ = nullptr;
        }
    }

private:
    T* p_ = nullptr;
};

// Takes the length from the BSTR itself, so embedded zeros survive. A null BSTR becomes an empty
// string.
inline std::u16string Str(BSTR text) { return text ? std::u16string(text, SysStringLen(text)) : std::u16string(); }

// The read position moves through a fixed byte string; failAfter makes Read fail once that many
// bytes have been handed out.
class MemoryStream final : public IStream {
public:
    // A negative failAfter means that Read does not fail, and 0 makes the very first Read fail.
    explicit MemoryStream(std::string bytes, long failAfter = -1) : bytes_(std::move(bytes)), failAfter_(failAfter) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
            AddRef();
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives on the test's stack
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override
    {
        // Tested only at the start of a call, and it does not shorten a read: with failAfter 5, a
        // first read of 8 bytes still delivers 8 if they are there, and the next one fails.
        if (failAfter_ >= 0 && position_ >= static_cast<std::size_t>(failAfter_)) {
            return STG_E_READFAULT;
        }
        // position_ never passes the end, so the subtraction cannot wrap. At the end n is 0.
        const std::size_t n = std::min<std::size_t>(count, bytes_.size() - position_);
        std::copy_n(bytes_.data() + position_, n, static_cast<char*>(buffer));
        position_ += n;
        if (read) {
            *read = static_cast<ULONG>(n);
        }
        // A short read is reported as S_FALSE: 10 bytes read in fours give 4 and 4 with S_OK, then
        // 2 with S_FALSE.
        return n < count ? S_FALSE : S_OK;
    }
    // Only forward reading is supported. A consumer that needs to seek, query the size or clone
    // gets E_NOTIMPL from here on.
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

    // Lets a test see whether a consumer gave back its references; the count is 1 when only the
    // test holds the stream.
    ULONG refs() const { return refs_; }

private:
    std::string bytes_;
    long failAfter_;
    std::size_t position_ = 0;
    ULONG refs_ = 1;
};

// A failed creation is recorded as a test failure and returns an empty Ref.
inline Ref<IXMLDOMDocument2> NewDocument()
{
    Ref<IXMLDOMDocument2> doc;
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                               reinterpret_cast<void**>(doc.receive())),
              S_OK);
    return doc;
}

inline HRESULT LoadText(IXMLDOMDocument2* doc, const char16_t* text)
{
    ScopedBstr bstr(text);
    // Starts as true so that a refused load has to write false. The flag and the result code must
    // agree: true goes with S_OK and with no other code.
    VARIANT_BOOL ok = VARIANT_TRUE;
    const HRESULT hr = doc->loadXML(bstr.get(), &ok);
    EXPECT_EQ(ok == VARIANT_TRUE, hr == S_OK);
    return hr;
}

inline HRESULT SetProperty(IXMLDOMDocument2* doc, const char16_t* name, const char16_t* value)
{
    ScopedBstr property(name);
    ScopedVariant text = ScopedVariant::FromString(value);
    return doc->setProperty(property.get(), text.get());
}

// A caller that must tell a failed query from one without a match passes hr; the returned Ref
// alone may be empty in both cases.
inline Ref<IXMLDOMNode> SelectOne(IXMLDOMNode* node, const char16_t* query, HRESULT* hr = nullptr)
{
    ScopedBstr q(query);
    Ref<IXMLDOMNode> found;
    const HRESULT result = node->selectSingleNode(q.get(), found.receive());
    if (hr) {
        *hr = result;
    }
    return found;
}

inline std::u16string NameOf(IXMLDOMNode* node)
{
    ScopedBstr name;
    EXPECT_EQ(node->get_nodeName(name.receive()), S_OK);
    return Str(name.get());
}

inline std::u16string TextOf(IXMLDOMNode* node)
{
    ScopedVariant value;
    EXPECT_EQ(node->get_nodeTypedValue(value.receive()), S_OK);
    // Only for nodes whose typed value is a string; another type is recorded as a failure.
    EXPECT_EQ(value.type(), VT_BSTR);
    return Str(value.string());
}

inline std::u16string XmlOf(IXMLDOMNode* node)
{
    ScopedBstr xml;
    EXPECT_EQ(node->get_xml(xml.receive()), S_OK);
    return Str(xml.get());
}

inline std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

}  // namespace xmldomtest
