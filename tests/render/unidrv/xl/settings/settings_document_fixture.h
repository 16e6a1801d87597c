// Settings documents for the tests: parsed from text with the stand-in's XML document, their
// elements looked up by path, and their attributes read back; and the schema tables a root reaches.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_schema.h"
#include "win/com.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace settingstest {

// The document element of the text's document; null (and a test failure) when it does not load.
inline DomRef<IXMLDOMElement> LoadDocumentElement(const std::u16string& text)
{
    DomRef<IXMLDOMDocument2> document;
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                                     reinterpret_cast<void**>(document.receive())));
    if (!document) {
        return {};
    }
    ScopedBstr xml(text.c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    EXPECT_EQ(S_OK, document->loadXML(xml.get(), &loaded)) << std::string(text.begin(), text.end());
    DomRef<IXMLDOMElement> root;
    document->get_documentElement(root.receive());
    return root;
}

// The element an XPath from `from` reaches; null when none.
inline DomRef<IXMLDOMElement> ElementAt(IXMLDOMElement* from, const char16_t* path)
{
    DomRef<IXMLDOMElement> element;
    if (from == nullptr) {
        return element;
    }
    ScopedBstr query(path);
    DomRef<IXMLDOMNode> node;
    if (from->selectSingleNode(query.get(), node.receive()) == S_OK && node) {
        node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.receive()));
    }
    return element;
}

// The attribute's value, or "(none)" when the element lacks it.
inline std::u16string AttributeOf(IXMLDOMElement* element, const char16_t* name)
{
    if (element == nullptr) {
        return u"(no element)";
    }
    ScopedBstr attributeName(name);
    ScopedVariant value;
    if (element->getAttribute(attributeName.get(), value.receive()) != S_OK || value.string() == nullptr) {
        return u"(none)";
    }
    return value.string();
}

// The node as XML text.
inline std::u16string XmlOf(IXMLDOMNode* node)
{
    ScopedBstr xml;
    if (node == nullptr || FAILED(node->get_xml(xml.receive())) || xml.get() == nullptr) {
        return {};
    }
    return xml.get();
}

inline std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (char16_t c : text) {
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

// Counts every table and row that `table` reaches, each shared table once (`tables` holds the ones
// already counted).
inline void CountTables(const SettingSchemaEntry* table, std::set<const SettingSchemaEntry*>& tables, size_t& rows)
{
    if (table == nullptr || !tables.insert(table).second) {
        return;
    }
    for (const SettingSchemaEntry* row = table; row->handler != nullptr; ++row) {
        ++rows;
        CountTables(row->childTable, tables, rows);
    }
}

}  // namespace settingstest
