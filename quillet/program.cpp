#include "program.h"

#include "command_line.h"
#include "printer_run.h"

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
