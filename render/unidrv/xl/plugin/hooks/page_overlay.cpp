/*
 * Runs a stream stored in the printer as a page's overlay, writing PCL XL attributes and operators
 * directly to the spool. The names are validated first, then the page number picks one of two
 * records. The stream runs between a pushed and a popped graphics state, with the page origin
 * moved back before and restored after.
 */
#include "plugin/hooks/page_overlay.h"

#include <cstring>

#include "plugin/hooks/overlay_names.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_spool_writers.h"
#include "plugin/pjl/pjl_buffer.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/private_devmode.h"
#include "win/text.h"

namespace {

constexpr WCHAR kNoOverlay[] = u"None";
constexpr std::size_t kNameCapacity = sizeof(OverlayRecord::name) / sizeof(WCHAR);

bool IsNoOverlay(const WCHAR* name)
{
    if (name[0] == 0) {
        return true;
    }
    // The comparison includes the NUL and respects case, so "None" matches but "None2" and "none"
    // do not.
    for (std::size_t i = 0; i < sizeof kNoOverlay / sizeof kNoOverlay[0]; ++i) {
        if (name[i] != kNoOverlay[i]) {
            return false;
        }
    }
    return true;
}

void WriteOrigin(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, SHORT x, SHORT y)
{
    XlSpoolAttrUInt16(pdevobj, adapter, xlattr::CharAngle, 0);
    XlSpoolOperator(pdevobj, adapter, xlop::SetCharAngle);
    XlSpoolAttrSInt16Xy(pdevobj, adapter, xlattr::PageOrigin, x, y);
    XlSpoolOperator(pdevobj, adapter, xlop::SetPageOrigin);
}

}  // namespace

DWORD OverlayPageNumber(const XlPdev& pdev)
{
    // The whole page counter: its low eight bits alone would take page 256 for page 0.
    return pdev.overlayPageNumberSet != 0 ? pdev.overlayPageNumber : pdev.pageNumber;
}

const OverlayRecord& ChooseOverlay(const PrivateDevmode& pdm, DWORD pageNumber)
{
    // With OverlayPages 2, page 3 gives 3 % 2 == 1 and Overlay1, while page 4 gives Overlay2.
    const bool first = (pdm.OverlayPages == 1 && pageNumber != 0) || (pdm.OverlayPages == 2 && pageNumber % 2 == 1) ||
                       (pdm.OverlayPages == 3 && pageNumber == 1);
    return first ? pdm.Overlay1 : pdm.Overlay2;
}

void DrawPageOverlay(PDEVOBJ pdevobj, XlPdev& pdev, PrivateDevmode& pdm, bool clipToPage)
{
    ValidateOverlayNames(pdevobj);
    const OverlayRecord& overlay = ChooseOverlay(pdm, OverlayPageNumber(pdev));
    WCHAR name[kNameCapacity];
    std::memcpy(name, overlay.name, sizeof name);
    name[kNameCapacity - 1] = 0;
    if (IsNoOverlay(name)) {
        return;
    }
    DriverHelperAdapter* adapter = pdev.adapter;
    const auto x = static_cast<SHORT>(pdev.physOffsetX);
    const auto y = static_cast<SHORT>(pdev.physOffsetY);
    // Cancels the offset DrvStartPage set: with physOffsetX 50 the origin moves by -50 here and by
    // 50 at the end. Both moves lie outside PushGS and PopGS, so they must stay paired.
    WriteOrigin(pdevobj, adapter, static_cast<SHORT>(-x), static_cast<SHORT>(-y));
    XlSpoolOperator(pdevobj, adapter, xlop::PushGS);
    if (clipToPage) {
        XlSpoolOperator(pdevobj, adapter, xlop::SetClipToPage);
    }
    if (pdev.pjlBuffer != nullptr) {
        char* text = pdev.pjlBuffer->text;
        // The PJL buffer serves as scratch space, so its earlier text is overwritten. For "ABC"
        // the call returns 4, counting the NUL, while strnlen gives the 3 bytes that are sent; a
        // failed conversion gives 0 and runs no stream.
        const int converted = WideCharToMultiByte(CP_ACP, 0, name, -1, text, static_cast<int>(kPjlBufferChars),
                                                  nullptr, nullptr);
        const std::size_t length = converted > 0 ? strnlen(text, kPjlBufferChars) : 0;
        if (length >= 1 && length <= kPjlBufferChars - 1) {
            XlSpoolAttrUByteArray(pdevobj, adapter, xlattr::StreamName, text, length);
            XlSpoolOperator(pdevobj, adapter, xlop::ExecStream);
        }
    }
    // Written even when no stream ran, to balance the PushGS above.
    XlSpoolOperator(pdevobj, adapter, xlop::PopGS);
    WriteOrigin(pdevobj, adapter, x, y);
    pdev.overlayPageNumber = 0;
}
