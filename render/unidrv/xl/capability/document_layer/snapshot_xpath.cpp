/*
 * Runs XPath queries against a whole document and takes nodes out of it. SelectSnapshotNode gives
 * its caller a reference, which SnapshotNodeExists uses only as a yes or no and releases at once.
 */
#include "capability/document_layer/snapshot_xpath.h"

#include "capability/document_layer/snapshot_document_query.h"
#include "capability/document_layer/snapshot_wide_steps.h"
#include "win/msxml.h"
#include "win/oleauto.h"

std::optional<std::u16string> SnapshotConstructStep(const char* keyword)
{
    const std::optional<std::u16string> wide = WidenDocumentText(keyword);
    if (!wide) {
        return std::nullopt;
    }
    return WideConstructStep(*wide);
}

IXMLDOMNode* SelectSnapshotNode(IXMLDOMDocument2* document, const std::u16string& expression)
{
    if (document == nullptr) {
        return nullptr;
    }
    ScopedBstr query(expression.c_str());
    IXMLDOMNode* node = nullptr;
    // A result of S_FALSE takes this branch as well, so callers cannot tell a query without a
    // match from one that failed.
    if (document->selectSingleNode(query.get(), &node) != S_OK) {
        if (node != nullptr) {
            node->Release();
        }
        return nullptr;
    }
    return node;
}

bool SnapshotNodeExists(IXMLDOMDocument2* document, const std::u16string& expression)
{
    IXMLDOMNode* node = SelectSnapshotNode(document, expression);
    if (node == nullptr) {
        return false;
    }
    node->Release();
    return true;
}

bool RemoveSnapshotNode(IXMLDOMNode* node)
{
    if (node == nullptr) {
        return false;
    }
    IXMLDOMNode* parent = nullptr;
    if (node->get_parentNode(&parent) != S_OK || parent == nullptr) {
        return false;
    }
    IXMLDOMNode* removed = nullptr;
    // The detached node comes back with a reference of its own, released below. The caller's
    // reference to the node is not consumed, so the caller still has to release it after a
    // removal.
    const HRESULT result = parent->removeChild(node, &removed);
    if (removed != nullptr) {
        removed->Release();
    }
    parent->Release();
    return result == S_OK;
}
