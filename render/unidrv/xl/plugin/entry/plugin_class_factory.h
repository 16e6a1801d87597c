// The class factory that DllGetClassObject hands out for the render plug-in class.
#pragma once

#include "win/com.h"

// CreateInstance makes a new plug-in object for each successful call, while LockServer changes the
// module's lock count and not the factory's own reference count.
class PluginClassFactory final : public IClassFactory {
public:
    PluginClassFactory() = default;
    PluginClassFactory(const PluginClassFactory&) = delete;
    PluginClassFactory& operator=(const PluginClassFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    // Private, so that outside code cannot delete the factory or put one on the stack; Release
    // destroys it.
    ~PluginClassFactory() = default;

    LONG refCount_ = 1;
};
