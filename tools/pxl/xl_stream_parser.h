// Reads the binary part of a PCL XL stream, element by element, into operators with their
// attributes and embedded data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "pxl/byte_window.h"
#include "pxl/read_error.h"
#include "pxl/xl_elements.h"

namespace pxl {

struct XlParseResult {
    std::size_t end = 0;       // where the binary data stopped: an exit sequence, the end of file, or the fault
    bool endedByExit = false;  // stopped at a universal exit language sequence (not consumed)
    std::optional<ReadError> error;
};

// Reads from begin (just after the stream header line) up to the first exit language sequence that
// stands where an element may start, or to the end of file. Operators read before a fault are kept.
// A piece of a stream: how its sessions and pages nest is not checked (ReadSpool checks it).
XlParseResult ParseXlElements(std::span<const std::uint8_t> file, std::size_t begin, ByteOrder order,
                              std::vector<Operator>& operators);

// The same, handing each operator (its embedded data attached) to `visit` as soon as it is whole,
// in stream order, and keeping none: a pass over the stream in the memory of one operator.
using OperatorVisitor = std::function<void(const Operator&)>;
XlParseResult ParseXlElements(std::span<const std::uint8_t> file, std::size_t begin, ByteOrder order,
                              const OperatorVisitor& visit);

}  // namespace pxl
