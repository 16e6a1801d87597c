/*
 * Reads a whole spool file from memory into a SpoolFile, or passes its operators to a visitor on
 * the way. The ReadSpool overloads all end in Read, which runs a scanner over the bytes with a
 * FileSink as receiver. The sink gathers one stream's operators and moves them into the file at
 * StreamEnd. The SpoolFile methods then pick lines, trailing parts or operators out of the result
 * as copies.
 */
#include "pxl/spool_reader.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "pxl/spool_scan.h"

namespace pxl {
namespace {

// Keeps what the reading finds in a SpoolFile; with `visit`, each stream's operators go there
// instead, each once whole (its embedded data attached).
class FileSink {
public:
    static constexpr bool kValues = true;
    static constexpr bool kDataBytes = false;

    FileSink(SpoolFile& file, const StreamOperatorVisitor* visit) : file_(file), visit_(visit) {}

    void Part(SpoolPart&& part) { file_.parts.push_back(std::move(part)); }
    void StreamBegin(std::size_t stream, const StreamHeader&, std::size_t) { stream_ = stream; }
    void OperatorRead(Operator&& op) {
        // Data for an operator arrives after the operator itself, so the visitor gets each one
        // only when the next comes or the stream ends. Calling it here with `op` would hand over
        // an operator without its data.
        if (visit_ != nullptr) Flush();
        operators_.push_back(std::move(op));
    }
    void OperatorCode(std::uint8_t, std::size_t) {}
    // Needs an operator of this stream in the buffer; the latest one is always still there, since
    // Flush runs only before the next is added or at the end.
    void Data(const EmbeddedData& data) { operators_.back().data = data; }
    void DataBytes(std::size_t, const std::uint8_t*, std::size_t) {}
    void StreamEnd(std::size_t, XlStream&& stream, SpoolPart&& part) {
        // Hands over the last operator, which no other follows. The buffer is then empty, which is
        // why `operators` stays empty for a visited stream.
        if (visit_ != nullptr) Flush();
        stream.operators = std::move(operators_);
        // A moved-from vector has no promised content, and the next stream uses this one again.
        operators_.clear();
        file_.streams.push_back(std::move(stream));
        file_.parts.push_back(std::move(part));
    }

private:
    void Flush() {
        for (const Operator& op : operators_) (*visit_)(stream_, op);
        operators_.clear();
    }

    SpoolFile& file_;
    const StreamOperatorVisitor* visit_;
    std::size_t stream_ = 0;
    std::vector<Operator> operators_;
};

SpoolFile Read(std::span<const std::uint8_t> bytes, const StreamOperatorVisitor* visit) {
    SpoolFile file;
    file.size = bytes.size();
    ByteWindow in(bytes);
    FileSink sink(file, visit);
    scan::SpoolScanner<FileSink> scanner(in, sink);
    file.error = scanner.Run();
    return file;
}

}  // namespace

std::vector<std::string> SpoolFile::PjlLines() const {
    std::vector<std::string> lines;
    for (const SpoolPart& part : parts) {
        if (part.kind == PartKind::PjlLine || part.kind == PartKind::EnterLanguage) lines.push_back(part.text);
    }
    return lines;
}

std::vector<SpoolPart> SpoolFile::Trailer() const {
    std::vector<SpoolPart> trailer;
    for (const SpoolPart& part : parts) {
        if (part.kind == PartKind::XlStream) {
            // Each stream discards what was gathered before it. From exit, PJL, stream, exit, PJL
            // only the last two parts remain.
            trailer.clear();
        } else {
            trailer.push_back(part);
        }
    }
    // Without a stream nothing was discarded, and a file of PJL lines alone would count wholly as
    // trailer.
    if (streams.empty()) trailer.clear();
    return trailer;
}

std::vector<Operator> SpoolFile::Operators() const {
    std::vector<Operator> all;
    for (const XlStream& stream : streams) all.insert(all.end(), stream.operators.begin(), stream.operators.end());
    return all;
}

SpoolFile ReadSpool(std::span<const std::uint8_t> bytes) { return Read(bytes, nullptr); }

SpoolFile ReadSpool(std::span<const std::uint8_t> bytes, const StreamOperatorVisitor& visit) {
    return Read(bytes, &visit);
}

SpoolFile ReadSpool(std::string_view bytes) {
    // The span views the same memory, so nothing is copied before reading.
    return ReadSpool(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace pxl
