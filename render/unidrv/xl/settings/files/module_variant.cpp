/*
 * Answers questions about the running module from the letters in its file name, and about the
 * process from a WOW64 query and the name of its executable. The name tests share one helper that
 * reads the path again on each call, so nothing is cached. They depend on g_hModule: while it is
 * null, they all answer false.
 */
#include "settings/files/module_variant.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "plugin/entry/module_state.h"
#include "win/modules.h"
#include "win/wstring.h"

namespace {

// Parvex's own file name, upper-cased; none when the module path cannot be read whole.
std::optional<std::u16string> OwnFileNameUpper()
{
    if (g_hModule == nullptr) {
        return std::nullopt;
    }
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(g_hModule, path, MAX_PATH);
    // GetModuleFileNameW returns the full buffer size when it had to cut the path, so a length of
    // MAX_PATH is refused and MAX_PATH - 1 is the longest one accepted.
    if (length == 0 || length > MAX_PATH - 1) {
        return std::nullopt;
    }
    std::u16string text(path, length);
    for (char16_t& ch : text) {
        ch = towupper(ch);
    }
    const size_t backslash = text.rfind(u'\\');
    if (backslash == std::u16string::npos || backslash == 0) {
        return std::nullopt;
    }
    return text.substr(backslash + 1);
}

// Whether the file name holds one of the texts at a 1-based position.
bool FileNameHas(size_t position, std::initializer_list<std::u16string_view> texts)
{
    const std::optional<std::u16string> name = OwnFileNameUpper();
    if (!name) {
        return false;
    }
    for (std::u16string_view text : texts) {
        const size_t start = position - 1;
        // For position 6 and a one-letter text, start is 5 and the name needs at least six
        // characters. The size test must stay first, because substr throws when start lies beyond
        // the end.
        if (name->size() >= start + text.size() && std::u16string_view(*name).substr(start, text.size()) == text) {
            return true;
        }
    }
    return false;
}

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE process, BOOL* wow64);

// The platform's pseudo handle of the current process.
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

bool HostIsPrintingHost32()
{
    WCHAR path[MAX_PATH] = {};
    // A null module handle asks for the path of the process's executable, not of this module.
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    const WCHAR* backslash = wcsrchr(path, u'\\');
    const WCHAR* name = backslash != nullptr ? backslash + 1 : path;
    return _wcsicmp(name, u"splwow64.exe") == 0;
}

}  // namespace

bool IsModuleFamilyUVS() { return FileNameHas(3, {u"U", u"V", u"S"}); }
bool IsModuleFamilyACT() { return FileNameHas(3, {u"ACT", u"ACU"}); }
bool IsModuleVariantIJ() { return FileNameHas(6, {u"I", u"J"}); }
bool IsModuleVariantO() { return FileNameHas(6, {u"O"}); }
bool IsModuleVariantP() { return FileNameHas(6, {u"P"}); }
bool IsModuleVariantQ() { return FileNameHas(6, {u"Q"}); }
bool IsModuleVariantN() { return FileNameHas(6, {u"N"}); }

bool IsWow64OrSplWow64()
{
    // The function is looked up at run time, so a missing export gives false here instead of
    // keeping the module from loading.
    HMODULE kernel = LoadLibraryW(u"kernel32.dll");
    if (kernel == nullptr) {
        return false;
    }
    bool result = false;
    FARPROC address = GetProcAddress(kernel, "IsWow64Process");
    if (address != nullptr) {
        // Through void* as the platform's export lookup is untyped.
        auto isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(reinterpret_cast<void*>(address));
        BOOL wow64 = FALSE;
        // The executable's name is checked when the query fails or reports no WOW64, so
        // splwow64.exe counts even as a native process.
        result = (isWow64Process(kCurrentProcess, &wow64) && wow64) || HostIsPrintingHost32();
    }
    FreeLibrary(kernel);
    return result;
}
