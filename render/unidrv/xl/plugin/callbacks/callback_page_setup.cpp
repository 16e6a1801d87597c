// The page callbacks: media source (1011), duplex mode (1004), page size and page start (1007),
// copies and page end (1003).
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/callbacks/command_callbacks.h"
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/callbacks/envelope_origin.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_reader.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_spool_writers.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/held_job_mode.h"
#include "settings/devmode/private_devmode.h"
#include "win/errors.h"

namespace {

// ---- media source

struct InputBinKeyword {
    const char* option;
    SHORT source;
};

// Selected InputBin options of the form source, compared without regard to case.
constexpr InputBinKeyword kFormSourceBins[] = {
    {"USEPRINTER", 7},    {"QndTray1", 1},         {"QndTray2", 2},       {"QndTray3", 3},
    {"QndTray4", 257},    {"QndTray5", 258},       {"QndMultipurpose", 14}, {"MANUAL", 4},
    {"QndManualEnv", 6},  {"QndEnvelope", 5},      {"QndContinuous", 261},
};

// Ties a devmode paper source to the two conditions under which it may be named to the printer,
// and to the byte that names it.
struct MediaSourceRow {
    SHORT source;
    const char* installable;  // installable option that must be installed, or none
    const char* inputBin;     // InputBin option the model must have
    BYTE value;
    BYTE thirdPartyValue;
};

// Each source has one row, so the search in CallbackMediaSource can stop at the first match. The
// form source, 15, has no row: when it can't be resolved, no attribute is written.
constexpr MediaSourceRow kMediaSources[] = {
    {1, nullptr, "QndTray1", 4, 4},
    {2, "Tray2", "QndTray2", 5, 5},
    {3, "Tray3", "QndTray3", 253, 7},
    {4, "Manual", "MANUAL", 2, 2},
    {5, "Envelope", "QndEnvelope", 6, 6},
    {6, "ManualEnv", "QndManualEnv", 2, 2},
    {7, nullptr, "USEPRINTER", 1, 1},
    {14, "MPFeeder", "QndMultipurpose", 3, 3},
    {257, "Tray4", "QndTray4", 254, 254},
    {258, "Tray5", "QndTray5", 255, 255},
    {259, "Tray6", "QndTray6", 12, 12},
    {260, "Tray7", "QndTray7", 13, 13},
    {261, "ContinuousFeeder", "QndContinuous", 3, 3},
};

constexpr SHORT kFormSource = 15;  // DMBIN_FORMSOURCE

// The form source stands for the bin selected in the InputBin feature.
SHORT ResolveFormSource(const CallbackContext& ctx)
{
    // Reads the option in two calls, one for the size and one for the text. Whatever goes wrong,
    // and for an option that the table lacks, the answer is kFormSource itself.
    DWORD needed = 0;
    DWORD options = 0;
    // Cleared so that an error code left by an earlier call can't be taken for the answer of the
    // size query.
    SetLastError(ERROR_SUCCESS);
    // The size query is meant to fail: only E_FAIL together with ERROR_INSUFFICIENT_BUFFER shows
    // that needed holds a usable length.
    if (ctx.adapter->DrvGetDriverSetting(ctx.pdevobj, "InputBin", nullptr, 0, &needed, &options) != E_FAIL ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return kFormSource;
    }
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1, '\0');
    if (ctx.adapter->DrvGetDriverSetting(ctx.pdevobj, "InputBin", buffer.data(), needed + 1, &needed, &options) !=
        S_OK) {
        return kFormSource;
    }
    // The buffer is one byte longer than the reported size, and that last byte is forced to NUL,
    // so building the string below stops inside the buffer.
    buffer.back() = '\0';
    const std::string selected(buffer.data());
    for (const InputBinKeyword& bin : kFormSourceBins) {
        if (EqualsNoCaseAscii(selected, bin.option)) {
            return bin.source;
        }
    }
    return kFormSource;
}

// ---- duplex

constexpr BYTE kDuplexBackSide = 254;
constexpr BYTE kDuplexFrontSide = 255;
constexpr BYTE kSimplexFrontOnly = 0;
constexpr BYTE kBindingLongEdge = 0;
constexpr BYTE kBindingShortEdge = 1;

// ---- page size

constexpr LONG kDefaultCustomPaperUnits = 1200;
constexpr LONG kDefaultResolution = 600;
constexpr BYTE kMediaSizeUnitsTenthsOfMillimetre = 2;
constexpr char kOtherEnvelope[] = "OTHER ENVELOPE";

