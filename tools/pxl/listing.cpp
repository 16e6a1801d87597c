#include "pxl/listing.h"

#include <cstdio>
#include <optional>
#include <iostream>
#include <iterator>

#include "pxl/job_digest.h"
#include "pxl/job_model.h"
#include "pxl/read_error.h"
#include "pxl/value_format.h"

namespace pxl {
namespace {

std::string Line(std::size_t offset, std::string_view kind, std::string_view text) {
    char head[32];
    std::snprintf(head, sizeof head, "%08zx  %-8.*s", offset, static_cast<int>(kind.size()), kind.data());
    return head + std::string(text);
}

// Control bytes would garble a terminal; show them as \xNN.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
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

std::string Plural(std::size_t count, std::string_view word) {
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

std::string OperatorText(const Operator& op, bool full) {
    std::string text(op.name);
    for (const Attribute& attribute : op.attributes) text += "  " + FormatTypedAttribute(attribute, full);
    return text;
}

// Embedded data, 32 bytes a line.
void ListData(const EmbeddedData& data, std::span<const std::uint8_t> bytes, std::vector<std::string>& lines) {
    constexpr std::size_t kPerLine = 32;
    for (std::size_t at = data.dataOffset; at < data.dataOffset + data.length && at < bytes.size(); at += kPerLine) {
        std::string hex;
        for (std::size_t i = at; i < at + kPerLine && i < data.dataOffset + data.length && i < bytes.size(); ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%02x", bytes[i]);
            hex += (hex.empty() ? "" : " ") + std::string(byte);
        }
        lines.push_back(Line(at, "bytes", hex));
    }
}

void ListStream(const XlStream& stream, std::span<const std::uint8_t> bytes, bool full,
                std::vector<std::string>& lines) {
    const StreamHeader& header = stream.header;
    std::string order = header.binding == ')' ? "low byte first" : "high byte first";
    lines.push_back(Line(header.offset, "header",
                         Printable(header.text) + "  (" + order + ", protocol class " + Printable(header.protocolClass) +
                             "." + Printable(header.revision) + ")"));
    int page = 0;
    std::size_t pages = 0;
    for (const Operator& op : stream.operators) {
        if (op.name == "BeginPage") {
            ++pages;
            lines.push_back(Line(op.start, "page", std::to_string(++page)));
        }
        lines.push_back(Line(op.start, "op", OperatorText(op, full)));
        if (op.data) {
            char text[64];
            std::snprintf(text, sizeof text, "%u bytes at 0x%08zx", op.data->length, op.data->dataOffset);
            lines.push_back(Line(op.data->offset, "data", text));
            if (full) ListData(*op.data, bytes, lines);
        }
    }
    if (stream.stoppedByError) return;  // the error line says where and why
    lines.push_back(Line(stream.end, "end",
                         std::string(stream.endedByExit ? "PCL XL stream ends: " : "PCL XL stream ends with the file: ") +
                             Plural(stream.operators.size(), "operator") + ", " + Plural(pages, "page")));
}

}  // namespace

std::vector<std::string> ListingLines(const SpoolFile& file) { return ListingLines(file, {}, false); }

std::vector<std::string> ListingLines(const SpoolFile& file, std::span<const std::uint8_t> bytes, bool full) {
    std::vector<std::string> lines;
    std::size_t pjlLines = 0;
    for (const SpoolPart& part : file.parts) {
        switch (part.kind) {
            case PartKind::ExitLanguage: lines.push_back(Line(part.offset, "exit", "ESC %-12345X")); break;
            case PartKind::PjlLine:
            case PartKind::EnterLanguage:
                ++pjlLines;
                lines.push_back(Line(part.offset, "pjl", Printable(part.text)));
                break;
            case PartKind::XlStream: ListStream(file.streams[part.stream], bytes, full, lines); break;
            case PartKind::OtherLanguage:
                lines.push_back(Line(part.offset, "other", Plural(part.length, "byte") + " of another language"));
                break;
        }
    }
    if (file.error) lines.push_back(Line(file.error->offset, "error", file.error->message));
    JobModel model = BuildJobModel(file);
    for (const ModelProblem& problem : model.problems) lines.push_back(Line(problem.offset, "note", problem.message));
    if (model.unclosed) lines.push_back(Line(model.unclosed->offset, "error", model.unclosed->message));
    std::size_t operators = 0;
    for (const XlStream& stream : file.streams) operators += stream.operators.size();
    lines.push_back(Plural(file.size, "byte") + ", " + Plural(pjlLines, "PJL line") + ", " +
                    Plural(file.streams.size(), "PCL XL stream") + ", " + Plural(operators, "operator") + ", " +
                    Plural(model.PageCount(), "page"));
    return lines;
}

int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return RunListCommand(arguments, out, err, std::cin);
}

int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   std::istream& in) {
    constexpr const char* kUsage =
        "usage: pxl-list [--summary] [--full] FILE\n"
        "Lists the PJL lines and PCL XL operators of a printer job file (\"-\": standard input).\n"
        "  --summary  per page: operators, images, fonts and glyphs downloaded, text runs; the PJL\n"
        "             lines once\n"
        "  --full     whole arrays, texts and embedded data (in hexadecimal), nothing cut\n"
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
    std::vector<std::uint8_t> bytes;
    std::string failure;
    const std::string shown = *path == "-" ? std::string("standard input") : Printable(*path);
    if (*path == "-") {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            err << "pxl-list: cannot read standard input\n";
            return 2;
        }
    } else if (!LoadFileBytes(*path, bytes, failure)) {
        err << "pxl-list: " << failure << "\n";
        return 2;
    }
    SpoolFile file = ReadSpool(bytes);
    const std::vector<std::string> lines = summary ? DigestLines(file) : ListingLines(file, bytes, full);
    for (const std::string& line : lines) out << line << "\n";
    if (bytes.empty()) {
        err << "pxl-list: " << shown << ": the file is empty\n";
        return 1;
    }
    if (file.error) {
        err << "pxl-list: " << shown << ": malformed at " << Describe(*file.error) << "\n";
        return 1;
    }
    const JobModel model = BuildJobModel(file);
    if (const std::optional<ModelProblem>& unclosed = model.unclosed) {
        char at[64];
        std::snprintf(at, sizeof at, "offset 0x%zx (%zu): ", unclosed->offset, unclosed->offset);
        err << "pxl-list: " << shown << ": incomplete at " << at << unclosed->message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace pxl
