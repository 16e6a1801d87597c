/*
 * Turns a finished run into a text report. WriteJobSummary reads the job's bytes back, feeding
 * each operator to a JobCounts, and then prints the totals, the operators per page, the calls to
 * the universal driver and a fault if reading met one. Session and page counts come from the
 * bytes, the document count from the run's result. WriteCallListing needs no reading and prints
 * one line for each recorded call.
 */
#include "job_summary.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "pxl/spool_reader.h"
#include "spool_bytes.h"

namespace host {

namespace {

// The sessions, and the operators of each page from its BeginPage to its EndPage, counted as the
// job model nests them (a session or page that starts inside a page ends that page; operators
// outside any session open one), as the operators stream past: none is kept.
class JobCounts {
public:
    // Tracks nesting with two flags. BeginSession, BeginPage, one other operator, EndPage,
    // EndSession gives one session and one page of 3 operators.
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
            // An EndSession with no session open still counts as one: it is opened here and closed
            // on the next line.
            OpenSession();
            inSession_ = false;
        } else if (op.name == "BeginPage") {
            OpenSession();
            // Starts at 1 because BeginPage itself belongs to the page's count.
            pageOperators.push_back(1);
            inPage_ = true;
        } else if (inPage_) {
            // Counted before the name is tested, so EndPage is included in the page it closes.
            ++pageOperators.back();
            inPage_ = op.name != "EndPage";
        } else {
            // Operators between pages are added to no page, but they do open a session if none is
            // open.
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

    // The largest size_t, which differs from a first stream index such as 0, so the first operator
    // takes the new-stream path.
    std::size_t stream_ = static_cast<std::size_t>(-1);
    bool inSession_ = false;
    bool inPage_ = false;
};

}  // namespace

void WriteJobSummary(std::ostream& out, const std::string& outputName, const JobResult& result)
{
    const SpoolBytes spooled(result);
    JobCounts counts;
    const pxl::SpoolFile spool = pxl::ReadSpool(
        spooled.bytes(), [&](std::size_t stream, const pxl::Operator& op) { counts.Add(stream, op); });
    // Read only after ReadSpool has returned, since the callback fills the counts during that
    // call.
    const std::size_t pages = counts.pageOperators.size();
    out << "wrote " << outputName << ": " << spooled.bytes().size() << " bytes, " << result.documents
        << (result.documents == 1 ? " document, " : " documents, ") << pages << (pages == 1 ? " page, " : " pages, ")
        << spool.PjlLines().size() << " PJL lines, " << counts.sessions
        << (counts.sessions == 1 ? " PCL XL session\n" : " PCL XL sessions\n");
    for (std::size_t number = 1; number <= pages; ++number) {
        out << "  page " << number << ": " << counts.pageOperators[number - 1] << " PCL XL operators\n";
    }
    // A map, so the functions are listed in name order, not in the order they were called.
    std::map<std::string, int> unidrv;
    for (const UnidrvCallRecord& call : result.unidrv) {
        ++unidrv[call.function];
    }
    out << "  universal driver:";
    // A space before the first entry and a comma before the later ones.
    const char* separator = " ";
    for (const auto& [function, count] : unidrv) {
        out << separator << function << " " << count;
        separator = ", ";
    }
    out << "\n";
    std::vector<std::pair<std::string, int>> left;  // in the order the kinds first appear
    for (const CallOutcome& call : result.calls) {
        if (!call.left) {
            continue;
        }
        const std::string kind = CallKindName(call.kind);
        // A linear search in a vector keeps the order of first appearance, which a map would lose.
        // Kinds B, A, B are listed as B 2, A 1.
        auto found = std::find_if(left.begin(), left.end(), [&](const auto& entry) { return entry.first == kind; });
        if (found == left.end()) {
            left.emplace_back(kind, 1);
        } else {
            ++found->second;
        }
    }
    // Said only when there is something to say: those calls are missing from the output.
    if (!left.empty()) {
        out << "  left to the universal driver, not drawn by this host:";
        separator = " ";
        for (const auto& [kind, count] : left) {
            out << separator << kind << " " << count;
            separator = ", ";
        }
        out << "\n";
    }
    // A fault does not suppress the report; it is added after the counts.
    if (!spool.Ok()) {
        out << "  the output has a fault at byte " << spool.error->offset << ": " << spool.error->message
            << "\n";
    }
}

void WriteCallListing(std::ostream& out, const JobResult& result)
{
    for (const CallOutcome& call : result.calls) {
        out << call.where << " " << CallKindName(call.kind);
        if (!call.name.empty()) {
            out << " " << call.name;
        }
        out << ": ";
        // An escape prints its detail whether or not it was passed on. Other kinds show a detail
        // only when the call was left to the universal driver.
        if (call.kind == CallKind::Escape) {
            out << (call.left ? "passed on to the universal driver, " : "") << call.detail;
        } else {
            out << (call.left ? "left to the universal driver" : "drawn by the plug-in");
            if (call.left && !call.detail.empty()) {
                out << " (" << call.detail << ")";
            }
        }
        out << "\n";
    }
}

}  // namespace host
