/*
 * Parses namespace declarations into prefix bindings and evaluates XPath expressions on libxml2
 * trees with them. One evaluation context is cached, tied to one document and one set of bindings:
 * selecting in another document or setting new bindings frees it, and the next selection builds
 * its successor. The nodes handed out still belong to their tree, so freeing the XPath result
 * leaves them usable.
 */
#include "xpath_select.h"

#include <libxml/xpathInternals.h>

#include "libxml_support.h"
#include "text_convert.h"
#include "tree_edit.h"

namespace standin::xml {

namespace {

// Finds where a prefix ends and is looser than the XML name rule: a leading digit passes.
bool IsNameChar(char c)
{
    return !IsXmlWhitespace(c) && c != ':' && c != '=' && c != '"' && c != '\'' && c != '<' && c != '>' && c != '&';
}

}  // namespace

bool ParseSelectionNamespaces(std::string_view text, NamespaceBindings* bindings)
{
    // Collected apart from the output, so a malformed text leaves *bindings as it was.
    NamespaceBindings parsed;
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && IsXmlWhitespace(text[i])) {
            ++i;
        }
    };
    skipSpace();
    while (i < text.size()) {
        if (text.substr(i, 5) != "xmlns") {
            return false;
        }
        i += 5;
        std::string prefix;
        if (i < text.size() && text[i] == ':') {
            ++i;
            while (i < text.size() && IsNameChar(text[i])) {
                prefix += text[i++];
            }
            if (prefix.empty()) {
                return false;
            }
        }
        if (i >= text.size() || text[i] != '=') {
            return false;
        }
        ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
            return false;
        }
        const char quote = text[i++];
        // The value runs to the same kind of quote, so the other kind may stand inside it. In
        // xmlns:gdl="urn:x" the opening quote is at 10, close is 16 and the scan resumes at 17.
        const std::size_t close = text.find(quote, i);
        if (close == std::string_view::npos) {
            return false;
        }
        const std::string uri(text.substr(i, close - i));
        i = close + 1;
        // Declarations may not touch: a closing quote followed directly by the next xmlns is
        // malformed.
        if (i < text.size() && !IsXmlWhitespace(text[i])) {
            return false;
        }
        if (!prefix.empty()) {
            // Namespaces in XML 1.0 does not let a prefix be bound to an empty URI.
            if (uri.empty()) {
                return false;
            }
            parsed.emplace_back(prefix, uri);
        }
        skipSpace();
    }
    *bindings = std::move(parsed);
    return true;
}

XPathSelector::~XPathSelector()
{
    if (context_) {
        xmlXPathFreeContext(context_);
    }
}

void XPathSelector::SetBindings(NamespaceBindings bindings)
{
    bindings_ = std::move(bindings);
    if (context_) {
        xmlXPathFreeContext(context_);
        context_ = nullptr;
    }
}

xmlXPathContextPtr XPathSelector::ContextFor(xmlDocPtr doc)
{
    if (context_ && context_->doc == doc) {
        return context_;
    }
    if (context_) {
        xmlXPathFreeContext(context_);
        // Cleared before the allocation that may throw, or the destructor would free the old
        // context again.
        context_ = nullptr;
    }
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context) {
        throw std::bad_alloc();
    }
    context->error = SwallowStructuredError;
    for (const auto& [prefix, uri] : bindings_) {
        xmlXPathRegisterNs(context, X(prefix), X(uri));
    }
    context_ = context;
    return context_;
}

HRESULT XPathSelector::Select(xmlNodePtr node, const std::string& expression, bool firstOnly,
                              std::vector<xmlNodePtr>* nodes)
{
    nodes->clear();
    QuietLibxml quiet;
    xmlXPathContextPtr context = ContextFor(node->doc);
    context->node = node;
    xmlXPathCompExprPtr compiled = xmlXPathCtxtCompile(context, X(expression));
    if (!compiled) {
        return E_FAIL;
    }
    xmlXPathObjectPtr result = xmlXPathCompiledEval(compiled, context);
    xmlXPathFreeCompExpr(compiled);
    // The cached context must not keep pointing at a node that may be gone by the next call.
    context->node = nullptr;
    if (!result) {
        return E_FAIL;
    }
    // A number or string, as from count(//a), stays E_FAIL; a node set without matches is S_OK
    // with an empty list.
    HRESULT hr = E_FAIL;
    if (result->type == XPATH_NODESET) {
        hr = S_OK;
        if (xmlNodeSetPtr set = result->nodesetval) {
            // Evaluation does not promise document order, so the sort must come before firstOnly
            // takes the first match.
            xmlXPathNodeSetSort(set);
            for (int i = 0; i < set->nodeNr; ++i) {
                xmlNodePtr match = set->nodeTab[i];
                // Namespace nodes in a set are copies freed with it, not nodes of the tree.
                if (match && match->type != XML_NAMESPACE_DECL) {
                    nodes->push_back(match);
                    if (firstOnly) {
                        break;
                    }
                }
            }
        }
    }
    xmlXPathFreeObject(result);
    return hr;
}

}  // namespace standin::xml
