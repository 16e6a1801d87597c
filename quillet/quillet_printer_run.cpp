#include "quillet_printer_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "win/desktop.h"
#include "win/devmode.h"
#include "win/spooler.h"

namespace quillet {

namespace {

// The document dialog may report less than a whole public DEVMODE (or fail to report at all);
// the buffer always holds at least that much.
constexpr std::size_t kMinimumDevmodeBytes = sizeof(DEVMODEW);

constexpr DWORD kGlobalDevmodeLevel = 8;

class PrinterCloser {
public:
    explicit PrinterCloser(HANDLE printer) : printer_(printer) {}
    ~PrinterCloser() { ClosePrinter(printer_); }
    PrinterCloser(const PrinterCloser&) = delete;
    PrinterCloser& operator=(const PrinterCloser&) = delete;

private:
    HANDLE printer_;
};

// Full access first, so that the global default can be stored; an ordinary user may be refused
// that and still gets the dialogs.
HANDLE OpenForRun(LPWSTR name)
{
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (OpenPrinterW(name, &printer, &defaults)) {
        return printer;
    }
    printer = nullptr;
    if (OpenPrinterW(name, &printer, nullptr)) {
        return printer;
    }
    return nullptr;
}

void ShowDocumentDefaults(HANDLE printer, LPWSTR name)
{
    const LONG reported = DocumentPropertiesW(nullptr, printer, name, nullptr, nullptr, 0);
    const std::size_t size = std::max(static_cast<std::size_t>(std::max<LONG>(reported, 0)), kMinimumDevmodeBytes);
    std::vector<BYTE> buffer(size);
    auto* devmode = reinterpret_cast<DEVMODEW*>(buffer.data());
    // OK and Cancel alike leave the dialog's DEVMODE in the buffer; only a failed dialog does not.
    if (DocumentPropertiesW(nullptr, printer, name, devmode, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER) < 0) {
        return;
    }
    PRINTER_INFO_8W info{devmode};
    SetPrinterW(printer, kGlobalDevmodeLevel, reinterpret_cast<LPBYTE>(&info), 0);
}

}  // namespace

void RunAgainstPrinter(const CommandLine& line)
{
    if (!line.printerName) {
        return;
    }
    std::u16string name = *line.printerName;
    HANDLE printer = OpenForRun(name.data());
    if (printer == nullptr) {
        return;
    }
    PrinterCloser closer(printer);
    switch (line.dialogType) {
    case DialogType::None:
        break;
    case DialogType::PrinterProperties:
        PrinterProperties(GetDesktopWindow(), printer);
        break;
    case DialogType::DocumentProperties:
        ShowDocumentDefaults(printer, name.data());
        break;
    }
}

}  // namespace quillet
