// XlRenderPlugin::WritePrinter: the last step of the spool stream, from the driver to the spooler.
#include "plugin/xl_render_plugin.h"

HRESULT STDMETHODCALLTYPE XlRenderPlugin::WritePrinter(PDEVOBJ, PVOID, DWORD, PDWORD) { return E_NOTIMPL; }
