#include "job_summary.h"

#include <map>

#include "pxl/job_model.h"
#include "spool_bytes.h"

namespace host {

void WriteJobSummary(std::ostream& out, const std::string& outputName, const JobResult& result)
{
    const SpoolBytes spooled(result);
    const pxl::Job job = pxl::ReadJob(spooled.bytes());
    out << "wrote " << outputName << ": " << spooled.bytes().size() << " bytes, " << result.documents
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
    if (!job.spool.Ok()) {
        out << "  the output has a fault at byte " << job.spool.error->offset << ": " << job.spool.error->message
            << "\n";
    }
}

}  // namespace host
