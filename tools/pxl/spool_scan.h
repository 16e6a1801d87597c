// The one reading of a printer job's bytes that every use of the reader shares: universal exit
// language sequences, PJL lines, other languages skipped to the next exit, and PCL XL streams
// element by element, with the nesting rule applied to their operators. What it finds goes to a
// sink as it is read, and nothing is kept here, so that a job of any length is read in the
// memory of its longest element. A sink chooses what it is given:
//
//   static constexpr bool kValues;     // attribute values decoded (else only checked)
//   static constexpr bool kDataBytes;  // may want the bytes of embedded data:
//   bool WantsDataBytes() const;       // with kDataBytes: whether it does
//   void Part(SpoolPart&& part);       // every part but a stream's, in file order
//   void StreamBegin(std::size_t stream, const StreamHeader& header, std::size_t dataOffset);
//   void OperatorRead(Operator&& op);  // with kValues: the operator and its attributes
//   void OperatorCode(std::uint8_t code, std::size_t offset);  // without: its code alone
//   void Data(const EmbeddedData& data);  // after its operator
//   void DataBytes(std::size_t offset, const std::uint8_t* bytes, std::size_t count);  // kDataBytes
//   void StreamEnd(std::size_t stream, XlStream&& stream, SpoolPart&& part);  // operators empty
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pxl/byte_window.h"
#include "pxl/read_error.h"
#include "pxl/spool_reader.h"
#include "pxl/xl_elements.h"
#include "pxl/xl_names.h"
#include "pxl/xl_nesting.h"
#include "pxl/xl_stream_parser.h"
#include "pxl/xl_tags.h"

namespace pxl {

// The longest PJL or stream header line the reader holds; a longer one is a fault.
inline constexpr std::size_t kLongestLine = 1024 * 1024;
// The most attributes that one operator takes; more before an operator is a fault.
inline constexpr std::size_t kMostAttributes = 64;

namespace scan {

inline std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x", value);
    return text;
}

// Reads the binary part of one PCL XL stream.
template <typename Sink>
class ElementScanner {
public:
    // `nesting`: the rule applied to the operators; none for a piece of a stream.
    ElementScanner(ByteWindow& in, ByteOrder order, NestingRule* nesting, Sink& sink)
        : in_(in), order_(order), nesting_(nesting), sink_(sink)
    {
    }

    // From `begin` up to an exit language sequence where an element may start, or the end.
    XlParseResult Run(std::size_t begin)
    {
        pos_ = begin;
        while (in_.Has(pos_, 1)) {
            in_.Release(pos_);  // what came before is read
            if constexpr (!Sink::kValues) {
                if (Runs()) continue;
            }
            const std::uint8_t byte = in_.Byte(pos_);
            const ByteClass& kind = kByteClasses[byte];
            switch (kind.start) {
                case ElementStart::Operator:
                    if (!ReadOperator(byte)) return result_;
                    break;
                case ElementStart::Value:
                    if (!ReadValue(kind)) return result_;
                    break;
                case ElementStart::AttributeId:
                case ElementStart::WideAttributeId:
                    if (!ReadAttributeId(kind.start == ElementStart::WideAttributeId)) return result_;
                    break;
                case ElementStart::Data:
                case ElementStart::ShortData:
                    if (!ReadEmbeddedData(kind.start == ElementStart::ShortData)) return result_;
                    break;
                case ElementStart::Whitespace:
                    ++pos_;
                    break;
                case ElementStart::Escape:
                    if (ExitAt(pos_)) return Finish(true);
                    [[fallthrough]];
                case ElementStart::Unknown:
                    return Fail(ErrorKind::UnknownTag, pos_, "unknown tag " + Hex(byte));
            }
        }
        return Finish(false);
    }

