#include "plugin/entry/xl_render_plugin.h"

#include <cstring>

#include "plugin/entry/module_state.h"
#include "win/sync.h"

namespace {

// The optional methods the universal driver may call, as it asks for them (exact spelling).
constexpr const char* kImplementedMethods[] = {
    "CommandCallback", "DownloadFontHeader", "ImageProcessing", "SendFontCmd", "WritePrinter",
};

}  // namespace

XlRenderPlugin::XlRenderPlugin() { InterlockedIncrement(&g_objectCount); }

XlRenderPlugin::~XlRenderPlugin()
{
    // The helper goes first (the middle layer's destructor would do it too), so that the module
    // counts the object as gone only when it holds nothing any more.
    DisableDriver();
    InterlockedDecrement(&g_objectCount);
}

HRESULT STDMETHODCALLTYPE XlRenderPlugin::GetImplementedMethod(PSTR pMethodName)
{
    if (pMethodName == nullptr) {
        return S_FALSE;
    }
    for (const char* name : kImplementedMethods) {
        if (std::strcmp(pMethodName, name) == 0) {
            return S_OK;
        }
    }
    return S_FALSE;
}

// Called by the driver for every band; the plug-in leaves the bitmap as it is.
HRESULT STDMETHODCALLTYPE XlRenderPlugin::ImageProcessing(PDEVOBJ, PBYTE, PBITMAPINFOHEADER, PBYTE, DWORD, PIPPARAMS,
                                                          PBYTE*)
{
    return S_OK;
}

// Fonts are downloaded by the plug-in's own text path; the driver's header call is acknowledged.
HRESULT STDMETHODCALLTYPE XlRenderPlugin::DownloadFontHeader(PDEVOBJ, PUNIFONTOBJ, DWORD*) { return S_OK; }
