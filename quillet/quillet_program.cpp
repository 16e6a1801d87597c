#include "quillet_program.h"

#include "quillet_command_line.h"
#include "quillet_printer_run.h"

namespace quillet {

int RunQuillet(const std::vector<std::u16string>& arguments)
{
    try {
        RunAgainstPrinter(ParseCommandLine(arguments));
    } catch (...) {
        // An installer runs this tool; a failure is no reason to stop the installation.
    }
    return 0;
}

}  // namespace quillet
