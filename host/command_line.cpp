#include "command_line.h"

#include "utf_text.h"

namespace host {

const char* const kCommandLineUsage =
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
    "  --plugin-path PATH      the Windows path the plug-in is loaded under; letters of its file\n"
    "                          name select the plug-in's variant (default:\n"
    "                          C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QDXL6R.DLL)\n"
    "  --help, -h              show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when the plug-in cannot be loaded, 2 on a usage error.\n";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& defaultLibrary, std::string& error)
{
    CommandLine line;
    line.load.libraryFile = defaultLibrary;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--probe") {
            line.probe = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--plugin-library" || arg == "--plugin-path") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = arguments[++i];
            if (arg == "--plugin-library") {
                line.load.libraryFile = value;
            } else {
                line.load.windowsPath = ToUtf16(value);
            }
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    if (!line.help && !line.probe) {
        error = "nothing to do";
        return std::nullopt;
    }
    return line;
}

}  // namespace host
