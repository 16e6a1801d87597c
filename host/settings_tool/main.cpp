// parvex-settings: the settings document's export and import on the host (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "settings_command.h"

int main(int argc, char** argv)
{
    return host::RunSettingsCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
