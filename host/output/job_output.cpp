/*
 * Sends a job's bytes to standard output, and reads them back to tell whether they form a whole
 * job. ReadBackJob runs a scanner over the bytes with a ReadBackSink as receiver, copies the
 * sink's counts into a JobReadBack and chooses one fault text from what the scan found.
 * WholeJobFault returns just that text. Writing takes the bytes from memory or, for a job spooled
 * to a file, block by block from there.
 */
#include "output/job_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "output/spool_bytes.h"
#include "pxl/spool_scan.h"
#include "pxl/standard_output.h"

namespace host {

namespace {

// Gives the offset in hexadecimal and decimal: 255 becomes "offset 0xff (255)".
std::string OffsetText(std::size_t offset)
{
    char text[48];
    std::snprintf(text, sizeof text, "offset 0x%zx (%zu)", offset, offset);
    return text;
}

// What the check and the summary need of the bytes, as the reading hands them over: the PJL
// lines, the streams and the first one left open, and the sessions and each page's operators,
// counted as the job model nests them (a session or page that starts inside a page ends that
// page; operators outside any session open one). Nothing is kept of an operator but its code.
class ReadBackSink {
public:
    // Neither operator values nor data bytes are used here: the handlers for them are empty, and
    // the counting rests on OperatorCode.
    static constexpr bool kValues = false;
    static constexpr bool kDataBytes = false;

    void Part(pxl::SpoolPart&& part)
    {
        // The part that enters the language is counted as a PJL line too.
        if (part.kind == pxl::PartKind::PjlLine || part.kind == pxl::PartKind::EnterLanguage) {
            ++pjlLines;
        }
    }
    void StreamBegin(std::size_t, const pxl::StreamHeader&, std::size_t)
    {
        // Each stream starts outside any session and page.
        inSession_ = false;
        inPage_ = false;
    }
    void OperatorRead(pxl::Operator&&) {}
    void OperatorCode(std::uint8_t code, std::size_t)
    {
        switch (code) {
        case pxl::kBeginSession:
            inPage_ = false;
            ++sessions;
            inSession_ = true;
            break;
        case pxl::kEndSession:
            inPage_ = false;
            // An end without an open session still counts one, opened here and closed at once.
            OpenSession();
            inSession_ = false;
            break;
        case pxl::kBeginPage:
            OpenSession();
            // The count begins with BeginPage itself; a page of BeginPage, two operators and
            // EndPage comes to 4.
            pageOperators.push_back(1);
            inPage_ = true;
            break;
        default:
            if (inPage_) {
                ++pageOperators.back();
                // EndPage has already been counted above when it closes the page.
                inPage_ = code != pxl::kEndPage;
            } else {
                OpenSession();
            }
            break;
        }
    }
    void Data(const pxl::EmbeddedData&) {}
    void DataBytes(std::size_t, const std::uint8_t*, std::size_t) {}
    void StreamEnd(std::size_t, pxl::XlStream&& stream, pxl::SpoolPart&&)
    {
        ++streams;
        // Keeps the problem of the first unclosed stream, so the fault reported is the earliest
        // one; later streams do not replace it.
        if (stream.unclosed && !unclosed) {
            unclosed = std::move(stream.unclosed);
        }
    }

    std::size_t pjlLines = 0;
    std::size_t streams = 0;
    std::optional<pxl::ModelProblem> unclosed;
    std::size_t sessions = 0;
    std::vector<std::size_t> pageOperators;

private:
    void OpenSession()
    {
        if (!inSession_) {
            ++sessions;
            inSession_ = true;
        }
    }

    bool inSession_ = false;
    bool inPage_ = false;
};

}  // namespace

namespace {

bool WriteAll(const BYTE* bytes, std::size_t size, std::string& error)
{
    // WriteAllTo returns an error number, with 0 for success, so the message is built from that
    // value and not from errno.
    if (const int number = pxl::WriteAllTo(STDOUT_FILENO, reinterpret_cast<const char*>(bytes), size); number != 0) {
        error = std::string("cannot write to standard output: ") + std::strerror(number);
        return false;
    }
    return true;
}

}  // namespace

bool WriteStandardOutput(const std::vector<BYTE>& bytes, std::string& error)
{
    return WriteAll(bytes.data(), bytes.size(), error);
}

bool WriteStandardOutput(const JobResult& result, std::string& error)
{
    // An empty path means that the result holds the bytes in memory.
    if (result.spoolFile.empty()) {
        return WriteStandardOutput(result.spool, error);
    }
    std::string failure;
    pxl::FileSource file;
    if (!file.Open(result.spoolFile, failure)) {
        error = failure;
        return false;
    }
    // The one buffer is reused for each read, so memory use does not grow with the job. If reads
    // fill the block, a 600 KiB file goes out as 256, 256 and 88 KiB.
    std::vector<BYTE> block(256 * 1024);
    for (;;) {
        std::size_t got = 0;
        if (!file.Read(block.data(), block.size(), got)) {
            error = "cannot read " + result.spoolFile.string() + ": " + std::strerror(errno);
            return false;
        }
        // A successful read of zero bytes is the end of the file, so an empty file writes nothing
        // and succeeds.
        if (got == 0) {
            return true;
        }
        if (!WriteAll(block.data(), got, error)) {
            return false;
        }
    }
}

JobReadBack ReadBackJob(const JobResult& result)
{
    JobReadBack read;
    SpoolBytes spooled(result);
    ReadBackSink sink;
    pxl::scan::SpoolScanner<ReadBackSink> scanner(spooled.window(), sink);
    // Fills the sink as it goes; after an error the counts cover what was handed over before it.
    const std::optional<pxl::ReadError> error = scanner.Run();
    read.bytes = spooled.size();
    read.pjlLines = sink.pjlLines;
    read.sessions = sink.sessions;
    // The vector is moved out, so the sink's page counts must not be used below; its `streams` and
    // `unclosed` still are.
    read.pageOperators = std::move(sink.pageOperators);
    read.readError = error;
    // The first matching case wins, so the order matters. No bytes passes as whole only if
    // suppression was asked for and the run also recorded a size of zero.
    if (read.bytes == 0) {
        read.fault = result.outputSuppressed && result.spoolSize == 0 ? std::string() : "the job wrote nothing";
    } else if (!spooled.window().ok()) {
        read.fault = "its output cannot be read back";
    } else if (error && error->kind == pxl::ErrorKind::OperatorNesting) {
        read.fault = "its output is not a whole job at " + OffsetText(error->offset) + ": " + error->message;
    } else if (error) {
        read.fault = "its output is malformed at " + OffsetText(error->offset) + ": " + error->message;
    } else if (sink.streams == 0) {
        // Reached when the scan had no error but met no stream, as with a job of PJL lines alone.
        read.fault = "its output holds no PCL XL stream";
    } else if (sink.unclosed) {
        read.fault = "its output is not a whole job at " + OffsetText(sink.unclosed->offset) + ": " + sink.unclosed->message;
    }
    return read;
}

// Scans the whole output on each call; a caller that also needs the counts should call ReadBackJob
// once and keep its result.
std::string WholeJobFault(const JobResult& result) { return ReadBackJob(result).fault; }

}  // namespace host
