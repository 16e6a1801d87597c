/*
 * Checks that BSTR strings, VARIANT copies and task memory follow the Windows ownership and length
 * rules. Prefix reads the length stored in front of a string, and Counted makes each AddRef and
 * Release visible as a number. The scoped wrappers are checked for when they free, share or give
 * up what they hold. The tests share no state, and each one frees what it allocates.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win/objidl.h"
#include "win/oleauto.h"

namespace {

UINT Prefix(BSTR text)
{
    UINT bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const BYTE*>(text) - 4, 4);
    return bytes;
}

TEST(XmlDomOleAuto, BstrCarriesItsByteLengthBeforeTheText)
{
    struct Case {
        const OLECHAR* text;
        UINT length;
    } const cases[] = {{u"", 0}, {u"a", 1}, {u"XMLStream", 9}};
    for (const Case& c : cases) {
        BSTR text = SysAllocString(c.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(SysStringLen(text), c.length);
        // The length counts bytes without the terminator: the 9 characters of "XMLStream" give 18.
        EXPECT_EQ(SysStringByteLen(text), c.length * 2);
        EXPECT_EQ(Prefix(text), c.length * 2);
        EXPECT_EQ(text[c.length], 0);
        SysFreeString(text);
    }
    // Null stands for an empty string here: it allocates nothing, has length 0 and may be freed.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(XmlDomOleAuto, BstrKeepsEmbeddedNulsAndOddByteLengths)
{
    const OLECHAR withNul[] = {u'a', 0, u'b'};
    // The count is explicit, so the zero in the middle is ordinary text; stopping there would give
    // length 1.
    BSTR text = SysAllocStringLen(withNul, 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(text[2], u'b');
    EXPECT_EQ(text[3], 0);
    SysFreeString(text);

    BSTR zeroed = SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(std::u16string(zeroed, 4), std::u16string(4, 0));
    SysFreeString(zeroed);

    BSTR bytes = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(bytes), 3u);
    // Three bytes hold one whole 16-bit character, so the odd byte shows only in the byte length.
    EXPECT_EQ(SysStringLen(bytes), 1u);
    // Five bytes are compared: the three given and a two-byte terminator that starts at the odd
    // offset 3.
    EXPECT_EQ(std::memcmp(bytes, "abc\0\0", 5), 0);
    SysFreeString(bytes);
}

class Counted final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Only counts and never deletes, because the object lives on the test's stack. The initial 1
    // is the test's own reference.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    ULONG refs = 1;
};

TEST(XmlDomOleAuto, VariantClearAndCopyBalanceReferences)
{
    Counted object;
    {
        // The count goes from 1 to 2 here, to 3 with the copy, back to 2 when the copy is cleared
        // and to 1 when held leaves the block.
        ScopedVariant held = ScopedVariant::FromUnknown(&object);
        EXPECT_EQ(object.refs, 2u);
        VARIANT copy;
        VariantInit(&copy);
        ASSERT_EQ(VariantCopy(&copy, &held.get()), S_OK);
        EXPECT_EQ(object.refs, 3u);
        EXPECT_EQ(VariantClear(&copy), S_OK);
        EXPECT_EQ(copy.vt, VT_EMPTY);
        EXPECT_EQ(object.refs, 2u);
    }
    EXPECT_EQ(object.refs, 1u);

    ScopedVariant text = ScopedVariant::FromString(u"value");
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &text.get()), S_OK);
    ASSERT_EQ(copy.vt, VT_BSTR);
    EXPECT_NE(copy.bstrVal, text.string()) << "a copy owns its own string";
    EXPECT_EQ(std::u16string(copy.bstrVal), u"value");
    VariantClear(&copy);
}

TEST(XmlDomOleAuto, ScopedBstrHandsOutItsSlot)
{
    ScopedBstr held(u"first");
    BSTR* slot = held.receive();
    EXPECT_EQ(*slot, nullptr) << "the old string is freed first";
    *slot = SysAllocString(u"second");
    EXPECT_EQ(held.length(), 6u);
    // Ownership passes to the caller, so the wrapper must be empty afterwards or its destructor
    // would free the string a second time.
    BSTR released = held.release();
    EXPECT_EQ(held.get(), nullptr);
    SysFreeString(released);
}

TEST(XmlDomOleAuto, TaskMemory)
{
    void* block = CoTaskMemAlloc(20);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 20);
    CoTaskMemFree(block);
    CoTaskMemFree(nullptr);
}

}  // namespace
