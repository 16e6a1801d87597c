// The JPEG tests' view of what reached the spool stream: PCL XL operators read back by the reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pxl/xl_stream_parser.h"
#include "xl_read_back.h"

namespace jpegtest {

inline std::vector<pxl::Operator> ReadOperators(const std::vector<std::uint8_t>& bytes)
{
    std::vector<pxl::Operator> operators;
    const pxl::XlParseResult result =
        pxl::ParseXlElements(std::span<const std::uint8_t>(bytes), 0, pxl::ByteOrder::LowByteFirst, operators);
    EXPECT_FALSE(result.error.has_value());
    return operators;
}

inline std::string OperatorNames(const std::vector<pxl::Operator>& operators)
{
    return xlreadback::OperatorNames(operators);
}

// The embedded data of an operator; empty when it has none.
inline std::vector<std::uint8_t> DataOf(const std::vector<std::uint8_t>& bytes, const pxl::Operator& op)
{
    return xlreadback::DataOf(bytes, op);
}

}  // namespace jpegtest
