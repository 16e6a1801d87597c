// The one rule for outside text (keywords and names from snapshots, printer data, the printer
// database or other programs) in an XPath expression: it becomes a string literal that stands
// for exactly that text, so that a query selects the node whose value is the text whatever
// characters it holds, and no text can change the query's shape.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// 'text' normally; "text" when the text holds an apostrophe; when it holds both kinds of quote,
// concat() of pieces each quoted with the other kind. None for text holding a NUL, which no
// query text can carry.
inline std::optional<std::u16string> XPathLiteral(std::u16string_view text)
{
    if (text.find(u'\0') != std::u16string_view::npos) {
        return std::nullopt;
    }
    const bool apostrophe = text.find(u'\'') != std::u16string_view::npos;
    const bool quotation = text.find(u'"') != std::u16string_view::npos;
    if (!apostrophe) {
        return u"'" + std::u16string(text) + u"'";
    }
    if (!quotation) {
        return u"\"" + std::u16string(text) + u"\"";
    }
    // Runs without apostrophes between apostrophes, runs of apostrophes between quotation marks.
    std::u16string literal = u"concat(";
    size_t at = 0;
    while (at < text.size()) {
        const bool quoteRun = text[at] == u'\'';
        size_t end = at;
        while (end < text.size() && (text[end] == u'\'') == quoteRun) {
            ++end;
        }
        if (at != 0) {
            literal += u",";
        }
        const char16_t mark = quoteRun ? u'"' : u'\'';
        literal += mark;
        literal.append(text.substr(at, end - at));
        literal += mark;
        at = end;
    }
    return literal + u")";
}

// The pattern with its one "%s" replaced by the text's literal; none when there is no literal.
inline std::optional<std::u16string> XPathWithLiteral(std::u16string_view pattern, std::u16string_view text)
{
    const std::optional<std::u16string> literal = XPathLiteral(text);
    const size_t slot = pattern.find(u"%s");
    if (!literal || slot == std::u16string_view::npos) {
        return std::nullopt;
    }
    return std::u16string(pattern.substr(0, slot)) + *literal + std::u16string(pattern.substr(slot + 2));
}