    std::size_t operators() const { return operators_; }

private:
    // Without values, the common run of elements (values each with its attribute id, and
    // operators) is read straight from the window's bytes, without the checks of each element
    // step by step. It stops before anything else, a fault included, and before an element that
    // the window does not hold whole: the element loop takes over there. True when it read any.
    bool Runs()
    {
        const std::uint8_t* const from = in_.At(pos_);
        const std::uint8_t* const end = in_.At(in_.Loaded());
        const std::uint8_t* p = from;
        while (p < end && !valuePending_) {
            const std::uint8_t byte = *p;
            const ByteClass& kind = kByteClasses[byte];
            if (kind.start == ElementStart::Value) {
                std::size_t length = 1 + ElementCount(kind.shape) * kind.elementSize;
                if (kind.shape == ValueShape::Array) {
                    if (end - p < 4 || (p[1] != 0xC0 && p[1] != 0xC1)) break;
                    const std::size_t count = p[1] == 0xC0 ? p[2]
                                              : order_ == ByteOrder::LowByteFirst
                                                  ? static_cast<std::size_t>(p[2] | (p[3] << 8))
                                                  : static_cast<std::size_t>((p[2] << 8) | p[3]);
                    length = 2 + (p[1] == 0xC0 ? 1 : 2) + count * kind.elementSize;
                }
                // The value and its attribute id, whole in the window.
                if (static_cast<std::size_t>(end - p) < length + 3) break;
                const std::uint8_t tag = p[length];
                if ((tag != kAttributeTag && tag != kWideAttributeTag) || attributes_ == kMostAttributes) break;
                if (attributes_ == 0) firstAttribute_ = pos_ + static_cast<std::size_t>(p - from);
                ++attributes_;
                dataMayFollow_ = false;
                p += length + (tag == kWideAttributeTag ? 3 : 2);
            } else if (kind.start == ElementStart::Operator && !OperatorName(byte).empty()) {
                if (nesting_ != nullptr && byte >= kBeginSession && byte <= kEndPage) break;
                sink_.OperatorCode(byte, pos_ + static_cast<std::size_t>(p - from));
                attributes_ = 0;
                ++operators_;
                dataMayFollow_ = true;
                ++p;
            } else {
                break;
            }
        }
        pos_ += static_cast<std::size_t>(p - from);
        return p != from;
    }

    bool ExitAt(std::size_t pos)
    {
        return in_.Has(pos, kExitLanguage.size()) &&
               std::memcmp(in_.At(pos), kExitLanguage.data(), kExitLanguage.size()) == 0;
    }

    XlParseResult Fail(ErrorKind kind, std::size_t offset, std::string message)
    {
        result_.end = offset;
        result_.error = ReadError{kind, offset, std::move(message)};
        return result_;
    }

    // The stream may stop only between operators: a value or attribute left over has no operator.
    XlParseResult Finish(bool byExit)
    {
        if (valuePending_) {
            return Fail(ErrorKind::ValueWithoutAttributeId, valueOffset_,
                        std::string(valueType_) + " value without an attribute id");
        }
        if (attributes_ > 0) {
            return Fail(ErrorKind::AttributeWithoutOperator, firstAttribute_, "attribute without an operator");
        }
        result_.end = pos_;
        result_.endedByExit = byExit;
        return result_;
    }

    bool ReadOperator(std::uint8_t code)
    {
        const std::string_view name = OperatorName(code);
        if (name.empty()) {
            Fail(ErrorKind::UnknownOperator, pos_, "unknown operator " + Hex(code));
            return false;
        }
        if (valuePending_) {
            Fail(ErrorKind::ValueWithoutAttributeId, valueOffset_,
                 std::string(valueType_) + " value without an attribute id before " + std::string(name));
            return false;
        }
        if (nesting_ != nullptr) {
            if (std::optional<std::string> fault = nesting_->Apply(code)) {
                Fail(ErrorKind::OperatorNesting, pos_, std::move(*fault));
                return false;
            }
        }
        const std::size_t start = attributes_ > 0 ? firstAttribute_ : pos_;
        if constexpr (Sink::kValues) {
            Operator op;
            op.start = start;
            op.offset = pos_;
            op.code = code;
            op.name = name;
            op.attributes = std::move(pendingAttributes_);
            pendingAttributes_.clear();
            sink_.OperatorRead(std::move(op));
        } else {
            sink_.OperatorCode(code, pos_);
        }
        attributes_ = 0;
        ++operators_;
        dataMayFollow_ = true;
        ++pos_;
        return true;
    }

