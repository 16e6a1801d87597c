// parvex-settings: the settings document's export and import on the host (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "output/run_temporaries.h"
#include "pxl/standard_output.h"
#include "settings_command.h"

int main(int argc, char** argv)
{
    host::StopRunsOnSignals();
    pxl::StandardOutput output;
    const int status = host::RunSettingsCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    return pxl::FinishStandardOutput(output, "parvex-settings", status);
}
