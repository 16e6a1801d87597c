// The benchmark's jobs as job description files: own-drawn text (40 lines a page), paths (100
// filled and stroked 12-point paths a page), one 1600 x 1200 24-bit bitmap a page, and a JPEG file
// a page; each on the sample job's DEVMODE. Shared by the job benchmark and the test that pins
// the bytes those jobs write.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

enum class JobKind { Text, Paths, Bitmap, Jpeg };

const char* JobKindName(JobKind kind);

// One page's calls; `jpegFile` is the file a JPEG page draws.
nlohmann::json GeneratedPage(JobKind kind, const std::filesystem::path& jpegFile);

// Writes a job of `pages` such pages to `file` (page by page, so that a long job is never held
// whole), with the DEVMODE and settings of the sample job at `sampleJob`.
void WriteGeneratedJob(const std::filesystem::path& file, JobKind kind, int pages,
                       const std::filesystem::path& sampleJob, const std::filesystem::path& jpegFile);

// The grayscale 1600 x 1200 JPEG that JPEG pages draw, written to `file`.
void WriteGeneratedJpeg(const std::filesystem::path& file);

}  // namespace testsupport
