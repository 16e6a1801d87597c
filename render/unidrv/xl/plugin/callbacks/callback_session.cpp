// The job and session callbacks: the PJL job settings with the custom paper size (1001), and the
// PJL resolution preamble, the stream header and the PCL XL session start (1012).
#include <algorithm>
#include <cstdio>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/callbacks/command_callbacks.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/pjl/pjl_buffer.h"
#include "plugin/pjl/pjl_job_settings.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/callbacks/xl_session_start.h"
#include "settings/devmode/private_devmode.h"

namespace {

// Pairs the PJL that sets a resolution with the value given to the session start. The two must
// agree, so change pjl and sessionResolution together.
struct ResolutionPreamble {
    DWORD index;
    const char* pjl;
    WORD sessionResolution;
};

// Serves index 1, which has no row in the table below, as well as any index that the table doesn't
// know.
constexpr ResolutionPreamble kPreamble600 = {1,
                                             "@PJL SET RESOLUTION=600\n"
                                             "@PJL ENTER LANGUAGE=PCLXL\n",
                                             600};

constexpr ResolutionPreamble kResolutionPreambles[] = {
    {0,
     "@PJL SET RESOLUTION=300\n"
     "@PJL ENTER LANGUAGE=PCLXL\n",
     300},
    {2,
     "@PJL SET RESOLUTION=1200\n"
     "@PJL ENTER LANGUAGE=PCLXL\n",
     1200},
    {3,
     "@PJL SET RESOLUTION=600\n"
     "@PJL SET LIMAGEENHANCE=ON\n"
     "@PJL SET LIMAGEENHANCETYPE=2\n"
     "@PJL SET BITSPERPIXEL=2\n"
     "@PJL SET LPARM : PCL LCOLOREXTENSIONS=ON\n"
     "@PJL ENTER LANGUAGE=PCLXL\n",
     600},
    {4,
     "@PJL SET RESOLUTION=600\n"
     "@PJL SET LIMAGEENHANCE=ON\n"
     "@PJL SET LIMAGEENHANCETYPE=4\n"
     "@PJL SET BITSPERPIXEL=4\n"
     "@PJL SET LPARM : PCL LCOLOREXTENSIONS=ON\n"
     "@PJL ENTER LANGUAGE=PCLXL\n",
     600},
    {5,
     "@PJL SET RESOLUTION=600\n"
     "@PJL SET LIMAGEENHANCE=ON\n"
     "@PJL SET LIMAGEENHANCETYPE=4\n"
     "@PJL SET BITSPERPIXEL=4\n"
     "@PJL ENTER LANGUAGE=PCLXL\n",
     600},
};

// Never fails: an unmatched index gets the 600 dpi preamble. The returned reference is to a
// constant with static lifetime, so the caller may keep it.
const ResolutionPreamble& PreambleFor(DWORD index)
{
    for (const ResolutionPreamble& p : kResolutionPreambles) {
        if (p.index == index) {
            return p;
        }
    }
    return kPreamble600;
}

// The stream header line: the protocol's 24-character opening, a 39-character comment, a line feed.
constexpr char kStreamHeaderLine[] = ") HP-PCL XL;2;1;Comment Parvex render plug-in, class 2.1 stream\n";
// sizeof counts the terminator, hence the - 1: 24 + 39 + 1 = 64. A reworded comment must keep its
// 39 characters or the build stops here.
static_assert(sizeof kStreamHeaderLine - 1 == 64);

constexpr DWORD kDmPaperUser = 256;
constexpr float kCustomPaperUnitsPerInch = 1200.0f;

// A bounded copy of a wide text field, terminated.
template <std::size_t N>
std::u16string FieldText(const WCHAR (&field)[N])
{
    return std::u16string(field, std::find(field, field + N, WCHAR{0}));
}

// Accepts the form by its public name first. The name in the private devmode gets a second chance
// only when the paper size is the user-defined one and that name isn't empty.
bool IsCustomFormSupported(const CallbackContext& ctx)
{
    const std::u16string formName = FieldText(ctx.dm.dmFormName);
    if (IsSupportedFormName(ctx.pdevobj, formName.c_str(), &ctx.snapshot, ctx.adapter)) {
        return true;
    }
    if (static_cast<DWORD>(ctx.dm.dmPaperSize) != kDmPaperUser || ctx.pdm.CustomFormName[0] == 0) {
        return false;
    }
    const std::u16string customName = FieldText(ctx.pdm.CustomFormName);
    return IsSupportedFormName(ctx.pdevobj, customName.c_str(), &ctx.snapshot, ctx.adapter);
}

void WriteCustomPaperSize(const CallbackContext& ctx)
{
    // Three parameters are required because the height is params[1] and the width params[2];
    // params[0] is not used. Envelopes are left out even when their form is supported.
    if (!ctx.HasParams(3) || !IsCustomFormSupported(ctx) || IsEnvelopeMediaType(ctx.pdevobj, ctx.adapter)) {
        return;
    }
    if (FormatCustomPaperPjl(ctx.pjl, ctx.params[1], ctx.params[2])) {
        PjlBufferSend(ctx.pdevobj, ctx.adapter, ctx.pjl);
    }
}

}  // namespace

