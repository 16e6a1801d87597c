// The adapter in front of the core driver's helper: its interfaces, forwarding, and the
// selected-option query with the core driver's buffer protocol.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin_fake_driver_helper.h"

namespace {

using plugintest::FakeDriverHelper;

// A PostScript core helper that answers GetOptions with a fixed reply and keeps the request.
class FakeCoreHelperPS : public IPrintCorePS2 {
public:
    std::string reply;  // written as is, its bytes including the embedded terminators
    // Returned only once the reply has been copied; the too-small path answers E_OUTOFMEMORY
    // whatever is set here.
    HRESULT replyResult = S_OK;
    std::string request;
    // Starts at a value no test expects, so a later check for 0 proves that GetOptions ran and was
    // passed zero.
    DWORD requestFlags = 0xFFFF;
    std::vector<BYTE> spooled;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the tests keep this object on the stack: no Release may delete
    // it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ, PVOID buffer, DWORD size, DWORD* result) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(buffer);
        // Appends instead of replacing, so a write that wrongly arrives here a second time shows
        // up as a longer vector.
        spooled.insert(spooled.end(), bytes, bytes + size);
        *result = size;
        return S_OK;
    }
    // Models the core driver's buffer protocol: the needed size is stored first, then a null or
    // too small buffer gets E_OUTOFMEMORY. A buffer of exactly the reply's size is accepted.
    HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ, DWORD flags, PCSTR requested, DWORD cbIn, PSTR buffer, DWORD size,
                                         DWORD* needed) override
    {
        requestFlags = flags;
        // The explicit length keeps the embedded terminators; assigning from the pointer alone
        // would stop at the first one.
        request.assign(requested, cbIn);
        *needed = static_cast<DWORD>(reply.size());
        if (buffer == nullptr || size < reply.size()) {
            return E_OUTOFMEMORY;
        }
        // Copies the reply's bytes and adds no terminator, so a test can hand the adapter text
        // that is not null-terminated.
        std::memcpy(buffer, reply.data(), reply.size());
        return replyResult;
    }
    HRESULT STDMETHODCALLTYPE GetGlobalAttribute(PDEVOBJ, DWORD, PCSTR, PDWORD, PBYTE, DWORD, PDWORD) override
    {
        // This and the four methods below return different numbers, so a call forwarded to the
        // wrong slot is seen in its result.
        return 0x201;
    }
    HRESULT STDMETHODCALLTYPE GetFeatureAttribute(PDEVOBJ, DWORD, PCSTR, PCSTR, PDWORD, PBYTE, DWORD, PDWORD) override
    {
        return 0x202;
    }
    HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ, DWORD, PCSTR, PCSTR, PCSTR, PDWORD, PBYTE, DWORD,
                                                 PDWORD) override
    {
        return 0x203;
    }
    HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ, DWORD, PSTR, DWORD, PDWORD) override { return 0x204; }
    HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ, DWORD, PCSTR, PSTR, DWORD, PDWORD) override { return 0x205; }
    virtual ~FakeCoreHelperPS() = default;
};

class Adapter : public ::testing::Test {
protected:
    // Expects the fixture's reference to be the last one, so a test must give back each reference
    // it takes through QueryInterface or AddRef. A PostScript fake local to the test body is
    // already destroyed here, so the adapter's last Release must not call into a helper it still
    // holds.
    void TearDown() override { EXPECT_EQ(adapter->Release(), 0u); }

    DriverHelperAdapter* adapter = new DriverHelperAdapter();
    FakeDriverHelper helper;
    DEVOBJ device{};
};

