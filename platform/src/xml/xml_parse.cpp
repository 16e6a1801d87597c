#include "xml_parse.h"

#include <climits>
#include <cstring>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "libxml_support.h"
#include "tree_edit.h"

namespace standin::xml {

namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

// The parse ends at the document type declaration, before its internal subset or any entity
// declaration is read.
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    parser->_private = parser;  // marks the refusal
    xmlStopParser(parser);
}

bool StartsWith(std::string_view bytes, const char* prefix, std::size_t length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

bool IsDeclarationEnd(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'?'; }

// Whether the text begins with "<?xml" and whitespace, in UTF-8 or UTF-16 of either order.
bool BeginsWithDeclaration(std::string_view bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        bytes.remove_prefix(3);
    }
    int width = 1;
    bool bigEndian = false;
    if (StartsWith(bytes, "\xFF\xFE", 2)) {
        bytes.remove_prefix(2);
        width = 2;
    } else if (StartsWith(bytes, "\xFE\xFF", 2)) {
        bytes.remove_prefix(2);
        width = 2;
        bigEndian = true;
    } else if (StartsWith(bytes, "<\0", 2)) {
        width = 2;
    } else if (StartsWith(bytes, "\0<", 2)) {
        width = 2;
        bigEndian = true;
    }
    const char16_t expected[] = u"<?xml";
    for (std::size_t i = 0; i < 6; ++i) {
        const std::size_t at = i * static_cast<std::size_t>(width);
        if (at + static_cast<std::size_t>(width) > bytes.size()) {
            return false;
        }
        char16_t c = static_cast<unsigned char>(bytes[at]);
        if (width == 2) {
            const auto other = static_cast<unsigned char>(bytes[at + 1]);
            c = bigEndian ? static_cast<char16_t>((c << 8) | other) : static_cast<char16_t>(c | (other << 8));
        }
        if (i < 5 ? c != expected[i] : !IsDeclarationEnd(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<DomTree> ParseDocument(std::string_view bytes, const ParseOptions& options)
{
    // XML has no NUL character, and the parser would take one as the end of the text, leaving
    // whatever follows it unread. (Only UTF-8 bytes say so by a zero byte.)
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) ||
        (options.forceUtf8 && bytes.find('\0') != std::string_view::npos)) {
        return nullptr;
    }
    QuietLibxml quiet;
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser) {
        throw std::bad_alloc();
    }
    parser->sax->internalSubset = RefuseDocumentType;
    parser->sax->serror = SwallowStructuredError;
    parser->_private = nullptr;
    int flags = kParseOptions;
    if (options.forceUtf8) {
        flags |= XML_PARSE_IGNORE_ENC;
    }
    xmlDocPtr doc = xmlCtxtReadMemory(parser, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                      options.forceUtf8 ? "UTF-8" : nullptr, flags);
    const bool refused = parser->_private != nullptr;
    xmlFreeParserCtxt(parser);
    if (doc && (refused || doc->intSubset || doc->extSubset || !xmlDocGetRootElement(doc))) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    if (!doc) {
        return nullptr;
    }
    if (!options.preserveWhiteSpace) {
        DropWhitespaceText(doc);
    }
    return std::make_shared<DomTree>(doc, BeginsWithDeclaration(bytes));
}

}  // namespace standin::xml
