// Whole jobs as parvex-print runs them, in this process: the job description file read page by
// page, the job run through the plug-in and spooled to a file, and the written job read back once
// for the check and the summary (its time also against the plug-in's own). The jobs are the tests' generated ones (tests/support/
// job_generator.h): own-drawn text, paths, one large 24-bit bitmap a page (compressed to JPEG by
// the plug-in), and JPEG pass-through (a grayscale JPEG file: the printer takes gray and RGB JPEGs
// only), at 10, 100 and 1000 pages, text also at 10,000. Per page: the time (reading and running),
// the bytes written, the share of the time spent inside the plug-in's hooks and command callbacks,
// and the read-back's time; per job: the peak memory held (operator new's live bytes) from the
// description's read to the summary. The description's read alone is measured apart, with its own
// peak, and against the JSON library's one pass over the same text in the same iteration.
// Baselines in the same run: memcpy of the job's bytes, and libjpeg-turbo compressing the bitmap's
// pixels directly at the job's quality, beside the plug-in's encoder on the same pixels.
// Jobs per second with 1, 2, 4 and 8 threads running jobs side by side in one job session (each
// thread its own jobs on one shared printer, each job spooled to a file of its thread), against
// the same benchmark's one thread.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <map>
#include <utility>

#include "descriptions/description_stream.h"
#include "descriptions/job_description.h"
#include "output/job_output.h"
#include "run/job_runner.h"
#include "output/job_summary.h"
#include "driver/plugin_clock.h"
#include "plugin/images/jpeg_encoder.h"
#include "descriptions/printer_description.h"
#include "run/sample_images.h"
#include "standin/files.h"
#include "support/job_generator.h"
#include "win/gdi_engine.h"

namespace {

constexpr LONG kBitmapWidth = 1600;
constexpr LONG kBitmapHeight = 1200;

using testsupport::JobKind;

// Never destroyed, so that the handler at exit still finds them.
std::vector<std::string>& TemporaryFiles()
{
    static auto* files = new std::vector<std::string>();
    return *files;
}

void RemoveTemporaryFiles()
{
    for (const std::string& file : TemporaryFiles()) {
        std::remove(file.c_str());
    }
}

// A file of this run in the temporary folder, removed when the program ends.
std::filesystem::path TemporaryFile(const char* extension)
{
    if (TemporaryFiles().empty()) {
        std::atexit(RemoveTemporaryFiles);
    }
    TemporaryFiles().push_back(
        (std::filesystem::temp_directory_path() / ("parvex-bench-job-" + std::to_string(getpid()) + extension))
            .string());
    return TemporaryFiles().back();
}

const std::filesystem::path& JpegFile()
{
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = TemporaryFile(".jpg");
        testsupport::WriteGeneratedJpeg(path);
        return path;
    }();
    return file;
}

// Where the jobs are spooled, as parvex-print spools them to its output.
const std::filesystem::path& SpoolFile()
{
    static const std::filesystem::path file = TemporaryFile(".prn");
    return file;
}

struct Setup {
    host::PrinterDescription printer;
    host::PluginLoadOptions load;
};

const Setup& Shared()
{
    static const Setup setup = [] {
        Setup s;
        s.printer = host::ReadPrinterDescription(PARVEX_SOURCE_DIR "/samples/printers/ql4200dn.json");
        s.load.libraryFile = PARVEX_PLUGIN_PATH;
        return s;
    }();
    return setup;
}

// The job description file of `pages` pages of the kind, on the sample job's DEVMODE (image
// compression on at quality 80), written once.
const std::filesystem::path& JobFile(JobKind kind, int pages)
{
    static std::map<std::pair<JobKind, int>, std::filesystem::path> files;
    auto found = files.find({kind, pages});
    if (found == files.end()) {
        const std::string extension = std::string("-") + testsupport::JobKindName(kind) + "-" +
                                      std::to_string(pages) + ".json";
        const std::filesystem::path file = TemporaryFile(extension.c_str());
        testsupport::WriteGeneratedJob(file, kind, pages, PARVEX_SOURCE_DIR "/samples/jobs/sample.json", JpegFile());
        found = files.emplace(std::make_pair(kind, pages), file).first;
    }
    return found->second;
}

