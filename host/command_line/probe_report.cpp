/*
 * Prints what a loaded plug-in reported about itself, read from the loader's info, so it has to
 * run between the loader's Load and Unload.
 */
#include "command_line/probe_report.h"

#include <cstdio>
#include <string>

#include "driver/ddi_function_names.h"
#include "descriptions/utf_text.h"

namespace host {

namespace {

std::string Hex(DWORD value)
{
    // The longest result is 10 characters and the terminator, so 16 bytes are enough; 0x1F prints
    // as 0x0000001F.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// The signature's four bytes as text, most significant first ("JQZV"), when they are printable.
std::string SignatureText(DWORD value)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((value >> shift) & 0xFF);
        // One unprintable byte drops the whole text, leaving only the hex form in the report.
        // Bytes from 0x80 up are refused whether char is signed (negative, below 0x20) or unsigned
        // (above 0x7E).
        if (c < 0x20 || c > 0x7E) {
            return {};
        }
        text.push_back(c);
    }
    return text;
}

}  // namespace

void WriteProbeReport(std::ostream& out, const PluginLoader& loader)
{
    const PluginInfo& info = loader.info();
    out << "module: " << ToUtf8(loader.windowsPath()) << '\n';
    const std::string signature = SignatureText(info.signature);
    out << "signature: " << Hex(info.signature);
    if (!signature.empty()) {
        out << " (" << signature << ')';
    }
    out << '\n';
    out << "version: " << info.version << '\n';
    out << "interface version: " << Hex(info.driverVersion) << '\n';
    out << "implemented methods (" << info.implementedMethods.size() << "):";
    for (const std::string& method : info.implementedMethods) {
        out << ' ' << method;
    }
    out << '\n';
    out << "hooks (" << info.hooks.size() << "):\n";
    for (const DRVFN& hook : info.hooks) {
        const std::string_view name = DdiFunctionName(hook.iFunc);
        // An index without a known name is still listed, so the lines match the count above.
        out << "  " << hook.iFunc << ' ' << (name.empty() ? std::string_view("(unknown index)") : name) << '\n';
    }
}

}  // namespace host
