// A printer description file: the printer as the spooler knows it (name, port, driver files,
// printer data, forms), registry values seeded before the job (such as the user's settings for the
// printer), the selected GPD options that the universal driver answers, the page margins, and the
// command script that the universal driver runs at document and page boundaries.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/printer_registry.h"
#include "standin/spooler.h"
#include "win/types.h"

namespace host {

// One step of the command script: a command callback with its parameters (numbers, or the names of
// the driver's standard variables), fixed bytes for the printer, or, as a GPD gives each option of
// a feature its own command, the bytes for whichever option of `feature` is selected when the step
// runs (none when that option has no entry).
struct CommandStep {
    bool callback = false;
    DWORD id = 0;
    std::vector<std::string> params;
    std::vector<BYTE> bytes;
    std::string feature;
    std::map<std::string, std::vector<BYTE>> optionBytes;  // option keyword (exact) -> bytes
};

struct CommandScript {
    std::vector<CommandStep> startDoc;
    std::vector<CommandStep> startPage;
    std::vector<CommandStep> endPage;
    std::vector<CommandStep> endDoc;
};

// The standard variables a callback parameter may name.
const std::vector<std::string>& StandardVariableNames();

// A paper form; sizes in tenths of a millimetre.
struct PrinterForm {
    std::u16string name;
    SHORT paperSize = 0;
    LONG width = 0;
    LONG length = 0;
};

struct PrinterDescription {
    std::filesystem::path file;
    std::u16string name;
    std::u16string port;
    std::u16string driverName;
    std::u16string dataFile;            // Windows path of the driver's data file
    std::filesystem::path snapshot;     // host file placed beside it as its ".gdl"
    std::vector<standin::PrinterDataValue> printerData;
    // Values under keys of their own, such as the overlays a printer holds (key "Overlays").
    std::vector<std::pair<std::u16string, standin::PrinterDataValue>> keyedPrinterData;
    std::vector<PrinterForm> forms;
    std::vector<RegistrySeed> registry;
    std::map<std::string, std::string> settings;
    LONG marginTenthsMm = 42;
    // The PostScript memory the driver keeps for the printer, in kilobytes; 0: none kept.
    DWORD postScriptMemoryKb = 0;
    CommandScript commands;
};

// Raises DescriptionError naming the file and the place of the fault.
PrinterDescription ReadPrinterDescription(const std::filesystem::path& file);
// The same for the JSON already read from `file`.
PrinterDescription ParsePrinterDescription(const nlohmann::json& root, const std::filesystem::path& file);

}  // namespace host