    bool ReadValue(const ByteClass& kind)
    {
        const std::size_t start = pos_;
        const DataTypeInfo& type = DataTypes()[kind.type];
        if (valuePending_) {
            Fail(ErrorKind::ValueWithoutAttributeId, valueOffset_,
                 std::string(valueType_) + " value without an attribute id");
            return false;
        }
        const std::size_t size = kind.elementSize;
        std::size_t at = start + 1;
        std::size_t count = ElementCount(kind.shape);
        if (kind.shape == ValueShape::Array) {
            if (!in_.Has(at, 1)) {
                Fail(ErrorKind::TruncatedArray, start, std::string(type.name) + " without its length");
                return false;
            }
            const std::uint8_t lengthTag = in_.Byte(at);
            const std::size_t lengthSize = lengthTag == 0xC0 ? 1 : lengthTag == 0xC1 ? 2 : 0;
            if (lengthSize == 0) {
                Fail(ErrorKind::BadArrayLength, at,
                     std::string(type.name) + " length has tag " + Hex(lengthTag) + ", not ubyte or uint16");
                return false;
            }
            if (!in_.Has(at + 1, lengthSize)) {
                Fail(ErrorKind::TruncatedArray, start, std::string(type.name) + " length cut off");
                return false;
            }
            count = in_.Unsigned(at + 1, lengthSize, order_);
            at += 1 + lengthSize;
            if (!in_.Has(at, count * size)) {
                Fail(ErrorKind::TruncatedArray, start,
                     std::string(type.name) + " of " + std::to_string(count) + " elements cut off");
                return false;
            }
        } else if (!in_.Has(at, count * size)) {
            Fail(ErrorKind::TruncatedValue, start, std::string(type.name) + " value cut off");
            return false;
        }
        if constexpr (Sink::kValues) {
            value_ = Value{};
            value_.tag = in_.Byte(start);
            value_.element = type.element;
            value_.shape = type.shape;
            value_.elements.reserve(count);
            for (std::size_t i = 0; i < count; ++i, at += size) value_.elements.push_back(Element(type.element, at));
        } else {
            at += count * size;
        }
        valuePending_ = true;
        valueOffset_ = start;
        valueType_ = type.name;
        dataMayFollow_ = false;
        pos_ = at;
        // Its attribute id follows at once in a well-formed stream: read here, without another
        // turn of the element loop.
        if (in_.Has(pos_, 1)) {
            const std::uint8_t next = in_.Byte(pos_);
            if (next == kAttributeTag || next == kWideAttributeTag) {
                return ReadAttributeId(next == kWideAttributeTag);
            }
        }
        return true;
    }

    double Element(ElementType element, std::size_t at) const
    {
        switch (element) {
            case ElementType::UByte: return in_.Byte(at);
            case ElementType::UInt16: return in_.Unsigned(at, 2, order_);
            case ElementType::UInt32: return in_.Unsigned(at, 4, order_);
            case ElementType::SInt16: return static_cast<std::int16_t>(in_.Unsigned(at, 2, order_));
            case ElementType::SInt32: return static_cast<std::int32_t>(in_.Unsigned(at, 4, order_));
            case ElementType::Real32: return in_.Real(at, order_);
        }
        return 0;
    }

    bool ReadAttributeId(bool wide)
    {
        if (!valuePending_) {
            Fail(ErrorKind::AttributeIdWithoutValue, pos_, "attribute tag without a value");
            return false;
        }
        const std::size_t idSize = wide ? 2 : 1;
        if (!in_.Has(pos_ + 1, idSize)) {
            Fail(ErrorKind::TruncatedAttributeId, pos_, "attribute id cut off");
            return false;
        }
        if (attributes_ == kMostAttributes) {
            Fail(ErrorKind::TooManyAttributes, firstAttribute_,
                 "more than " + std::to_string(kMostAttributes) + " attributes before an operator");
            return false;
        }
        if (attributes_ == 0) {
            firstAttribute_ = valueOffset_;
        }
        if constexpr (Sink::kValues) {
            Attribute attribute;
            attribute.offset = valueOffset_;
            attribute.id = static_cast<std::uint16_t>(in_.Unsigned(pos_ + 1, idSize, order_));
            attribute.wideId = wide;
            attribute.name = AttributeName(attribute.id);
            attribute.value = std::move(value_);
            pendingAttributes_.push_back(std::move(attribute));
        }
        ++attributes_;
        valuePending_ = false;
        pos_ += 1 + idSize;
        return true;
    }

