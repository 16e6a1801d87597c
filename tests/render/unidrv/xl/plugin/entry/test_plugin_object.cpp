// The plug-in object as the universal driver meets it at load time: interfaces, driver
// information, the list of implemented methods, the hook table and the driver helper.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "plugin/entry/dll_entry.h"
#include "plugin/entry/module_state.h"
#include "plugin/entry/xl_render_plugin.h"
#include "plugin_fake_driver_helper.h"
#include "win/printoem.h"

namespace {

// Interface ids the object must not hand out (the older plug-in interface and the PostScript
// plug-in layout); the values are this test's own.
constexpr IID kOlderPluginInterface = {0x0A1B2C3D, 0x0001, 0x0002, {0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}};
// Differs from the id above only in its last byte, so the two stay distinct ids.
constexpr IID kPostScriptPluginInterface = {0x0A1B2C3D, 0x0001, 0x0002, {0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0B}};

// Each test gets an object made through the exported entry point and the factory, holding one
// reference. A test must give back any reference it adds, because TearDown expects its own release
// to be the last one.
class PluginObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        void* factory = nullptr;
        ASSERT_EQ(DllGetClassObject(CLSID_OEMRENDER, IID_IClassFactory, &factory), S_OK);
        void* object = nullptr;
        ASSERT_EQ(static_cast<IClassFactory*>(factory)->CreateInstance(nullptr, IID_IPrintOemUni2, &object), S_OK);
        // The factory is let go at once: the object has to live on without it.
        static_cast<IClassFactory*>(factory)->Release();
        plugin = static_cast<IPrintOemUni2*>(object);
    }
    void TearDown() override
    {
        // Null when SetUp stopped early or when a test has already given up the last reference
        // itself.
        if (plugin != nullptr) {
            EXPECT_EQ(plugin->Release(), 0u);
        }
        // An object leaked by a test is caught here, in the test that leaked it.
        EXPECT_EQ(g_objectCount, 0);
    }

    IPrintOemUni2* plugin = nullptr;
};

