/*
 * Turns a node into XML text by letting libxml2 save it to a memory buffer. A document is put
 * together here from its top-level nodes, each saved separately, so that the declaration and line
 * breaks follow this code and not libxml2.
 */
#include "serialize.h"

#include <libxml/xmlsave.h>

#include "libxml_support.h"

namespace standin::xml {

namespace {

std::string SaveOne(xmlNodePtr node)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer) {
        throw std::bad_alloc();
    }
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    if (!save) {
        xmlBufferFree(buffer);
        throw std::bad_alloc();
    }
    xmlSaveTree(save, node);
    // Closing flushes pending output into the buffer, so it must come before the buffer is read.
    xmlSaveClose(save);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

}  // namespace

std::string NodeXml(const DomTree& tree, xmlNodePtr node)
{
    QuietLibxml quiet;
    if (node->type == XML_DOCUMENT_NODE) {
        std::string text;
        if (tree.hadDeclaration() && node->children) {
            auto* doc = reinterpret_cast<xmlDocPtr>(node);
            text = "<?xml version=\"1.0\"";
            if (doc->standalone == 1) {
                text += " standalone=\"yes\"";
            }
            text += "?>\r\n";
        }
        for (xmlNodePtr child = node->children; child; child = child->next) {
            text += SaveOne(child);
            text += "\r\n";
        }
        return text;
    }
    std::string text = SaveOne(node);
    // libxml2 writes an attribute with the space that separates it inside a tag: ' a="1"' becomes
    // 'a="1"'.
    if (node->type == XML_ATTRIBUTE_NODE && !text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace standin::xml
