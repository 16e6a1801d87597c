// Arbitrary texts and answers of the bidirectional DLL (its series and model texts, in buffers of
// 260 characters that need not hold a terminator, its instance, colour and availability answers,
// and which exports it has), through a load with model selection against the tests' printer
// database.
//
// What must hold besides the selection's own checks: every instance is freed, and a recorded
// name is at most 259 characters without a zero inside.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model_selection_machine.h"

namespace {

constexpr std::size_t kBufferChars = 260;

struct Answers {
    ULONG_PTR instance = 0;
    INT color = 0;
    INT bidi = 0;
    std::unique_ptr<char16_t[]> series;  // null: the export answers null
    std::unique_ptr<char16_t[]> model;
    int instances = 0;
    int freed = 0;
} g_answers;

ULONG_PTR BidiGetInstance(HANDLE, ULONG_PTR)
{
    if (g_answers.instance != 0) {
        ++g_answers.instances;
    }
    return g_answers.instance;
}
void BidiFreeInstance(ULONG_PTR instance)
{
    fuzz::Check(instance == g_answers.instance);
    ++g_answers.freed;
}
const WCHAR* BidiSeries(ULONG_PTR) { return g_answers.series.get(); }
const WCHAR* BidiModel(ULONG_PTR) { return g_answers.model.get(); }
INT BidiColor(ULONG_PTR) { return g_answers.color; }
INT BidiAvailable(ULONG_PTR) { return g_answers.bidi; }

template <typename Function>
FARPROC Export(Function function)
{
    FARPROC address = nullptr;
    static_assert(sizeof(address) == sizeof(function));
    std::memcpy(&address, &function, sizeof(address));
    return address;
}

// A buffer of 260 characters from the input; the rest filled with one character, which may be
// another than zero, so that the text need not end.
std::unique_ptr<char16_t[]> Text(FuzzedDataProvider& input)
{
    if (!input.ConsumeBool()) {
        return nullptr;
    }
    auto buffer = std::make_unique<char16_t[]>(kBufferChars);
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, kBufferChars);
    const char16_t filler = input.ConsumeBool() ? u'\0' : u'F';
    for (std::size_t i = 0; i < kBufferChars; ++i) {
        buffer[i] = i < length ? input.ConsumeIntegral<char16_t>() : filler;
    }
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16)) {
        return 0;
    }
    FuzzedDataProvider input(data, size);
    g_answers = Answers();
    g_answers.instance = input.ConsumeBool() ? 0 : input.ConsumeIntegralInRange<ULONG_PTR>(1, 0xFFFF);
    g_answers.color = input.ConsumeIntegralInRange<INT>(-1, 2);
    g_answers.bidi = input.ConsumeIntegralInRange<INT>(-1, 2);
    const std::uint8_t missing = input.ConsumeIntegral<std::uint8_t>();
    g_answers.series = Text(input);
    g_answers.model = Text(input);

    const HMODULE savedModule = g_hModule;
    HANDLE printer = modelfuzz::Arrange({standin::PrinterDataValue::Binary(u"PrinterSelection", {0}),
                                         standin::PrinterDataValue::String(u"AutomaticPrinterModelName",
                                                                           u"Quendal QL-4200 series", false)},
                                        false);
    const std::vector<std::uint8_t> database = modelfuzz::Source("printer_database.xml");
    fuzz::Check(!database.empty());
    modelfuzz::Write(modelfuzz::kDatabasePath, database.data(), database.size());

    std::vector<standin::ModuleExport> exports;
    const std::pair<const char*, FARPROC> all[] = {
        {"GetBidiInstance", Export(&BidiGetInstance)}, {"FreeBidiInstance", Export(&BidiFreeInstance)},
        {"GetPrinterSeries", Export(&BidiSeries)},     {"GetPrinterModel", Export(&BidiModel)},
        {"IsColorPrinter", Export(&BidiColor)},        {"IsBidiAvailable", Export(&BidiAvailable)},
    };
    for (std::size_t i = 0; i < std::size(all); ++i) {
        // FreeBidiInstance stays whenever an instance is given, so that freeing can be checked.
        if ((missing & (1u << i)) == 0 || i == 1) {
            exports.push_back({all[i].first, all[i].second});
        }
    }
    standin::RegisterInProcessModule(modelfuzz::kBidiPath, exports);

    modelfuzz::SelectAndCheck(printer);
    fuzz::Check(g_answers.freed == g_answers.instances);
    if (const auto name = standin::PrinterData(modelfuzz::kPrinterName, u"AutomaticPrinterModelName")) {
        fuzz::Check(name->bytes.size() % 2 == 0 && name->bytes.size() <= 259 * 2);
        for (std::size_t i = 0; i + 1 < name->bytes.size(); i += 2) {
            fuzz::Check(name->bytes[i] != 0 || name->bytes[i + 1] != 0);
        }
    }
    modelfuzz::TakeDown(printer, savedModule);
    return 0;
}
