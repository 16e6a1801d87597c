// The file area's control API (standin/files.h).
#include <system_error>

#include "core/wide_utf8.h"
#include "files/file_system_state.h"
#include "files/folder_security.h"
#include "standin/files.h"

namespace standin {

using namespace detail;

bool SetFileRoot(const std::filesystem::path& root)
{
    std::error_code error;
    // Creates the root as well as the drive folder C in it; folders that already exist are no
    // error. On failure the previous root stays in force.
    std::filesystem::create_directories(root / "C", error);
    if (error) {
        return false;
    }
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);
    // Made absolute so that a later change of the working directory does not move the root.
    state.root = std::filesystem::absolute(root, error);
    return !error;
}

std::optional<std::filesystem::path> FileRoot() { return CurrentRoot(); }

// Builds the path from text alone and does not look for the file. Drive C with the names Temp and
// a.txt gives C/Temp/a.txt below the root, in the spelling given.
std::optional<std::filesystem::path> HostPath(std::u16string_view windowsPath)
{
    const WindowsPath parsed = ParseWindowsPath(windowsPath);
    const auto root = CurrentRoot();
    if (parsed.error != 0 || !root) {
        return std::nullopt;
    }
    std::filesystem::path path = *root / std::string(1, static_cast<char>(parsed.drive));
    for (const auto& name : parsed.names) {
        path /= Utf16ToUtf8(name);
    }
    return path;
}

void ResetFiles()
{
    // The cast selects open files only, so handles of other kernel objects survive the reset.
    RemoveHandlesIf([](const KernelObject& object) { return dynamic_cast<const FileObject*>(&object) != nullptr; });
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);
    state.searches.clear();
    state.openFiles.clear();
    state.root.reset();
    SetFixedSystemTime(std::nullopt);
    ForgetFolderSecurity();
}

}  // namespace standin
