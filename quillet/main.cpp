// quillet: shows a printer's properties or document-defaults dialog during driver installation.
//   quillet -printer NAME [-dialogtype PrinterProperties|DocumentProperties]
#include <string>
#include <vector>

#include "quillet_program.h"
#include "win/text.h"

namespace {

// The process hands its arguments over as UTF-8; ill-formed bytes become U+FFFD.
std::u16string Widen(const char* argument)
{
    const int count = MultiByteToWideChar(CP_UTF8, 0, argument, -1, nullptr, 0);
    if (count <= 1) {
        return {};
    }
    std::u16string wide(static_cast<std::size_t>(count), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, argument, -1, wide.data(), count);
    wide.resize(static_cast<std::size_t>(count - 1));  // drop the terminator
    return wide;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        std::vector<std::u16string> arguments;
        for (int i = 0; i < argc; ++i) {
            arguments.push_back(Widen(argv[i]));
        }
        return quillet::RunQuillet(arguments);
    } catch (...) {
        return 0;  // the exit code is 0 in every case
    }
}