bool FormatCustomPaperPjl(PjlBuffer& buffer, DWORD height, DWORD width)
{
    // Parameters count 1/1200 inch: a height of 13200 becomes 11.00 and a width of 10200 becomes
    // 8.50 in the PJL text.
    const float inchesHigh = static_cast<float>(height) / kCustomPaperUnitsPerInch;
    const float inchesWide = static_cast<float>(width) / kCustomPaperUnitsPerInch;
    return PjlBufferFormat(buffer,
                           "@PJL SET LCUSTOMPAPERUNITS=INCHES\n"
                           "@PJL SET LCUSTOMPAPERHEIGHT=%.2f\n"
                           "@PJL SET LCUSTOMPAPERWIDTH=%.2f\n",
                           static_cast<double>(inchesHigh), static_cast<double>(inchesWide));
}

void CallbackStartJob(const CallbackContext& ctx)
{
    // Font state starts afresh with each job: the earlier table is let go before its pointer is
    // replaced, and the current font and the id counter are reset along with it.
    FreeFontTable(ctx.pdev);
    ctx.pdev.fontTable = CreateFontSlotTable(kFontSlotStep);
    ctx.pdev.currentFontId = kNoCurrentFont;
    ctx.pdev.nextFontId = kFirstFontIdBase;

    // These writers and the custom paper size produce PJL, which has to reach the printer before
    // CallbackBeginSession sends ENTER LANGUAGE=PCLXL; from then on the printer reads PCL XL.
    WritePjlJobSettings(ctx.pdevobj, ctx.adapter, &ctx.snapshot, &ctx.pjl);
    WritePjlInkColorModel(ctx.pdevobj, ctx.adapter, &ctx.snapshot, &ctx.pjl);
    WritePjlSharpen(ctx.pdevobj, ctx.adapter, &ctx.snapshot, &ctx.pjl);
    WritePjlColorPreference(ctx.pdevobj, ctx.adapter, &ctx.snapshot, &ctx.pjl, ctx.pdev.colorProfileName);
    WritePjlPrintQuality(ctx.pdevobj, ctx.adapter, &ctx.snapshot, &ctx.pjl);
    WritePjlInkSet(ctx.pdevobj, ctx.adapter, &ctx.snapshot, &ctx.pjl);

    WriteCustomPaperSize(ctx);
}

void CallbackBeginSession(const CallbackContext& ctx)
{
    const ResolutionPreamble& preamble = PreambleFor(GetResolutionIndex(ctx.pdevobj, ctx.adapter, &ctx.snapshot));
    // The order is fixed: the preamble ends by entering PCL XL, the stream header must be the
    // first thing that language sees, and the session start follows it. Both axes get the same
    // resolution.
    ctx.SendPjl(preamble.pjl);
    ctx.SendPjl(kStreamHeaderLine);
    XlBeginSession(ctx.pdevobj, ctx.adapter, preamble.sessionResolution, preamble.sessionResolution,
                   ctx.IsThirdPartyModel());
}
