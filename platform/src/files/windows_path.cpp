/*
 * Turns the text of a drive-absolute path into an upper-case drive letter and a list of cleaned
 * names, without touching the disk. The parser strips the long prefix, checks length and drive,
 * splits at separators, and then goes through the parts in order, resolving dots and testing
 * characters. A refusal returns a fresh result holding only the error code, so names gathered
 * before it are lost.
 */
#include "files/windows_path.h"

#include "win/errors.h"

namespace standin::detail {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsForbidden(char16_t c, bool allowWildcards)
{
    if (c < 0x20) {
        return true;
    }
    switch (c) {
    case u'<':
    case u'>':
    // The drive's colon is consumed before names are tested, so a colon here is inside a name, as
    // in "a.txt:s", and is refused.
    case u':':
    case u'"':
    case u'|':
        return true;
    case u'*':
    case u'?':
        return !allowWildcards;
    default:
        return false;
    }
}

WindowsPath Refused(DWORD error)
{
    WindowsPath result;
    result.error = error;
    return result;
}

}  // namespace

bool HasWildcards(std::u16string_view name) { return name.find_first_of(u"*?") != std::u16string_view::npos; }

WindowsPath ParseWindowsPath(std::u16string_view path, bool lastMayHaveWildcards)
{
    constexpr std::u16string_view kLongPrefix = u"\\\\?\\";
    bool longForm = false;
    if (path.substr(0, kLongPrefix.size()) == kLongPrefix) {
        path.remove_prefix(kLongPrefix.size());
        longForm = true;
    }
    if (path.empty()) {
        return Refused(ERROR_PATH_NOT_FOUND);
    }
    // The length is taken after the prefix is removed, and the long form is exempt from the limit.
    if (!longForm && path.size() >= MAX_PATH) {
        return Refused(ERROR_FILENAME_EXCED_RANGE);
    }
    const bool hasDrive = path.size() >= 2 && path[1] == u':' &&
                          ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    // "C:x" is relative to the drive's current folder, which this system does not have.
    if (!hasDrive || (path.size() > 2 && !IsSeparator(path[2]))) {
        return Refused(ERROR_BAD_PATHNAME);
    }
    WindowsPath result;
    result.drive = path[0] >= u'a' ? static_cast<char16_t>(path[0] - u'a' + u'A') : path[0];

    std::vector<std::u16string_view> parts;
    std::size_t start = 2;
    while (start < path.size()) {
        while (start < path.size() && IsSeparator(path[start])) {
            ++start;
        }
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) {
            ++end;
        }
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::u16string_view name = parts[i];
        // Must come before the trimming below, which would reduce ".." to nothing and treat it as
        // ".". C:\a\..\b adds a, removes it and adds b, while C:\.. finds no name to remove and is
        // refused.
        if (name == u"..") {
            if (result.names.empty()) {
                return Refused(ERROR_ACCESS_DENIED);
            }
            result.names.pop_back();
            continue;
        }
        while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) {
            name.remove_suffix(1);
        }
        if (name.empty()) {
            continue;  // "." (and names of dots and spaces only) name the folder itself
        }
        // "Last" refers to the parts as written, so in C:\*\. the star is not last and is refused.
        const bool allowWildcards = lastMayHaveWildcards && i + 1 == parts.size();
        for (char16_t c : name) {
            if (IsForbidden(c, allowWildcards)) {
                return Refused(ERROR_INVALID_NAME);
            }
        }
        result.names.emplace_back(name);
    }
    return result;
}

}  // namespace standin::detail
