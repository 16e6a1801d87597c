// libxml2 set-up shared by the document code: one-time initialisation and a scope in which every
// libxml2 diagnostic is swallowed, so that nothing reaches standard error.
#pragma once

#include <libxml/xmlerror.h>

namespace standin::xml {

void EnsureLibxmlReady();

// Discards a structured libxml2 error (for parser contexts and XPath contexts).
void SwallowStructuredError(void* context, xmlErrorPtr error);

// While alive, the calling thread's generic and structured libxml2 error handlers discard
// everything; the previous handlers come back at the end of the scope.
class QuietLibxml {
public:
    QuietLibxml();
    ~QuietLibxml();
    QuietLibxml(const QuietLibxml&) = delete;
    QuietLibxml& operator=(const QuietLibxml&) = delete;

private:
    xmlGenericErrorFunc genericHandler_;
    void* genericContext_;
    xmlStructuredErrorFunc structuredHandler_;
    void* structuredContext_;
};

}  // namespace standin::xml
