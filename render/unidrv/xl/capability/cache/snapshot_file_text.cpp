#include "capability/cache/snapshot_file_text.h"

#include <cstdio>
#include <memory>

#include "capability/cache/snapshot_cache_file.h"
#include "settings/files/ansi_path.h"
#include "settings/text/text_conversion.h"
#include "win/crt_files.h"
#include "win/text.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

SnapshotFileRead ReadSnapshotFileText(const std::u16string& path, std::u16string& text)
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
    if (static_cast<unsigned long>(size) > kMaxSnapshotCacheFileBytes) {
        return SnapshotFileRead::TooLarge;
    }
    std::rewind(file.get());
    const size_t count = static_cast<size_t>(size);
    std::unique_ptr<char[]> bytes(new char[count + 1]());
    if (std::fread(bytes.get(), 1, count, file.get()) != count) {
        return SnapshotFileRead::Failed;
    }
    std::unique_ptr<WCHAR[]> wide(MultiByteToWideAlloc(CP_UTF8, bytes.get(), static_cast<int>(count + 1)));
    if (wide == nullptr || wide[0] == u'\0') {
        return SnapshotFileRead::Failed;
    }
    text.assign(wide.get());
    return SnapshotFileRead::Read;
}