    bool ReadEmbeddedData(bool shortForm)
    {
        if (!dataMayFollow_ || valuePending_ || attributes_ > 0 || operators_ == 0) {
            Fail(ErrorKind::EmbeddedDataWithoutOperator, pos_, "embedded data not directly after an operator");
            return false;
        }
        const std::size_t lengthSize = shortForm ? 1 : 4;
        if (!in_.Has(pos_ + 1, lengthSize)) {
            Fail(ErrorKind::TruncatedDataLength, pos_, "embedded data length cut off");
            return false;
        }
        EmbeddedData data;
        data.offset = pos_;
        data.dataOffset = pos_ + 1 + lengthSize;
        data.length = in_.Unsigned(pos_ + 1, lengthSize, order_);
        data.shortForm = shortForm;
        std::size_t end = 0;
        bool whole = false;
        bool seen = false;  // the sink sees the bytes
        if constexpr (Sink::kDataBytes) {
            seen = sink_.WantsDataBytes();
        }
        if (seen) {
            // The bytes are shown only once the data is known to be whole: from the window when
            // the input's end is not known beforehand (standard input), unless it is longer than
            // the window ever holds; then they are shown as they pass, and a cut found on the way.
            const ByteWindow::PieceVisit visit = [this](std::size_t offset, const std::uint8_t* bytes,
                                                        std::size_t count) { sink_.DataBytes(offset, bytes, count); };
            if (in_.KnownSize()) {
                whole = Whole(data, end);
            } else if (data.length <= kLongestLine) {
                whole = in_.Has(data.dataOffset, data.length);
                end = in_.Loaded();
            } else {
                whole = true;
            }
            if (whole) {
                sink_.Data(data);
                whole = in_.Passes(data.dataOffset, data.dataOffset + data.length, end, &visit);
            }
        } else {
            // Passed over: a regular file is not read there.
            whole = Whole(data, end) && in_.Passes(data.dataOffset, data.dataOffset + data.length, end);
            if (whole) {
                sink_.Data(data);
            }
        }
        if (!whole) {
            Fail(ErrorKind::EmbeddedDataPastEnd, pos_,
                 "embedded data of " + std::to_string(data.length) + " bytes runs past the end of file (" +
                     std::to_string(end - data.dataOffset) + " left)");
            return false;
        }
        dataMayFollow_ = false;
        pos_ = data.dataOffset + data.length;
        return true;
    }

    // Whether the input holds the whole data, where its size is known (else whether it may);
    // `end` where it ends when not.
    bool Whole(const EmbeddedData& data, std::size_t& end)
    {
        if (const std::optional<std::size_t> size = in_.KnownSize()) {
            end = *size;
            return data.dataOffset <= *size && data.length <= *size - data.dataOffset;
        }
        return true;
    }

