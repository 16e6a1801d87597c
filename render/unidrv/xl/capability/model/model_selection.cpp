// The model selection after the shipped snapshot is loaded into the document, and the preset
// step after a load straight from the shipped file.
#include "capability/model/snapshot_model_selection.h"

#include "capability/cache/snapshot_cache_file.h"
#include "capability/model/model_printer_data.h"
#include "capability/model/printer_database.h"
#include "capability/model/recorded_model_name.h"
#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "settings/files/model_files.h"
#include "settings/files/printer_model_name.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

std::optional<std::u16string> DocumentXml(IXMLDOMDocument2* document)
{
    ScopedBstr xml;
    if (document == nullptr || document->get_xml(xml.receive()) != S_OK || xml.get() == nullptr) {
        return std::nullopt;
    }
    return std::u16string(xml.get(), xml.length());
}

bool IsGenericName(std::u16string_view name) { return name == kGenericMonoModel || name == kGenericColorModel; }

// The manual choice of "PrinterSelection" 2: a generic model, or the stored model name.
void ApplyManualChoice(HANDLE printer, PrinterDatabase& database)
{
    const BYTE model = ReadPrinterByte(printer, u"PrinterModel").value_or(0);
    if (model == 1) {
        database.SetModelName(kGenericColorModel);
    } else if (model == 2) {
        database.SetModelName(kGenericMonoModel);
    } else {
        WCHAR name[kPrinterModelNameChars] = {};
        if (ReadPrinterDataName(printer, u"PrinterModelName", name)) {
            database.SetModelName(name);
        }
    }
}

// What a first automatic detection leaves in the printer data.
void RecordDetection(HANDLE printer, const std::optional<std::u16string>& reported)
{
    WritePrinterByte(printer, u"PrinterSelection", 1);
    if (!ReadPrinterByte(printer, u"AutomaticPrinterModel")) {
        WritePrinterByte(printer, u"AutomaticPrinterModel", 0);
        if (reported) {
            WritePrinterText(printer, u"AutomaticPrinterModelName", *reported);
        }
    }
    if (!ReadPrinterByte(printer, u"PrinterModel")) {
        WritePrinterByte(printer, u"PrinterModel", 0);
    }
}

// Whether the cache file that a write for the printer's own model would name is a plain file in
// the driver folder; a model may be named anything, its file may not.
bool HasPlainCacheFileName(HANDLE printer)
{
    WCHAR name[kPrinterModelNameChars] = {};
    return GetPrinterModelName(printer, name, TRUE) == S_OK && IsPlainModelFileName(name);
}

// The patched document as the cache file of the model decided in this run.
void CachePatchedSnapshot(GdlSnapshotBase& snapshot, PrinterDatabase& database, const std::u16string& decided)
{
    if (!snapshot.HasDriverCollection() ||
        (snapshot.ownerContext != nullptr && snapshot.ownerContext->BypassSnapshotCache()) ||
        snapshot.cacheFile == nullptr) {
        return;
    }
    const std::optional<std::u16string> xml = DocumentXml(snapshot.document);
    if (!xml) {
        return;
    }
    std::u16string recorded = ReadRecordedModelName(snapshot.printer);
    database.CanonicalizeModelName(recorded);
    if (recorded != decided && !IsGenericName(decided)) {
        return;
    }
    // Without the database nothing was patched for any model: the family snapshot is no model's
    // file, and every later load would read it before selecting again. Nor does the run know
    // whether the model is supported, so the flag stays as it was.
    const bool patched = database.database != nullptr;
    if (!database.isGenericModel) {
        if (!patched) {
            return;
        }
        // The cache file of a known model is named from the recorded model; while the printer
        // data still says "not supported", that name is the generic one, shared by every
        // printer of the driver, so the file is written only once the flag is cleared.
        if (ReadPrinterDword(snapshot.printer, u"DBPrinterModelNotSupported").value_or(0) > 0 &&
            WritePrinterDword(snapshot.printer, u"DBPrinterModelNotSupported", 0) != ERROR_SUCCESS) {
            return;
        }
        if (HasPlainCacheFileName(snapshot.printer)) {
            snapshot.cacheFile->WriteSnapshot(xml->c_str(), kSnapshotWritePrinterModel);
        }
        return;
    }
    const bool color = database.IsGenericColorModel();
    snapshot.SetColorModel(color ? TRUE : FALSE);
    if (!patched) {
        return;
    }
    snapshot.cacheFile->WriteSnapshot(xml->c_str(), color ? kSnapshotWriteGenericColor : kSnapshotWriteGenericMono);
    WritePrinterDword(snapshot.printer, u"DBPrinterModelNotSupported", color ? 1 : 2);
}

}  // namespace

std::u16string ReadRecordedModelName(HANDLE printer)
{
    WCHAR name[kPrinterModelNameChars] = {};
    if (GetPrinterModelName(printer, name, FALSE) != S_OK) {
        return std::u16string();
    }
    return std::u16string(name);
}

HRESULT SelectPrinterModel(GdlSnapshotBase& snapshot)
{
    if (snapshot.document == nullptr) {
        return E_FAIL;
    }
    {
        PrinterDatabase database(snapshot);
        const BYTE selection = ReadPrinterByte(snapshot.printer, u"PrinterSelection").value_or(0);
        if (selection == 2) {
            ApplyManualChoice(snapshot.printer, database);
        }
        const bool nothingRecorded = ReadRecordedModelName(snapshot.printer).empty();
        WCHAR decided[kModelNameBufferChars] = {};
        bool detected = false;
        database.ConfigureForModel(&detected, std::u16string(), decided, nothingRecorded);
        snapshot.SetNoModelName(nothingRecorded ? TRUE : FALSE);
        // The name recorded is the text that decided the model, not a second answer of the DLL.
        if (detected && selection == 0) {
            RecordDetection(snapshot.printer, database.decidingName);
        }
        CachePatchedSnapshot(snapshot, database, decided);
    }
    // After the cache write: the shared cache file keeps no printer's locks.
    snapshot.ApplyPrinterLockSettings();
    return S_OK;
}

HRESULT ApplyPrintQualityPresets(GdlSnapshotBase& snapshot)
{
    if (snapshot.document == nullptr) {
        return E_FAIL;
    }
    PrinterDatabase database(snapshot);
    database.BuildPrintQualityPresets();
    database.FixPresetSettings();
    return S_OK;
}
