// Document steps for keywords that the document layer already holds as wide text (such as an
// option's Instance value), as a string literal of exactly that text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "capability/document_layer/xpath_literal.h"

// "/gdl:CONSTRUCT[@Instance='keyword']"; none when the keyword can stand in no query.
inline std::optional<std::u16string> WideConstructStep(std::u16string_view keyword)
{
    const std::optional<std::u16string> literal = XPathLiteral(keyword);
    if (!literal) {
        return std::nullopt;
    }
    return u"/gdl:CONSTRUCT[@Instance=" + *literal + u"]";
}
