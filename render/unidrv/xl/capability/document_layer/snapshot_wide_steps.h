// Document steps for keywords that the document layer already holds as wide text (such as an
// option's Instance value): put between apostrophes as they are, so one holding an apostrophe
// gets no step and reads as absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "capability/document_layer/xpath_literal.h"

// "/gdl:CONSTRUCT[@Instance='keyword']".
inline std::optional<std::u16string> WideConstructStep(std::u16string_view keyword)
{
    if (!FitsXPathLiteral(keyword)) {
        return std::nullopt;
    }
    return u"/gdl:CONSTRUCT[@Instance='" + std::u16string(keyword) + u"']";
}
