/*
 * Runs the element scanner over a stream and passes complete operators to a visitor. Embedded data
 * is attached after its operator has been read, so a sink holds the latest operator back until the
 * next arrives or the scan ends. The vector overload uses a visitor that appends copies.
 */
#include "pxl/xl_stream_parser.h"

#include <utility>

#include "pxl/spool_scan.h"

namespace pxl {
namespace {

// Hands each operator on once whole: when the next one begins, or the stream ends.
class OperatorSink {
public:
    static constexpr bool kValues = true;
    static constexpr bool kDataBytes = false;

    explicit OperatorSink(const OperatorVisitor& visit) : visit_(visit) {}

    void OperatorRead(Operator&& op) {
        Flush();
        last_ = std::move(op);
    }
    void OperatorCode(std::uint8_t, std::size_t) {}
    void Data(const EmbeddedData& data) { last_->data = data; }
    void DataBytes(std::size_t, const std::uint8_t*, std::size_t) {}
    void Flush() {
        if (last_) visit_(*last_);
        // Emptied so that a further Flush does not hand the same operator on twice.
        last_.reset();
    }

private:
    const OperatorVisitor& visit_;
    std::optional<Operator> last_;
};

}  // namespace

XlParseResult ParseXlElements(std::span<const std::uint8_t> file, std::size_t begin, ByteOrder order,
                              std::vector<Operator>& operators) {
    return ParseXlElements(file, begin, order, [&](const Operator& op) { operators.push_back(op); });
}

XlParseResult ParseXlElements(std::span<const std::uint8_t> file, std::size_t begin, ByteOrder order,
                              const OperatorVisitor& visit) {
    ByteWindow in(file);
    OperatorSink sink(visit);
    scan::ElementScanner<OperatorSink> elements(in, order, nullptr, sink);
    XlParseResult result = elements.Run(begin);
    // No next operator comes to push out the last one, even when Run stops at a fault, so it is
    // handed on here.
    sink.Flush();
    return result;
}

}  // namespace pxl
