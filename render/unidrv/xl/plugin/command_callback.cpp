// The GPD command callbacks of the plug-in object: a placeholder until the job writers are written.
#include "plugin/xl_render_plugin.h"

HRESULT STDMETHODCALLTYPE XlRenderPlugin::CommandCallback(PDEVOBJ, DWORD, DWORD, PDWORD, INT*) { return E_NOTIMPL; }
