#include "pxl/listing.h"

#include <cstdio>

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

std::string OperatorText(const Operator& op) {
    std::string text(op.name);
    for (const Attribute& attribute : op.attributes) text += "  " + FormatTypedAttribute(attribute);
    return text;
}

void ListStream(const XlStream& stream, std::vector<std::string>& lines) {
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
        lines.push_back(Line(op.start, "op", OperatorText(op)));
        if (op.data) {
            char text[64];
            std::snprintf(text, sizeof text, "%u bytes at 0x%08zx", op.data->length, op.data->dataOffset);
            lines.push_back(Line(op.data->offset, "data", text));
        }
    }
    if (stream.stoppedByError) return;  // the error line says where and why
    lines.push_back(Line(stream.end, "end",
                         std::string(stream.endedByExit ? "PCL XL stream ends: " : "PCL XL stream ends with the file: ") +
                             Plural(stream.operators.size(), "operator") + ", " + Plural(pages, "page")));
}

}  // namespace

std::vector<std::string> ListingLines(const SpoolFile& file) {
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
            case PartKind::XlStream: ListStream(file.streams[part.stream], lines); break;
            case PartKind::OtherLanguage:
                lines.push_back(Line(part.offset, "other", Plural(part.length, "byte") + " of another language"));
                break;
        }
    }
    if (file.error) lines.push_back(Line(file.error->offset, "error", file.error->message));
    JobModel model = BuildJobModel(file);
    for (const ModelProblem& problem : model.problems) lines.push_back(Line(problem.offset, "note", problem.message));
    std::size_t operators = 0;
    for (const XlStream& stream : file.streams) operators += stream.operators.size();
    lines.push_back(Plural(file.size, "byte") + ", " + Plural(pjlLines, "PJL line") + ", " +
                    Plural(file.streams.size(), "PCL XL stream") + ", " + Plural(operators, "operator") + ", " +
                    Plural(model.PageCount(), "page"));
    return lines;
}

int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    constexpr const char* kUsage =
        "usage: pxl-list FILE\n"
        "Lists the PJL lines and PCL XL operators of a printer job file.\n";
    if (arguments.size() == 1 && (arguments[0] == "-h" || arguments[0] == "--help")) {
        out << kUsage;
        return 0;
    }
    if (arguments.size() != 1 || arguments[0].empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& path = arguments[0];
    std::vector<std::uint8_t> bytes;
    std::string failure;
    if (!LoadFileBytes(path, bytes, failure)) {
        err << "pxl-list: " << failure << "\n";
        return 2;
    }
    SpoolFile file = ReadSpool(bytes);
    for (const std::string& line : ListingLines(file)) out << line << "\n";
    if (file.error) {
        err << "pxl-list: " << Printable(path) << ": malformed at " << Describe(*file.error) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace pxl
