#include "plugin/entry/plugin_class_factory.h"

#include <new>

#include "plugin/entry/module_state.h"
#include "plugin/entry/xl_render_plugin.h"
#include "win/sync.h"

HRESULT STDMETHODCALLTYPE PluginClassFactory::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE PluginClassFactory::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

ULONG STDMETHODCALLTYPE PluginClassFactory::Release()
{
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE PluginClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    XlRenderPlugin* plugin = new (std::nothrow) XlRenderPlugin();
    if (plugin == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The creation reference goes away again, so an interface the object does not serve leaves
    // no object behind.
    const HRESULT hr = plugin->QueryInterface(riid, object);
    plugin->Release();
    return hr;
}

HRESULT STDMETHODCALLTYPE PluginClassFactory::LockServer(BOOL lock)
{
    if (lock) {
        InterlockedIncrement(&g_serverLockCount);
        return S_OK;
    }
    // Decrement only a positive count, in one compare-and-swap, so that an unbalanced unlock can
    // never be seen as a negative count by another thread.
    for (;;) {
        const LONG seen = InterlockedCompareExchange(&g_serverLockCount, 0, 0);
        if (seen <= 0) {
            return S_OK;
        }
        if (InterlockedCompareExchange(&g_serverLockCount, seen - 1, seen) == seen) {
            return S_OK;
        }
    }
}
