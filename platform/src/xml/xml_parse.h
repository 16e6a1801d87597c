// Parsing outside text into a tree, safely: no network, no DTD (a document type declaration
// stops the parse and fails it), no external entities, nothing printed.
#pragma once

#include <memory>
#include <string_view>

#include "dom_tree.h"

namespace standin::xml {

struct ParseOptions {
    // The bytes are UTF-8 whatever their declaration says (text handed over as a string).
    bool forceUtf8 = false;
    bool preserveWhiteSpace = false;
};

// Null when the bytes are not a well-formed document.
std::shared_ptr<DomTree> ParseDocument(std::string_view bytes, const ParseOptions& options);

}  // namespace standin::xml