// Live bytes of operator new, the plug-in's and the host's alike (the replacement below is the
// process's): the job's peak is the most held at once above what was held when it started.
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};
// Off while jobs run on several threads: every allocation would meet on the two counters.
std::atomic<bool> g_counting{true};

void Count(void* p)
{
    if (!g_counting.load(std::memory_order_relaxed)) {
        return;
    }
    const std::int64_t now = g_live += static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void Uncount(void* p)
{
    if (g_counting.load(std::memory_order_relaxed)) {
        g_live -= static_cast<std::int64_t>(malloc_usable_size(p));
    }
}

double MiB(std::int64_t bytes) { return static_cast<double>(bytes) / (1024 * 1024); }

void BM_Job(benchmark::State& state, JobKind kind)
{
    const int pages = static_cast<int>(state.range(0));
    const std::filesystem::path& file = JobFile(kind, pages);
    host::PluginClock::Enable(true);
    double seconds = 0;
    double pluginSeconds = 0;
    double memcpySeconds = 0;
    double readBackSeconds = 0;
    double bytes = 0;
    std::int64_t peakBytes = 0;
    std::vector<BYTE> copy;
    for (auto _ : state) {
        host::JobResult result;
        std::string error;
        host::PluginClock::Reset();
        const std::int64_t before = g_live.load();
        g_peak = before;
        const auto start = std::chrono::steady_clock::now();
        bool ok = false;
        try {
            const host::JobDescriptionReader job(file);
            ok = host::RunJob(Shared().printer, job, Shared().load, result, error, SpoolFile());
        } catch (const host::DescriptionError& e) {
            error = e.what();
        }
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        // parvex-print's one reading of the job's bytes: the check and the summary.
        const host::JobReadBack read = host::ReadBackJob(result);
        std::ostringstream summary;
        host::WriteJobSummary(summary, "bench.prn", result, read);
        benchmark::DoNotOptimize(summary.str().data());
        readBackSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - end).count();
        peakBytes = std::max(peakBytes, g_peak.load() - before);
        if (!read.fault.empty()) {
            state.SkipWithError(read.fault.c_str());
            break;
        }
        seconds += std::chrono::duration<double>(end - start).count();
        pluginSeconds += static_cast<double>(host::PluginClock::Nanoseconds()) * 1e-9;
        bytes = static_cast<double>(result.spoolSize);
        state.PauseTiming();
        std::vector<BYTE> written;
        standin::ReadHostFile(SpoolFile(), written);
        copy.resize(written.size());
        const auto copyStart = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), written.data(), written.size());
        benchmark::DoNotOptimize(copy.data());
        memcpySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - copyStart).count();
        state.ResumeTiming();
    }
    host::PluginClock::Enable(false);
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_page"] = seconds * 1e3 / runs / pages;
    state.counters["readback_ms_per_page"] = readBackSeconds * 1e3 / runs / pages;
    // The whole job as parvex-print runs it: reading, running and the one reading back.
    state.counters["whole_ms_per_page"] = (seconds + readBackSeconds) * 1e3 / runs / pages;
    // The read-back against the plug-in's own time in the same run.
    state.counters["readback_per_plugin"] = pluginSeconds > 0 ? readBackSeconds / pluginSeconds : 0;
    state.counters["plugin_share"] = seconds > 0 ? pluginSeconds / seconds : 0;
    state.counters["plugin_ms_per_page"] = pluginSeconds * 1e3 / runs / pages;
    state.counters["bytes_per_page"] = bytes / pages;
    state.counters["memcpy_us_per_page"] = memcpySeconds * 1e6 / runs / pages;
    state.counters["peak_MiB"] = MiB(peakBytes);
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kThroughputPages = 10;
constexpr int kJobsPerThread = 4;