TEST_F(PluginObject, QueryInterface)
{
    struct Case {
        const IID* iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {&IID_IUnknown, S_OK},
        {&IID_IPrintOemUni2, S_OK},
        {&kOlderPluginInterface, E_NOINTERFACE},
        {&kPostScriptPluginInterface, E_NOINTERFACE},
        {&IID_IPrintOemDriverUni, E_NOINTERFACE},
        {&IID_IClassFactory, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        void* object = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(plugin->QueryInterface(*c.iid, &object), c.expected);
        if (c.expected == S_OK) {
            // Both served ids must give the same address. The release then returns 1, since the
            // query added exactly one reference to the fixture's own.
            EXPECT_EQ(object, static_cast<void*>(plugin));
            EXPECT_EQ(plugin->Release(), 1u);
        } else {
            EXPECT_EQ(object, nullptr);
        }
    }
    EXPECT_EQ(plugin->QueryInterface(IID_IPrintOemUni2, nullptr), E_POINTER);
}

TEST_F(PluginObject, ReferenceCount)
{
    EXPECT_EQ(plugin->AddRef(), 2u);
    EXPECT_EQ(plugin->AddRef(), 3u);
    EXPECT_EQ(plugin->Release(), 2u);
    EXPECT_EQ(plugin->Release(), 1u);
    // References are not objects: the count went up to 3, yet the module still counts one live
    // object.
    EXPECT_EQ(g_objectCount, 1);
}

TEST_F(PluginObject, GetInfo)
{
    // Neither marker is a result any row expects from the plug-in, so finding one afterwards means
    // that nothing was written there.
    constexpr DWORD kUntouched = 0xDDDDDDDD;
    constexpr DWORD kNoError = 0xABCD;
    struct Case {
        DWORD mode;
        DWORD bufferSize;
        bool withBuffer;
        HRESULT expected;
        DWORD needed;     // kUntouched: not set
        DWORD lastError;  // kNoError: not set
        DWORD value;      // kUntouched: nothing written
    };
    // Signature and version take 4 bytes: a size of 3 fails but still reports 4, and a size of 16
    // also reports 4, not the size offered. The publisher request fails even with room for its 8
    // bytes, reporting that size and leaving the last error alone. Modes that are not supported do
    // not touch the size at all.
    const Case cases[] = {
        {OEMGI_GETSIGNATURE, 4, true, S_OK, 4, kNoError, 0x4A515A56},
        {OEMGI_GETVERSION, 4, true, S_OK, 4, kNoError, 8},
        {OEMGI_GETVERSION, 16, true, S_OK, 4, kNoError, 8},
        {OEMGI_GETSIGNATURE, 3, true, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, kUntouched},
        {OEMGI_GETVERSION, 4, false, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, kUntouched},
        {OEMGI_GETPUBLISHERINFO, 16, true, E_FAIL, 8, kNoError, kUntouched},
        {OEMGI_GETINTERFACEVERSION, 4, true, E_FAIL, kUntouched, ERROR_INVALID_PARAMETER, kUntouched},
        {99, 4, true, E_FAIL, kUntouched, ERROR_INVALID_PARAMETER, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", size " + std::to_string(c.bufferSize));
        DWORD buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
        DWORD needed = kUntouched;
        // The last error outlives a call, so it is reset for each row; otherwise a row could pass
        // or fail on the error of the one before.
        SetLastError(kNoError);
        EXPECT_EQ(plugin->GetInfo(c.mode, c.withBuffer ? buffer : nullptr, c.bufferSize, &needed), c.expected);
        EXPECT_EQ(needed, c.needed);
        EXPECT_EQ(GetLastError(), c.lastError);
        EXPECT_EQ(buffer[0], c.value);
        // Catches a write beyond the first DWORD, also in the row that offers 16 bytes.
        EXPECT_EQ(buffer[1], kUntouched);
    }

    DWORD buffer = 0;
    SetLastError(kNoError);
    // The size pointer is required: without it even a request with a buffer of the right size is
    // refused, and the buffer keeps its 0.
    EXPECT_EQ(plugin->GetInfo(OEMGI_GETSIGNATURE, &buffer, sizeof buffer, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(buffer, 0u);
}

TEST_F(PluginObject, GetImplementedMethod)
{
    struct Case {
        const char* name;
        HRESULT expected;
    };
    // The names from FilterGraphics to TextOutAsBitmap are methods that answer E_NOTIMPL in the
    // stub test below. The last rows show that the whole name must match, case included: neither a
    // longer name nor a mere beginning of one counts.
    const Case cases[] = {
        {"CommandCallback", S_OK},
        {"DownloadFontHeader", S_OK},
        {"ImageProcessing", S_OK},
        {"SendFontCmd", S_OK},
        {"WritePrinter", S_OK},
        {"FilterGraphics", S_FALSE},
        {"Compression", S_FALSE},
        {"HalftonePattern", S_FALSE},
        {"MemoryUsage", S_FALSE},
        {"TTYGetInfo", S_FALSE},
        {"DownloadCharGlyph", S_FALSE},
        {"TTDownloadMethod", S_FALSE},
        {"OutputCharStr", S_FALSE},
        {"TextOutAsBitmap", S_FALSE},
        {"sendfontcmd", S_FALSE},
        {"WritePrinterX", S_FALSE},
        {"Write", S_FALSE},
        {"", S_FALSE},
    };
    for (const Case& c : cases) {
        // The copy provides a writable string, since the method is given a non-const pointer.
        std::string name = c.name;
        EXPECT_EQ(plugin->GetImplementedMethod(name.data()), c.expected) << c.name;
    }
    EXPECT_EQ(plugin->GetImplementedMethod(nullptr), S_FALSE);
}

TEST_F(PluginObject, EnableDriverHandsOverTheThirteenHooks)
{
    DRVENABLEDATA data{};
    ASSERT_EQ(plugin->EnableDriver(PRINTER_OEMINTF_VERSION, sizeof data, &data), S_OK);
    EXPECT_EQ(data.iDriverVersion, 0x10000u);
    // Asserted, not just expected, because the loop below indexes 13 rows of the table.
    ASSERT_EQ(data.c, 13u);
    ASSERT_NE(data.pdrvfn, nullptr);
    // Compared row by row, so the order of the hook table matters as well as its contents.
    const ULONG expectedIndices[13] = {18, 23, 14, 15, 16, 33, 32, 24, 35, 20, 19, 69, 76};
    // A set drops duplicates: if two rows shared one function, its size would be 12.
    std::set<PFN> hooks;
    for (ULONG i = 0; i < 13; ++i) {
        EXPECT_EQ(data.pdrvfn[i].iFunc, expectedIndices[i]) << "row " << i;
        EXPECT_NE(data.pdrvfn[i].pfn, nullptr) << "row " << i;
        hooks.insert(data.pdrvfn[i].pfn);
    }
    EXPECT_EQ(hooks.size(), 13u) << "every row has its own hook";

    // With a size of 0 and no structure to fill, the call still succeeds.
    EXPECT_EQ(plugin->EnableDriver(PRINTER_OEMINTF_VERSION, 0, nullptr), S_OK);
}

TEST_F(PluginObject, StubsAnswerWithoutTouchingResults)
{
    BYTE sentinelByte = 0x5A;
    // The method receives the address of this pointer, so a result handed back would show as a
    // changed pointer.
    PBYTE result = &sentinelByte;
    EXPECT_EQ(plugin->ImageProcessing(nullptr, nullptr, nullptr, nullptr, 0, nullptr, &result), S_OK);
    EXPECT_EQ(result, &sentinelByte);
    DWORD fontResult = 0x77;
    EXPECT_EQ(plugin->DownloadFontHeader(nullptr, nullptr, &fontResult), S_OK);
    EXPECT_EQ(fontResult, 0x77u);

    INT intResult = 0;
    DWORD needed = 0;
    // The calls run in list order while the array is being filled, so the number in a failure
    // message is the position here, with DriverDMS as 0.
    const HRESULT notImplemented[] = {
        plugin->DriverDMS(nullptr, nullptr, 0, &needed),
        plugin->FilterGraphics(nullptr, nullptr, 0),
        plugin->Compression(nullptr, nullptr, nullptr, 0, 0, &intResult),
        plugin->HalftonePattern(nullptr, nullptr, 0, 0, 0, 0, nullptr, 0),
        plugin->MemoryUsage(nullptr, nullptr),
        plugin->TTYGetInfo(nullptr, 0, nullptr, 0, &needed),
        plugin->DownloadCharGlyph(nullptr, nullptr, 0, nullptr, &fontResult),
        plugin->TTDownloadMethod(nullptr, nullptr, &fontResult),
        plugin->OutputCharStr(nullptr, nullptr, 0, 0, nullptr),
        plugin->TextOutAsBitmap(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
    };
    for (std::size_t i = 0; i < std::size(notImplemented); ++i) {
        EXPECT_EQ(notImplemented[i], E_NOTIMPL) << "stub " << i;
    }
}

TEST_F(PluginObject, PublishDriverInterfaceKeepsTheFirstHelper)
{
    plugintest::FakeDriverHelper first;
    plugintest::FakeDriverHelper second;
    // The downcast is valid because the factory creates this class; it is needed to reach
    // DriverHelper(), which the test calls on the concrete class.
    auto* object = static_cast<XlRenderPlugin*>(plugin);

    ASSERT_EQ(plugin->PublishDriverInterface(&first), S_OK);
    // One reference is the fake's own and one is held by the plug-in.
    EXPECT_EQ(first.refs, 2);
    EXPECT_EQ(object->DriverHelper(), &first);

    EXPECT_EQ(plugin->PublishDriverInterface(&second), S_OK);
    // While a helper is held, a later offer is answered with success without even being queried.
    EXPECT_EQ(second.queryCount, 0);
    EXPECT_EQ(second.refs, 1);
    EXPECT_EQ(object->DriverHelper(), &first);

    EXPECT_EQ(plugin->DisableDriver(), S_OK);
    // Disabling gives the reference back and also clears the pointer, so the count falls from 2 to
    // 1.
    EXPECT_EQ(first.refs, 1);
    EXPECT_EQ(object->DriverHelper(), nullptr);
}

TEST_F(PluginObject, PublishDriverInterfaceWithoutAHelper)
{
    plugintest::NoHelperUnknown noHelper;
    auto* object = static_cast<XlRenderPlugin*>(plugin);
    EXPECT_EQ(plugin->PublishDriverInterface(&noHelper), E_FAIL);
    EXPECT_EQ(plugin->PublishDriverInterface(nullptr), E_FAIL);
    EXPECT_EQ(object->DriverHelper(), nullptr);

    // A failed offer does not stop a later one.
    plugintest::FakeDriverHelper helper;
    EXPECT_EQ(plugin->PublishDriverInterface(&helper), S_OK);
    EXPECT_EQ(object->DriverHelper(), &helper);
    // The helper is a local and is gone before TearDown releases the plug-in, so the plug-in must
    // drop its reference here; otherwise its last release would call into a destroyed object.
    plugin->DisableDriver();
}

TEST_F(PluginObject, LastReleaseReleasesTheHelper)
{
    plugintest::FakeDriverHelper helper;
    ASSERT_EQ(plugin->PublishDriverInterface(&helper), S_OK);
    EXPECT_EQ(helper.refs, 2);
    // Released without DisableDriver first, so giving the helper back is up to the object's own
    // destruction.
    EXPECT_EQ(plugin->Release(), 0u);
    // Keeps TearDown from releasing an object that no longer exists.
    plugin = nullptr;
    EXPECT_EQ(helper.refs, 1);
}

}  // namespace
