// Deciding the printer model (chosen by hand, recorded, reported by the printer, or generic)
// and running the patch steps for it.
#include <algorithm>
#include <vector>

#include "capability/locks/preset_settings.h"
#include "capability/model/model_printer_data.h"
#include "capability/model/printer_database.h"
#include "capability/model/recorded_model_name.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

bool IsUsablePrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

// A connection to a print server: PRINTER_INFO_4 names a server.
bool IsServerConnection(HANDLE printer)
{
    if (!IsUsablePrinter(printer)) {
        return false;
    }
    DWORD needed = 0;
    // The call with no buffer is expected to fail with ERROR_INSUFFICIENT_BUFFER and report the
    // size. Any other outcome counts as no server connection.
    if (GetPrinterW(printer, 4, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) {
        return false;
    }
    std::vector<BYTE> buffer(needed);
    if (!GetPrinterW(printer, 4, buffer.data(), needed, &needed)) {
        return false;
    }
    // The strings of PRINTER_INFO_4 lie in the same buffer as the structure, so pServerName is
    // valid only while buffer lives.
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    return info->pServerName != nullptr && info->pServerName[0] != u'\0';
}

}  // namespace

// Settles modelName first, then runs the patch steps that depend on it. A name set before the call
// is kept for a local printer unless useGenericModel is true. The return value is S_OK on each
// path; the outcome is in detected, name and isGenericModel.
HRESULT PrinterDatabase::ConfigureForModel(bool* detected, const std::u16string& path, WCHAR* name,
                                           bool useGenericModel)
{
    isGenericModel = false;
    bool detectedModel = false;
    if (detected != nullptr) {
        *detected = false;
    }
    if (snapshot == nullptr) {
        return S_OK;
    }
    const bool hasCollection = snapshot->HasDriverCollection() != FALSE;
    if (hasCollection) {
        if (path.empty()) {
            LoadDatabase();
        } else {
            LoadDatabaseFile(path);
        }
    }
    hasEnhancedResolution = HasEnhancedResolution();
    const bool mono = IsMonoOnlyDatabase();

    // On a server connection the recorded name takes precedence over a name set earlier. Once a
    // name is set here, the later branch that loads the bidi module and asks the printer is not
    // entered.
    if (IsServerConnection(printer)) {
        std::u16string recorded = ReadRecordedModelName(printer);
        if (CanonicalizeModelName(recorded)) {
            SetModelName(recorded);
        }
        if (!modelName || modelName->empty()) {
            modelName.reset();
            const std::optional<DWORD> notSupported = ReadPrinterDword(printer, u"DBPrinterModelNotSupported");
            // A missing value compares unequal to 2. So on a database that is not mono-only, 2
            // gives the mono model, while 1, 0 or no value gives the colour model.
            SetModelName(notSupported == 2u || mono ? kGenericMonoModel : kGenericColorModel);
            isGenericModel = true;
        }
    }

    if (modelName || useGenericModel) {
        // useGenericModel wins over a name already present, including one chosen by hand.
        // SelectPrinterModel passes true when no model name is recorded for the printer.
        if (useGenericModel) {
            SetModelName(mono ? kGenericMonoModel : kGenericColorModel);
            isGenericModel = true;
        } else {
            CanonicalizeStoredModelName();
        }
    } else if (hasCollection) {
        const std::optional<DWORD> update = ReadPrinterDword(printer, u"UpdateConfigurationFromPrinter");
        // Only a stored 0 turns off asking the printer; a missing value does not equal 0 and leads
        // to detection.
        if (update == 0u) {
            std::u16string recorded = ReadRecordedModelName(printer);
            if (CanonicalizeModelName(recorded)) {
                SetModelName(recorded);
            }
        } else {
            if (bidiModule == nullptr && IsUsablePrinter(printer)) {
                LoadBidiModule();
            }
            if (bidiInstance != 0 && bidiModule != nullptr) {
                ResolveBidiExports();
                DetectModelName();
            }
            // True only on the path that may ask the printer, and only with a database, a bidi
            // instance and a name. A name taken from the printer data leaves it false, so
            // SelectPrinterModel does not record it as a detection.
            detectedModel = database != nullptr && bidiInstance != 0 && modelName.has_value();
        }
    }

    if (hasCollection) {
        if (!modelName) {
            // The order of the tests matters: the export must be present and the printer must
            // answer before it is called, and 0 means a mono printer. If either test fails, the
            // database's mono flag alone decides.
            const bool reportsMono = isColorPrinter != nullptr && PrinterAnswers() && isColorPrinter(bidiInstance) == 0;
            SetModelName(reportsMono || mono ? kGenericMonoModel : kGenericColorModel);
            isGenericModel = true;
        }
        // During the patch steps reportedName is left set only when it differs from the chosen
        // model; it is cleared again before returning.
        if (reportedName == modelName) {
            reportedName.reset();
        }
        ApplyCustomPaperLimits();
        ApplyEnvelopeSettings();
        FilterFeatures();
        ApplyQualityPresets(u"/MonoPrintQuality", u"MonoPrintQuality");
        ApplyQualityPresets(u"/ColorPrintQuality", u"ColorPrintQuality");
        FilterInstallableOptions(u"/InstallableOptions");
        ApplyWebId();
        ApplyDeviceId();
        ApplyPrintSpeed();
        ApplyStringCodeSet();
        ApplyDuplexBinding();
        ApplyPsDuplexCommand();
        ApplyUiFlag(u"/ConcealFromUI", u"/gdl:GDL_ATTRIBUTE[@Name='*ConcealFromUI?']");
        ApplyUiFlag(u"/DisableInUI", u"/gdl:GDL_ATTRIBUTE[@Name='*DisableInUI?']");
        ApplyPinLimits();
        ApplyUiFlag(u"/ShowCustomForms", u"/gdl:GDL_ATTRIBUTE[@Name='*ShowCustomForms']");
    }

    // These steps also run without a driver collection, when no database was loaded and no model
    // was forced to a generic one.
    FilterResolutions();
    BuildPrintQualityPresets();
    FixPresetSettings();
    // The cast yields null when the snapshot is of another class derived from the base.
    ApplyCustomPQPresetIfChanged(dynamic_cast<GdlSnapshot*>(snapshot));
    // The printer's own lock settings are applied by the selection after the shared per-model
    // cache file is written, so that one printer's locks never reach the other printers' cache.

    if (name != nullptr && modelName) {
        // The caller's buffer must hold kModelNameBufferChars characters. A longer name is cut to
        // one less, which leaves room for the terminator. Without a model name the buffer is not
        // touched.
        const size_t length = std::min(modelName->size(), kModelNameBufferChars - 1);
        std::copy(modelName->begin(), modelName->begin() + static_cast<std::ptrdiff_t>(length), name);
        name[length] = u'\0';
    }
    reportedName.reset();
    if (detected != nullptr) {
        *detected = detectedModel;
    }
    return S_OK;
}