// Jobs per second with state.range(0) threads in one session, each running kJobsPerThread jobs of
// kThroughputPages pages an iteration; the rate is the jobs of all threads over the wall time.
void BM_Throughput(benchmark::State& state, JobKind kind)
{
    const int threads = static_cast<int>(state.range(0));
    const host::JobDescription job = host::ReadJobDescription(JobFile(kind, kThroughputPages));
    // Each thread's spool file is emptied by each job: where the temporary folder's file system
    // frees the blocks of a truncated file slowly (this machine's discards them), the disk would
    // set the pace, so the files go to a memory-backed folder where there is one.
    std::error_code failed;
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm", failed) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::vector<std::filesystem::path> spoolFiles;
    for (int t = 0; t < threads; ++t) {
        spoolFiles.push_back(folder / ("parvex-bench-job-" + std::to_string(getpid()) + ".thread" + std::to_string(t) + ".prn"));
        TemporaryFiles().push_back(spoolFiles.back().string());
    }
    g_counting = false;
    auto session = std::make_unique<host::JobSession>(Shared().load);
    std::string failure;
    std::mutex failureLock;
    double seconds = 0;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        std::vector<std::thread> running;
        const auto start = std::chrono::steady_clock::now();
        for (int t = 0; t < threads; ++t) {
            running.emplace_back([&, t] {
                for (int n = 0; n < kJobsPerThread; ++n) {
                    host::JobResult result;
                    std::string error;
                    if (!host::RunJob(*session, Shared().printer, job, result, error,
                                      spoolFiles[static_cast<std::size_t>(t)])) {
                        std::lock_guard<std::mutex> guard(failureLock);
                        failure = error;
                        return;
                    }
                }
            });
        }
        for (std::thread& thread : running) {
            thread.join();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    const double cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    session.reset();
    g_counting = true;
    const double jobs = static_cast<double>(state.iterations()) * threads * kJobsPerThread;
    state.counters["jobs_per_s"] = seconds > 0 ? jobs / seconds : 0;
    // The processor time a job takes, all threads together: flat across thread counts when the
    // threads do not wait for each other, whatever the machine's other load leaves them.
    state.counters["cpu_ms_per_job"] = jobs > 0 ? cpuSeconds * 1e3 / jobs : 0;
    state.counters["threads"] = threads;
}

// Reading the job description alone, as the job reads it (its head, then each page checked and
// made into calls), each page dropped once read; and, in the same iteration, the JSON library's
// one pass over the same text, the limit that the read is measured against.
void BM_ReadDescription(benchmark::State& state, JobKind kind)
{
    const int pages = static_cast<int>(state.range(0));
    const std::filesystem::path& file = JobFile(kind, pages);
    std::int64_t peakBytes = 0;
    double seconds = 0;
    double librarySeconds = 0;
    for (auto _ : state) {
        const std::int64_t before = g_live.load();
        g_peak = before;
        const auto start = std::chrono::steady_clock::now();
        const host::JobDescriptionReader job(file);
        std::size_t calls = 0;
        job.ForEachPage([&](std::size_t, host::PageDescription& page) {
            calls += page.calls.size();
            return true;
        });
        benchmark::DoNotOptimize(calls);
        const auto end = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        peakBytes = std::max(peakBytes, g_peak.load() - before);
        if (!host::JsonLibraryFault(host::DescriptionText(file)).empty()) {
            state.SkipWithError("not JSON");
            break;
        }
        librarySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - end).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_page"] = seconds * 1e3 / runs / pages;
    state.counters["library_pass_ms_per_page"] = librarySeconds * 1e3 / runs / pages;
    state.counters["against_library_pass"] = librarySeconds > 0 ? seconds / librarySeconds : 0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.counters["peak_MiB"] = MiB(peakBytes);
}

// The bitmap job's pixels as the host makes them: a bottom-up 24-bit device bitmap, blue first.
struct Pixels {
    std::vector<BYTE> bytes;
    LONG stride = 0;
};

const Pixels& BitmapPixels()
{
    static const Pixels pixels = [] {
        Pixels p;
        p.stride = (kBitmapWidth * 3 + 3) & ~3;
        p.bytes.resize(static_cast<std::size_t>(p.stride) * kBitmapHeight);
        for (LONG y = 0; y < kBitmapHeight; ++y) {
            BYTE* row = p.bytes.data() + static_cast<std::ptrdiff_t>(y) * p.stride;
            for (LONG x = 0; x < kBitmapWidth; ++x) {
                BYTE rgb[3];
                host::GradientPixel(x, y, kBitmapWidth, kBitmapHeight, rgb);
                row[x * 3] = rgb[2];
                row[x * 3 + 1] = rgb[1];
                row[x * 3 + 2] = rgb[0];
            }
        }
        return p;
    }();
    return pixels;
}

constexpr int kQuality = 80;  // the sample job's JobImageCompressionQualityValue

// libjpeg-turbo on the same rows, read in place as blue, green, red.
void BM_LibjpegDirect(benchmark::State& state)
{
    const Pixels& pixels = BitmapPixels();
    std::vector<JSAMPROW> rows(kBitmapHeight);
    for (LONG y = 0; y < kBitmapHeight; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<BYTE*>(pixels.bytes.data()) + static_cast<std::ptrdiff_t>(y) * pixels.stride;
    }
    unsigned long size = 0;
    for (auto _ : state) {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        unsigned char* output = nullptr;
        size = 0;
        jpeg_mem_dest(&info, &output, &size);
        info.image_width = kBitmapWidth;
        info.image_height = kBitmapHeight;
        info.input_components = 3;
        info.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, kQuality, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            jpeg_write_scanlines(&info, rows.data() + info.next_scanline, info.image_height - info.next_scanline);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        std::free(output);
    }
    state.counters["jpeg_bytes"] = static_cast<double>(size);
}

// The plug-in's encoder on the same rows, as the bitmap job's blit hands them over.
void BM_PluginEncoder(benchmark::State& state)
{
    const Pixels& pixels = BitmapPixels();
    ULONG size = 0;
    for (auto _ : state) {
        JpegEncoder encoder(kQuality);
        size = encoder.EncodeBitmap(pixels.bytes.data(), kBitmapWidth, kBitmapHeight, pixels.stride, false, false,
                                    false, true);
        benchmark::DoNotOptimize(encoder.data());
    }
    state.counters["jpeg_bytes"] = static_cast<double>(size);
}

}  // namespace

