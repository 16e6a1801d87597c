// XlRenderPlugin::WritePrinter: the last step of the spool stream, from the driver to the spooler.
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "settings/devmode/private_devmode.h"
#include "win/spooler.h"

HRESULT STDMETHODCALLTYPE XlRenderPlugin::WritePrinter(PDEVOBJ pdevobj, PVOID pBuf, DWORD cbBuffer, PDWORD pcbWritten)
{
    // The driver asks once, with nothing to write, whether the plug-in takes the spool stream.
    if (pdevobj == nullptr && pBuf == nullptr && cbBuffer == 0) {
        return S_OK;
    }
    if (pdevobj == nullptr || pBuf == nullptr || pcbWritten == nullptr || pdevobj->pOEMDM == nullptr ||
        pdevobj->pdevOEM == nullptr || pdevobj->hPrinter == nullptr) {
        return S_FALSE;
    }
    *pcbWritten = 0;
    const auto* privateDevmode = static_cast<const PrivateDevmode*>(pdevobj->pOEMDM);
    const auto* pdev = static_cast<const XlPdev*>(pdevobj->pdevOEM);
    if (privateDevmode->SuppressOutput != 0 || pdev->discardOutput != 0) {
        return S_OK;
    }
    // A failed write is a failure: the driver must not count the bytes as delivered.
    return ::WritePrinter(pdevobj->hPrinter, pBuf, cbBuffer, pcbWritten) ? S_OK : E_FAIL;
}
