// Splits a spool file into what a PCL XL printer job holds: universal exit language sequences, PJL
// lines, and PCL XL streams (stream header line, then operators), in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pxl/read_error.h"
#include "pxl/xl_elements.h"
#include "pxl/xl_nesting.h"

namespace pxl {

enum class PartKind {
    ExitLanguage,   // ESC "%-12345X"
    PjlLine,        // a PJL line; text holds it without its line feed
    EnterLanguage,  // the PJL line that switches the printer to a language, e.g. "@PJL ENTER LANGUAGE=PCLXL"
    XlStream,       // a PCL XL stream: see SpoolFile::streams[stream]
    OtherLanguage,  // data of a language other than PCL XL, up to the next exit sequence
};

struct StreamHeader {
    std::size_t offset = 0;
    std::string text;       // the header line without its line feed
    char binding = 0;       // ')' low byte first, '(' high byte first
    // The ';'-separated fields after the binding and its space: stream class name, protocol class,
    // revision and the free comment (which may itself hold ';').
    std::string streamClass;
    std::string protocolClass;
    std::string revision;
    std::string comment;
};

struct XlStream {
    StreamHeader header;
    std::size_t dataOffset = 0;  // first byte after the header line
    std::vector<Operator> operators;
    std::size_t end = 0;         // where the binary data stopped
    bool endedByExit = false;    // closed by an exit language sequence rather than the end of file
    bool stoppedByError = false; // cut short by the file's fault (SpoolFile::error), at end
    // Where a stream that was not cut short ends with a page or a session open (the nesting rule
    // of pxl/xl_nesting.h); the job is then incomplete.
    std::optional<ModelProblem> unclosed;
};

struct SpoolPart {
    PartKind kind = PartKind::PjlLine;
    std::size_t offset = 0;
    std::size_t length = 0;  // bytes in the file, line feed included
    std::string text;        // PJL text; for EnterLanguage as well
    std::size_t stream = 0;  // XlStream: index into SpoolFile::streams
};

struct SpoolFile {
    std::size_t size = 0;
    std::vector<SpoolPart> parts;
    std::vector<XlStream> streams;
    // The first fault, a session or page out of place included; everything before it is in
    // parts and streams.
    std::optional<ReadError> error;

    bool Ok() const { return !error.has_value(); }
    // Every PJL line in file order, the enter-language lines included.
    std::vector<std::string> PjlLines() const;
    // The parts after the last PCL XL stream (the closing exit sequence, "@PJL EOJ", ...).
    std::vector<SpoolPart> Trailer() const;
    // The operators of every stream, in file order.
    std::vector<Operator> Operators() const;
};

SpoolFile ReadSpool(std::span<const std::uint8_t> bytes);
// The same in one pass that keeps no operator: each stream's operators go to `visit` with the
// stream's index, in file order, and XlStream::operators stays empty.
using StreamOperatorVisitor = std::function<void(std::size_t stream, const Operator&)>;
SpoolFile ReadSpool(std::span<const std::uint8_t> bytes, const StreamOperatorVisitor& visit);
SpoolFile ReadSpool(std::string_view bytes);

}  // namespace pxl
