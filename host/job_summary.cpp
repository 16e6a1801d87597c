#include "job_summary.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "pxl/job_model.h"

namespace host {

void WriteJobSummary(std::ostream& out, const std::string& outputName, const JobResult& result)
{
    const pxl::Job job = pxl::ReadJob(std::span<const std::uint8_t>(result.spool.data(), result.spool.size()));
    out << "wrote " << outputName << ": " << result.spool.size() << " bytes, " << result.documents
        << (result.documents == 1 ? " document, " : " documents, ") << job.model.PageCount()
        << (job.model.PageCount() == 1 ? " page, " : " pages, ") << job.spool.PjlLines().size() << " PJL lines, "
        << job.model.sessions.size() << (job.model.sessions.size() == 1 ? " PCL XL session\n" : " PCL XL sessions\n");
    for (std::size_t number = 1; number <= job.model.PageCount(); ++number) {
        const pxl::Page* page = job.model.GetPage(static_cast<int>(number));
        out << "  page " << number << ": " << page->body.size() + 1 + (page->end ? 1 : 0) << " PCL XL operators\n";
    }
    std::map<std::string, int> unidrv;
    for (const UnidrvCallRecord& call : result.unidrv) {
        ++unidrv[call.function];
    }
    out << "  universal driver:";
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
        auto found = std::find_if(left.begin(), left.end(), [&](const auto& entry) { return entry.first == kind; });
        if (found == left.end()) {
            left.emplace_back(kind, 1);
        } else {
            ++found->second;
        }
    }
    out << "  left to the universal driver, not drawn by this host:";
    separator = " ";
    for (const auto& [kind, count] : left) {
        out << separator << kind << " " << count;
        separator = ", ";
    }
    out << (left.empty() ? " none\n" : "\n");
    if (!job.spool.Ok()) {
        out << "  the output has a fault at byte " << job.spool.error->offset << ": " << job.spool.error->message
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
