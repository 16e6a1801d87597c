/*
 * Loads a whole file into memory and turns the bytes before the first zero into UTF-16.
 * ReadSnapshotFileText measures the file, reads it in one go and hands the bytes to
 * SnapshotTextFromUtf8, which builds the result in a text of its own. The caller's text is
 * replaced only at the last step, so every outcome but Read leaves it as it was.
 */
#include "capability/cache/snapshot_file_text.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "capability/cache/snapshot_cache_file.h"
#include "settings/files/ansi_path.h"
#include "win/crt_files.h"
#include "win/text.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

SnapshotFileRead ReadSnapshotFileText(const std::u16string& path, SnapshotText& text)
{
    const std::unique_ptr<char[]> ansiPath = ToAnsiPath(path);
    if (ansiPath == nullptr) {
        return SnapshotFileRead::Missing;
    }
    std::unique_ptr<std::FILE, FileCloser> file(WinFopen(ansiPath.get(), "rb"));
    if (file == nullptr) {
        return SnapshotFileRead::Missing;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        return SnapshotFileRead::Failed;
    }
    const long size = std::ftell(file.get());
    if (size < 0) {
        return SnapshotFileRead::Failed;
    }
    if (size == 0) {
        return SnapshotFileRead::Empty;
    }
    // The sign was checked above, so the cast keeps the value; a file of exactly the limit is
    // still read.
    if (static_cast<unsigned long>(size) > kMaxSnapshotCacheFileBytes) {
        return SnapshotFileRead::TooLarge;
    }
    std::rewind(file.get());
    const size_t count = static_cast<size_t>(size);
    std::unique_ptr<char[]> bytes(new char[count]);
    if (std::fread(bytes.get(), 1, count, file.get()) != count) {
        return SnapshotFileRead::Failed;
    }
    return SnapshotTextFromUtf8(std::string_view(bytes.get(), count), text) ? SnapshotFileRead::Read
                                                                            : SnapshotFileRead::Failed;
}

bool SnapshotTextFromUtf8(std::string_view bytes, SnapshotText& text)
{
    // The bytes need not end in a zero, so the search is bounded by their count; "ab", a zero and
    // "c" give a length of 2.
    const size_t length = strnlen(bytes.data(), bytes.size());
    if (length == 0 || length > static_cast<size_t>(INT_MAX)) {
        return false;
    }
    // UTF-8 never has fewer bytes than UTF-16 units, so that room for as many units as bytes holds
    // the result of the one call.
    SnapshotText wide;
    char16_t* units = wide.Allocate(length);
    const int count = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(length), units,
                                          static_cast<int>(length));
    if (count <= 0 || units[0] == u'\0') {
        return false;
    }
    // Allocate left the size at 0; SetSize also places the NUL that c_str promises.
    wide.SetSize(static_cast<size_t>(count));
    text = std::move(wide);
    return true;
}
