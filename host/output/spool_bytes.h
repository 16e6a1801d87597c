// A job's bytes for reading them back: held in the result, or the file the job was spooled to,
// mapped into memory rather than read into it.
#pragma once

#include <cstdint>
#include <span>

#include "run/job_runner.h"

namespace host {

class SpoolBytes {
public:
    explicit SpoolBytes(const JobResult& result);
    ~SpoolBytes();
    SpoolBytes(const SpoolBytes&) = delete;
    SpoolBytes& operator=(const SpoolBytes&) = delete;

    // Empty when the job wrote nothing or its file cannot be read.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::span<const std::uint8_t> bytes_;
    void* mapping_ = nullptr;
    std::size_t mappedSize_ = 0;
};

}  // namespace host
