/*
 * Decides whether a job may be spooled as EMF through a chain of tests in which the first that
 * applies settles the answer. The job's own setting and account tracking can forbid it. After
 * them, a run of job features allows it, and when none applies the output bin's facing is weighed
 * against the page order.
 */
#include "plugin/device/emf_spooling_decision.h"

#include <optional>

#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_queries.h"
#include "common/text/wide_strings.h"
#include "settings/files/module_variant.h"
#include "settings/devmode/private_devmode.h"
#include "win/spooler.h"

namespace {

constexpr BYTE kMetafileSpoolingAuto = 0;
constexpr BYTE kMetafileSpoolingOff = 1;

// A one-byte printer data value; nothing when it is missing or longer than one byte.
std::optional<BYTE> ReadPrinterDataByte(HANDLE printer, const WCHAR* name)
{
    if (printer == nullptr) {
        return std::nullopt;
    }
    BYTE value = 0;
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(printer, const_cast<WCHAR*>(name), &type, &value, sizeof value, &needed) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// Tracking that is on without an account number forbids EMF at once. Otherwise the printer data
// decides, and a value that cannot be read counts as 0, which for the enable value means no
// objection.
bool AccountTrackingForbidsEmf(HANDLE printer, const PrivateDevmode& pdm)
{
    if (pdm.AccountTrackingOn != 0 && pdm.AccountNumber[0] == 0) {
        return true;
    }
    const BYTE enable = ReadPrinterDataByte(printer, u"AccountTrackEnable").value_or(0);
    const BYTE location = ReadPrinterDataByte(printer, u"AccountTrackSettingsLocation").value_or(0);
    // With tracking enabled, location 2 forbids EMF on its own, 0 and 1 only with a nonzero
    // AccountTrackSource, and 3 or more not at all.
    return enable != 0 && (location == 2 || (location <= 1 && pdm.AccountTrackSource != 0));
}

// The comparison is exact, so an empty name or "none" in lower case counts as named.
bool WatermarkNamed(const WatermarkRecord& watermark)
{
    return std::u16string(watermark.name, std::char_traits<char16_t>::length(watermark.name)) != u"None";
}

bool IsFitToOtherPaper(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const PrivateDevmode& pdm)
{
    if (GetPageScalingMode(pdevobj, adapter) != 1 || pdm.FitToPageSizeName[0] == 0) {
        return false;
    }
    return CompareNoCase(pdm.FitToPageSizeName, kFitToPageSameSize) != 0;
}

}  // namespace

bool IsEmfSpoolingAllowed(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const PrivateDevmode& pdm,
                          const DEVMODEW& dm)
{
    // Read without a test, so the caller must pass a device object.
    const HANDLE printer = pdevobj->hPrinter;
    if (pdm.JobMetafileSpooling == kMetafileSpoolingOff || AccountTrackingForbidsEmf(printer, pdm)) {
        return false;
    }
    // Kept optional because a missing value is itself a reason to allow EMF below.
    const std::optional<BYTE> facing = ReadPrinterDataByte(printer, u"OutputBinFacing");

    // Any one of these keeps EMF spooling allowed; tested in this order.
    if (pdm.JobMetafileSpooling != kMetafileSpoolingAuto || IsModuleVariantO() || !facing.has_value() ||
        IsHostCollation(pdevobj, adapter) || pdm.NUpPagesPerSheet > 1 || pdm.JobBindAllDocuments != 0 ||
        IsPosterEnabled(pdevobj, adapter, nullptr) || IsMirrorEnabled(pdevobj, adapter) ||
        IsFitToOtherPaper(pdevobj, adapter, pdm)) {
        return true;
    }
    // A scale of 0 or 100 changes nothing on the page, so it does not settle the answer.
    if (GetPageScalingMode(pdevobj, adapter) == 2 && dm.dmScale != 0 && dm.dmScale != 100) {
        return true;
    }
    if (pdm.UseMultipleInputSources != 0 && pdm.ExtraPaperFlags != 0) {
        return true;
    }
    if (IsManualDuplexSelected(pdevobj, adapter) && (dm.dmDuplex == DMDUP_VERTICAL || dm.dmDuplex == DMDUP_HORIZONTAL)) {
        return true;
    }
    if (IsWow64OrSplWow64() && pdm.WatermarkPages != 0 && pdm.WatermarkOn != 0 &&
        (WatermarkNamed(pdm.Watermark1) || WatermarkNamed(pdm.Watermark2))) {
        return true;
    }
    const bool reverse = IsReverseOrderPrinting(pdevobj, adapter);
    // Facing 1 allows EMF in normal order and forbids it in reverse; with other values it is the
    // other way round.
    return (*facing == 1) != reverse;
}
