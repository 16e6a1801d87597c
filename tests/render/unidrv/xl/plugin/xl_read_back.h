// PCL XL bytes the plug-in wrote, read back by the reader into operators, for the tests that
// check what went out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pxl/xl_stream_parser.h"

namespace xlreadback {

// The operator names in order, separated by single spaces.
inline std::string OperatorNames(const std::vector<pxl::Operator>& operators)
{
    std::string names;
    for (const pxl::Operator& op : operators) {
        names += (names.empty() ? "" : " ") + std::string(op.name);
    }
    return names;
}

inline std::vector<const pxl::Operator*> OperatorsNamed(const std::vector<pxl::Operator>& operators,
                                                        std::string_view name)
{
    std::vector<const pxl::Operator*> found;
    for (const pxl::Operator& op : operators) {
        if (op.name == name) {
            found.push_back(&op);
        }
    }
    return found;
}

// The embedded data of an operator read from `bytes`; empty when it has none.
inline std::vector<std::uint8_t> DataOf(const std::vector<std::uint8_t>& bytes, const pxl::Operator& op)
{
    if (!op.data.has_value() || op.data->dataOffset + op.data->length > bytes.size()) {
        return {};
    }
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(op.data->dataOffset);
    return std::vector<std::uint8_t>(begin, begin + op.data->length);
}

// Holds the bytes last read, so that the data of their operators can be taken afterwards.
class OperatorReader {
public:
    // A reading fault, or bytes left over, fail the test. The operators stay valid until the next
    // call.
    const std::vector<pxl::Operator>& Read(std::vector<std::uint8_t> bytes)
    {
        bytes_ = std::move(bytes);
        operators_.clear();
        const pxl::XlParseResult result = pxl::ParseXlElements(std::span<const std::uint8_t>(bytes_), 0,
                                                               pxl::ByteOrder::LowByteFirst, operators_);
        EXPECT_FALSE(result.error.has_value()) << (result.error ? result.error->message : "");
        EXPECT_EQ(result.end, bytes_.size());
        return operators_;
    }

    // The embedded data of an operator from the last Read().
    std::vector<std::uint8_t> DataOf(const pxl::Operator& op) const { return xlreadback::DataOf(bytes_, op); }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<pxl::Operator> operators_;
};

}  // namespace xlreadback
