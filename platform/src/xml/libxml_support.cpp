/*
 * Starts libxml2 once per process and silences its error messages for the lifetime of a
 * QuietLibxml object.
 */
#include "libxml_support.h"

#include <mutex>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "xml_parse.h"

namespace standin::xml {

namespace {

void SwallowGenericError(void*, const char*, ...) {}

}  // namespace

// If kMaxElementDepth were 10, the limit set would be 9: a tenth element is accepted while nine
// are open, and an eleventh is refused.
void EnsureLibxmlReady()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // libxml2 refuses an element only when more than its limit are open already.
        xmlParserMaxDepth = kMaxElementDepth - 1;
    });
}

void SwallowStructuredError(void*, xmlErrorPtr) {}

QuietLibxml::QuietLibxml()
    : genericHandler_(xmlGenericError),
      genericContext_(xmlGenericErrorContext),
      structuredHandler_(xmlStructuredError),
      structuredContext_(xmlStructuredErrorContext)
{
    EnsureLibxmlReady();
    xmlSetGenericErrorFunc(nullptr, SwallowGenericError);
    xmlSetStructuredErrorFunc(nullptr, SwallowStructuredError);
}

QuietLibxml::~QuietLibxml()
{
    // Putting back the saved handlers instead of the defaults lets guards nest: an inner one
    // restores the silent handlers, the outermost the caller's.
    xmlSetGenericErrorFunc(genericContext_, genericHandler_);
    xmlSetStructuredErrorFunc(structuredContext_, structuredHandler_);
}

}  // namespace standin::xml
