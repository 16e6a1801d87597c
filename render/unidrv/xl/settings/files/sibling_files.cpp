#include "settings/files/sibling_files.h"

#include <cstring>
#include <string>

#include "plugin/entry/module_state.h"
#include "settings/files/driver_info.h"
#include "win/errors.h"
#include "win/modules.h"

namespace {

constexpr size_t kStemLength = 6;

bool ReadModulePath(HMODULE module, std::u16string& path)
{
    WCHAR buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, buffer, MAX_PATH);
    // A path that fills the buffer may have been cut.
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    path.assign(buffer, length);
    return true;
}

// The sibling's path formed from the base path, or false when the base cannot give a full path.
bool FormSiblingPath(const std::u16string& base, SiblingFileType type, std::u16string& result)
{
    const std::u16string suffix = SiblingFileSuffixTable[type].suffix;
    const size_t backslash = base.rfind(u'\\');
    // Without a folder the name would resolve by search order; refuse it.
    if (base.size() >= MAX_PATH || backslash == std::u16string::npos) {
        return false;
    }
    if (suffix.empty()) {
        result = base;
    } else if (suffix[0] == u'.') {
        // Only a dot within the file name starts its extension.
        const size_t dot = base.rfind(u'.');
        const size_t end = dot != std::u16string::npos && dot > backslash ? dot : base.size();
        result = base.substr(0, end) + suffix;
    } else if (type == SiblingUniresDll) {
        result = base.substr(0, backslash + 1) + suffix;
    } else {
        const std::u16string name = base.substr(backslash + 1);
        result = base.substr(0, backslash + 1) + name.substr(0, kStemLength) + suffix;
    }
    // A path that would have to be cut to fit is no path to the file.
    return result.size() < MAX_PATH;
}

}  // namespace

HRESULT GetSiblingFilePath(SiblingFileType type, LPWSTR buffer, DWORD bufferLength, DWORD* neededLength,
                           BOOL fromModule, BOOL fromPrinter, DWORD /*reserved*/, HMODULE module, HANDLE printer)
{
    if ((!fromModule && !fromPrinter) || neededLength == nullptr || (fromModule && module == nullptr) ||
        (fromPrinter && printer == INVALID_HANDLE_VALUE) || type < 0 || type >= kSiblingFileTypeCount) {
        return E_INVALIDARG;
    }
    *neededLength = 0;
    if (buffer != nullptr && bufferLength != 0) {
        std::memset(buffer, 0, bufferLength * sizeof(WCHAR));
    }

    std::u16string base;
    if (fromModule) {
        if (!ReadModulePath(module, base)) {
            return E_FAIL;
        }
    } else {
        const DriverFilePaths paths = ReadDriverFilePaths(printer);
        base = type == SiblingConfigFile ? paths.configFile : paths.dataFile;
    }

    std::u16string path;
    if (!FormSiblingPath(base, type, path)) {
        return E_FAIL;
    }
    *neededLength = static_cast<DWORD>(path.size() + 1);
    if (buffer == nullptr || bufferLength < *neededLength) {
        return E_OUTOFMEMORY;
    }
    std::memcpy(buffer, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
    return S_OK;
}

HRESULT GetModuleSiblingFilePath(SiblingFileType type, LPWSTR buffer, DWORD bufferLength, DWORD* neededLength)
{
    return GetSiblingFilePath(type, buffer, bufferLength, neededLength, TRUE, FALSE, 0, g_hModule, nullptr);
}

HRESULT GetDriverSiblingFilePath(SiblingFileType type, LPWSTR buffer, DWORD bufferLength, DWORD* neededLength,
                                 HANDLE printer)
{
    return GetSiblingFilePath(type, buffer, bufferLength, neededLength, FALSE, TRUE, 0, nullptr, printer);
}
