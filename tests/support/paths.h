// Where tests find the source tree's samples and the built plug-in.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

std::filesystem::path SourceDir();
std::filesystem::path SamplesDir();
std::filesystem::path PluginLibraryPath();

// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
