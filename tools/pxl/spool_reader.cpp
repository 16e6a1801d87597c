#include "pxl/spool_reader.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "pxl/xl_stream_parser.h"
#include "pxl/xl_tags.h"

namespace pxl {
namespace {

constexpr std::string_view kPjlPrefix = "@PJL";
constexpr std::string_view kEnterLanguage = "@PJLENTERLANGUAGE=";  // after spaces are dropped
constexpr std::string_view kXlLanguage = "PCLXL";

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x", value);
    return text;
}

// PJL commands ignore case and the spaces around their words.
std::string NormalizedPjl(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') continue;
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

bool IsBinding(std::uint8_t byte) {
    return byte == kBindingLowByteFirst || byte == kBindingHighByteFirst || byte == kBindingAscii;
}

class SpoolSplitter {
public:
    explicit SpoolSplitter(std::span<const std::uint8_t> bytes, const StreamOperatorVisitor* visit = nullptr)
        : bytes_(bytes), visit_(visit) {
        file_.size = bytes.size();
    }

    SpoolFile Run() {
        while (pos_ < bytes_.size() && !file_.error) {
            if (At(kExitLanguage)) {
                AddPart(PartKind::ExitLanguage, pos_, kExitLanguage.size(), {});
                pos_ += kExitLanguage.size();
            } else if (At(kPjlPrefix)) {
                ReadPjlLine();
            } else if (IsBinding(bytes_[pos_]) && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == ' ') {
                // A bare stream, without a PJL job around it.
                ReadXlStream();
            } else {
                Fail(ErrorKind::UnexpectedByte, pos_,
                     "byte " + Hex(bytes_[pos_]) + " opens neither a PJL line nor an exit language sequence");
            }
        }
        return std::move(file_);
    }

private:
    bool At(std::string_view text) const {
        if (text.size() > bytes_.size() - pos_) return false;
        return std::memcmp(bytes_.data() + pos_, text.data(), text.size()) == 0;
    }

    std::size_t FindLineFeed(std::size_t from) const {
        for (std::size_t i = from; i < bytes_.size(); ++i) {
            if (bytes_[i] == '\n') return i;
        }
        return bytes_.size();
    }

    std::string Text(std::size_t from, std::size_t to) const {
        return std::string(reinterpret_cast<const char*>(bytes_.data()) + from, to - from);
    }

    void AddPart(PartKind kind, std::size_t offset, std::size_t length, std::string text, std::size_t stream = 0) {
        file_.parts.push_back(SpoolPart{kind, offset, length, std::move(text), stream});
    }

    void Fail(ErrorKind kind, std::size_t offset, std::string message) {
        file_.error = ReadError{kind, offset, std::move(message)};
    }

    void ReadPjlLine() {
        std::size_t lineFeed = FindLineFeed(pos_);
        if (lineFeed == bytes_.size()) {
            Fail(ErrorKind::UnterminatedPjlLine, pos_, "PJL line without a line feed");
            return;
        }
        std::string text = Text(pos_, lineFeed);
        std::string normalized = NormalizedPjl(text);
        std::size_t start = pos_;
        pos_ = lineFeed + 1;
        if (!normalized.starts_with(kEnterLanguage)) {
            AddPart(PartKind::PjlLine, start, pos_ - start, std::move(text));
            return;
        }
        AddPart(PartKind::EnterLanguage, start, pos_ - start, std::move(text));
        if (normalized.substr(kEnterLanguage.size()) == kXlLanguage) {
            ReadXlStream();
        } else {
            SkipOtherLanguage();
        }
    }

    void SkipOtherLanguage() {
        std::size_t start = pos_;
        while (pos_ < bytes_.size() && !At(kExitLanguage)) ++pos_;
        AddPart(PartKind::OtherLanguage, start, pos_ - start, {});
    }

    void ReadXlStream() {
        std::size_t start = pos_;
        if (start >= bytes_.size() || !IsBinding(bytes_[start])) {
            Fail(ErrorKind::MissingStreamHeader, start, "PCL XL announced but no stream header line follows");
            return;
        }
        if (bytes_[start] == kBindingAscii) {
            Fail(ErrorKind::UnsupportedBinding, start, "stream header announces the ASCII binding");
            return;
        }
        if (start + 1 >= bytes_.size() || bytes_[start + 1] != ' ') {
            Fail(ErrorKind::MissingStreamHeader, start, "stream header line lacks the space after its binding");
            return;
        }
        std::size_t lineFeed = FindLineFeed(start);
        if (lineFeed == bytes_.size()) {
            Fail(ErrorKind::MissingStreamHeader, start, "stream header line without a line feed");
            return;
        }
        XlStream stream;
        stream.header = ParseHeader(start, lineFeed);
        stream.dataOffset = lineFeed + 1;
        ByteOrder order = bytes_[start] == kBindingLowByteFirst ? ByteOrder::LowByteFirst : ByteOrder::HighByteFirst;
        const std::size_t index = file_.streams.size();
        XlParseResult result =
            visit_ == nullptr
                ? ParseXlElements(bytes_, stream.dataOffset, order, stream.operators)
                : ParseXlElements(bytes_, stream.dataOffset, order, [&](const Operator& op) { (*visit_)(index, op); });
        stream.end = result.end;
        stream.endedByExit = result.endedByExit;
        stream.stoppedByError = result.error.has_value();
        file_.streams.push_back(std::move(stream));
        AddPart(PartKind::XlStream, start, result.end - start, {}, file_.streams.size() - 1);
        pos_ = result.end;
        if (result.error) file_.error = std::move(result.error);
    }

    StreamHeader ParseHeader(std::size_t start, std::size_t lineFeed) const {
        StreamHeader header;
        header.offset = start;
        header.text = Text(start, lineFeed);
        header.binding = static_cast<char>(bytes_[start]);
        std::string_view rest = std::string_view(header.text).substr(2);
        std::string* fields[] = {&header.streamClass, &header.protocolClass, &header.revision};
        for (std::string* field : fields) {
            std::size_t semicolon = rest.find(';');
            *field = std::string(rest.substr(0, semicolon));
            rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
        }
        header.comment = std::string(rest);
        return header;
    }

    std::span<const std::uint8_t> bytes_;
    const StreamOperatorVisitor* visit_;
    std::size_t pos_ = 0;
    SpoolFile file_;
};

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
            trailer.clear();
        } else {
            trailer.push_back(part);
        }
    }
    if (streams.empty()) trailer.clear();
    return trailer;
}

std::vector<Operator> SpoolFile::Operators() const {
    std::vector<Operator> all;
    for (const XlStream& stream : streams) all.insert(all.end(), stream.operators.begin(), stream.operators.end());
    return all;
}

SpoolFile ReadSpool(std::span<const std::uint8_t> bytes) { return SpoolSplitter(bytes).Run(); }

SpoolFile ReadSpool(std::span<const std::uint8_t> bytes, const StreamOperatorVisitor& visit) {
    return SpoolSplitter(bytes, &visit).Run();
}

SpoolFile ReadSpool(std::string_view bytes) {
    return ReadSpool(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool LoadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& failure) {
    std::error_code code;
    auto status = std::filesystem::status(path, code);
    if (code || !std::filesystem::exists(status)) {
        failure = "cannot open " + path.string() + ": " + (code ? code.message() : std::strerror(ENOENT));
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        failure = "cannot read " + path.string() + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        failure = "cannot read " + path.string();
        return false;
    }
    return true;
}

}  // namespace pxl
