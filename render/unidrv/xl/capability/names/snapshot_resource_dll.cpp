/*
 * Finds resource DLLs and loads them as data. Both loaders ask for the path of a known sibling
 * file, cut it to its folder and append the DLL's file name. The bare name is tried only when no
 * folder was found, so a DLL missing from a found folder gives null instead of a search elsewhere.
 * A small table ties keys to the snapshot fields that hold the handles.
 */
#include "capability/names/snapshot_resource_dll.h"

#include "capability/snapshot/gdl_snapshot_base.h"
#include "settings/raised_error.h"
#include "settings/files/sibling_files.h"
#include "win/errors.h"
#include "win/modules.h"

const ResourceDllKey ResourceDllKeyTable[kResourceDllKeyCount] = {
    {u"COMMON_RESDLL", &GdlSnapshotBase::commonResDll},
    {u"UniresDLL", &GdlSnapshotBase::uniresDll},
    {u"PSSD_RESDLL", &GdlSnapshotBase::psResDll},
};

namespace {

constexpr DWORD kResourceLoadFlags = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

HMODULE LoadAsData(const std::u16string& pathOrName)
{
    return LoadLibraryExW(pathOrName.c_str(), nullptr, kResourceLoadFlags);
}

// The path's folder with its closing backslash; empty when the path has none.
std::u16string FolderOf(const WCHAR* path)
{
    const std::u16string text(path);
    const size_t backslash = text.rfind(u'\\');
    // The backslash stays, so a file name can be appended directly: "C:\drv\a.cfg" gives
    // "C:\drv\".
    return backslash == std::u16string::npos ? std::u16string() : text.substr(0, backslash + 1);
}

// A path cut to MAX_PATH would name another file: such a DLL is not loaded at all.
HMODULE LoadInFolder(const std::u16string& folder, std::u16string_view fileName)
{
    const std::u16string path = folder + std::u16string(fileName);
    // size() leaves out the terminating null, so the longest path that passes has MAX_PATH - 1
    // characters.
    if (path.size() >= MAX_PATH) {
        return nullptr;
    }
    return LoadAsData(path);
}

}  // namespace

HMODULE* ResourceDllSlot(GdlSnapshotBase& snapshot, std::u16string_view key)
{
    for (const ResourceDllKey& row : ResourceDllKeyTable) {
        if (key == row.key) {
            // Points into the snapshot itself: the caller can read or store the handle through it,
            // but only while the snapshot lives.
            return &(snapshot.*row.field);
        }
    }
    return nullptr;
}

bool IsPlainDllFileName(std::u16string_view fileName)
{
    return !fileName.empty() && fileName != u"." && fileName != u".." &&
           fileName.find_first_of(u"\\/:") == std::u16string_view::npos;
}

HMODULE LoadResourceDllBesideParvex(std::u16string_view fileName, bool byNameOtherwise)
{
    if (!IsPlainDllFileName(fileName)) {
        return nullptr;
    }
    WCHAR sibling[MAX_PATH] = {};
    DWORD needed = 0;
    std::u16string folder;
    if (GetModuleSiblingFilePath(SiblingResourceDll, sibling, MAX_PATH, &needed) == S_OK && sibling[0] != 0) {
        folder = FolderOf(sibling);
    }
    // A found folder is final: a failed load there returns null even when byNameOtherwise is set.
    if (!folder.empty()) {
        return LoadInFolder(folder, fileName);
    }
    return byNameOtherwise ? LoadAsData(std::u16string(fileName)) : nullptr;
}

HMODULE LoadUniresDllOfDriver(HANDLE printer)
{
    static constexpr std::u16string_view kUniresFileName = u"unires.dll";
    WCHAR configFile[MAX_PATH] = {};
    DWORD needed = 0;
    std::u16string folder;
    try {
        if (GetDriverSiblingFilePath(SiblingConfigFile, configFile, MAX_PATH, &needed, printer) == S_OK) {
            folder = FolderOf(configFile);
        }
    } catch (const RaisedError&) {
        // The driver's files cannot be had: the DLL is looked for by name.
    }
    if (!folder.empty()) {
        return LoadInFolder(folder, kUniresFileName);
    }
    return LoadAsData(std::u16string(kUniresFileName));
}

TransientResourceDll::~TransientResourceDll()
{
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}
