// FindFirstFileW / FindNextFileW / FindClose. A search takes a snapshot of the folder's matching
// entries when it starts, so entries may be removed while it runs (as a recursive delete does).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "core/wide_utf8.h"
#include "files/file_system_state.h"
#include "win/errors.h"

using namespace standin::detail;

namespace {

// Folds A to Z only, so accented capitals stay distinct from their small letters.
char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// '*' any run of characters, '?' one character; ASCII case ignored.
bool Matches(std::u16string_view pattern, std::u16string_view name)
{
    // Works without recursion by remembering the latest '*'. For "*.txt" and "a.txt.txt" the first
    // ".txt" matches but name is left over, so the star takes in one more character at a time
    // until the second ".txt" ends both strings.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::u16string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::u16string_view::npos) {
            // Going back to the latest star is enough, as the part before it has already matched.
            // The star now covers one character more than at the last try.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

bool FillEntry(int folder, const std::string& hostName, const std::u16string& name, WIN32_FIND_DATAW& data)
{
    // The name array needs room for a terminator: with MAX_PATH at 260, a name of 259 units is the
    // longest listed.
    if (name.size() >= MAX_PATH) {
        return false;  // a name the structure cannot hold is not listed rather than cut
    }
    struct stat info {};
    if (::fstatat(folder, hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    // Zeroing the structure also supplies the terminator for cFileName, since the copy below
    // writes only the characters.
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = AttributesOf(folder, hostName, info);
    // The stat structure used here has no creation time, so the modification time fills both
    // fields.
    data.ftCreationTime = FileTimeOf(info.st_mtim);
    data.ftLastAccessTime = FileTimeOf(info.st_atim);
    data.ftLastWriteTime = FileTimeOf(info.st_mtim);
    // Folders and links keep a size of 0.
    if (S_ISREG(info.st_mode)) {
        const auto size = static_cast<unsigned long long>(info.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    }
    if (S_ISLNK(info.st_mode)) {
        data.dwReserved0 = IO_REPARSE_TAG_SYMLINK;
    }
    std::copy(name.begin(), name.end(), data.cFileName);
    return true;
}

std::vector<WIN32_FIND_DATAW> ListMatches(int folder, bool withDotEntries, std::u16string_view pattern)
{
    struct Candidate {
        std::u16string name;
        std::string hostName;
    };
    std::vector<Candidate> candidates;
    // Opened afresh rather than duplicated, because a duplicate would share its read position with
    // the caller's descriptor. Once fdopendir succeeds, closedir closes this one.
    const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        return {};
    }
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return {};
    }
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        // The host name is kept beside the converted one. Ill-formed UTF-8 becomes U+FFFD, so the
        // converted name might not lead back to the file.
        candidates.push_back({Utf8ToUtf16(entry->d_name), entry->d_name});
    }
    ::closedir(dir);
    // A stable order, as the platform's file system lists names sorted.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return AsciiLower(a.name) < AsciiLower(b.name); });
    if (withDotEntries) {
        // Added after the sort to keep them in front. They still have to match: "*" lists them,
        // "*.txt" does not.
        candidates.insert(candidates.begin(), {{u".", "."}, {u"..", ".."}});
    }
    std::vector<WIN32_FIND_DATAW> found;
    for (const auto& candidate : candidates) {
        WIN32_FIND_DATAW data;
        // FillEntry also fails if the entry has vanished since it was read, and the listing then
        // goes on without it.
        if (Matches(pattern, candidate.name) && FillEntry(folder, candidate.hostName, candidate.name, data)) {
            found.push_back(data);
        }
    }
    return found;
}

}  // namespace

extern "C" HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData)
{
    if (fileName == nullptr || findData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::u16string_view path(fileName, WideLength(fileName));
    WindowsPath parsed = ParseWindowsPath(path, true);
    if (parsed.error == 0 && (parsed.names.empty() || path.back() == u'\\' || path.back() == u'/')) {
        // A folder path without a pattern lists nothing, as on the platform.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // A parse error is not reported here; it is left to the check after LookUp.
    std::u16string pattern = parsed.error == 0 ? parsed.names.back() : std::u16string();
    if (pattern == u"*.*") {
        pattern = u"*";  // matches names without a dot too
    }
    if (parsed.error == 0) {
        parsed.names.back() = u"*";  // the lookup only needs the folder
    }
    HostEntry entry = LookUp(parsed);
    if (entry.error != 0) {
        SetLastError(entry.error);
        return INVALID_HANDLE_VALUE;
    }
    // The pattern counts as a name, so "C:\*" has one and "C:\dir\*" has two. A drive root lists
    // no dot entries.
    const bool inDriveRoot = parsed.names.size() == 1;
    // The folder is read before the state's lock is taken, so a long listing does not hold up
    // other file calls.
    std::vector<WIN32_FIND_DATAW> matches = ListMatches(entry.folder.get(), !inDriveRoot, pattern);
    if (matches.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *findData = matches.front();
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);
    // Search handles come from their own counter, 0x40000000 first and then 0x40000004, and are
    // looked up only in the searches map. FindClose is therefore the call that ends them.
    HANDLE handle = reinterpret_cast<HANDLE>(state.nextSearch);
    state.nextSearch += 4;
    // Starts at 1 because entry 0 has just been given to the caller; it had to be copied before
    // this move. With three matches FindNextFileW gives entries 1 and 2, then ERROR_NO_MORE_FILES.
    state.searches[handle] = FileSearch{std::move(matches), 1};
    return handle;
}

extern "C" BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData)
{
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);
    auto it = state.searches.find(findFile);
    if (it == state.searches.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (findData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FileSearch& search = it->second;
    // A finished search stays in the map, and repeated calls give the same error until FindClose.
    if (search.next >= search.entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = search.entries[search.next++];
    return TRUE;
}

extern "C" BOOL FindClose(HANDLE findFile)
{
    auto& state = FileSystem();
    std::lock_guard guard(state.lock);
    // Erasing frees the snapshot. Closing the same handle again finds nothing and fails.
    if (state.searches.erase(findFile) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
