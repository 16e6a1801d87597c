// What the reader reports about malformed input: the kind of fault and the byte offset where it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pxl {

enum class ErrorKind {
    UnexpectedByte,            // outside PCL XL, a byte that opens neither a PJL line nor an exit
    UnterminatedPjlLine,       // a PJL line without its line feed
    MissingStreamHeader,       // PCL XL announced, but no stream header line follows
    UnsupportedBinding,        // a stream header for a binding the reader does not decode
    UnknownTag,                // a byte that is no element of the binary stream
    UnknownOperator,           // a byte of the operator range without a published operator
    TruncatedValue,            // the file ends inside a value
    TruncatedArray,            // the file ends inside an array's length or elements
    BadArrayLength,            // an array length that is not a ubyte or uint16 value
    ValueWithoutAttributeId,   // a value that no attribute tag follows
    AttributeIdWithoutValue,   // an attribute tag that no value precedes
    TruncatedAttributeId,      // the file ends inside an attribute id
    AttributeWithoutOperator,  // attributes that no operator takes before the stream ends
    EmbeddedDataWithoutOperator,  // embedded data not directly after an operator
    TruncatedDataLength,       // the file ends inside the length of embedded data
    EmbeddedDataPastEnd,       // embedded data longer than what is left of the file
    OperatorNesting,           // a session or page that begins inside another or ends without beginning
    LineTooLong,               // a PJL or stream header line longer than the reader holds
    TooManyAttributes,         // more attributes before an operator than any operator takes
};

std::string_view ErrorKindName(ErrorKind kind);

struct ReadError {
    ErrorKind kind = ErrorKind::UnexpectedByte;
    std::size_t offset = 0;
    std::string message;
};

// "offset 0x1a (26): message"
std::string Describe(const ReadError& error);

}  // namespace pxl
