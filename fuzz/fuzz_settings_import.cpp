// Arbitrary bytes as a settings document imported into the second sample printer's settings: the
// first byte picks the root, how locks are taken and the printer of the run (none, a handle opened
// for use, or the printer by name, which an administrator's run opens to administer it); the rest
// is the document's UTF-8 text, and after a NUL byte the administrator's lock document, which the
// printer holds as its printer data "PrinterLockSettings". A refused document must leave both
// DEVMODE parts, every selection and the printer data as they were; a taken one must leave only
// options the printer has selected, and export again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/device_setup.h"
#include "fuzz_support.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_document_run.h"
#include "settings/text/printer_data_latch.h"
#include "settings_tool/settings_core_context.h"
#include "settings_tool/settings_stored_values.h"
#include "standin/identity.h"
#include "standin/spooler.h"
#include "descriptions/utf_text.h"
#include "win/spooler.h"

namespace {

struct Printer {
    std::unique_ptr<host::SettingsCoreContext> context;
    std::map<std::string, std::string> selections;  // as the printer starts
    DEVMODEW publicDevmode{};
    std::unique_ptr<PrivateDevmode> record = std::make_unique<PrivateDevmode>();
};

Printer& SamplePrinter()
{
    static Printer* printer = [] {
        auto made = new Printer;
        const std::string source = PARVEX_SOURCE_DIR;
        made->context = std::make_unique<host::SettingsCoreContext>(
            source + "/samples/snapshot/quendal_ql7600cdn.gdl",
            std::map<std::string, std::string>{{"PaperSize", "A4"}, {"JobDuplexSupport", "AUTO"}}, nullptr);
        made->selections = made->context->helper().Selections();
        made->publicDevmode = host::DefaultPublicDevmode(static_cast<WORD>(sizeof(PrivateDevmode)));
        WritePrivateDevmodeDefaults(&made->publicDevmode, *made->record);
        return made;
    }();
    return *printer;
}

constexpr SettingsRoot kRoots[] = {SettingsRoot::Document, SettingsRoot::Printer, SettingsRoot::LayoutDuplex,
                                   SettingsRoot::Quality};

constexpr const char16_t* kRunPrinter = u"Fuzz Settings Printer";

enum class RunPrinter { None, UseHandle, AdministratorByName, UserByName };

// The printer of the run in the stand-in spooler, holding the lock document when there is one.
void AddRunPrinter(const std::u16string& lockDocument, bool withLockDocument)
{
    standin::PrinterDefinition printer;
    printer.name = kRunPrinter;
    printer.driver.name = u"Parvex XL Driver";
    printer.driver.dataFile = u"C:\\Drivers\\QL7600.GPD";
    if (withLockDocument) {
        printer.data.push_back(standin::PrinterDataValue::String(u"PrinterLockSettings", lockDocument, false));
    }
    fuzz::Check(standin::AddPrinter(printer));
}

// Every printer data value of the run's printer, for the check that a refused import wrote none.
host::StoredValues PrinterData()
{
    std::u16string name = kRunPrinter;
    HANDLE printer = nullptr;
    fuzz::Check(OpenPrinterW(name.data(), &printer, nullptr));
    host::StoredValues values = host::ReadPrinterData(printer);
    ClosePrinter(printer);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 20)) {
        return 0;
    }
    Printer& printer = SamplePrinter();
    printer.context->helper().SetSelections(printer.selections);
    DEVMODEW publicDevmode = printer.publicDevmode;
    auto record = std::make_unique<PrivateDevmode>(*printer.record);

    SettingsDocumentRun run;
    run.root = kRoots[data[0] & 3];
    run.publicDevmode = &publicDevmode;
    run.privateDevmode = record.get();
    run.coreHelper = printer.context.get();
    run.lockStatesFromDevmode = (data[0] & 4) != 0 ? 1 : 0;
    run.flags = (data[0] & 8) != 0 ? 1 : 0;
    const BOOL lockAware = (data[0] & 16) != 0 ? TRUE : FALSE;
    const auto runPrinter = static_cast<RunPrinter>((data[0] >> 5) & 3);
    run.lockStatesFromLockDocument = (data[0] & 128) != 0 ? 1 : 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t end = bytes.find('\0');
    const std::u16string text = host::ToUtf16(bytes.substr(0, end));
    const std::u16string lockDocument =
        end == std::string_view::npos ? std::u16string() : host::ToUtf16(bytes.substr(end + 1));

    fuzz::ResetStandIn();
    ResetPrinterDataLatchForTesting();
    HANDLE handle = nullptr;
    if (runPrinter != RunPrinter::None) {
        AddRunPrinter(lockDocument, end != std::string_view::npos);
        standin::SetUserIsAdministrator(runPrinter == RunPrinter::AdministratorByName);
        if (runPrinter == RunPrinter::UseHandle) {
            PRINTER_DEFAULTSW use{nullptr, nullptr, PRINTER_ACCESS_USE};
            std::u16string name = kRunPrinter;
            fuzz::Check(OpenPrinterW(name.data(), &handle, &use));
            run.printer = handle;
        } else {
            run.printerName = kRunPrinter;
        }
    }
    const host::StoredValues printerData = runPrinter != RunPrinter::None ? PrinterData() : host::StoredValues{};

    const SettingsDocumentResult result = ImportSettingsDocument(run, text, lockAware);
    if (FAILED(result.status)) {
        fuzz::Check(!result.error.empty());
        fuzz::Check(std::memcmp(&publicDevmode, &printer.publicDevmode, sizeof publicDevmode) == 0);
        fuzz::Check(std::memcmp(record.get(), printer.record.get(), sizeof(PrivateDevmode)) == 0);
        fuzz::Check(printer.context->helper().Selections() == printer.selections);
        if (runPrinter != RunPrinter::None) {
            fuzz::Check(PrinterData() == printerData);
        }
        if (handle != nullptr) {
            ClosePrinter(handle);
        }
        return 0;
    }
    // Only an administrator's run writes printer data.
    fuzz::Check(runPrinter == RunPrinter::None || runPrinter == RunPrinter::AdministratorByName ||
                PrinterData() == printerData);
    fuzz::Check(result.refused.empty());
    for (const auto& [feature, option] : printer.context->helper().Selections()) {
        if (printer.context->helper().HasFeature(feature)) {
            fuzz::Check(printer.context->helper().HasOption(feature, option));
        }
    }
    std::u16string exported;
    fuzz::Check(SUCCEEDED(ExportSettingsDocument(run, exported).status));
    if (handle != nullptr) {
        ClosePrinter(handle);
    }
    return 0;
}
