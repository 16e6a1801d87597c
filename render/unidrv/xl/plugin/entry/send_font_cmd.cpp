// XlRenderPlugin::SendFontCmd: the driver's font selection commands, written to the spool stream.
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"

HRESULT STDMETHODCALLTYPE XlRenderPlugin::SendFontCmd(PDEVOBJ pdevobj, PUNIFONTOBJ pUFObj, PFINVOCATION pFInv)
{
    if (pdevobj == nullptr || pUFObj == nullptr || pFInv == nullptr || pdevobj->pdevOEM == nullptr) {
        return E_FAIL;
    }
    if (pFInv->dwCount == 0) {
        return S_OK;
    }
    // A count without the bytes it counts would be read from nowhere.
    if (pFInv->pubCommand == nullptr) {
        return E_FAIL;
    }
    XlPdev* pdev = static_cast<XlPdev*>(pdevobj->pdevOEM);
    if (pdev->adapter == nullptr) {
        return E_FAIL;
    }
    DWORD written = 0;
    pdev->adapter->DrvWriteSpoolBuf(pdevobj, pFInv->pubCommand, pFInv->dwCount, &written);
    return S_OK;
}
