// The xml text of a node or of a whole document.
#pragma once

#include <string>

#include <libxml/tree.h>

#include "dom_tree.h"

namespace standin::xml {

// UTF-8. A document: its declaration (when the loaded text had one), then each top-level node
// followed by CR LF. An attribute: name="value".
std::string NodeXml(const DomTree& tree, xmlNodePtr node);

}  // namespace standin::xml
