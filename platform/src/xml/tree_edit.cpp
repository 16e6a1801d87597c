/*
 * Reads and edits the libxml2 tree: text, names, children and attributes. Nodes taken out of the
 * tree are not freed but handed to DomTree through KeepDetached, and come off that record with
 * ForgetDetached when they are linked in again. Elements and attributes point directly at a
 * namespace declaration that usually sits on an ancestor, so moving a subtree also means repairing
 * those pointers; InsertChild and DetachNode do this once the links have changed, because the
 * repair searches upwards from the new position.
 */
#include "tree_edit.h"

#include <vector>

#include "text_convert.h"

namespace standin::xml {

namespace {

// A missing URI and an empty one compare as equal.
bool SameHref(xmlNsPtr a, xmlNsPtr b)
{
    return xmlStrEqual(a->href ? a->href : X(""), b->href ? b->href : X("")) != 0;
}

bool HasHref(xmlNsPtr ns) { return ns && ns->href && ns->href[0] != 0; }

// Calls visit(element) for every element of the subtree, root first.
template <class Visit>
void ForEachElement(xmlNodePtr root, Visit visit)
{
    if (!root || root->type != XML_ELEMENT_NODE) {
        return;
    }
    std::vector<xmlNodePtr> pending{root};
    while (!pending.empty()) {
        xmlNodePtr element = pending.back();
        pending.pop_back();
        // Parents are visited before their children, so a declaration that visit adds to an
        // element is already found when its descendants are handled.
        visit(element);
        // Children pushed in reverse so that they are visited in document order.
        for (xmlNodePtr child = element->last; child; child = child->prev) {
            if (child->type == XML_ELEMENT_NODE) {
                pending.push_back(child);
            }
        }
    }
}

// Compares declarations by address, not by prefix or URI, so nodes using another declaration with
// the same prefix are left alone.
void Redirect(xmlNodePtr subtree, xmlNsPtr from, xmlNsPtr to)
{
    ForEachElement(subtree, [&](xmlNodePtr element) {
        if (element->ns == from) {
            element->ns = to;
        }
        for (xmlAttrPtr attr = element->properties; attr; attr = attr->next) {
            if (attr->ns == from) {
                attr->ns = to;
            }
        }
    });
}

// Gives the namespace of an element or attribute a declaration in scope at the element.
void EnsureInScope(xmlDocPtr doc, xmlNodePtr element, xmlNsPtr* used)
{
    // The search goes by prefix and returns the nearest declaration. Finding the very one in use
    // means nothing hides it; finding another with the same URI means the node can simply be
    // pointed at that. Otherwise the prefix is missing or bound to something else here, and the
    // element gets a declaration of its own.
    xmlNsPtr found = xmlSearchNs(doc, element, (*used)->prefix);
    if (found == *used) {
        return;
    }
    if (found && SameHref(found, *used)) {
        *used = found;
        return;
    }
    if (xmlNsPtr declared = xmlNewNs(element, (*used)->href, (*used)->prefix)) {
        *used = declared;
    }
}

// Makes the subtree independent of declarations it can no longer reach. For example, when <p:x>
// leaves a parent that declares xmlns:p, x receives its own xmlns:p and its descendants are
// pointed at that one.
void DeclareWhereUsed(xmlDocPtr doc, xmlNodePtr subtree)
{
    ForEachElement(subtree, [&](xmlNodePtr element) {
        if (element->ns) {
            EnsureInScope(doc, element, &element->ns);
        } else {
            // An element in no namespace under a default namespace needs xmlns="".
            xmlNsPtr inherited = xmlSearchNs(doc, element, nullptr);
            if (HasHref(inherited)) {
                xmlNewNs(element, X(""), nullptr);
            }
        }
        for (xmlAttrPtr attr = element->properties; attr; attr = attr->next) {
            // The default namespace does not apply to attributes, so one without a prefix needs no
            // declaration.
            if (attr->ns && attr->ns->prefix) {
                EnsureInScope(doc, element, &attr->ns);
            }
        }
    });
}

// Declarations that the new ancestors already make are dropped (created and cloned nodes
// carry their own).
void DropRedundantDeclarations(DomTree& tree, xmlNodePtr subtree)
{
    ForEachElement(subtree, [&](xmlNodePtr element) {
        // link addresses the pointer that leads to the current declaration, so the first entry is
        // removed in the same way as a later one.
        xmlNsPtr* link = &element->nsDef;
        while (*link) {
            xmlNsPtr ns = *link;
            xmlNsPtr outer = element->parent ? xmlSearchNs(tree.doc(), element->parent, ns->prefix) : nullptr;
            // When nothing outside declares the prefix, only xmlns="" is redundant, as it cancels
            // a default namespace that is not there.
            const bool sameAsOuter = outer ? SameHref(outer, ns) : !HasHref(ns) && ns->prefix == nullptr;
            if (sameAsOuter) {
                *link = ns->next;
                // Everything still pointing at the dropped declaration is moved to the outer one,
                // or to no namespace when outer is null. The declaration itself goes to the tree
                // instead of being freed.
                Redirect(element, ns, outer);
                tree.KeepNamespace(ns);
            } else {
                link = &ns->next;
            }
        }
    });
}

// Links the child by hand, before the given sibling or at the end when that is null. xmlAddChild
// could merge a text node into its neighbour and free it, while a node object may still point at
// it. The child must already be out of its old place.
void Link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before)
{
    child->parent = parent;
    if (before) {
        child->next = before;
        child->prev = before->prev;
        if (before->prev) {
            before->prev->next = child;
        } else {
            parent->children = child;
        }
        before->prev = child;
    } else {
        child->next = nullptr;
        child->prev = parent->last;
        if (parent->last) {
            parent->last->next = child;
        } else {
            parent->children = child;
        }
        parent->last = child;
    }
}

// Inserting a node under itself or one of its descendants would close the parent chain into a
// loop.
bool IsAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node)
{
    for (xmlNodePtr n = node; n; n = n->parent) {
        if (n == candidate) {
            return true;
        }
    }
    return false;
}

