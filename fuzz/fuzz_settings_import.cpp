// Arbitrary bytes as a settings document imported into the second sample printer's settings: the
// first byte picks the root and how locks are taken, the rest is the document's UTF-8 text. A
// refused document must leave both DEVMODE parts and every selection as they were; a taken one
// must leave only options the printer has selected, and export again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "device_setup.h"
#include "fuzz_support.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_document_run.h"
#include "settings_tool/settings_core_context.h"
#include "utf_text.h"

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
    const std::u16string text =
        host::ToUtf16(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    const SettingsDocumentResult result = ImportSettingsDocument(run, text, lockAware);
    if (FAILED(result.status)) {
        fuzz::Check(!result.error.empty());
        fuzz::Check(std::memcmp(&publicDevmode, &printer.publicDevmode, sizeof publicDevmode) == 0);
        fuzz::Check(std::memcmp(record.get(), printer.record.get(), sizeof(PrivateDevmode)) == 0);
        fuzz::Check(printer.context->helper().Selections() == printer.selections);
        return 0;
    }
    fuzz::Check(result.refused.empty());
    for (const auto& [feature, option] : printer.context->helper().Selections()) {
        if (printer.context->helper().HasFeature(feature)) {
            fuzz::Check(printer.context->helper().HasOption(feature, option));
        }
    }
    std::u16string exported;
    fuzz::Check(SUCCEEDED(ExportSettingsDocument(run, exported).status));
    return 0;
}
