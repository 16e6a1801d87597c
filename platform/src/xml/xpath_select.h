// XPath 1.0 selection over a tree, with prefixes bound from the document's
// "SelectionNamespaces" text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "win/errors.h"

namespace standin::xml {

using NamespaceBindings = std::vector<std::pair<std::string, std::string>>;  // prefix, URI

// Declarations like xmlns:gdl="urn:x" (either quote) separated by whitespace; a default
// declaration (xmlns="...") is accepted and binds nothing. False for a malformed text.
bool ParseSelectionNamespaces(std::string_view text, NamespaceBindings* bindings);

class XPathSelector {
public:
    XPathSelector() = default;
    ~XPathSelector();
    XPathSelector(const XPathSelector&) = delete;
    XPathSelector& operator=(const XPathSelector&) = delete;

    void SetBindings(NamespaceBindings bindings);

    // S_OK with the matches in document order (namespace nodes left out; only the first when
    // firstOnly), E_FAIL for an expression that fails or gives no node set.
    HRESULT Select(xmlNodePtr context, const std::string& expression, bool firstOnly, std::vector<xmlNodePtr>* nodes);

private:
    xmlXPathContextPtr ContextFor(xmlDocPtr doc);

    NamespaceBindings bindings_;
    xmlXPathContextPtr context_ = nullptr;
};

}  // namespace standin::xml
