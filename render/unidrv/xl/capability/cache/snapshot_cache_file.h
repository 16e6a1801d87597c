// The per-model snapshot cache files: reading them (and, in the tree mode of a driver that is not
// of the U, V or S family, the shipped snapshot instead of the common cache), checking and
// stripping their header, deleting both cache folders when a file is damaged, and writing them.
//
// A cache file is "Version-" "1.0" "," "GDL-" followed by the snapshot text, all UTF-8, without a
// byte-order mark or terminator; a reader takes it up to its first zero byte.
#pragma once

#include <string>

#include "capability/cache/snapshot_text.h"
#include "win/types.h"

// Read modes.
inline constexpr DWORD kSnapshotReadForDocument = 0;
inline constexpr DWORD kSnapshotReadForTree = 1;

// Write modes (the model type of the model file paths).
inline constexpr DWORD kSnapshotWritePrinterModel = 0;
inline constexpr DWORD kSnapshotWriteGenericColor = 1;
inline constexpr DWORD kSnapshotWriteGenericMono = 2;

// Largest cache file that is read; a larger one counts as damaged.
inline constexpr DWORD kMaxSnapshotCacheFileBytes = 64u * 1024u * 1024u;

class SnapshotCacheFile {
public:
    SnapshotCacheFile() = default;
    virtual ~SnapshotCacheFile() = default;
    SnapshotCacheFile(const SnapshotCacheFile&) = delete;
    SnapshotCacheFile& operator=(const SnapshotCacheFile&) = delete;

    // The per-user cache text, else ReadCommonOrDriverFile. For the document layer, and for the U,
    // V and S family, the text must start with "GDL-", which is removed; otherwise the text is
    // handed over as read. S_OK, or the failure of the last source.
    HRESULT ReadSnapshot(SnapshotText& text, DWORD readMode);
    // The per-user cache file's text after its header. A damaged file deletes both cache folders;
    // a missing or empty one deletes nothing. S_OK or E_FAIL.
    HRESULT ReadUserFile(SnapshotText& text);
    // The common cache file's text after its header (U, V, S family, or the document layer), else
    // the shipped snapshot's text unchecked. S_OK or E_FAIL.
    HRESULT ReadCommonOrDriverFile(SnapshotText& text, DWORD readMode);
    // S_OK after removing "Version-1.0," from the start; E_FAIL (text unchanged) for any other
    // start.
    static HRESULT CheckHeader(SnapshotText& text);

    // Writes the header and the text as the model's cache file, in the common folder or else in
    // the user's. On a roaming-print port nothing is written (S_OK) unless the printer's processing
    // configuration is 3 to 6.
    HRESULT WriteSnapshot(const WCHAR* text, DWORD writeMode);
    // The printer's first port name. S_OK or E_FAIL.
    HRESULT GetPortName(std::u16string& port);
    // The UTF-8 form of the text as the model's cache file.
    HRESULT WriteUtf8(const WCHAR* text, DWORD writeMode);

    HANDLE printer = nullptr;  // not owned
};
