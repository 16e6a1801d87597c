/*
 * Prints the report of a run from figures gathered beforehand. WriteJobSummary combines the run's
 * result with what ReadBackJob found, so it does not touch the job's bytes itself.
 * WriteCallListing uses the result alone and gives each recorded call a line.
 */
#include "output/job_summary.h"


namespace host {

void WriteJobSummary(std::ostream& out, const std::string& outputName, const JobResult& result,
                     const JobReadBack& read)
{
    // The page count comes from the bytes read back, not from `result.pages`, so the two can
    // differ when the output is faulty.
    const std::size_t pages = read.pageOperators.size();
    out << "wrote " << outputName << ": " << read.bytes << " bytes, " << result.documents
        << (result.documents == 1 ? " document, " : " documents, ") << pages << (pages == 1 ? " page, " : " pages, ")
        << read.pjlLines << " PJL lines, " << read.sessions
        << (read.sessions == 1 ? " PCL XL session\n" : " PCL XL sessions\n");
    // Pages are numbered from 1 and the vector from 0, so page 1 prints entry 0.
    for (std::size_t number = 1; number <= pages; ++number) {
        out << "  page " << number << ": " << read.pageOperators[number - 1] << " PCL XL operators\n";
    }
    out << "  universal driver:";
    const char* separator = " ";
    for (const auto& [function, count] : result.unidrv.counts()) {
        out << separator << function << " " << count;
        separator = ", ";
    }
    out << "\n";
    // Said only when there is something to say: those calls are missing from the output.
    if (!result.left.empty()) {
        out << "  left to the universal driver, not drawn by this host:";
        // Set back to a space, because the loop above may have left it as a comma.
        separator = " ";
        for (const auto& [kind, count] : result.left) {
            out << separator << CallKindName(kind) << " " << count;
            separator = ", ";
        }
        out << "\n";
    }
    // Printed last and in addition to the counts.
    if (read.readError) {
        out << "  the output has a fault at byte " << read.readError->offset << ": " << read.readError->message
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
            // The reason appears in brackets only for a call that was left and has one; a detail
            // on a drawn call is not shown.
            if (call.left && !call.detail.empty()) {
                out << " (" << call.detail << ")";
            }
        }
        out << "\n";
    }
}

}  // namespace host
