// parvex-print: the host that loads the Parvex render plug-in the way the universal printer
// driver does.
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "plugin_loader.h"
#include "probe_report.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto line = host::ParseCommandLine(arguments, PARVEX_PLUGIN_PATH, error);
    if (!line) {
        std::cerr << "parvex-print: " << error << "\n\n" << host::kCommandLineUsage;
        return 2;
    }
    if (line->help) {
        std::cout << host::kCommandLineUsage;
        return 0;
    }

    host::PluginLoader loader(line->load);
    if (!loader.Load()) {
        std::cerr << "parvex-print: " << loader.error() << '\n';
        return 1;
    }
    host::WriteProbeReport(std::cout, loader);
    loader.Unload();
    std::cout << "unloadable after release: " << (loader.canUnloadAnswer() == S_OK ? "yes" : "no") << '\n';
    return 0;
}
