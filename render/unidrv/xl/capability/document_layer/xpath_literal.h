// The one rule for text put between apostrophes in an XPath step: text holding an apostrophe
// cannot stand there, so keywords and names from snapshots, printer data or other programs never
// change what a query selects; such text counts as absent and no query is run.
#pragma once

#include <string_view>

inline bool FitsXPathLiteral(std::u16string_view text)
{
    return text.find(u'\'') == std::u16string_view::npos;
}
