// The application-data machine with cache files of one printer model in the user's and the
// common driver folder and a shipped snapshot beside the driver's data file, each in a chosen
// state, and a marker file in each driver folder that shows whether the folder was deleted.
#pragma once

#include <filesystem>
#include <string>

#include "../settings/appdata_environment.h"

namespace cachetest {

using namespace appdatatest;

inline const std::u16string kUserCacheFile = std::u16string(kUserDriverFolder) + u"\\Quendal QL-4200dn.gdl";
inline const std::u16string kCommonCacheFile = std::u16string(kCommonDriverFolder) + u"\\Quendal QL-4200dn.gdl";
inline const std::u16string kUserMarker = std::u16string(kUserDriverFolder) + u"\\marker";
inline const std::u16string kCommonMarker = std::u16string(kCommonDriverFolder) + u"\\marker";

enum class File {
    Absent,
    Good,      // "Version-1.0,GDL-" and the source's snapshot
    Bad,       // version 2.0
    Empty,     // no bytes at all
    Oversize,  // a good header and more than 64 MiB in all
    NotGdl,    // a good header, then no "GDL-"
    Bom,       // a good header behind a byte-order mark
};

inline const char* FileName(File state)
{
    switch (state) {
    case File::Absent: return "absent";
    case File::Good: return "good";
    case File::Bad: return "bad";
    case File::Empty: return "empty";
    case File::Oversize: return "oversize";
    case File::NotGdl: return "not GDL";
    case File::Bom: return "BOM";
    }
    return "?";
}

// The snapshot that each source holds, so that a test sees which one was read.
inline std::string SourceSnapshot(const char* source)
{
    return std::string("<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\"><CONSTRUCT Name=\"*Feature\" "
                       "Instance=\"") +
           source + "\"><GDL_ATTRIBUTE Name=\"*Name\">x</GDL_ATTRIBUTE></CONSTRUCT></SnapshotRoot>";
}

inline void PlaceCacheFile(const std::u16string& path, File state, const char* source)
{
    const std::string snapshot = SourceSnapshot(source);
    switch (state) {
    case File::Absent:
        return;
    case File::Good:
        AppDataEnvironment::WriteFile(path, "Version-1.0,GDL-" + snapshot);
        return;
    case File::Bad:
        AppDataEnvironment::WriteFile(path, "Version-2.0,GDL-" + snapshot);
        return;
    case File::Empty:
        AppDataEnvironment::WriteFile(path, "");
        return;
    case File::Oversize:
        AppDataEnvironment::WriteFile(path, "Version-1.0,GDL-" + snapshot);
        std::filesystem::resize_file(AppDataEnvironment::Host(path), 64u * 1024u * 1024u + 1u);
        return;
    case File::NotGdl:
        AppDataEnvironment::WriteFile(path, "Version-1.0,XML-" + snapshot);
        return;
    case File::Bom:
        AppDataEnvironment::WriteFile(path, "\xEF\xBB\xBFVersion-1.0,GDL-" + snapshot);
        return;
    }
}

class CacheEnvironment : public AppDataEnvironment {
protected:
    // The printer (its model detected as "Quendal QL-4200dn"), the module of the family, the two
    // cache files, the shipped snapshot and the markers.
    HANDLE Arrange(bool familyU, File user, File common, bool shipped = true,
                   const std::u16string& model = u"Quendal QL-4200dn")
    {
        UseModule(familyU ? kModuleFamilyU : kModuleOther);
        WriteFile(kUserMarker, "m");
        WriteFile(kCommonMarker, "m");
        PlaceCacheFile(kUserCacheFile, user, "UserCache");
        PlaceCacheFile(kCommonCacheFile, common, "CommonCache");
        if (shipped) {
            WriteFile(kShippedSnapshot, SourceSnapshot("Shipped"));
        }
        return Printer({standin::PrinterDataValue::Binary(u"PrinterSelection", {1}),
                        standin::PrinterDataValue::String(u"AutomaticPrinterModelName", model, false)});
    }

    static bool UserFolderKept() { return Exists(kUserMarker); }
    static bool CommonFolderKept() { return Exists(kCommonMarker); }
};

}  // namespace cachetest
