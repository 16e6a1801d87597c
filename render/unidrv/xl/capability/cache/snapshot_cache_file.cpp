// Reading the snapshot cache files. A damaged cache file (a bad header, or one too large to be
// a snapshot) deletes both cache folders so that the next write starts afresh; a missing or
// empty one is simply absent.
#include "capability/cache/snapshot_cache_file.h"

#include <string>

#include "capability/cache/snapshot_file_text.h"
#include "settings/files/appdata_folders.h"
#include "settings/files/model_files.h"
#include "settings/files/module_variant.h"
#include "settings/files/sibling_files.h"
#include "win/errors.h"
#include "win/wstring.h"

namespace {

constexpr std::u16string_view kHeaderStart = u"Version-";
constexpr std::u16string_view kHeaderVersion = u"1.0";
constexpr std::u16string_view kSnapshotPrefix = u"GDL-";

void DeleteCacheFolders(HANDLE printer)
{
    DeleteCommonDriverFolder(nullptr, printer);
    DeleteUserDriverFolders(nullptr, printer);
}

// A path by the two-call protocol: a first call without a buffer must ask for a length.
template <typename PathCall>
bool GetPathByTwoCalls(PathCall call, std::u16string& path)
{
    DWORD needed = 0;
    if (call(nullptr, 0, &needed) != E_OUTOFMEMORY || needed == 0) {
        return false;
    }
    path.assign(needed, u'\0');
    if (call(path.data(), needed, &needed) != S_OK) {
        return false;
    }
    path.resize(wcsnlen(path.c_str(), path.size()));
    return true;
}

enum class CacheText { Good, Absent, Damaged };

// Reads a cache file and checks its header.
CacheText ReadCacheText(const std::u16string& path, SnapshotText& text)
{
    switch (ReadSnapshotFileText(path, text)) {
    case SnapshotFileRead::Read:
        return SnapshotCacheFile::CheckHeader(text) == S_OK ? CacheText::Good : CacheText::Damaged;
    case SnapshotFileRead::TooLarge:
        return CacheText::Damaged;
    default:
        return CacheText::Absent;
    }
}

HRESULT TakeCacheText(CacheText state, HANDLE printer)
{
    if (state == CacheText::Damaged) {
        DeleteCacheFolders(printer);
    }
    return state == CacheText::Good ? S_OK : E_FAIL;
}

}  // namespace

HRESULT SnapshotCacheFile::ReadSnapshot(SnapshotText& text, DWORD readMode)
{
    if (ReadUserFile(text) != S_OK) {
        const HRESULT result = ReadCommonOrDriverFile(text, readMode);
        if (result != S_OK) {
            return result;
        }
    }
    if (IsModuleFamilyUVS() || readMode != kSnapshotReadForTree) {
        if (text.size() <= kSnapshotPrefix.size() || text.View().substr(0, 4) != kSnapshotPrefix) {
            return E_FAIL;
        }
        text.RemovePrefix(kSnapshotPrefix.size());
    }
    // Otherwise a per-user cache text keeps its "GDL-": the tree reader passes over everything
    // before the root element.
    return S_OK;
}

HRESULT SnapshotCacheFile::ReadUserFile(SnapshotText& text)
{
    std::u16string path;
    const bool found = GetPathByTwoCalls(
        [this](LPWSTR buffer, DWORD length, DWORD* needed) {
            return GetUserModelGdlPath(buffer, length, needed, printer, FALSE, kModelTypePrinter);
        },
        path);
    if (!found) {
        return E_FAIL;
    }
    return TakeCacheText(ReadCacheText(path, text), printer);
}

HRESULT SnapshotCacheFile::ReadCommonOrDriverFile(SnapshotText& text, DWORD readMode)
{
    const bool commonCache = IsModuleFamilyUVS() || readMode != kSnapshotReadForTree;
    std::u16string path;
    const bool found = commonCache ? GetPathByTwoCalls(
                                         [this](LPWSTR buffer, DWORD length, DWORD* needed) {
                                             return GetCommonModelGdlPath(buffer, length, needed, printer,
                                                                          kModelTypePrinter);
                                         },
                                         path)
                                   : GetPathByTwoCalls(
                                         [this](LPWSTR buffer, DWORD length, DWORD* needed) {
                                             return GetDriverSiblingFilePath(SiblingGdlSnapshot, buffer, length,
                                                                             needed, printer);
                                         },
                                         path);
    if (!found) {
        return E_FAIL;
    }
    if (commonCache) {
        return TakeCacheText(ReadCacheText(path, text), printer);
    }
    // The shipped snapshot has no header, and is never a reason to delete the cache.
    return ReadSnapshotFileText(path, text) == SnapshotFileRead::Read ? S_OK : E_FAIL;
}

HRESULT SnapshotCacheFile::CheckHeader(SnapshotText& text)
{
    const std::u16string_view view = text.View();
    if (view.substr(0, kHeaderStart.size()) != kHeaderStart) {
        return E_FAIL;
    }
    const size_t comma = view.find(u',');
    const std::u16string_view version =
        comma == std::u16string_view::npos ? std::u16string_view() : view.substr(8, comma - 8);
    if (version != kHeaderVersion) {
        return E_FAIL;
    }
    text.RemovePrefix(comma + 1);
    return S_OK;
}
