#include "output/job_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "pxl/job_model.h"
#include "pxl/spool_reader.h"
#include "output/spool_bytes.h"

namespace host {

namespace {

std::string OffsetText(std::size_t offset)
{
    char text[48];
    std::snprintf(text, sizeof text, "offset 0x%zx (%zu)", offset, offset);
    return text;
}

// The job model's nesting rules (pxl/job_model.h), applied as the operators stream past: the first
// page or session opened inside another, page or session end without its start, and a stream that
// ends with a page or a session open.
class NestingCheck {
public:
    void Add(std::size_t stream, const pxl::Operator& op)
    {
        if (stream != stream_) {
            Close();
            stream_ = stream;
            state_ = State{};
        }
        // The messages are made only for a problem: most operators are none of these four.
        const auto page = [this] { return "page " + std::to_string(pages_); };
        if (op.name == "BeginSession") {
            if (state_.session) {
                Note(op, "BeginSession inside a session");
            }
            if (state_.page) {
                Note(op, "BeginSession inside " + page());
            }
            state_ = State{true, false};
        } else if (op.name == "EndSession") {
            if (state_.page) {
                Note(op, "EndSession inside " + page());
            }
            if (!state_.session) {
                Note(op, "EndSession without BeginSession");
            }
            state_ = State{};
        } else if (op.name == "BeginPage") {
            if (state_.page) {
                Note(op, "BeginPage inside " + page());
            }
            ++pages_;
            state_.page = true;
        } else if (op.name == "EndPage") {
            if (!state_.page) {
                Note(op, "EndPage without BeginPage");
            }
            state_.page = false;
        }
    }

    // The first problem, the ends of the streams included.
    std::optional<pxl::ModelProblem> Finish(const pxl::SpoolFile& spool)
    {
        Close();
        for (const auto& [stream, state] : ends_) {
            if (problem_ || stream >= spool.streams.size() || spool.streams[stream].stoppedByError) {
                break;
            }
            const std::size_t end = spool.streams[stream].end;
            if (state.page) {
                problem_ = pxl::ModelProblem{end, "the PCL XL stream ends inside page " + std::to_string(state.pageNumber) +
                                                      " (no EndPage)"};
            } else if (state.session) {
                problem_ = pxl::ModelProblem{end, "the PCL XL stream ends inside a session (no EndSession)"};
            }
        }
        return problem_;
    }

private:
    struct State {
        bool session = false;  // opened by BeginSession
        bool page = false;
        int pageNumber = 0;
    };

    void Note(const pxl::Operator& op, const std::string& message)
    {
        if (!problem_) {
            problem_ = pxl::ModelProblem{op.offset, message};
        }
    }

    void Close()
    {
        if (stream_ != kNone) {
            State end = state_;
            end.pageNumber = pages_;
            ends_.emplace_back(stream_, end);
        }
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t stream_ = kNone;
    State state_;
    int pages_ = 0;
    std::vector<std::pair<std::size_t, State>> ends_;
    std::optional<pxl::ModelProblem> problem_;
};

// The sessions, and the operators of each page from its BeginPage to its EndPage, counted as the
// job model nests them (a session or page that starts inside a page ends that page; operators
// outside any session open one), as the operators stream past: none is kept.
class JobCounts {
public:
    void Add(std::size_t stream, const pxl::Operator& op)
    {
        if (stream != stream_) {
            // Each stream starts outside any session and page.
            stream_ = stream;
            inSession_ = false;
            inPage_ = false;
        }
        if (op.name == "BeginSession") {
            inPage_ = false;
            ++sessions;
            inSession_ = true;
        } else if (op.name == "EndSession") {
            inPage_ = false;
            OpenSession();
            inSession_ = false;
        } else if (op.name == "BeginPage") {
            OpenSession();
            pageOperators.push_back(1);
            inPage_ = true;
        } else if (inPage_) {
            ++pageOperators.back();
            inPage_ = op.name != "EndPage";
        } else {
            OpenSession();
        }
    }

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

    std::size_t stream_ = static_cast<std::size_t>(-1);
    bool inSession_ = false;
    bool inPage_ = false;
};

}  // namespace

bool WriteStandardOutput(const std::vector<BYTE>& bytes, std::string& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot write to standard output: ") + std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

JobReadBack ReadBackJob(const JobResult& result)
{
    JobReadBack read;
    const SpoolBytes spooled(result);
    NestingCheck nesting;
    JobCounts counts;
    const pxl::SpoolFile spool =
        pxl::ReadSpool(spooled.bytes(), [&](std::size_t stream, const pxl::Operator& op) {
            nesting.Add(stream, op);
            counts.Add(stream, op);
        });
    read.bytes = spooled.bytes().size();
    read.pjlLines = spool.PjlLines().size();
    read.sessions = counts.sessions;
    read.pageOperators = std::move(counts.pageOperators);
    read.readError = spool.error;
    if (spooled.bytes().empty()) {
        read.fault = result.outputSuppressed && result.spoolSize == 0 ? std::string() : "the job wrote nothing";
    } else if (spool.error) {
        read.fault = "its output is malformed at " + OffsetText(spool.error->offset) + ": " + spool.error->message;
    } else if (spool.streams.empty()) {
        read.fault = "its output holds no PCL XL stream";
    } else if (const std::optional<pxl::ModelProblem> problem = nesting.Finish(spool)) {
        read.fault = "its output is not a whole job at " + OffsetText(problem->offset) + ": " + problem->message;
    }
    return read;
}

std::string WholeJobFault(const JobResult& result) { return ReadBackJob(result).fault; }

}  // namespace host
