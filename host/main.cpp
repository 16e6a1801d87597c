// parvex-print: the host that loads the Parvex render plug-in the way the universal printer
// driver does.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "plugin_loader.h"
#include "probe_report.h"
#include "utf_text.h"

namespace {

constexpr const char* kUsage =
    "usage: parvex-print --probe [options]\n"
    "       parvex-print --help\n"
    "\n"
    "Loads the Parvex render plug-in the way the universal printer driver does.\n"
    "\n"
    "  --probe                 load the plug-in, print its signature, version, the optional\n"
    "                          methods it implements and the DDI hooks it installs (function\n"
    "                          index and name), then unload it again\n"
    "  --plugin-library FILE   the plug-in's shared library to load (default: the one in this\n"
    "                          build tree)\n"
    "  --plugin-path PATH      the Windows path the plug-in is loaded under; its file name's\n"
    "                          letters select the plug-in's variant (default:\n"
    "                          C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QDXL6R.DLL)\n"
    "  --help                  show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when the plug-in cannot be loaded, 2 on a usage error.\n";

struct Options {
    bool probe = false;
    bool help = false;
    host::PluginLoadOptions load;
};

std::optional<Options> ParseArguments(int argc, char** argv, std::string& error)
{
    Options options;
    options.load.libraryFile = PARVEX_PLUGIN_PATH;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view option) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--probe") {
            options.probe = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--plugin-library") {
            auto file = value(arg);
            if (!file) {
                return std::nullopt;
            }
            options.load.libraryFile = *file;
        } else if (arg == "--plugin-path") {
            auto path = value(arg);
            if (!path) {
                return std::nullopt;
            }
            if (path->empty()) {
                error = "--plugin-path needs a non-empty Windows path";
                return std::nullopt;
            }
            options.load.windowsPath = host::ToUtf16(*path);
        } else {
            error = "unknown option: " + std::string(arg);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<Options> options = ParseArguments(argc, argv, error);
    if (!options) {
        std::cerr << "parvex-print: " << error << "\n\n" << kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    if (!options->probe) {
        std::cerr << "parvex-print: nothing to do\n\n" << kUsage;
        return 2;
    }

    host::PluginLoader loader(options->load);
    if (!loader.Load()) {
        std::cerr << "parvex-print: " << loader.error() << '\n';
        return 1;
    }
    host::WriteProbeReport(std::cout, loader);
    loader.Unload();
    std::cout << "unloadable after release: " << (loader.canUnloadAnswer() == S_OK ? "yes" : "no") << '\n';
    return 0;
}
