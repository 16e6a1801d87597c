// Reading one of the plug-in's own snapshot files (a cache file or the shipped snapshot) whole,
// as wide text up to its first zero byte.
#pragma once

#include <string>
#include <string_view>

#include "capability/cache/snapshot_text.h"
#include "win/types.h"

enum class SnapshotFileRead {
    Read,      // the text is there
    Missing,   // no such file, or it cannot be opened
    Empty,     // a file of no bytes
    TooLarge,  // more than kMaxSnapshotCacheFileBytes
    Failed,    // a read error, or nothing converted from UTF-8
};

// The file is opened with the C runtime after its path is converted to the ANSI code page.
SnapshotFileRead ReadSnapshotFileText(const std::u16string& path, SnapshotText& text);

// The wide text of a snapshot file's bytes: UTF-8 up to the first zero byte, converted in one
// call straight into text. False when nothing is converted.
bool SnapshotTextFromUtf8(std::string_view bytes, SnapshotText& text);
