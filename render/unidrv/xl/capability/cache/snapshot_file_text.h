// Reading one of the plug-in's own snapshot files (a cache file or the shipped snapshot) whole,
// as wide text up to its first zero byte.
#pragma once

#include <string>

#include "win/types.h"

enum class SnapshotFileRead {
    Read,      // the text is there
    Missing,   // no such file, or it cannot be opened
    Empty,     // a file of no bytes
    TooLarge,  // more than kMaxSnapshotCacheFileBytes
    Failed,    // a read error, or nothing converted from UTF-8
};

// The file is opened with the C runtime after its path is converted to the ANSI code page.
SnapshotFileRead ReadSnapshotFileText(const std::u16string& path, std::u16string& text);