// Snapshot limits can sit at the ends of the 32-bit range; sizes and differences saturate there
// instead of wrapping into the opposite sign.
LONG SaturateToLong(LONGLONG value)
{
    return static_cast<LONG>(std::clamp<LONGLONG>(value, std::numeric_limits<LONG>::min(),
                                                   std::numeric_limits<LONG>::max()));
}

LONG ToSnapshotUnits(LONG units, SHORT tenthsOfMillimetre)
{
    // There are 254 tenths of a millimetre to the inch, so units counts per inch: at 1200 units a
    // width of 2100 gives 1200 * 2100 / 254 = 9921, rounded toward zero. The product is formed in
    // 64 bits before it is narrowed.
    return SaturateToLong(static_cast<LONGLONG>(units) * tenthsOfMillimetre / 254);
}

}  // namespace

// Writes at most one MediaSource attribute. If the source has no row, its hardware isn't installed
// or the model lacks the InputBin option, nothing is written and the callback still counts as
// handled.
void CallbackMediaSource(const CallbackContext& ctx)
{
    SHORT source = ctx.dm.dmDefaultSource;
    if (source == kFormSource) {
        source = ResolveFormSource(ctx);
    }
    for (const MediaSourceRow& row : kMediaSources) {
        if (row.source != source) {
            continue;
        }
        if (row.installable != nullptr && !IsInstallableOptionInstalled(ctx.pdevobj, row.installable, ctx.adapter)) {
            return;
        }
        if (ctx.snapshot.OptionExists("InputBin", row.inputBin, 0) != S_OK) {
            return;
        }
        XlSpoolAttrUByte(ctx.pdevobj, ctx.adapter, xlattr::MediaSource,
                         ctx.IsThirdPartyModel() ? row.thirdPartyValue : row.value);
        return;
    }
}

// Tries manual duplex first, then the cases in which nothing is to be said, and only then chooses
// between simplex and a binding edge. The early returns leave the stream without a page mode
// attribute.
void CallbackDuplexMode(const CallbackContext& ctx)
{
    PDEVOBJ d = ctx.pdevobj;
    DriverHelperAdapter* a = ctx.adapter;
    if (IsManualDuplexActive(d, a, &ctx.snapshot)) {
        // A pending flag is good for one attribute and is cleared once that is written. With both
        // flags set the back side value goes out before the front side one; with neither, manual
        // duplex writes nothing.
        if (ctx.pdev.pendingDuplexFlags & kPendingDuplexBack) {
            XlSpoolAttrUByte(d, a, xlattr::DuplexPageMode, kDuplexBackSide);
            ctx.pdev.pendingDuplexFlags &= static_cast<WORD>(~kPendingDuplexBack);
        }
        if (ctx.pdev.pendingDuplexFlags & kPendingDuplexFront) {
            XlSpoolAttrUByte(d, a, xlattr::DuplexPageMode, kDuplexFrontSide);
            ctx.pdev.pendingDuplexFlags &= static_cast<WORD>(~kPendingDuplexFront);
        }
        return;
    }
    if (IsDuplexUsePrinterSetting(d, &ctx.snapshot, a) ||
        ctx.snapshot.OptionExists("JobDuplexSupport", "AUTO", 0) != S_OK) {
        return;
    }
    const bool noDuplexer = !IsDuplexerInstalled(d, a) && IsEscapeStringEmpty(ctx.pdev);
    // Without a duplexer only the IsDuplexUnavailable case goes on, and it is then forced to
    // simplex below, whatever dmDuplex asks for.
    if (noDuplexer && !IsDuplexUnavailable(d, a, &ctx.snapshot)) {
        return;
    }
    SHORT mode = ctx.dm.dmDuplex;
    if (noDuplexer || IsPosterEnabled(d, a, &ctx.snapshot)) {
        mode = DMDUP_SIMPLEX;
    }
    if (mode == DMDUP_SIMPLEX) {
        XlSpoolAttrUByte(d, a, xlattr::SimplexPageMode, kSimplexFrontOnly);
        return;
    }
    // The two model kinds read the devmode the opposite way round: DMDUP_VERTICAL gives the long
    // edge value 0 on an ordinary model and the short edge value 1 on a third-party one.
    const SHORT longEdgeBinding = ctx.IsThirdPartyModel() ? DMDUP_HORIZONTAL : DMDUP_VERTICAL;
    XlSpoolAttrUByte(d, a, xlattr::DuplexPageMode,
                     ctx.dm.dmDuplex == longEdgeBinding ? kBindingLongEdge : kBindingShortEdge);
}