TEST_F(Adapter, QueryInterface)
{
    void* object = nullptr;
    ASSERT_EQ(adapter->QueryInterface(IID_IPrintOemDriverUni, &object), S_OK);
    // With two interface bases, the pointer has to be the one adjusted to the requested base.
    // Handing out the other base's address would dispatch calls through the wrong method table.
    EXPECT_EQ(object, static_cast<void*>(static_cast<IPrintOemDriverUni*>(adapter)));
    adapter->Release();

    ASSERT_EQ(adapter->QueryInterface(IID_IPrintCorePS2, &object), S_OK);
    auto* ps = static_cast<IPrintCorePS2*>(object);
    EXPECT_EQ(object, static_cast<void*>(static_cast<IPrintCorePS2*>(adapter)));
    // The second layout reaches the same object: its spool write goes to the same helper.
    adapter->SetUnidrvHelper(&helper);
    BYTE bytes[] = {1, 2, 3};
    DWORD written = 0;
    EXPECT_EQ(ps->DrvWriteSpoolBuf(&device, bytes, 3, &written), S_OK);
    EXPECT_EQ(helper.spooled, (std::vector<BYTE>{1, 2, 3}));
    // QueryInterface raised the count from 1 to 2, and releasing through the second interface
    // brings it back to 1: both interfaces share one count.
    EXPECT_EQ(ps->Release(), 1u);

    for (const IID* iid : {&IID_IUnknown, &IID_IPrintOemUni2, &IID_IClassFactory}) {
        // A non-null start value makes the null check below meaningful: the adapter itself has to
        // clear the pointer when it refuses an interface, and IID_IUnknown is among those refused
        // here.
        object = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(adapter->QueryInterface(*iid, &object), E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
    }
    // The interface is a supported one, so the null output pointer alone causes this result.
    EXPECT_EQ(adapter->QueryInterface(IID_IPrintOemDriverUni, nullptr), E_POINTER);
}

TEST_F(Adapter, WithoutAHelperEverythingIsNotImplemented)
{
    DWORD dw = 0;
    INT i = 0;
    char text[8] = {};
    // The results are gathered before any is checked, so one wrong slot does not hide the others.
    // The index in the failure message counts from 0 in this order: call 8 is GetOptions and call
    // 14 is GetDriverSetting.
    const HRESULT results[] = {
        adapter->DrvGetDriverSetting(&device, "Duplex", text, sizeof text, &dw, &dw),
        adapter->DrvWriteSpoolBuf(&device, text, 1, &dw),
        adapter->DrvXMoveTo(&device, 0, 0, &i),
        adapter->DrvYMoveTo(&device, 0, 0, &i),
        adapter->DrvGetStandardVariable(&device, 0, text, sizeof text, &dw),
        adapter->DrvGetGPDData(&device, 0, nullptr, text, sizeof text, &dw),
        adapter->DrvUniTextOut(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
        adapter->DrvWriteAbortBuf(&device, text, 1, 0),
        adapter->GetOptions(&device, 0, "A\0", 3, text, sizeof text, &dw),
        adapter->GetGlobalAttribute(&device, 0, "A", &dw, nullptr, 0, &dw),
        adapter->GetFeatureAttribute(&device, 0, "A", "B", &dw, nullptr, 0, &dw),
        adapter->GetOptionAttribute(&device, 0, "A", "B", "C", &dw, nullptr, 0, &dw),
        adapter->EnumFeatures(&device, 0, text, sizeof text, &dw),
        adapter->EnumOptions(&device, 0, "A", text, sizeof text, &dw),
        adapter->GetDriverSetting(&device, "Duplex", text, sizeof text, &dw),
    };
    for (std::size_t n = 0; n < std::size(results); ++n) {
        EXPECT_EQ(results[n], E_NOTIMPL) << "call " << n;
    }
}

TEST_F(Adapter, ForwardsEachSlotToTheSameSlotOfTheHelper)
{
    adapter->SetUnidrvHelper(&helper);
    DWORD dw = 0;
    INT i = 0;
    // Each expected number belongs to one slot of the fake, so swapping two forwards, such as the
    // X and Y moves, fails here even though their parameters match.
    EXPECT_EQ(adapter->DrvXMoveTo(&device, 1, 0, &i), 0x101);
    EXPECT_EQ(adapter->DrvYMoveTo(&device, 1, 0, &i), 0x102);
    EXPECT_EQ(adapter->DrvGetStandardVariable(&device, 0, nullptr, 0, &dw), 0x103);
    EXPECT_EQ(adapter->DrvGetGPDData(&device, 0, nullptr, nullptr, 0, &dw), 0x104);
    EXPECT_EQ(adapter->DrvUniTextOut(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
              0x105);
    EXPECT_EQ(adapter->DrvWriteAbortBuf(&device, nullptr, 0, 0), 0x106);

    BYTE bytes[] = {0xC0, 0x01};
    EXPECT_EQ(adapter->DrvWriteSpoolBuf(&device, bytes, 2, &dw), S_OK);
    // The caller's device pointer has to reach the helper itself, not a copy of the structure.
    EXPECT_EQ(helper.lastDevice, &device);
    EXPECT_EQ(helper.spooled, (std::vector<BYTE>{0xC0, 0x01}));
    EXPECT_EQ(dw, 2u);
}

TEST_F(Adapter, SpoolWriteFallsBackToThePostScriptHelper)
{
    FakeCoreHelperPS ps;
    adapter->SetCoreHelperPS(&ps);
    BYTE bytes[] = {7};
    DWORD written = 0;
    EXPECT_EQ(adapter->DrvWriteSpoolBuf(&device, bytes, 1, &written), S_OK);
    EXPECT_EQ(ps.spooled, std::vector<BYTE>{7});

    // The universal driver's helper comes first when both are held.
    adapter->SetUnidrvHelper(&helper);
    EXPECT_EQ(adapter->DrvWriteSpoolBuf(&device, bytes, 1, &written), S_OK);
    // Still one byte from the first write: with both helpers held, a spool write goes to one of
    // them, not to both.
    EXPECT_EQ(ps.spooled.size(), 1u);
    EXPECT_EQ(helper.spooled, std::vector<BYTE>{7});

    DWORD dw = 0;
    // The attribute and enumeration calls still reach the PostScript helper although the other
    // helper is now set as well; the precedence shown above concerns the spool write.
    EXPECT_EQ(adapter->GetGlobalAttribute(&device, 0, "A", &dw, nullptr, 0, &dw), 0x201);
    EXPECT_EQ(adapter->GetFeatureAttribute(&device, 0, "A", "B", &dw, nullptr, 0, &dw), 0x202);
    EXPECT_EQ(adapter->GetOptionAttribute(&device, 0, "A", "B", "C", &dw, nullptr, 0, &dw), 0x203);
    EXPECT_EQ(adapter->EnumFeatures(&device, 0, nullptr, 0, &dw), 0x204);
    EXPECT_EQ(adapter->EnumOptions(&device, 0, "A", nullptr, 0, &dw), 0x205);
}

TEST_F(Adapter, GetDriverSettingFollowsTheTwoCallProtocol)
{
    helper.settings["Duplex"] = "VERTICAL";
    adapter->SetUnidrvHelper(&helper);

    // Size call: no buffer, the needed size counts the terminator.
    DWORD needed = 0;
    EXPECT_EQ(adapter->GetDriverSetting(&device, "Duplex", nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, 9u);
    // DrvGetDriverSetting takes a second DWORD pointer that GetDriverSetting has no parameter for,
    // so the adapter must supply one of its own to the helper.
    EXPECT_NE(helper.lastOptionsReturned, nullptr);

    // One byte short is still too small.
    std::vector<char> shortBuffer(8, 'x');
    // Cleared so that the 9 checked below comes from this call and not from the size call.
    needed = 0;
    EXPECT_EQ(adapter->GetDriverSetting(&device, "Duplex", shortBuffer.data(), 8, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, 9u);

    // Eight letters and the terminator fit exactly. The filler means the terminator must be
    // written by the call, or the string comparison would run past the text.
    std::vector<char> buffer(9, 'x');
    EXPECT_EQ(adapter->GetDriverSetting(&device, "Duplex", buffer.data(), 9, &needed), S_OK);
    EXPECT_STREQ(buffer.data(), "VERTICAL");
}

TEST_F(Adapter, GetDriverSettingPassesOtherFailuresOnUnchanged)
{
    adapter->SetUnidrvHelper(&helper);
    DWORD needed = 0;
    // The fake answers an unknown feature with E_FAIL and ERROR_NOT_FOUND.
    EXPECT_EQ(adapter->GetDriverSetting(&device, "NoSuchFeature", nullptr, 0, &needed), E_FAIL);
    // E_FAIL must stay distinct from E_OUTOFMEMORY: a caller that took it for a size answer would
    // go on to allocate a buffer of 0 bytes.
    EXPECT_EQ(needed, 0u);
}

TEST_F(Adapter, GetDriverSettingThroughThePostScriptHelper)
{
    FakeCoreHelperPS ps;
    // The length is given because the text holds terminators: 7 bytes for the feature, 5 for the
    // option and 1 that ends the list make 13.
    ps.reply = std::string("Duplex\0NONE\0\0", 13);
    adapter->SetCoreHelperPS(&ps);

    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    DWORD needed = 0;
    EXPECT_EQ(adapter->GetDriverSetting(&device, "Duplex", buffer, sizeof buffer, &needed), S_OK);
    // The request is a list with one entry: the name's six letters, its terminator and the
    // terminator of the list, 8 bytes in all.
    EXPECT_EQ(ps.request, std::string("Duplex\0\0", 8));
    EXPECT_EQ(ps.requestFlags, 0u);
    // The reply begins with the feature name, so the adapter has to step over "Duplex" and its
    // terminator and return the option alone.
    EXPECT_STREQ(buffer, "NONE");

    // A reply that fills the buffer to its last byte, without terminators after the option:
    // the option is read within the buffer and terminated.
    ps.reply = std::string("Duplex\0LONGOPTION", 17);
    // The reply's 7 + 10 bytes fill the array, leaving no room for a terminator behind them. The
    // option alone needs 11 bytes, so it fits once the feature name is gone.
    char exact[17];
    EXPECT_EQ(adapter->GetDriverSetting(&device, "Duplex", exact, sizeof exact, &needed), S_OK);
    EXPECT_STREQ(exact, "LONGOPTION");
}

TEST_F(Adapter, LastReleaseLeavesTheHelperAlone)
{
    // Uses an adapter of its own because the fixture's is released only in TearDown, after the
    // test body could check anything.
    auto* other = new DriverHelperAdapter();
    other->SetUnidrvHelper(&helper);
    EXPECT_EQ(other->AddRef(), 2u);
    EXPECT_EQ(other->Release(), 1u);
    EXPECT_EQ(other->Release(), 0u);
    // The adapter is gone by now, yet the helper's count is still 1: the last Release did not give
    // up a reference on the helper.
    EXPECT_EQ(helper.refs, 1);
}

}  // namespace
