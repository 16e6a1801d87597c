#include "pxl/xl_stream_parser.h"

#include <cstdio>
#include <string>
#include <utility>

#include "pxl/xl_names.h"
#include "pxl/xl_tags.h"

namespace pxl {
namespace {

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned>(value));
    return text;
}

bool ExitAt(const ByteCursor& in, std::size_t pos) {
    if (!in.Has(pos, kExitLanguage.size())) return false;
    for (std::size_t i = 0; i < kExitLanguage.size(); ++i) {
        if (in.Byte(pos + i) != static_cast<std::uint8_t>(kExitLanguage[i])) return false;
    }
    return true;
}

class ElementParser {
public:
    // With `visit`, `operators` holds only the last operator, which embedded data may still join.
    ElementParser(std::span<const std::uint8_t> file, ByteOrder order, std::vector<Operator>& operators,
                  const OperatorVisitor* visit = nullptr)
        : in_(file, order), operators_(operators), visit_(visit) {}

    XlParseResult Run(std::size_t begin) {
        pos_ = begin;
        while (pos_ < in_.Size()) {
            std::uint8_t byte = in_.Byte(pos_);
            if (IsWhitespace(byte)) {
                ++pos_;
            } else if (byte == kEscape && ExitAt(in_, pos_)) {
                return Finish(true);
            } else if (byte >= kFirstOperator && byte <= kLastOperator) {
                if (!ReadOperator(byte)) return result_;
            } else if (auto type = DataTypeOf(byte)) {
                if (!ReadValue(*type)) return result_;
            } else if (byte == kAttributeTag || byte == kWideAttributeTag) {
                if (!ReadAttributeId(byte == kWideAttributeTag)) return result_;
            } else if (byte == kEmbeddedData || byte == kEmbeddedDataByte) {
                if (!ReadEmbeddedData(byte == kEmbeddedDataByte)) return result_;
            } else {
                return Fail(ErrorKind::UnknownTag, pos_, "unknown tag " + Hex(byte));
            }
        }
        return Finish(false);
    }

private:
    XlParseResult Fail(ErrorKind kind, std::size_t offset, std::string message) {
        result_.end = offset;
        result_.error = ReadError{kind, offset, std::move(message)};
        return result_;
    }

    // The stream may stop only between operators: a value or attribute left over has no operator.
    XlParseResult Finish(bool byExit) {
        if (pendingValue_) {
            return Fail(ErrorKind::ValueWithoutAttributeId, pendingValueOffset_,
                        std::string(pendingValue_->TypeName()) + " value without an attribute id");
        }
        if (!pendingAttributes_.empty()) {
            return Fail(ErrorKind::AttributeWithoutOperator, pendingAttributes_.front().offset,
                        "attribute without an operator");
        }
        result_.end = pos_;
        result_.endedByExit = byExit;
        return result_;
    }

    bool ReadOperator(std::uint8_t code) {
        std::string_view name = OperatorName(code);
        if (name.empty()) {
            Fail(ErrorKind::UnknownOperator, pos_, "unknown operator " + Hex(code));
            return false;
        }
        if (pendingValue_) {
            Fail(ErrorKind::ValueWithoutAttributeId, pendingValueOffset_,
                 std::string(pendingValue_->TypeName()) + " value without an attribute id before " +
                     std::string(name));
            return false;
        }
        Operator op;
        op.start = pendingAttributes_.empty() ? pos_ : pendingAttributes_.front().offset;
        op.offset = pos_;
        op.code = code;
        op.name = name;
        op.attributes = std::move(pendingAttributes_);
        pendingAttributes_.clear();
        if (visit_ != nullptr && !operators_.empty()) {
            (*visit_)(operators_.back());
            operators_.clear();
        }
        operators_.push_back(std::move(op));
        dataMayFollow_ = true;
        ++pos_;
        return true;
    }

