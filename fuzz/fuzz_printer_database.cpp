// Arbitrary bytes as the printer database of a load with model selection, with a recorded model
// name that the input brings, taken by hand, as recorded for a local printer that is not asked,
// or on a connection to a print server. The whole selection runs: name mapping, every patch step,
// the presets, the cache write. No bidirectional DLL is there.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "model_selection_machine.h"

namespace {

enum class Choice { Manual, Recorded, Server, None };

std::u16string Widen(const std::string& bytes) { return std::u16string(bytes.begin(), bytes.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    FuzzedDataProvider input(data, size);
    const Choice choice = static_cast<Choice>(input.ConsumeIntegralInRange<int>(0, 3));
    const std::u16string model = Widen(input.ConsumeRandomLengthString(60));
    const std::string database = input.ConsumeRemainingBytesAsString();

    std::vector<standin::PrinterDataValue> values;
    switch (choice) {
    case Choice::Manual:
        values.push_back(standin::PrinterDataValue::Binary(u"PrinterSelection", {2}));
        values.push_back(standin::PrinterDataValue::String(u"PrinterModelName", model));
        break;
    case Choice::Recorded:
        values.push_back(standin::PrinterDataValue::Binary(u"PrinterSelection", {1}));
        values.push_back(standin::PrinterDataValue::String(u"AutomaticPrinterModelName", model, false));
        values.push_back(standin::PrinterDataValue::Dword(u"UpdateConfigurationFromPrinter", 0));
        break;
    case Choice::Server:
        values.push_back(standin::PrinterDataValue::Binary(u"PrinterSelection", {1}));
        values.push_back(standin::PrinterDataValue::String(u"AutomaticPrinterModelName", model, false));
        values.push_back(standin::PrinterDataValue::Dword(u"DBPrinterModelNotSupported", 2));
        break;
    case Choice::None:
        break;
    }
    const HMODULE savedModule = g_hModule;
    HANDLE printer = modelfuzz::Arrange(values, choice == Choice::Server);
    modelfuzz::Write(modelfuzz::kDatabasePath, database.data(), database.size());
    modelfuzz::SelectAndCheck(printer);
    modelfuzz::TakeDown(printer, savedModule);
    return 0;
}
