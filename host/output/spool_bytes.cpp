/*
 * Points the window at the result's own bytes or at its spool file, and at an empty span when that
 * file fails to open, so window() is valid.
 */
#include "output/spool_bytes.h"

#include <string>

namespace host {

SpoolBytes::SpoolBytes(const JobResult& result)
{
    std::string failure;
    if (result.spoolFile.empty()) {
        window_.emplace(std::span<const std::uint8_t>(result.spool.data(), result.spool.size()));
        size_ = result.spool.size();
    } else if (file_.Open(result.spoolFile, failure)) {
        window_.emplace(file_);
        size_ = file_.Size().value_or(0);
    } else {
        window_.emplace(std::span<const std::uint8_t>());
    }
}

}  // namespace host
