// DrvEscape and DrvQueryDeviceSupport: the private escapes, the escapes the hook answers itself,
// and the JPEG check; every other code or query goes to Unidrv.
#include <cstring>
#include <string>

#include "plugin/hooks/ddi_hooks.h"
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/escapes/feature_option_string.h"
#include "plugin/device/hook_device.h"
#include "plugin/images/jpeg_images.h"
#include "plugin/escapes/private_escape_codes.h"
#include "plugin/escapes/private_escapes.h"
#include "common/text/wide_field.h"
#include "common/text/wide_strings.h"
#include "settings/devmode/private_devmode.h"

namespace {

// QueryEscapeSupport answers 1 for these codes without asking Unidrv. Each has its own case in
// DrvEscape's switch, so a change to one needs the same change in the other, or support queries
// and real calls disagree.
constexpr ULONG kAnsweredHere[] = {PRIVESC_GET_FEATURE_OPTION, PRIVESC_GET_ZERO, PRIVESC_OWN_DRAWING_ON,
                                   PRIVESC_OWN_DRAWING_OFF, PRIVESC_SET_SHADING};

bool IsAnsweredHere(ULONG code)
{
    for (ULONG answered : kAnsweredHere) {
        if (answered == code) {
            return true;
        }
    }
    return false;
}

// The keyword ends at its NUL or at the end of the caller's input, whichever comes first.
std::string InputKeyword(ULONG cjIn, const void* pvIn)
{
    const auto* text = static_cast<const char*>(pvIn);
    std::size_t length = 0;
    // The bound is tested before the byte, so input without a NUL is not read past cjIn: the five
    // bytes A, B, C, NUL, X give length 3, and so do the three bytes A, B, C.
    while (length < cjIn && text[length] != 0) {
        ++length;
    }
    return std::string(text, length);
}

// With an output buffer, GetFeatureOptionString fills it and its result is the answer. Without one
// the call is a size query, answered with the number of bytes the setting needs, or 0 when there
// is no adapter.
ULONG FeatureOption(const HookDevice& device, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut)
{
    if (pvIn == nullptr || cjIn == 0) {
        return 0;
    }
    const std::string feature = InputKeyword(cjIn, pvIn);
    DriverHelperAdapter* adapter = device.pdev->adapter;
    if (pvOut != nullptr) {
        return GetFeatureOptionString(device.pdevobj, adapter, feature.c_str(), pvOut, cjOut);
    }
    if (adapter == nullptr) {
        return 0;
    }
    DWORD needed = 0;
    const HRESULT hr = adapter->GetDriverSetting(device.pdevobj, feature.c_str(), nullptr, 0, &needed);
    // The size query passes no buffer, so E_OUTOFMEMORY is the expected result here, and `needed`
    // counts as a size only together with it.
    return hr == E_OUTOFMEMORY && needed != 0 ? needed : 0;
}

ULONG QueryEscapeSupport(const HookDevice& device, SURFOBJ* pso, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut)
{
    if (cjIn != sizeof(DWORD) || pvIn == nullptr) {
        return 0;
    }
    DWORD code = 0;
    // Copied bytewise because a PVOID from the caller promises no DWORD alignment.
    std::memcpy(&code, pvIn, sizeof code);
    if (IsAnsweredHere(code)) {
        return 1;
    }
    // Denied here because DrvEscape refuses the same codes; passing the query on would let Unidrv
    // claim support for them.
    if (code == PASSTHROUGH || IsRetiredPrivateEscape(code)) {
        return 0;
    }
    return CallUnidrv<PFN_DrvEscape>(*device.pdev, INDEX_DrvEscape, ULONG{0}, pso, ULONG{QUERYESCSUPPORT}, cjIn, pvIn,
                                     cjOut, pvOut);
}

}  // namespace

