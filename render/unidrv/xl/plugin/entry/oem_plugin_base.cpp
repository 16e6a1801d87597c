/*
 * Implements the reference count and the IUnknown lookup of the plug-in object, and gives default
 * answers for the other interface slots. A call reaches these bodies only where no later layer
 * overrides them or where an override calls down, as the middle layer's QueryInterface does. The
 * count starts at 1, and the Release that brings it to 0 destroys the object.
 */
#include "plugin/entry/oem_plugin_base.h"

#include "plugin/entry/oem_hook_table.h"
#include "win/sync.h"

HRESULT STDMETHODCALLTYPE OemPluginBase::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(riid, IID_IUnknown)) {
        *object = static_cast<IUnknown*>(this);
        // The caller receives a reference of its own and must give it back through Release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE OemPluginBase::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

ULONG STDMETHODCALLTYPE OemPluginBase::Release()
{
    // The new count is kept in a local because refCount_ no longer exists once the object has
    // deleted itself.
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0) {
        // The destructor is virtual, so this also runs the destructors of the later layers.
        delete this;
    }
    return static_cast<ULONG>(count);
}

// Hands over the shared hook table itself, not a copy, and fails on a null structure. The middle
// layer's override accepts null and also fills in the interface version.
HRESULT STDMETHODCALLTYPE OemPluginBase::EnableDriver(DWORD /*driverVersion*/, DWORD /*cbSize*/, PDRVENABLEDATA pded)
{
    if (pded == nullptr) {
        return E_FAIL;
    }
    pded->c = kOemHookCount;
    // The cast only satisfies the structure's non-const pointer. The table is a const object, so
    // nothing may write through it.
    pded->pdrvfn = const_cast<DRVFN*>(OemHookTable);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE OemPluginBase::DisableDriver() { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::DisablePDEV(PDEVOBJ) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::ResetPDEV(PDEVOBJ, PDEVOBJ) { return E_NOTIMPL; }

// S_FALSE means "not implemented" for whatever name is asked; the later layers override this with
// the names they support.
HRESULT STDMETHODCALLTYPE OemPluginBase::GetImplementedMethod(PSTR) { return S_FALSE; }

HRESULT STDMETHODCALLTYPE OemPluginBase::DriverDMS(PVOID, PVOID, DWORD, PDWORD) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::CommandCallback(PDEVOBJ, DWORD, DWORD, PDWORD, INT*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::ImageProcessing(PDEVOBJ, PBYTE, PBITMAPINFOHEADER, PBYTE, DWORD, PIPPARAMS,
                                                         PBYTE*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OemPluginBase::FilterGraphics(PDEVOBJ, PBYTE, DWORD) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::Compression(PDEVOBJ, PBYTE, PBYTE, DWORD, DWORD, INT*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::HalftonePattern(PDEVOBJ, PBYTE, DWORD, DWORD, DWORD, DWORD, PBYTE, DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OemPluginBase::MemoryUsage(PDEVOBJ, POEMMEMORYUSAGE) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::TTYGetInfo(PDEVOBJ, DWORD, PVOID, DWORD, DWORD*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::DownloadFontHeader(PDEVOBJ, PUNIFONTOBJ, DWORD*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::DownloadCharGlyph(PDEVOBJ, PUNIFONTOBJ, HGLYPH, PDWORD, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OemPluginBase::TTDownloadMethod(PDEVOBJ, PUNIFONTOBJ, DWORD*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::OutputCharStr(PDEVOBJ, PUNIFONTOBJ, DWORD, DWORD, PVOID) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::SendFontCmd(PDEVOBJ, PUNIFONTOBJ, PFINVOCATION) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OemPluginBase::TextOutAsBitmap(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*,
                                                         BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OemPluginBase::WritePrinter(PDEVOBJ, PVOID, DWORD, PDWORD) { return E_NOTIMPL; }