    ByteWindow& in_;
    ByteOrder order_;
    NestingRule* nesting_;
    Sink& sink_;
    std::size_t pos_ = 0;
    bool valuePending_ = false;  // a value waits for its attribute id
    std::size_t valueOffset_ = 0;
    std::string_view valueType_;
    Value value_;                // with kValues: the value waiting
    std::vector<Attribute> pendingAttributes_;  // with kValues
    std::size_t attributes_ = 0;                // attributes waiting for their operator
    std::size_t firstAttribute_ = 0;            // the first one's offset
    bool dataMayFollow_ = false;                // the last element was an operator
    std::size_t operators_ = 0;
    XlParseResult result_;
};

constexpr std::string_view kPjlPrefix = "@PJL";
constexpr std::string_view kEnterLanguage = "@PJLENTERLANGUAGE=";  // after spaces are dropped
constexpr std::string_view kXlLanguage = "PCLXL";

// PJL commands ignore case and the spaces around their words.
inline std::string NormalizedPjl(std::string_view line)
{
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') continue;
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

inline bool IsBinding(std::uint8_t byte)
{
    return byte == kBindingLowByteFirst || byte == kBindingHighByteFirst || byte == kBindingAscii;
}

// Splits the input into its parts and reads each stream.
template <typename Sink>
class SpoolScanner {
public:
    SpoolScanner(ByteWindow& in, Sink& sink) : in_(in), sink_(sink) {}

    // The first fault, or none.
    std::optional<ReadError> Run()
    {
        while (!error_ && in_.Has(pos_, 1)) {
            in_.Release(pos_);
            if (At(kExitLanguage)) {
                sink_.Part(SpoolPart{PartKind::ExitLanguage, pos_, kExitLanguage.size(), {}, 0});
                pos_ += kExitLanguage.size();
            } else if (At(kPjlPrefix)) {
                ReadPjlLine();
            } else if (IsBinding(in_.Byte(pos_)) && in_.Has(pos_ + 1, 1) && in_.Byte(pos_ + 1) == ' ') {
                // A bare stream, without a PJL job around it.
                ReadXlStream();
            } else {
                Fail(ErrorKind::UnexpectedByte, pos_,
                     "byte " + Hex(in_.Byte(pos_)) + " opens neither a PJL line nor an exit language sequence");
            }
        }
        return std::move(error_);
    }

    std::size_t streams() const { return streams_; }

private:
    bool At(std::string_view text)
    {
        return in_.Has(pos_, text.size()) && std::memcmp(in_.At(pos_), text.data(), text.size()) == 0;
    }

    void Fail(ErrorKind kind, std::size_t offset, std::string message)
    {
        error_ = ReadError{kind, offset, std::move(message)};
    }

    // The line feed that ends the line from `from`; none at the end of the input, or when the
    // line is longer than the reader holds (`tooLong`).
    std::optional<std::size_t> FindLineFeed(std::size_t from, bool& tooLong)
    {
        tooLong = false;
        std::size_t at = from;
        while (in_.Has(at, 1)) {
            const std::size_t available = in_.Loaded() - at;
            if (const void* found = std::memchr(in_.At(at), '\n', available)) {
                return at + static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - in_.At(at));
            }
            at += available;
            if (at - from > kLongestLine) {
                tooLong = true;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string Text(std::size_t from, std::size_t to) const
    {
        return std::string(reinterpret_cast<const char*>(in_.At(from)), to - from);
    }

    void ReadPjlLine()
    {
        bool tooLong = false;
        const std::optional<std::size_t> lineFeed = FindLineFeed(pos_, tooLong);
        if (!lineFeed) {
            if (tooLong) {
                Fail(ErrorKind::LineTooLong, pos_, "PJL line longer than " + std::to_string(kLongestLine) + " bytes");
            } else {
                Fail(ErrorKind::UnterminatedPjlLine, pos_, "PJL line without a line feed");
            }
            return;
        }
        std::string text = Text(pos_, *lineFeed);
        const std::string normalized = NormalizedPjl(text);
        const std::size_t start = pos_;
        pos_ = *lineFeed + 1;
        if (!normalized.starts_with(kEnterLanguage)) {
            sink_.Part(SpoolPart{PartKind::PjlLine, start, pos_ - start, std::move(text), 0});
            return;
        }
        sink_.Part(SpoolPart{PartKind::EnterLanguage, start, pos_ - start, std::move(text), 0});
        if (normalized.substr(kEnterLanguage.size()) == kXlLanguage) {
            ReadXlStream();
        } else {
            SkipOtherLanguage();
        }
    }

    void SkipOtherLanguage()
    {
        const std::size_t start = pos_;
        while (in_.Has(pos_, 1)) {
            in_.Release(pos_);
            const std::size_t available = in_.Loaded() - pos_;
            const void* escape = std::memchr(in_.At(pos_), kEscape, available);
            if (escape == nullptr) {
                pos_ += available;
                continue;
            }
            pos_ += static_cast<std::size_t>(static_cast<const std::uint8_t*>(escape) - in_.At(pos_));
            if (At(kExitLanguage)) {
                break;
            }
            ++pos_;
        }
        sink_.Part(SpoolPart{PartKind::OtherLanguage, start, pos_ - start, {}, 0});
    }

    void ReadXlStream()
    {
        const std::size_t start = pos_;
        if (!in_.Has(start, 1) || !IsBinding(in_.Byte(start))) {
            Fail(ErrorKind::MissingStreamHeader, start, "PCL XL announced but no stream header line follows");
            return;
        }
        if (in_.Byte(start) == kBindingAscii) {
            Fail(ErrorKind::UnsupportedBinding, start, "stream header announces the ASCII binding");
            return;
        }
        if (!in_.Has(start + 1, 1) || in_.Byte(start + 1) != ' ') {
            Fail(ErrorKind::MissingStreamHeader, start, "stream header line lacks the space after its binding");
            return;
        }
        bool tooLong = false;
        const std::optional<std::size_t> lineFeed = FindLineFeed(start, tooLong);
        if (!lineFeed) {
            if (tooLong) {
                Fail(ErrorKind::LineTooLong, start,
                     "stream header line longer than " + std::to_string(kLongestLine) + " bytes");
            } else {
                Fail(ErrorKind::MissingStreamHeader, start, "stream header line without a line feed");
            }
            return;
        }
        XlStream stream;
        stream.header = ParseHeader(start, *lineFeed);
        stream.dataOffset = *lineFeed + 1;
        const ByteOrder order =
            in_.Byte(start) == kBindingLowByteFirst ? ByteOrder::LowByteFirst : ByteOrder::HighByteFirst;
        const std::size_t index = streams_++;
        sink_.StreamBegin(index, stream.header, stream.dataOffset);
        nesting_.StartStream();
        ElementScanner<Sink> elements(in_, order, &nesting_, sink_);
        XlParseResult result = elements.Run(stream.dataOffset);
        stream.end = result.end;
        stream.endedByExit = result.endedByExit;
        stream.stoppedByError = result.error.has_value();
        if (!stream.stoppedByError) {
            stream.unclosed = nesting_.End(result.end);
        }
        pos_ = result.end;
        sink_.StreamEnd(index, std::move(stream), SpoolPart{PartKind::XlStream, start, result.end - start, {}, index});
        if (result.error) error_ = std::move(result.error);
    }

    StreamHeader ParseHeader(std::size_t start, std::size_t lineFeed) const
    {
        StreamHeader header;
        header.offset = start;
        header.text = Text(start, lineFeed);
        header.binding = static_cast<char>(in_.Byte(start));
        std::string_view rest = std::string_view(header.text).substr(2);
        std::string* fields[] = {&header.streamClass, &header.protocolClass, &header.revision};
        for (std::string* field : fields) {
            const std::size_t semicolon = rest.find(';');
            *field = std::string(rest.substr(0, semicolon));
            rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
        }
        header.comment = std::string(rest);
        return header;
    }

    ByteWindow& in_;
    Sink& sink_;
    std::size_t pos_ = 0;
    std::size_t streams_ = 0;
    NestingRule nesting_;
    std::optional<ReadError> error_;
};

}  // namespace scan

// What a reading kept in `file`, handed to `sink` as the reading handed it (for a sink of bytes,
// the embedded data from `bytes`, the input that was read).
template <typename Sink>
void Replay(const SpoolFile& file, std::span<const std::uint8_t> bytes, Sink& sink)
{
    for (const SpoolPart& part : file.parts) {
        if (part.kind != PartKind::XlStream) {
            sink.Part(SpoolPart(part));
            continue;
        }
        const XlStream& stream = file.streams[part.stream];
        sink.StreamBegin(part.stream, stream.header, stream.dataOffset);
        for (const Operator& op : stream.operators) {
            sink.OperatorRead(Operator(op));
            if (op.data) {
                sink.Data(*op.data);
                if constexpr (Sink::kDataBytes) {
                    const std::size_t end = std::min<std::size_t>(op.data->dataOffset + op.data->length, bytes.size());
                    if (op.data->dataOffset < end) {
                        sink.DataBytes(op.data->dataOffset, bytes.data() + op.data->dataOffset,
                                       end - op.data->dataOffset);
                    }
                }
            }
        }
        XlStream copy = stream;
        copy.operators.clear();
        sink.StreamEnd(part.stream, std::move(copy), SpoolPart(part));
    }
}

}  // namespace pxl