    bool ReadValue(const DataTypeInfo& type) {
        std::size_t start = pos_;
        if (pendingValue_) {
            Fail(ErrorKind::ValueWithoutAttributeId, pendingValueOffset_,
                 std::string(pendingValue_->TypeName()) + " value without an attribute id");
            return false;
        }
        Value value;
        value.tag = in_.Byte(start);
        value.element = type.element;
        value.shape = type.shape;
        std::size_t size = ElementSize(type.element);
        std::size_t at = start + 1;
        std::size_t count = ElementCount(type.shape);
        if (type.shape == ValueShape::Array) {
            if (!in_.Has(at, 1)) {
                Fail(ErrorKind::TruncatedArray, start, std::string(type.name) + " without its length");
                return false;
            }
            std::uint8_t lengthTag = in_.Byte(at);
            std::size_t lengthSize = lengthTag == 0xC0 ? 1 : lengthTag == 0xC1 ? 2 : 0;
            if (lengthSize == 0) {
                Fail(ErrorKind::BadArrayLength, at,
                     std::string(type.name) + " length has tag " + Hex(lengthTag) + ", not ubyte or uint16");
                return false;
            }
            if (!in_.Has(at + 1, lengthSize)) {
                Fail(ErrorKind::TruncatedArray, start, std::string(type.name) + " length cut off");
                return false;
            }
            count = in_.Unsigned(at + 1, lengthSize);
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
        value.elements.reserve(count);
        for (std::size_t i = 0; i < count; ++i, at += size) value.elements.push_back(Element(type.element, at));
        pendingValue_ = std::move(value);
        pendingValueOffset_ = start;
        dataMayFollow_ = false;
        pos_ = at;
        return true;
    }

    double Element(ElementType element, std::size_t at) const {
        switch (element) {
            case ElementType::UByte: return in_.Byte(at);
            case ElementType::UInt16: return in_.Unsigned(at, 2);
            case ElementType::UInt32: return in_.Unsigned(at, 4);
            case ElementType::SInt16: return static_cast<std::int16_t>(in_.Unsigned(at, 2));
            case ElementType::SInt32: return static_cast<std::int32_t>(in_.Unsigned(at, 4));
            case ElementType::Real32: return in_.Real(at);
        }
        return 0;
    }

    bool ReadAttributeId(bool wide) {
        if (!pendingValue_) {
            Fail(ErrorKind::AttributeIdWithoutValue, pos_, "attribute tag without a value");
            return false;
        }
        std::size_t idSize = wide ? 2 : 1;
        if (!in_.Has(pos_ + 1, idSize)) {
            Fail(ErrorKind::TruncatedAttributeId, pos_, "attribute id cut off");
            return false;
        }
        Attribute attribute;
        attribute.offset = pendingValueOffset_;
        attribute.id = static_cast<std::uint16_t>(in_.Unsigned(pos_ + 1, idSize));
        attribute.wideId = wide;
        attribute.name = AttributeName(attribute.id);
        attribute.value = std::move(*pendingValue_);
        pendingValue_.reset();
        pendingAttributes_.push_back(std::move(attribute));
        pos_ += 1 + idSize;
        return true;
    }

    bool ReadEmbeddedData(bool shortForm) {
        if (!dataMayFollow_ || pendingValue_ || !pendingAttributes_.empty() || operators_.empty()) {
            Fail(ErrorKind::EmbeddedDataWithoutOperator, pos_, "embedded data not directly after an operator");
            return false;
        }
        std::size_t lengthSize = shortForm ? 1 : 4;
        if (!in_.Has(pos_ + 1, lengthSize)) {
            Fail(ErrorKind::TruncatedDataLength, pos_, "embedded data length cut off");
            return false;
        }
        EmbeddedData data;
        data.offset = pos_;
        data.dataOffset = pos_ + 1 + lengthSize;
        data.length = in_.Unsigned(pos_ + 1, lengthSize);
        data.shortForm = shortForm;
        if (!in_.Has(data.dataOffset, data.length)) {
            Fail(ErrorKind::EmbeddedDataPastEnd, pos_,
                 "embedded data of " + std::to_string(data.length) + " bytes runs past the end of file (" +
                     std::to_string(in_.Size() - data.dataOffset) + " left)");
            return false;
        }
        operators_.back().data = data;
        dataMayFollow_ = false;
        pos_ = data.dataOffset + data.length;
        return true;
    }

    ByteCursor in_;
    std::vector<Operator>& operators_;
    const OperatorVisitor* visit_;
    std::size_t pos_ = 0;
    std::optional<Value> pendingValue_;
    std::size_t pendingValueOffset_ = 0;
    std::vector<Attribute> pendingAttributes_;
    bool dataMayFollow_ = false;  // the last element was an operator
    XlParseResult result_;
};

}  // namespace

XlParseResult ParseXlElements(std::span<const std::uint8_t> file, std::size_t begin, ByteOrder order,
                              std::vector<Operator>& operators) {
    ElementParser parser(file, order, operators);
    return parser.Run(begin);
}

XlParseResult ParseXlElements(std::span<const std::uint8_t> file, std::size_t begin, ByteOrder order,
                              const OperatorVisitor& visit) {
    std::vector<Operator> last;
    ElementParser parser(file, order, last, &visit);
    XlParseResult result = parser.Run(begin);
    // The operators read before a fault are passed on as the list form keeps them.
    for (const Operator& op : last) visit(op);
    return result;
}

}  // namespace pxl
