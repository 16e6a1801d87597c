#include "settings/files/model_files.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "settings/files/appdata_folders.h"
#include "settings/files/printer_model_name.h"
#include "settings/files/ansi_path.h"
#include "win/crt_files.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/systime.h"
#include "win/wstring.h"

namespace {

bool IsUsablePrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

char16_t UpperAscii(char16_t ch) { return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch; }

// The digits that end a reserved port name: 0 to 9 and the superscript one, two and three, which
// the platform reserves as it does the plain ones.
bool IsPortDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || ch == u'\u00B9' || ch == u'\u00B2' || ch == u'\u00B3';
}

// CON, PRN, AUX, NUL, COM and LPT with a port digit, whatever extension follows.
bool IsReservedDeviceName(std::u16string_view name)
{
    std::u16string base(name.substr(0, name.find(u'.')));
    while (!base.empty() && base.back() == u' ') {
        base.pop_back();
    }
    for (char16_t& ch : base) {
        ch = UpperAscii(ch);
    }
    for (std::u16string_view device : {u"CON", u"PRN", u"AUX", u"NUL"}) {
        if (base == device) {
            return true;
        }
    }
    return base.size() == 4 && (base.starts_with(u"COM") || base.starts_with(u"LPT")) && IsPortDigit(base[3]);
}

// The model name for a model type; empty when the printer names none.
std::u16string ModelName(HANDLE printer, DWORD modelType)
{
    if (modelType == kModelTypeGenericColor) {
        return kGenericColorModelName;
    }
    if (modelType == kModelTypeGenericMono) {
        return kGenericMonoModelName;
    }
    WCHAR name[kPrinterModelNameChars] = {};
    if (GetPrinterModelName(printer, name, TRUE) != S_OK) {
        return std::u16string();
    }
    return std::u16string(name, wcsnlen(name, kPrinterModelNameChars));
}

template <typename FolderStep>
HRESULT BuildModelPath(LPWSTR buffer, DWORD length, DWORD* needed, HANDLE printer, DWORD modelType,
                       FolderStep folderStep)
{
    if (needed == nullptr || !IsUsablePrinter(printer)) {
        return E_INVALIDARG;
    }
    *needed = 0;
    if (buffer != nullptr && length > 0) {
        std::memset(buffer, 0, static_cast<size_t>(length) * sizeof(WCHAR));
    }
    // A model name that could lead anywhere but a file in the folder gives no file at all.
    const std::u16string model = ModelName(printer, modelType);
    if (!IsPlainModelFileName(model)) {
        return E_FAIL;
    }
    WCHAR folder[MAX_PATH] = {};
    if (folderStep(folder) != S_OK || folder[0] == u'\0') {
        return E_FAIL;
    }
    const std::u16string path = std::u16string(folder) + u"\\" + model + u".gdl";
    // A cut path would name another file.
    if (path.size() >= MAX_PATH) {
        return E_FAIL;
    }
    *needed = static_cast<DWORD>(path.size() + 1);
    if (buffer == nullptr || length < *needed) {
        return E_OUTOFMEMORY;
    }
    std::copy(path.c_str(), path.c_str() + path.size() + 1, buffer);
    return S_OK;
}

// A name beside the file that no other writer of this process uses, and that another process
// is most unlikely to pick at the same moment.
std::u16string TemporaryNameBeside(const std::u16string& path)
{
    static std::atomic<unsigned> counter{0};
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    const unsigned mix = (now.dwLowDateTime ^ (counter.fetch_add(1) * 0x9E3779B9u)) ^
                         static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(&counter) >> 4);
    char16_t digits[9] = {};
    for (int i = 0; i < 8; ++i) {
        digits[i] = u"0123456789abcdef"[(mix >> (28 - 4 * i)) & 0xF];
    }
    return path + u"." + digits + u".tmp";
}

bool WriteWholeFile(const std::u16string& path, const char* bytes, size_t count)
{
    const std::unique_ptr<char[]> ansiPath = ToAnsiPath(path);
    if (ansiPath == nullptr) {
        return false;
    }
    std::FILE* file = WinFopen(ansiPath.get(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes, 1, count, file) == count;
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

// The bytes go to a temporary file beside the target, which then replaces the target in one
// step: a reader sees the old file or the new one, never a part.
HRESULT WriteModelFileAt(const std::u16string& path, const char* text)
{
    const std::u16string temporary = TemporaryNameBeside(path);
    if (temporary.size() >= MAX_PATH) {
        return E_FAIL;
    }
    if (!WriteWholeFile(temporary, text, std::strlen(text)) ||
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary.c_str());
        return E_FAIL;
    }
    return S_OK;
}

template <typename PathCall>
HRESULT WriteByPath(PathCall call, const char* text)
{
    DWORD needed = 0;
    if (call(nullptr, 0, &needed) != E_OUTOFMEMORY || needed == 0) {
        return E_FAIL;
    }
    std::u16string path(needed, u'\0');
    if (call(path.data(), needed, &needed) != S_OK) {
        return E_FAIL;
    }
    path.resize(wcsnlen(path.c_str(), path.size()));
    return WriteModelFileAt(path, text);
}

}  // namespace

bool IsPlainModelFileName(std::u16string_view name)
{
    if (name.empty() || name.find(u"..") != std::u16string_view::npos) {
        return false;
    }
    // The characters that no file name of the platform may hold.
    constexpr std::u16string_view kForbidden = u"\\/:*?\"<>|";
    for (char16_t ch : name) {
        if (ch < 0x20 || ch == 0x7F || kForbidden.find(ch) != std::u16string_view::npos) {
            return false;
        }
    }
    // The platform drops a trailing dot or blank, so such a name would be another file's.
    if (name.back() == u'.' || name.back() == u' ') {
        return false;
    }
    return !IsReservedDeviceName(name);
}

HRESULT GetCommonModelGdlPath(LPWSTR buffer, DWORD length, DWORD* needed, HANDLE printer, DWORD modelType)
{
    return BuildModelPath(buffer, length, needed, printer, modelType,
                          [printer](LPWSTR folder) { return CreateCommonDriverFolder(printer, folder); });
}

HRESULT GetUserModelGdlPath(LPWSTR buffer, DWORD length, DWORD* needed, HANDLE printer, BOOL create,
                            DWORD modelType)
{
    return BuildModelPath(buffer, length, needed, printer, modelType,
                          [printer, create](LPWSTR folder) { return GetUserDriverFolder(printer, folder, create); });
}

HRESULT WriteModelGdlFile(HANDLE printer, const char* text, DWORD modelType)
{
    if (text == nullptr) {
        return E_FAIL;
    }
    const HRESULT common = WriteByPath(
        [printer, modelType](LPWSTR buffer, DWORD length, DWORD* needed) {
            return GetCommonModelGdlPath(buffer, length, needed, printer, modelType);
        },
        text);
    if (common == S_OK) {
        return S_OK;
    }
    return WriteByPath(
        [printer, modelType](LPWSTR buffer, DWORD length, DWORD* needed) {
            return GetUserModelGdlPath(buffer, length, needed, printer, TRUE, modelType);
        },
        text);
}
