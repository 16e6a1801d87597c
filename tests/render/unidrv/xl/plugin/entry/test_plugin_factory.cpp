// The module's exports and the class factory: which classes and interfaces are served, the live
// object count and the server lock.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/entry/dll_entry.h"
#include "plugin/entry/module_state.h"
#include "win/printoem.h"

namespace {

// {11111111-2222-3333-4444-555555555555}: a class nobody serves.
constexpr CLSID kOtherClass = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

// Hands out the class object with one reference, which the caller must release. A failed request
// is recorded without ending the test, so each caller asserts that the pointer is not null before
// using it.
IClassFactory* GetFactory()
{
    void* object = nullptr;
    EXPECT_EQ(DllGetClassObject(CLSID_OEMRENDER, IID_IClassFactory, &object), S_OK);
    return static_cast<IClassFactory*>(object);
}

TEST(PluginFactory, ServesOnlyTheRenderPluginClass)
{
    // The out pointer starts as a non-null junk value, so the null check below proves that the
    // refusal cleared it. Starting from null would pass even if the export never wrote to it.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(DllGetClassObject(kOtherClass, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(PluginFactory, ClassObjectInterfaces)
{
    struct Case {
        const IID* iid;
        HRESULT expected;
    };
    // The plug-in interface belongs to the instances the factory creates, so asking the class
    // object itself for it is refused.
    const Case cases[] = {
        {&IID_IClassFactory, S_OK},
        {&IID_IUnknown, S_OK},
        {&IID_IPrintOemUni2, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        void* object = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(DllGetClassObject(CLSID_OEMRENDER, *c.iid, &object), c.expected);
        if (c.expected == S_OK) {
            ASSERT_NE(object, nullptr);
            // The creation reference is gone: the caller's is the only one left.
            EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u);
        } else {
            EXPECT_EQ(object, nullptr);
        }
    }
}

TEST(PluginFactory, NullOutPointersAreRefused)
{
    EXPECT_EQ(DllGetClassObject(CLSID_OEMRENDER, IID_IClassFactory, nullptr), E_POINTER);
    IClassFactory* factory = GetFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUni2, nullptr), E_POINTER);
    EXPECT_EQ(factory->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // Read while the factory is still held: 0 shows both that the refused creation left no object
    // behind and that the class object is not counted as one.
    EXPECT_EQ(g_objectCount, 0);
    factory->Release();
}

TEST(PluginFactory, CreateInstance)
{
    IClassFactory* factory = GetFactory();
    ASSERT_NE(factory, nullptr);
    const LONG before = g_objectCount;

    // Aggregation is not supported.
    int outerStorage = 0;
    void* object = reinterpret_cast<void*>(0x1);
    // The outer object is only the address of an int and has no method table, so the factory has
    // to refuse on the pointer being non-null, without calling through it.
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(&outerStorage), IID_IPrintOemUni2, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);

    // An interface the object does not serve leaves no object alive.
    object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(g_objectCount, before);

    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUni2, &object), S_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(g_objectCount, before + 1);
    // A result of 0 means the factory kept no reference of its own: the caller's was the only one.
    EXPECT_EQ(static_cast<IPrintOemUni2*>(object)->Release(), 0u);
    EXPECT_EQ(g_objectCount, before);
    factory->Release();
}

TEST(PluginFactory, CanUnloadFollowsObjectsAndLocks)
{
    IClassFactory* factory = GetFactory();
    ASSERT_NE(factory, nullptr);
    // A held factory reference does not keep the module loaded by itself; only live objects and
    // server locks do, as the steps below show.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    void* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUni2, &object), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    static_cast<IPrintOemUni2*>(object)->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    // An unlock without a lock leaves the count at 0: one lock is enough to hold the module again.
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(g_serverLockCount, 0);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    factory->Release();
}

// Four threads each run 20000 rounds of unlock, lock, unlock, one unlock too many per round, while
// a watcher records the lowest lock count it sees. Starting from 0, a round alone goes 0, 1, 0. An
// unlock that lowered the count first and corrected it afterwards could show -1 in between, which
// a check of the final value alone would miss.
TEST(PluginFactory, UnbalancedUnlocksFromManyThreadsNeverShowANegativeCount)
{
    IClassFactory* factory = GetFactory();
    ASSERT_NE(factory, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<LONG> lowest{0};
    std::thread watcher([&] {
        while (!stop.load()) {
            // The counter changes in other threads, so it is loaded atomically; an ordinary read
            // here would be a data race.
            const LONG seen = __atomic_load_n(&g_serverLockCount, __ATOMIC_SEQ_CST);
            // Only the watcher writes the lowest value, so a separate compare and store lose no
            // update.
            if (seen < lowest.load()) {
                lowest.store(seen);
            }
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                factory->LockServer(FALSE);
                factory->LockServer(TRUE);
                factory->LockServer(FALSE);
            }
        });
    }
    // The workers are joined before the stop flag is set, so the watcher keeps sampling until
    // their work is over. The flag must be set before the watcher is joined, or its loop would
    // never end.
    for (std::thread& w : workers) {
        w.join();
    }
    stop.store(true);
    watcher.join();
    EXPECT_EQ(lowest.load(), 0);
    EXPECT_GE(g_serverLockCount, 0);
    // Settle the count for the other tests.
    while (g_serverLockCount > 0) {
        factory->LockServer(FALSE);
    }
    factory->Release();
}

}  // namespace