std::string Content(xmlNodePtr node)
{
    return node->content ? std::string(reinterpret_cast<const char*>(node->content)) : std::string();
}

// Joins the text and CDATA of the subtree in document order, leaving out comments and processing
// instructions, then trims whitespace at both ends but never inside or between CDATA sections.
// With the text "  a ", the CDATA " b " and the text " \n", firstCData is 4 and lastCDataEnd is 7;
// begin moves to 2 and end from 9 to 7, which gives "a  b ".
std::string ElementText(xmlNodePtr root)
{
    std::string text;
    std::size_t firstCData = std::string::npos;
    std::size_t lastCDataEnd = 0;
    std::vector<xmlNodePtr> pending;
    for (xmlNodePtr child = root->last; child; child = child->prev) {
        pending.push_back(child);
    }
    while (!pending.empty()) {
        xmlNodePtr node = pending.back();
        pending.pop_back();
        if (node->type == XML_TEXT_NODE) {
            if (node->content) {
                text += reinterpret_cast<const char*>(node->content);
            }
        } else if (node->type == XML_CDATA_SECTION_NODE) {
            if (firstCData == std::string::npos) {
                firstCData = text.size();
            }
            if (node->content) {
                text += reinterpret_cast<const char*>(node->content);
            }
            lastCDataEnd = text.size();
        } else if (node->type == XML_ELEMENT_NODE) {
            for (xmlNodePtr child = node->last; child; child = child->prev) {
                pending.push_back(child);
            }
        }
    }
    std::size_t begin = 0;
    const std::size_t beginLimit = firstCData == std::string::npos ? text.size() : firstCData;
    while (begin < beginLimit && IsXmlWhitespace(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    // The lower bound is at least begin, so a text of nothing but whitespace ends up empty instead
    // of with a negative length.
    const std::size_t endLimit = std::max(lastCDataEnd, begin);
    while (end > endLimit && IsXmlWhitespace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

bool IsXmlWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string QualifiedName(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
        std::string name;
        if (node->ns && node->ns->prefix) {
            name = reinterpret_cast<const char*>(node->ns->prefix);
            name += ':';
        }
        // Without a namespace the stored name may contain a colon itself, as for an attribute
        // whose prefix was not declared; it is returned as it stands.
        name += reinterpret_cast<const char*>(node->name);
        return name;
    }
    case XML_TEXT_NODE:
        return "#text";
    case XML_CDATA_SECTION_NODE:
        return "#cdata-section";
    case XML_COMMENT_NODE:
        return "#comment";
    case XML_DOCUMENT_NODE:
        return "#document";
    case XML_DOCUMENT_FRAG_NODE:
        return "#document-fragment";
    default:
        return node->name ? std::string(reinterpret_cast<const char*>(node->name)) : std::string();
    }
}

// The value can be spread over several child nodes, which are joined here.
std::string AttributeValue(xmlAttrPtr attr)
{
    std::string value;
    for (xmlNodePtr child = attr->children; child; child = child->next) {
        if (child->content) {
            value += reinterpret_cast<const char*>(child->content);
        }
    }
    return value;
}

std::string NodeText(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
        return ElementText(node);
    case XML_ATTRIBUTE_NODE:
        return AttributeValue(reinterpret_cast<xmlAttrPtr>(node));
    default:
        return Content(node);
    }
}

// Removes text nodes that are blank throughout, except where xml:space="preserve" is in force; the
// nearest setting wins, and "default" switches removal on again below a "preserve". CDATA sections
// stay. The nodes are freed outright, so no node object may refer to them when this runs.
void DropWhitespaceText(xmlDocPtr doc)
{
    struct Pending {
        xmlNodePtr element;
        bool preserve;
    };
    std::vector<Pending> pending;
    for (xmlNodePtr child = doc->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            pending.push_back({child, false});
        }
    }
    while (!pending.empty()) {
        Pending item = pending.back();
        pending.pop_back();
        bool preserve = item.preserve;
        if (xmlAttrPtr space = xmlHasNsProp(item.element, X("space"), XML_XML_NAMESPACE)) {
            const std::string value = AttributeValue(space);
            if (value == "preserve") {
                preserve = true;
            } else if (value == "default") {
                preserve = false;
            }
        }
        xmlNodePtr child = item.element->children;
        while (child) {
            // Read before the child may be freed.
            xmlNodePtr next = child->next;
            if (child->type == XML_ELEMENT_NODE) {
                pending.push_back({child, preserve});
            } else if (child->type == XML_TEXT_NODE && !preserve) {
                bool blank = true;
                for (const xmlChar* c = child->content; c && *c && blank; ++c) {
                    blank = IsXmlWhitespace(static_cast<char>(*c));
                }
                if (blank) {
                    xmlUnlinkNode(child);
                    xmlFreeNode(child);
                }
            }
            child = next;
        }
    }
}

