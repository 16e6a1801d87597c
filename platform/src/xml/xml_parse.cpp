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

// A reason quotes names from the text: a long one is cut.
constexpr std::size_t kMaxReasonBytes = 160;

// What a parse noted: a refused document type declaration, and its first fault.
struct ParseNotes {
    bool refusedDocumentType = false;
    bool faulted = false;
    ParseFault first;

    void Note(long line, long column, std::string reason)
    {
        if (faulted) {
            return;
        }
        faulted = true;
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
            reason.pop_back();
        }
        if (reason.size() > kMaxReasonBytes) {
            std::size_t cut = kMaxReasonBytes;
            while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) {
                --cut;  // not inside a UTF-8 character
            }
            reason = reason.substr(0, cut) + "...";
        }
        first = ParseFault{line, column, std::move(reason)};
    }
};

// The notes of the parse running on this thread (the parser resets its own user fields when it
// starts reading).
thread_local ParseNotes* running = nullptr;

ParseNotes& NotesOf() { return *running; }

// The parse ends at the document type declaration, before its internal subset or any entity
// declaration is read.
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) noexcept
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    ParseNotes& notes = NotesOf();
    notes.refusedDocumentType = true;
    try {
        notes.Note(parser->input ? parser->input->line : 0, parser->input ? parser->input->col : 0,
                   "a document type declaration, which is not accepted");
    } catch (...) {
        notes.faulted = true;  // no exception may unwind through the parser's C frames
    }
    xmlStopParser(parser);
}

// The parser's own errors: the first is the fault. libxml2 names its depth limit by an option of
// its own; the reason says what it means for the text.
void NoteError(void*, xmlErrorPtr error) noexcept
{
    if (error == nullptr || error->level < XML_ERR_ERROR) {
        return;
    }
    try {
        std::string reason = error->message != nullptr ? error->message : "the text is not well-formed XML";
        if (reason.rfind("Excessive depth in document", 0) == 0) {
            reason = "elements nest more than " + std::to_string(kMaxElementDepth) + " deep";
        }
        NotesOf().Note(error->line, error->int2, std::move(reason));
    } catch (...) {
        NotesOf().faulted = true;  // out of memory: the fault keeps its general words
    }
}

// The line and column of a byte of UTF-8 text, counted in characters from 1.
void Place(std::string_view bytes, std::size_t offset, long& line, long& column)
{
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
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

std::shared_ptr<DomTree> ParseDocument(std::string_view bytes, const ParseOptions& options, ParseFault* fault)
{
    ParseNotes notes;
    const auto failed = [&]() -> std::shared_ptr<DomTree> {
        if (fault != nullptr) {
            *fault = notes.faulted ? notes.first : ParseFault{1, 1, "the text is not well-formed XML"};
        }
        return nullptr;
    };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        notes.Note(1, 1, "the text is longer than the parser takes");
        return failed();
    }
    // XML has no NUL character, and the parser would take one as the end of the text, leaving
    // whatever follows it unread. (Only UTF-8 bytes say so by a zero byte.)
    if (options.forceUtf8) {
        if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
            long line = 0;
            long column = 0;
            Place(bytes, nul, line, column);
            notes.Note(line, column, "a NUL character, which XML does not allow");
            return failed();
        }
    }
    QuietLibxml quiet;
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser) {
        throw std::bad_alloc();
    }
    parser->sax->internalSubset = RefuseDocumentType;
    parser->sax->serror = NoteError;
    running = &notes;
    int flags = kParseOptions;
    if (options.forceUtf8) {
        flags |= XML_PARSE_IGNORE_ENC;
    }
    xmlDocPtr doc = xmlCtxtReadMemory(parser, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                      options.forceUtf8 ? "UTF-8" : nullptr, flags);
    running = nullptr;
    xmlFreeParserCtxt(parser);
    if (doc && (notes.refusedDocumentType || doc->intSubset || doc->extSubset || !xmlDocGetRootElement(doc))) {
        notes.Note(1, 1, doc->intSubset || doc->extSubset ? "a document type declaration, which is not accepted"
                                                          : "the text has no root element");
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    if (!doc) {
        return failed();
    }
    if (!options.preserveWhiteSpace) {
        DropWhitespaceText(doc);
    }
    return std::make_shared<DomTree>(doc, BeginsWithDeclaration(bytes));
}

}  // namespace standin::xml