// The 1000- and 10,000-page jobs run once: each takes seconds.
#define PARVEX_JOB_BENCHMARK(function, name, kind)                                                       \
    BENCHMARK_CAPTURE(function, name, kind)->Arg(10)->Iterations(10)->Unit(benchmark::kMillisecond);  \
    BENCHMARK_CAPTURE(function, name, kind)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);  \
    BENCHMARK_CAPTURE(function, name, kind)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)

PARVEX_JOB_BENCHMARK(BM_Job, text, JobKind::Text)->Arg(10000);
PARVEX_JOB_BENCHMARK(BM_Job, paths, JobKind::Paths);
PARVEX_JOB_BENCHMARK(BM_Job, bitmap, JobKind::Bitmap);
PARVEX_JOB_BENCHMARK(BM_Job, jpeg, JobKind::Jpeg);
PARVEX_JOB_BENCHMARK(BM_ReadDescription, text, JobKind::Text)->Arg(10000);
PARVEX_JOB_BENCHMARK(BM_ReadDescription, paths, JobKind::Paths);
PARVEX_JOB_BENCHMARK(BM_ReadDescription, bitmap, JobKind::Bitmap);
PARVEX_JOB_BENCHMARK(BM_ReadDescription, jpeg, JobKind::Jpeg);
// Jobs side by side: the same job at 1, 2, 4 and 8 threads.
#define PARVEX_THROUGHPUT_BENCHMARK(name, kind) \
    BENCHMARK_CAPTURE(BM_Throughput, name, kind)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)

PARVEX_THROUGHPUT_BENCHMARK(text, JobKind::Text);
PARVEX_THROUGHPUT_BENCHMARK(paths, JobKind::Paths);
PARVEX_THROUGHPUT_BENCHMARK(bitmap, JobKind::Bitmap);
PARVEX_THROUGHPUT_BENCHMARK(jpeg, JobKind::Jpeg);
BENCHMARK(BM_LibjpegDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluginEncoder)->Unit(benchmark::kMillisecond);

void* operator new(std::size_t size)
{
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    Count(p);
    return p;
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    const std::size_t align = static_cast<std::size_t>(alignment);
    void* p = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    Count(p);
    return p;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept
{
    if (p != nullptr) {
        Uncount(p);
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }

BENCHMARK_MAIN();
