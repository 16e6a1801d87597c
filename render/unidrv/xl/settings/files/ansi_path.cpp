/*
 * Converts a path to the ANSI code page and back, and hands it out only if the round trip
 * reproduces it exactly.
 */
#include "settings/files/ansi_path.h"

#include "settings/text/text_conversion.h"
#include "win/text.h"

std::unique_ptr<char[]> ToAnsiPath(const std::u16string& path)
{
    // An embedded null would end the C string early and so name another path.
    if (path.empty() || path.find(u'\0') != std::u16string::npos) {
        return nullptr;
    }
    std::unique_ptr<char[]> ansi(WideToMultiByteAlloc(CP_ACP, path.c_str(), static_cast<int>(path.size()) + 1));
    if (ansi == nullptr) {
        return nullptr;
    }
    std::unique_ptr<WCHAR[]> back(MultiByteToWideAlloc(CP_ACP, ansi.get(), static_cast<int>(std::char_traits<char>::length(ansi.get())) + 1));
    if (back == nullptr || path != back.get()) {
        return nullptr;
    }
    return ansi;
}
