// Quillet's command line: the printer to work on and the dialog to show.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillet {

enum class DialogType {
    None = 0,                // the printer is only opened and closed
    PrinterProperties = 1,   // the printer's properties dialog
    DocumentProperties = 2,  // the document-defaults dialog, whose DEVMODE becomes the global default
};

struct CommandLine {
    std::optional<std::u16string> printerName;  // unset until a non-empty "printer" value is seen
    DialogType dialogType = DialogType::None;
};

// `arguments` starts with the program name. Options start with '-' or '/' and take the next
// argument as their value; option names and dialog types are compared without regard to case.
// Nothing here fails: what is not understood is skipped.
CommandLine ParseCommandLine(const std::vector<std::u16string>& arguments);

}  // namespace quillet
