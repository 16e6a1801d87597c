// The readable listing of a spool file that pxl-list prints, one string per line, made as the
// file is read: nothing of it is held but the line being made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "pxl/byte_window.h"
#include "pxl/spool_reader.h"

namespace pxl {

// Where lines go, one at a time.
using LineSink = std::function<void(const std::string& line)>;

// A reading's sink (pxl/spool_scan.h) that makes the listing's lines: "<offset, 8 hex digits>
// <kind, 8 wide><text>", kinds exit, pjl, header, page, op, data, bytes (with `full`), other, end
// and error; then, at Finish, the fault, the first stream left open and a closing count line.
class ListingWriter {
public:
    static constexpr bool kValues = true;
    static constexpr bool kDataBytes = true;

    // `full`: whole arrays and texts, and embedded data in hexadecimal, instead of cutting them short.
    ListingWriter(LineSink emit, bool full) : emit_(std::move(emit)), full_(full) {}

    void Part(SpoolPart&& part);
    void StreamBegin(std::size_t stream, const StreamHeader& header, std::size_t dataOffset);
    void OperatorRead(Operator&& op);
    void OperatorCode(std::uint8_t, std::size_t) {}
    void Data(const EmbeddedData& data);
    bool WantsDataBytes() const { return full_; }
    void DataBytes(std::size_t offset, const std::uint8_t* bytes, std::size_t count);
    void StreamEnd(std::size_t index, XlStream&& stream, SpoolPart&& part);
    // The input of `size` bytes was read, up to its fault, if any.
    void Finish(const std::optional<ReadError>& error, std::size_t size);

    // The first stream that ended with a page or a session open.
    const std::optional<ModelProblem>& unclosed() const { return unclosed_; }

private:
    void FlushBytes();

    LineSink emit_;
    bool full_;
    std::size_t pjlLines_ = 0;
    std::size_t streams_ = 0;
    std::size_t operators_ = 0;
    std::size_t pages_ = 0;
    std::size_t streamOperators_ = 0;
    std::size_t streamPages_ = 0;
    std::optional<ModelProblem> unclosed_;
    // With `full`, the embedded data's bytes of the line being made (32 a line).
    std::size_t dataEnd_ = 0;
    std::size_t lineOffset_ = 0;
    std::string hex_;
};

std::vector<std::string> ListingLines(const SpoolFile& file);
// `full`: whole arrays, texts and embedded data (in hexadecimal, from `bytes`, the file read).
std::vector<std::string> ListingLines(const SpoolFile& file, std::span<const std::uint8_t> bytes, bool full);

// The listing (or with `summary` the summary) of what `in` holds, named `shown` in messages, as
// pxl-list prints it, and its exit status.
int ListJob(ByteWindow& in, const std::string& shown, bool summary, bool full, std::ostream& out, std::ostream& err);

// pxl-list [--summary] [--full] FILE: the listing (or the summary) on out, faults on err; FILE "-"
// is read from `in`. The input is read through a window of fixed size, as the listing is written:
// a job of any length is listed in bounded memory. Returns 0 for a whole, well-formed job, 1 for
// a malformed, incomplete or empty one, 2 for a usage error or a file that cannot be read.
int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   std::istream& in);
int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace pxl
