/*
 * Prints a spool file as text lines and runs the pxl-list command. RunListCommand checks the
 * arguments and opens the input, ListJob picks the full listing or the summary, and List lets a
 * scanner drive the chosen writer and turns the outcome into an exit status. ListingWriter
 * receives the parts, operators and data as they are read and emits lines at once, so it keeps
 * only counters, the first unclosed stream and the hexadecimal line in progress. Finish has to
 * come last, as it prints the faults and totals. ListingLines drives the same writer from a file
 * already read.
 */
#include "pxl/listing.h"

#include <cstdio>
#include <iostream>

#include "pxl/job_digest.h"
#include "pxl/read_error.h"
#include "pxl/spool_scan.h"
#include "pxl/value_format.h"

namespace pxl {
namespace {

constexpr std::size_t kBytesPerLine = 32;

// Offset 26, kind "op" and text "BeginPage" give "0000001a  op      BeginPage". The precision is
// needed because a string_view need not end in a null byte. A 64-bit offset may widen to 16
// digits, and the head still fits its 32 bytes with the kinds used here.
std::string Line(std::size_t offset, std::string_view kind, std::string_view text) {
    char head[32];
    std::snprintf(head, sizeof head, "%08zx  %-8.*s", offset, static_cast<int>(kind.size()), kind.data());
    return head + std::string(text);
}

// Control bytes would garble a terminal; show them as \xNN.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // be escaped as control bytes. They are passed through, which leaves UTF-8 text readable.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Only 1 takes the singular: "0 pages", "1 page", "2 pages".
std::string Plural(std::size_t count, std::string_view word) {
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

std::string OperatorText(const Operator& op, bool full) {
    std::string text(op.name);
    for (const Attribute& attribute : op.attributes) text += "  " + FormatTypedAttribute(attribute, full);
    return text;
}

}  // namespace

void ListingWriter::Part(SpoolPart&& part) {
    switch (part.kind) {
        case PartKind::ExitLanguage: emit_(Line(part.offset, "exit", "ESC %-12345X")); break;
        case PartKind::PjlLine:
        // The enter-language line is a PJL line too and counts as one in the totals.
        case PartKind::EnterLanguage:
            ++pjlLines_;
            emit_(Line(part.offset, "pjl", Printable(part.text)));
            break;
        case PartKind::OtherLanguage:
            emit_(Line(part.offset, "other", Plural(part.length, "byte") + " of another language"));
            break;
        // A PCL XL stream gets its lines from StreamBegin, OperatorRead, Data and StreamEnd, so
        // its part adds none.
        case PartKind::XlStream: break;
    }
}

void ListingWriter::StreamBegin(std::size_t, const StreamHeader& header, std::size_t) {
    ++streams_;
    // The per-stream counters restart here for the "end" line; streams_, operators_ and pages_ run
    // on for the closing count.
    streamOperators_ = 0;
    streamPages_ = 0;
    const std::string order = header.binding == ')' ? "low byte first" : "high byte first";
    emit_(Line(header.offset, "header",
               Printable(header.text) + "  (" + order + ", protocol class " + Printable(header.protocolClass) + "." +
                   Printable(header.revision) + ")"));
}

void ListingWriter::OperatorRead(Operator&& op) {
    ++operators_;
    ++streamOperators_;
    if (op.name == "BeginPage") {
        ++pages_;
        // The "page" line stands before its BeginPage line, at the same offset. Its number
        // restarts with each stream: for streams of 3 and 2 pages the last one reads 2, while
        // Finish counts 5. Page::number in the job model runs over the whole file instead.
        emit_(Line(op.start, "page", std::to_string(++streamPages_)));
    }
    emit_(Line(op.start, "op", OperatorText(op, full_)));
}

void ListingWriter::Data(const EmbeddedData& data) {
    char text[64];
    std::snprintf(text, sizeof text, "%u bytes at 0x%08zx", data.length, data.dataOffset);
    emit_(Line(data.offset, "data", text));
    // Sets up the line state that DataBytes works with, so it must run before the first bytes of
    // this data arrive. dataEnd_ is the offset just past the last byte.
    dataEnd_ = data.dataOffset + data.length;
    lineOffset_ = data.dataOffset;
    hex_.clear();
}

// The bytes may come in several pieces: hex_ and lineOffset_ carry a part-filled line from one
// call to the next, so line breaks depend on the data's start and not on the pieces. For 40 bytes
// at 0x100, a line of 32 goes out when `next` is 0x120 and one of 8 when it reaches dataEnd_,
// 0x128.
void ListingWriter::DataBytes(std::size_t offset, const std::uint8_t* bytes, std::size_t count) {
    if (!full_) return;
    for (std::size_t i = 0; i < count; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", bytes[i]);
        hex_ += (hex_.empty() ? "" : " ") + std::string(byte);
        const std::size_t next = offset + i + 1;
        if (next - lineOffset_ == kBytesPerLine || next == dataEnd_) {
            // FlushBytes labels the line with lineOffset_, so that may move on only afterwards.
            FlushBytes();
            lineOffset_ = next;
        }
    }
}

// An empty buffer makes no line, which lets StreamEnd call this whether or not bytes are waiting.
void ListingWriter::FlushBytes() {
    if (!hex_.empty()) emit_(Line(lineOffset_, "bytes", hex_));
    hex_.clear();
}

void ListingWriter::StreamEnd(std::size_t, XlStream&& stream, SpoolPart&&) {
    FlushBytes();  // the bytes of data that the input cut short
    if (stream.stoppedByError) return;  // the error line says where and why
    if (stream.unclosed && !unclosed_) unclosed_ = stream.unclosed;
    emit_(Line(stream.end, "end",
               std::string(stream.endedByExit ? "PCL XL stream ends: " : "PCL XL stream ends with the file: ") +
                   Plural(streamOperators_, "operator") + ", " + Plural(streamPages_, "page")));
}

// Both fault lines can appear, when one stream ends unclosed and a later one is malformed. The
// closing count has no offset or kind column.
void ListingWriter::Finish(const std::optional<ReadError>& error, std::size_t size) {
    if (error) emit_(Line(error->offset, "error", error->message));
    if (unclosed_) emit_(Line(unclosed_->offset, "error", unclosed_->message));
    emit_(Plural(size, "byte") + ", " + Plural(pjlLines_, "PJL line") + ", " + Plural(streams_, "PCL XL stream") +
          ", " + Plural(operators_, "operator") + ", " + Plural(pages_, "page"));
}

std::vector<std::string> ListingLines(const SpoolFile& file) { return ListingLines(file, {}, false); }

std::vector<std::string> ListingLines(const SpoolFile& file, std::span<const std::uint8_t> bytes, bool full) {
    std::vector<std::string> lines;
    ListingWriter writer([&](const std::string& line) { lines.push_back(line); }, full);
    Replay(file, bytes, writer);
    writer.Finish(file.error, file.size);
    return lines;
}

int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return RunListCommand(arguments, out, err, std::cin);
}

namespace {

// Reads the input into `writer` (a ListingWriter or DigestWriter) and says how it ended.
template <typename Writer>
int List(ByteWindow& in, Writer& writer, const std::string& shown, std::ostream& err) {
    scan::SpoolScanner<Writer> scanner(in, writer);
    const std::optional<ReadError> error = scanner.Run();
    // A failed read comes before all other outcomes, since the scanner may have taken the missing
    // bytes for the end of the file. No closing count is printed then.
    if (!in.ok()) {
        err << "pxl-list: cannot read " << shown << "\n";
        return 2;
    }
    const std::size_t size = in.KnownSize().value_or(in.Loaded());
    writer.Finish(error, size);
    if (size == 0) {
        err << "pxl-list: " << shown << ": the file is empty\n";
        return 1;
    }
    // A malformed job that also has an unclosed stream is reported on `err` only as malformed; the
    // listing itself shows both.
    if (error) {
        err << "pxl-list: " << shown << ": malformed at " << Describe(*error) << "\n";
        return 1;
    }
    if (const std::optional<ModelProblem>& unclosed = writer.unclosed()) {
        char at[64];
        std::snprintf(at, sizeof at, "offset 0x%zx (%zu): ", unclosed->offset, unclosed->offset);
        err << "pxl-list: " << shown << ": incomplete at " << at << unclosed->message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   std::istream& in) {
    constexpr const char* kUsage =
        "usage: pxl-list [--summary] [--full] FILE\n"
        "Lists the PJL lines and PCL XL operators of a printer job file (\"-\": standard input).\n"
        "  --summary  per page: operators, images, fonts and glyphs downloaded, text runs; the PJL\n"
        "             lines once\n"
        "  --full     whole arrays, texts and embedded data (in hexadecimal), nothing cut\n"
        "The file is read as it is listed, in bounded memory; standard input is read no further\n"
        "than its first fault.\n"
        "Exit status: 0 for a whole job, 1 for a malformed, incomplete or empty one or when standard\n"
        "output cannot be written, 2 for a usage error or a file that cannot be read.\n";
    bool summary = false;
    bool full = false;
    std::optional<std::string> path;
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            out << kUsage;
            return 0;
        }
        if (argument == "--summary") {
            summary = true;
        } else if (argument == "--full") {
            // A lone "-" passes the length test and becomes the path. An empty argument, an
            // unknown option or a second path is a usage error. Arguments are taken in order, so
            // --help counts only if no bad one precedes it.
            full = true;
        } else if (argument.empty() || (argument.size() > 1 && argument[0] == '-') || path) {
            err << kUsage;
            return 2;
        } else {
            path = argument;
        }
    }
    if (!path) {
        err << kUsage;
        return 2;
    }
    // The name is made printable for messages only; the file is opened by the path as given.
    const std::string shown = *path == "-" ? std::string("standard input") : Printable(*path);
    FileSource file;
    StreamSource stream(in);
    std::string failure;
    if (*path != "-" && !file.Open(*path, failure)) {
        err << "pxl-list: " << failure << "\n";
        return 2;
    }
    // The cast gives both branches the type ByteSource&, so the window works on the source itself.
    // Both sources are declared before the window and therefore outlive it.
    ByteWindow window(*path == "-" ? static_cast<ByteSource&>(stream) : file);
    return ListJob(window, shown, summary, full, out, err);
}

int ListJob(ByteWindow& in, const std::string& shown, bool summary, bool full, std::ostream& out, std::ostream& err) {
    const LineSink emit = [&out](const std::string& line) { out << line << "\n"; };
    // The summary has no use for `full`, so --summary --full prints the same as --summary.
    if (summary) {
        DigestWriter writer(emit);
        return List(in, writer, shown, err);
    }
    ListingWriter writer(emit, full);
    return List(in, writer, shown, err);
}

}  // namespace pxl
