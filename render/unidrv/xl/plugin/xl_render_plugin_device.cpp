// The per-device methods of the plug-in object: placeholders until the device code is written.
#include "plugin/xl_render_plugin.h"

// Answers E_NOTIMPL from each per-device method defined here, without reading an argument or
// setting an output, so a caller sees a failure code and finds its PDEVOEM and other output
// parameters as it left them. The base classes and XlRenderPlugin each have their own EnablePDEV
// body, and none of these forwards to EnablePdevWorker, so a change to one body leaves the others
// as they are.
HRESULT STDMETHODCALLTYPE OemPluginBase::EnablePDEV(PDEVOBJ, PWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO*,
                                                    DRVENABLEDATA*, PDEVOEM*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OemUniPluginBase::EnablePDEV(PDEVOBJ, PWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG,
                                                       DEVINFO*, DRVENABLEDATA*, PDEVOEM*)
{
    return E_NOTIMPL;
}

HRESULT OemUniPluginBase::EnablePdevWorker(PDEVOBJ, PWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO*,
                                           DRVENABLEDATA*, PDEVOEM*)
{
    return E_NOTIMPL;
}

HRESULT OemUniPluginBase::ResetPdevWorker(PDEVOBJ, PDEVOBJ) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE XlRenderPlugin::DevMode(DWORD, POEMDMPARAM) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE XlRenderPlugin::EnablePDEV(PDEVOBJ, PWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO*,
                                                     DRVENABLEDATA*, PDEVOEM*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE XlRenderPlugin::DisablePDEV(PDEVOBJ) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE XlRenderPlugin::ResetPDEV(PDEVOBJ, PDEVOBJ) { return E_NOTIMPL; }
