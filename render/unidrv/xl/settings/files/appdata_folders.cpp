/*
 * Builds, creates and deletes the driver's folder below the common or the user's application data
 * folder. Base folders come from the registry or the environment as strings that are empty on
 * failure; DriverFolderPath turns an empty base or an unusable driver name into no path, which
 * ends as E_FAIL. Building writes the path to the caller's buffer before the disk is touched. The
 * user's folder is built under APPDATA only, but deleted under both APPDATA and the registry's
 * folder.
 */
#include "settings/files/appdata_folders.h"

#include <optional>
#include <string>

#include "settings/files/folder_tree.h"
#include "settings/registry/printer_keys.h"
#include "settings/files/spooler_printer_info.h"
#include "win/environment.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/registry.h"
#include "win/sddl.h"
#include "win/wstring.h"

namespace {

constexpr const WCHAR* kShellFoldersKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Windows calls differ in which of these two values reports a failed open, so both are refused.
bool IsUsablePrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

// A folder named in the shell folders key; empty when it cannot be read or is too long.
std::u16string ReadShellFolder(HKEY root, const WCHAR* valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kShellFoldersKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::u16string();
    }
    // One zeroed unit more than the query is offered, because registry strings may be stored
    // without a terminator.
    WCHAR buffer[MAX_PATH + 1] = {};
    // In bytes: 260 units make 520. A longer value fails the query and so yields an empty string.
    DWORD size = MAX_PATH * sizeof(WCHAR);
    const LSTATUS status = RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return std::u16string();
    }
    return std::u16string(buffer, wcsnlen(buffer, MAX_PATH));
}

std::u16string ReadEnvironmentFolder(const WCHAR* name)
{
    WCHAR buffer[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH);
    // On success the length leaves out the terminator, so 259 is the largest that fits; a buffer
    // that is too small returns the needed size instead, 260 or more.
    if (length == 0 || length >= MAX_PATH) {
        return std::u16string();
    }
    return std::u16string(buffer, length);
}

// The driver folder below a base folder; none when either is unusable or the path would not
// fit MAX_PATH with its terminator.
std::optional<std::u16string> DriverFolderPath(const std::u16string& base, const std::u16string& driver)
{
    if (base.empty() || !IsPlainDriverFolderName(driver)) {
        return std::nullopt;
    }
    std::u16string path = base;
    // A drive root already ends in a backslash: "C:\" and "drv" give "C:\drv", not a doubled
    // separator.
    if (path.back() != u'\\') {
        path += u'\\';
    }
    path += driver;
    // The longest accepted path has 259 units, which fill MAX_PATH together with the terminator.
    if (path.size() >= MAX_PATH) {
        return std::nullopt;
    }
    return path;
}

// Only the last level is created; an existing folder keeps the security it has.
HRESULT CreateDriverFolder(const std::u16string& path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kDriverFolderSecurity, SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
        return E_FAIL;
    }
    SECURITY_ATTRIBUTES attributes = {sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
    const BOOL created = CreateDirectoryW(path.c_str(), &attributes);
    // Saved before LocalFree, which may change the thread's last error.
    const DWORD error = created ? ERROR_SUCCESS : GetLastError();
    LocalFree(descriptor);
    return created || error == ERROR_ALREADY_EXISTS ? S_OK : E_FAIL;
}

HRESULT BuildDriverFolder(HANDLE printer, LPWSTR output, const std::u16string& base, bool create)
{
    if (output == nullptr || !IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    const std::u16string driver = ReadDriverFolderName(printer);
    if (driver.empty()) {
        return E_FAIL;
    }
    const std::optional<std::u16string> path = DriverFolderPath(base, driver);
    if (!path) {
        return E_FAIL;
    }
    // Copies the terminator too. No buffer size is passed in, so the caller must provide MAX_PATH
    // units; the path stays there even if creating the folder then fails.
    std::copy(path->c_str(), path->c_str() + path->size() + 1, output);
    return create ? CreateDriverFolder(*path) : S_OK;
}

// Removes the folder only when it is a real folder directly below the base: no link is ever
// followed (links inside are removed themselves).
bool RemoveDriverFolder(const std::u16string& base, const std::u16string& driver)
{
    const std::optional<std::u16string> path = DriverFolderPath(base, driver);
    if (!path) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(path->c_str());
    // A junction has the directory bit as well, so the reparse point bit needs its own test.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return false;
    }
    return DeleteFolderTree(path->c_str()) != FALSE;
}

std::u16string DriverName(HANDLE printer)
{
    // Zeroed, so if no name is written the result is empty and DriverFolderPath refuses it.
    WCHAR name[MAX_PATH] = {};
    GetDriverName(printer, name);
    return std::u16string(name, wcsnlen(name, MAX_PATH));
}

}  // namespace

// Keeps the folder directly below its base: an empty name or "." would mean the base itself, ".."
// its parent, and a separator could lead to another level. Deletion depends on this.
bool IsPlainDriverFolderName(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/") == std::u16string_view::npos;
}

HRESULT CreateCommonDriverFolder(HANDLE printer, LPWSTR path)
{
    // Repeated from BuildDriverFolder because the registry is read for its argument before that
    // function starts.
    if (path == nullptr || !IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    return BuildDriverFolder(printer, path, ReadShellFolder(HKEY_LOCAL_MACHINE, u"Common AppData"), true);
}

HRESULT GetUserDriverFolder(HANDLE printer, LPWSTR path, BOOL create)
{
    if (path == nullptr || !IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    return BuildDriverFolder(printer, path, ReadEnvironmentFolder(u"APPDATA"), create != FALSE);
}

HRESULT DeleteCommonDriverFolder(void* reserved, HANDLE printer)
{
    (void)reserved;
    if (!IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    return RemoveDriverFolder(ReadShellFolder(HKEY_LOCAL_MACHINE, u"Common AppData"), DriverName(printer)) ? S_OK
                                                                                                          : E_FAIL;
}

HRESULT DeleteUserDriverFolders(void* reserved, HANDLE printer)
{
    (void)reserved;
    if (!IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    const std::u16string driver = DriverName(printer);
    // Both removals run as separate statements, since joining the calls with || would skip the
    // second after a success. If both bases are the same folder, the second finds nothing and the
    // first result still gives S_OK.
    const bool registered = RemoveDriverFolder(ReadShellFolder(HKEY_CURRENT_USER, u"AppData"), driver);
    const bool environment = RemoveDriverFolder(ReadEnvironmentFolder(u"APPDATA"), driver);
    return registered || environment ? S_OK : E_FAIL;
}