ULONG DrvEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device) || device.pdm == nullptr || device.dm == nullptr) {
            return 0;
        }
        XlPdev& pdev = *device.pdev;
        // The private escapes come first and a nonzero answer is final. An answer of 0 lets the
        // code go on through the checks below, down to Unidrv in the default case.
        const ULONG answer = HandlePrivateEscape(device.pdevobj, &pdev, iEsc, cjIn, pvIn, cjOut, pvOut);
        if (answer != 0) {
            return answer;
        }
        if (iEsc == QUERYESCSUPPORT) {
            return QueryEscapeSupport(device, pso, cjIn, pvIn, cjOut, pvOut);
        }
        if (iEsc == PASSTHROUGH || IsRetiredPrivateEscape(iEsc)) {
            return 0;
        }
        switch (iEsc) {
        case PRIVESC_GET_FEATURE_OPTION:
            return FeatureOption(device, cjIn, pvIn, cjOut, pvOut);
        case PRIVESC_GET_ZERO:
            // The answer is 4 whether or not the zero was written: a caller with cjOut 2 gets 4
            // back and an untouched buffer.
            if (pvOut != nullptr && cjOut >= sizeof(DWORD)) {
                const DWORD zero = 0;
                std::memcpy(pvOut, &zero, sizeof zero);
            }
            return sizeof(DWORD);
        case PRIVESC_OWN_DRAWING_ON:
            // Kept in the pdev, so it outlasts this call: DrvStrokePath, DrvFillPath and
            // DrvTextOut read it to choose between the plug-in's drawing and Unidrv's.
            pdev.ownDrawing = 1;
            return 1;
        case PRIVESC_OWN_DRAWING_OFF:
            pdev.ownDrawing = 0;
            return 1;
        case PRIVESC_SET_SHADING:
            // Only the first input byte counts; without one the earlier percentage stays, and the
            // answer is 2 either way.
            if (pvIn != nullptr && cjIn >= 1) {
                pdev.shadingPercent = *static_cast<const BYTE*>(pvIn);
            }
            return 2;
        default:
            return CallUnidrv<PFN_DrvEscape>(pdev, INDEX_DrvEscape, ULONG{0}, pso, iEsc, cjIn, pvIn, cjOut, pvOut);
        }
    } catch (...) {
        return 0;
    }
}

namespace {

// A fit-to-page size other than "same size" scales the page, which a JPEG sent as it is would not.
bool FitsToOtherPageSize(const PrivateDevmode& pdm)
{
    const std::u16string name = WideFieldText(pdm.FitToPageSizeName);
    // An empty name means no fit-to-page choice, so it does not count as scaling.
    return !name.empty() && CompareNoCase(name, kFitToPageSameSize) != 0;
}

}  // namespace

BOOL DrvQueryDeviceSupport(SURFOBJ* pso, XLATEOBJ* pxlo, XFORMOBJ* pxo, ULONG iType, ULONG cjIn, PVOID pvIn,
                           ULONG cjOut, PVOID pvOut)
{
    try {
        HookDevice device;
        if (!ResolveHookDevice(pso, device) || device.pdm == nullptr) {
            return FALSE;
        }
        if (iType != QDS_CHECKJPEGFORMAT) {
            return CallUnidrv<PFN_DrvQueryDeviceSupport>(*device.pdev, INDEX_DrvQueryDeviceSupport, FALSE, pso, pxlo,
                                                         pxo, iType, cjIn, pvIn, cjOut, pvOut);
        }
        const PrivateDevmode& pdm = *device.pdm;
        // A JPEG passed through reaches the page unchanged, so any job setting that rearranges,
        // scales or mirrors pages rules it out. NUpPagesPerSheet of 0 or 1 passes, 2 does not.
        if (pdm.NUpPagesPerSheet > 1 || pdm.JobBindAllDocuments != 0 || FitsToOtherPageSize(pdm) ||
            device.pdev->mirroring != 0 || pvIn == nullptr) {
            return FALSE;
        }
        DWORD colorSpace = kJpegColorSpaceRgb;
        return CheckJpegPassThrough(pvIn, cjIn, &colorSpace) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}
