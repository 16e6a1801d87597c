/*
 * Records the module handle at load, hands out a class factory for one class id and tells COM
 * whether the module may be unloaded. The unload answer rests on two shared counts, one changed by
 * the plug-in objects and one by the factory's LockServer.
 */
#include "plugin/entry/dll_entry.h"

#include <new>

#include "plugin/entry/module_state.h"
#include "plugin/entry/plugin_class_factory.h"
#include "win/modules.h"
#include "win/sync.h"
#include "win/printoem.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hModule = instance;
    }
    return TRUE;
}

extern "C" HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_OEMRENDER)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    PluginClassFactory* factory = new (std::nothrow) PluginClassFactory();
    if (factory == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = factory->QueryInterface(riid, object);
    // Drops the creation reference. After a successful query the count has gone 1, 2, 1 and the
    // caller owns the factory; after a failed one it reaches 0 and the factory deletes itself.
    factory->Release();
    return hr;
}

extern "C" HRESULT STDMETHODCALLTYPE DllCanUnloadNow()
{
    // A read through the interlocked primitive, so that a count changed on another thread is seen.
    const LONG objects = InterlockedCompareExchange(&g_objectCount, 0, 0);
    const LONG locks = InterlockedCompareExchange(&g_serverLockCount, 0, 0);
    return (objects != 0 || locks != 0) ? S_FALSE : S_OK;
}
