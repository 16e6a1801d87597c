// CommandCallback: the GPD commands whose bytes the plug-in writes itself.
#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/callbacks/command_callbacks.h"
#include "plugin/pjl/pjl_buffer.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "settings/devmode/private_devmode.h"

// The presence of the feature decides; its value is not read.
bool CallbackContext::IsThirdPartyModel() const { return snapshot.FeatureExists("IsThirdPartyModel") == S_OK; }

void CallbackContext::SendPjl(const char* text) const
{
    // A text that PjlBufferCopy turns down is dropped and the caller isn't told, so nothing stale
    // is sent in its place.
    if (PjlBufferCopy(pjl, text)) {
        PjlBufferSend(pdevobj, adapter, pjl);
    }
}

HRESULT STDMETHODCALLTYPE XlRenderPlugin::CommandCallback(PDEVOBJ pdevobj, DWORD dwCallbackID, DWORD dwCount,
                                                          PDWORD pdwParams, INT* piResult)
{
    // The handlers use these structures without checking them again, so a device that lacks one is
    // refused before anything is written.
    if (pdevobj == nullptr || pdevobj->pOEMDM == nullptr || pdevobj->pdevOEM == nullptr ||
        pdevobj->pPublicDM == nullptr) {
        return E_FAIL;
    }
    auto& pdev = *static_cast<XlPdev*>(pdevobj->pdevOEM);
    // The snapshot and the PJL buffer are bound to references below, which must not be formed from
    // null pointers.
    if (pdev.snapshot == nullptr || pdev.adapter == nullptr || pdev.pjlBuffer == nullptr) {
        return E_FAIL;
    }
    // No exception may leave a COM method, so whatever a handler throws becomes E_FAIL. Bytes it
    // had already spooled are not taken back.
    try {
        // The initializers are positional and follow the fields of CallbackContext. The parameter
        // pointer isn't checked here; handlers ask HasParams before they read it.
        const CallbackContext ctx{pdevobj,
                                  pdev,
                                  pdev.adapter,
                                  *pdev.snapshot,
                                  *pdev.pjlBuffer,
                                  *static_cast<PrivateDevmode*>(pdevobj->pOEMDM),
                                  *pdevobj->pPublicDM,
                                  dwCount,
                                  pdwParams};
        switch (dwCallbackID) {
        case kCallbackStartJob:
            CallbackStartJob(ctx);
            break;
        case kCallbackEndPage:
            CallbackEndPage(ctx);
            break;
        case kCallbackDuplexMode:
            CallbackDuplexMode(ctx);
            break;
        case kCallbackBeginPage:
            CallbackBeginPage(ctx);
            break;
        case kCallbackMediaSource:
            CallbackMediaSource(ctx);
            break;
        case kCallbackBeginSession:
            CallbackBeginSession(ctx);
            break;
        // An unknown id writes nothing and still ends in S_OK, just like a handler that returns
        // early.
        default:
            break;
        }
    } catch (...) {
        return E_FAIL;
    }
    if (piResult != nullptr) {
        *piResult = 0;
    }
    return S_OK;
}
