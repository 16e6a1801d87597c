// Parsing outside text into a tree, safely: no network, no DTD (a document type declaration
// stops the parse and fails it), no external entities, nothing printed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dom_tree.h"

namespace standin::xml {

struct ParseOptions {
    // The bytes are UTF-8 whatever their declaration says (text handed over as a string).
    bool forceUtf8 = false;
    bool preserveWhiteSpace = false;
};

// Where and why a text did not parse.
struct ParseFault {
    long line = 0;    // from 1
    long column = 0;  // the character on the line, from 1
    std::string reason;
};

// The most elements nest in a document that parses, as the platform's default element depth.
inline constexpr int kMaxElementDepth = 256;

// Null when the bytes are not a well-formed document; `fault` (when given) then says where and why.
std::shared_ptr<DomTree> ParseDocument(std::string_view bytes, const ParseOptions& options,
                                       ParseFault* fault = nullptr);

}  // namespace standin::xml