void CallbackBeginPage(const CallbackContext& ctx)
{
    PDEVOBJ d = ctx.pdevobj;
    DriverHelperAdapter* a = ctx.adapter;
    const LONG maxHeight = ctx.snapshot.GetOtherEnvMaxHeight();
    const LONG maxWidth = ctx.snapshot.GetOtherEnvMaxWidth();
    LONG units = ctx.snapshot.GetCustomPaperUnits();
    if (units == 0) {
        units = kDefaultCustomPaperUnits;
    }
    const LONG paperWidth = ToSnapshotUnits(units, ctx.dm.dmPaperWidth);
    const LONG paperLength = ToSnapshotUnits(units, ctx.dm.dmPaperLength);
    // dmPrintQuality may hold a negative DMRES_ quality level instead of dots per inch, so only
    // positive values are taken as a resolution.
    const LONG xResolution = ctx.dm.dmPrintQuality > 0 ? ctx.dm.dmPrintQuality : kDefaultResolution;
    const LONG yResolution = ctx.dm.dmYResolution > 0 ? ctx.dm.dmYResolution : kDefaultResolution;

    // The envelope route needs both limits, since the origin is worked out from the room left
    // over; if either is missing, the page goes out as a custom size like other media.
    if (IsEnvelopeMediaType(d, a) && maxHeight > 0 && maxWidth > 0) {
        // The initializers are positional and must follow the field order of EnvelopeOriginInput.
        // The two differences turn negative when the paper is larger than the envelope limit.
        const EnvelopeOriginInput input{xResolution,
                                        yResolution,
                                        units,
                                        SaturateToLong(static_cast<LONGLONG>(maxWidth) - paperWidth),
                                        SaturateToLong(static_cast<LONGLONG>(maxHeight) - paperLength),
                                        ctx.snapshot.GetOtherEnvFeedType(),
                                        ctx.dm.dmOrientation == DMORIENT_LANDSCAPE,
                                        IsPageRotate180(d, a)};
        const EnvelopeOrigin origin = ComputeEnvelopeOrigin(input);
        // In PCL XL attributes come before the operator that uses them: MediaSize belongs to
        // BeginPage and PageOrigin to SetPageOrigin, so these four calls must keep their order.
        // The length leaves out the terminating NUL.
        XlSpoolAttrUByteArray(d, a, xlattr::MediaSize, kOtherEnvelope, sizeof kOtherEnvelope - 1);
        XlSpoolOperator(d, a, xlop::BeginPage);
        XlSpoolAttrSInt16Xy(d, a, xlattr::PageOrigin, origin.x, origin.y);
        XlSpoolOperator(d, a, xlop::SetPageOrigin);
        return;
    }
    // The devmode already holds tenths of a millimetre, the unit declared by the next attribute,
    // so the sizes go out unconverted.
    XlSpoolAttrUInt16Xy(d, a, xlattr::CustomMediaSize, static_cast<WORD>(ctx.dm.dmPaperWidth),
                        static_cast<WORD>(ctx.dm.dmPaperLength));
    XlSpoolAttrUByte(d, a, xlattr::CustomMediaSizeUnits, kMediaSizeUnitsTenthsOfMillimetre);
    XlSpoolOperator(d, a, xlop::BeginPage);
}

void CallbackEndPage(const CallbackContext& ctx)
{
    PDEVOBJ d = ctx.pdevobj;
    DriverHelperAdapter* a = ctx.adapter;
    // A held job ends its page without a PageCopies attribute, and the command's copies parameter
    // is not looked at.
    if (ctx.snapshot.FeatureExists("HasPrintAndHold") == S_OK && IsHeldJobMode(ctx.pdm.PrintAndHoldMode)) {
        XlSpoolOperator(d, a, xlop::EndPage);
        return;
    }
    WORD copies = 1;
    // When the host produces the copies, the count stays 1; passing the parameter on as well would
    // multiply them.
    const bool hostMakesCopies = IsHostCopiesJob(d, a, &ctx.snapshot) || IsHostCollation(d, a) ||
                                 (ctx.IsThirdPartyModel() && IsCollateOn(d, a));
    // Without a copies parameter the page is printed once.
    if (!hostMakesCopies && ctx.HasParams(1)) {
        // PageCopies is a 16-bit attribute, so only the low word is used: 0x10002 gives 2.
        copies = static_cast<WORD>(ctx.params[0] & 0xFFFF);
    }
    XlSpoolAttrUInt16(d, a, xlattr::PageCopies, copies);
    XlSpoolOperator(d, a, xlop::EndPage);
}
