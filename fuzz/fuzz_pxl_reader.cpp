// Arbitrary bytes through the PCL XL and PJL reader behind pxl-list: the spool split, the job
// model with its page summaries, every value read back as numbers and text, and the listing.
// Offsets the reader hands out must lie inside the file. The same bytes read as pxl-list reads
// them, through a window whose edges the input places, list alike; and the host's read-back of
// a job, which keeps no values, finds the same fault and the same pages.
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "output/job_output.h"
#include "pxl/job_model.h"
#include "pxl/listing.h"
#include "pxl/spool_scan.h"
#include "pxl/value_format.h"

namespace {

void ReadValues(const pxl::Operator& op, std::size_t size)
{
    fuzz::Check(op.start <= op.offset && op.offset < size);
    for (const pxl::Attribute& attribute : op.attributes) {
        fuzz::Check(attribute.offset < size);
        pxl::FormatTypedAttribute(attribute);
        for (std::size_t i = 0; i <= attribute.value.Count(); ++i) {
            attribute.value.Int(i);
            attribute.value.Number(i);
        }
        attribute.value.Text();
        attribute.value.TypeName();
        op.Find(attribute.id);
    }
    if (op.data.has_value()) {
        fuzz::Check(op.data->dataOffset <= size && op.data->length <= size - op.data->dataOffset);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data, size);
    const pxl::Job job = pxl::ReadJob(bytes);
    fuzz::Check(job.spool.size == size);
    for (const pxl::SpoolPart& part : job.spool.parts) {
        fuzz::Check(part.offset <= size && part.length <= size - part.offset);
        if (part.kind == pxl::PartKind::XlStream) {
            fuzz::Check(part.stream < job.spool.streams.size());
        }
    }
    for (const pxl::XlStream& stream : job.spool.streams) {
        fuzz::Check(stream.dataOffset <= size && stream.end <= size);
        for (const pxl::Operator& op : stream.operators) {
            ReadValues(op, size);
        }
    }
    job.spool.PjlLines();
    job.spool.Trailer();
    job.spool.Operators();

    job.model.PageSummaries();
    for (std::size_t number = 1; number <= job.model.PageCount(); ++number) {
        const pxl::Page* page = job.model.GetPage(static_cast<int>(number));
        fuzz::Check(page != nullptr);
        page->Summary({"MediaSource", "MediaSize", "Orientation", "DuplexPageMode"});
        page->OperatorsNamed("ReadImage");
        page->Find("PageCopies");
    }
    for (const pxl::Session& session : job.model.sessions) {
        session.Find("Measure");
        session.FindOperator("SetColorSpace");
    }
    fuzz::Check(job.model.GetPage(0) == nullptr);

    const std::vector<std::string> lines = pxl::ListingLines(job.spool);
    fuzz::Check(!lines.empty());

    // After a fault, standard input is read no further: its count of bytes is of those read.
    const auto counted = [&](std::string listing) {
        if (job.spool.error && !listing.empty()) {
            listing.pop_back();
            listing.erase(listing.rfind('\n') + 1);
        }
        return listing;
    };
    // With --full, embedded data longer than the window holds is shown as it passes on standard
    // input: a cut of it is found after its data line.
    const bool longDataCut = job.spool.error && job.spool.error->kind == pxl::ErrorKind::EmbeddedDataPastEnd &&
                             job.spool.error->message.find(" runs past") != std::string::npos &&
                             std::stoull(job.spool.error->message.substr(17)) > pxl::kLongestLine;
    for (bool full : {false, true}) {
        if (full && longDataCut) continue;
        std::string whole;
        for (const std::string& line : pxl::ListingLines(job.spool, bytes, full)) whole += line + "\n";
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        pxl::StreamSource source(in);
        pxl::ByteWindow window(source, 1 + (size > 0 ? data[0] % 64 : 0));
        std::ostringstream out;
        std::ostringstream err;
        pxl::ListJob(window, "standard input", false, full, out, err);
        fuzz::Check(counted(out.str()) == counted(whole));
    }

    host::JobResult result;
    result.spool.assign(data, data + size);
    result.spoolSize = size;
    const host::JobReadBack read = host::ReadBackJob(result);
    fuzz::Check(read.bytes == size);
    fuzz::Check(read.readError.has_value() == job.spool.error.has_value());
    if (read.readError) {
        fuzz::Check(read.readError->offset == job.spool.error->offset && read.readError->message == job.spool.error->message);
    }
    fuzz::Check(read.pageOperators.size() == job.model.PageCount());
    fuzz::Check(read.pjlLines == job.spool.PjlLines().size());
    return 0;
}