// All checks come before the first change, so a refused insertion leaves the tree as it was. A
// document takes no text and at most one element.
HRESULT InsertChild(DomTree& tree, xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before)
{
    if (!parent || !child) {
        return E_INVALIDARG;
    }
    if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE) {
        return E_FAIL;
    }
    switch (child->type) {
    case XML_ELEMENT_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        if (parent->type == XML_DOCUMENT_NODE) {
            return E_FAIL;
        }
        break;
    default:
        return E_FAIL;
    }
    if (child->doc != parent->doc) {
        return E_INVALIDARG;
    }
    if (before && before->parent != parent) {
        return E_INVALIDARG;
    }
    if (IsAncestorOrSelf(child, parent)) {
        return E_FAIL;
    }
    if (parent->type == XML_DOCUMENT_NODE && child->type == XML_ELEMENT_NODE) {
        for (xmlNodePtr n = parent->children; n; n = n->next) {
            // The child itself is not counted, so the root element can be moved among the
            // top-level comments and instructions.
            if (n->type == XML_ELEMENT_NODE && n != child) {
                return E_FAIL;
            }
        }
    }
    // The child is already in place. Going on would unlink it and then link it before itself.
    if (before == child) {
        return S_OK;
    }
    // A child with a parent is moved; one without is on the tree's detached record and must leave
    // it, as its parent now holds it.
    if (child->parent) {
        xmlUnlinkNode(child);
    } else {
        tree.ForgetDetached(child);
    }
    Link(parent, child, before);
    DropRedundantDeclarations(tree, child);
    DeclareWhereUsed(tree.doc(), child);
    return S_OK;
}

// Does nothing for a node without a parent, so a node is not recorded as detached twice.
void DetachNode(DomTree& tree, xmlNodePtr node)
{
    if (!node->parent) {
        return;
    }
    if (node->type == XML_ATTRIBUTE_NODE) {
        xmlUnlinkNode(node);
        node->parent = nullptr;
        tree.KeepDetached(node);
        return;
    }
    xmlUnlinkNode(node);
    tree.KeepDetached(node);
    // Runs after the unlinking, so that the search no longer sees the old ancestors and copies the
    // needed declarations into the subtree.
    DeclareWhereUsed(tree.doc(), node);
}

void SetAttributeValue(xmlAttrPtr attr, const std::string& value)
{
    if (attr->children) {
        // The old text can be freed because the child functions of node_ops do not hand out an
        // attribute's inner nodes.
        xmlFreeNodeList(attr->children);
    }
    attr->children = attr->last = nullptr;
    // xmlNewDocText takes the value literally, so "&amp;" stays five characters and is not read as
    // an entity.
    xmlNodePtr text = xmlNewDocText(attr->doc, X(value));
    if (!text) {
        throw std::bad_alloc();
    }
    text->parent = reinterpret_cast<xmlNodePtr>(attr);
    attr->children = attr->last = text;
}

