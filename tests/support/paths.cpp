/*
 * Supplies paths fixed at build time through macros and creates temporary folders that are removed
 * together with their object.
 */
#include "support/paths.h"

#include <atomic>
#include <random>
#include <system_error>
#include <unistd.h>

namespace testsupport {

std::filesystem::path SourceDir() { return PARVEX_SOURCE_DIR; }

std::filesystem::path SamplesDir() { return SourceDir() / "samples"; }

std::filesystem::path PluginLibraryPath() { return PARVEX_PLUGIN_PATH; }

TempDir::TempDir()
{
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("parvex-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                          std::to_string(rd()));
        std::error_code ec;
        // This is true only when the call made the folder, so an existing one is not taken over;
        // the next round tries a new name.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
}

TempDir::~TempDir()
{
    // With an error code, a failed removal is ignored instead of thrown from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
