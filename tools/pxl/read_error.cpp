/*
 * Puts the reader's faults into words: ErrorKindName gives the enumerator's own spelling, and
 * Describe joins a fault's offset to its message for the command's error output.
 */
#include "pxl/read_error.h"

#include <cstdio>

namespace pxl {

// The views refer to string literals, so they stay valid for the whole run. A new enumerator needs
// its case here, or it falls through to "?", as does a number cast to ErrorKind that matches none.
std::string_view ErrorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::UnexpectedByte: return "UnexpectedByte";
        case ErrorKind::UnterminatedPjlLine: return "UnterminatedPjlLine";
        case ErrorKind::MissingStreamHeader: return "MissingStreamHeader";
        case ErrorKind::UnsupportedBinding: return "UnsupportedBinding";
        case ErrorKind::UnknownTag: return "UnknownTag";
        case ErrorKind::UnknownOperator: return "UnknownOperator";
        case ErrorKind::TruncatedValue: return "TruncatedValue";
        case ErrorKind::TruncatedArray: return "TruncatedArray";
        case ErrorKind::BadArrayLength: return "BadArrayLength";
        case ErrorKind::ValueWithoutAttributeId: return "ValueWithoutAttributeId";
        case ErrorKind::AttributeIdWithoutValue: return "AttributeIdWithoutValue";
        case ErrorKind::TruncatedAttributeId: return "TruncatedAttributeId";
        case ErrorKind::AttributeWithoutOperator: return "AttributeWithoutOperator";
        case ErrorKind::EmbeddedDataWithoutOperator: return "EmbeddedDataWithoutOperator";
        case ErrorKind::TruncatedDataLength: return "TruncatedDataLength";
        case ErrorKind::EmbeddedDataPastEnd: return "EmbeddedDataPastEnd";
        case ErrorKind::OperatorNesting: return "OperatorNesting";
        case ErrorKind::LineTooLong: return "LineTooLong";
        case ErrorKind::TooManyAttributes: return "TooManyAttributes";
    }
    return "?";
}

std::string Describe(const ReadError& error) {
    // The longest head, with a 64-bit offset in both notations, is 50 characters. The message is
    // appended outside the buffer, so it may have any length.
    char head[64];
    std::snprintf(head, sizeof head, "offset 0x%zx (%zu): ", error.offset, error.offset);
    return head + error.message;
}

}  // namespace pxl