HRESULT SetNodeText(DomTree& tree, xmlNodePtr node, const std::string& text)
{
    switch (node->type) {
    case XML_ELEMENT_NODE: {
        // Each pass detaches the first child until none is left. They are not freed, since node
        // objects may still point at them.
        while (node->children) {
            DetachNode(tree, node->children);
        }
        if (!text.empty()) {
            xmlNodePtr child = xmlNewDocText(node->doc, X(text));
            if (!child) {
                throw std::bad_alloc();
            }
            Link(node, child, nullptr);
        }
        return S_OK;
    }
    case XML_ATTRIBUTE_NODE:
        SetAttributeValue(reinterpret_cast<xmlAttrPtr>(node), text);
        return S_OK;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        xmlNodeSetContent(node, X(text));
        return S_OK;
    default:
        return E_FAIL;
    }
}

// Matches the written name, prefix included, not the namespace: "a:x" and "b:x" differ even if
// both prefixes stand for the same URI.
xmlAttrPtr FindAttribute(xmlNodePtr element, std::string_view qualifiedName)
{
    for (xmlAttrPtr attr = element->properties; attr; attr = attr->next) {
        if (QualifiedName(reinterpret_cast<xmlNodePtr>(attr)) == qualifiedName) {
            return attr;
        }
    }
    return nullptr;
}

// Overwrites an attribute of the same written name, or else adds one. With "p:x" and p declared in
// scope, it is stored as x in that namespace; an undeclared prefix, or xmlns, leaves the whole
// name as plain text.
xmlAttrPtr SetAttribute(xmlNodePtr element, const std::string& qualifiedName, const std::string& value)
{
    if (xmlAttrPtr existing = FindAttribute(element, qualifiedName)) {
        SetAttributeValue(existing, value);
        return existing;
    }
    xmlAttrPtr attr = nullptr;
    const std::size_t colon = qualifiedName.find(':');
    if (colon != std::string::npos && colon > 0) {
        const std::string prefix = qualifiedName.substr(0, colon);
        const std::string local = qualifiedName.substr(colon + 1);
        xmlNsPtr ns = prefix == "xmlns" ? nullptr : xmlSearchNs(element->doc, element, X(prefix));
        if (ns && !local.empty()) {
            attr = xmlNewNsProp(element, ns, X(local), X(value));
        }
    }
    if (!attr) {
        attr = xmlNewProp(element, X(qualifiedName), X(value));
    }
    if (!attr) {
        throw std::bad_alloc();
    }
    return attr;
}

// Puts a detached attribute on the element. One with the same qualified name is detached and
// returned in *replaced, and the new one takes its position; otherwise it goes last. An attribute
// that still has a parent is refused.
HRESULT AttachAttribute(DomTree& tree, xmlNodePtr element, xmlAttrPtr attr, xmlAttrPtr* replaced)
{
    *replaced = nullptr;
    if (attr->parent || attr->doc != element->doc) {
        return E_INVALIDARG;
    }
    auto* attrNode = reinterpret_cast<xmlNodePtr>(attr);
    if (!attr->ns) {
        // A name written with a prefix takes the prefix's namespace at the element.
        const std::string name = reinterpret_cast<const char*>(attr->name);
        const std::size_t colon = name.find(':');
        if (colon != std::string::npos && colon > 0 && colon + 1 < name.size() && name.compare(0, colon, "xmlns") != 0) {
            if (xmlNsPtr ns = xmlSearchNs(element->doc, element, X(name.substr(0, colon)))) {
                xmlNodeSetName(attrNode, X(name.substr(colon + 1)));
                attr->ns = ns;
            }
        }
    } else {
        EnsureInScope(element->doc, element, &attr->ns);
    }
    // Looked up only now, because binding the prefix above may have changed how the name is
    // stored.
    xmlAttrPtr existing = FindAttribute(element, QualifiedName(attrNode));
    // The predecessor is read before existing is detached, which clears its links. Null means that
    // the new attribute goes to the head of the list.
    xmlAttrPtr after = existing ? existing->prev : nullptr;
    if (existing) {
        DetachNode(tree, reinterpret_cast<xmlNodePtr>(existing));
        *replaced = existing;
    } else {
        for (after = element->properties; after && after->next; after = after->next) {
        }
    }
    tree.ForgetDetached(attrNode);
    attr->parent = element;
    attr->prev = after;
    if (after) {
        attr->next = after->next;
        if (after->next) {
            after->next->prev = attr;
        }
        after->next = attr;
    } else {
        attr->next = element->properties;
        if (element->properties) {
            element->properties->prev = attr;
        }
        element->properties = attr;
    }
    return S_OK;
}

}  // namespace standin::xml
