// A job's bytes for reading them back: held in the result, or the file the job was spooled to,
// read through a window of fixed size rather than mapped or read whole, so that reading back a
// job of any length keeps the resident memory of a few blocks.
#pragma once

#include <cstddef>
#include <optional>

#include "pxl/byte_window.h"
#include "run/job_runner.h"

namespace host {

class SpoolBytes {
public:
    explicit SpoolBytes(const JobResult& result);
    SpoolBytes(const SpoolBytes&) = delete;
    SpoolBytes& operator=(const SpoolBytes&) = delete;

    // Empty when the job wrote nothing or its file cannot be read.
    pxl::ByteWindow& window() { return *window_; }
    std::size_t size() const { return size_; }

private:
    pxl::FileSource file_;
    std::optional<pxl::ByteWindow> window_;
    std::size_t size_ = 0;
};

}  // namespace host
