/*
 * Finds the option constructs of one feature with a single XPath query and reads the Instance text
 * of each through SelectDocumentText. The reference that comes with each list item either moves
 * into the result, whose destructor releases it, or is released inside the loop. A failure sets
 * the result to E_FAIL but keeps the options read before it, so the vector alone does not tell
 * whether the listing is complete.
 */
#include "capability/document_layer/snapshot_document_options.h"

#include <optional>

#include "capability/document_layer/snapshot_document_query.h"
#include "capability/document_layer/snapshot_wide_steps.h"
#include "win/msxml.h"
#include "win/oleauto.h"

DocumentOptions::~DocumentOptions()
{
    for (DocumentOption& option : options) {
        if (option.node != nullptr) {
            option.node->Release();
        }
    }
}

void ListDocumentOptions(IXMLDOMDocument2* document, std::u16string_view feature, bool keywordsOnly,
                         DocumentOptions& found)
{
    if (document == nullptr) {
        found.result = E_FAIL;
        return;
    }
    // An empty keyword names no feature, as in the tree (whose reader refuses a nameless construct).
    const std::optional<std::u16string> step = WideConstructStep(feature);
    // A feature text that holds a NUL gives no step; like the empty keyword, it adds no options
    // and leaves the result as it was.
    if (feature.empty() || !step) {
        return;
    }
    ScopedBstr query((std::u16string(kDocumentRootStep) + *step + u"/gdl:CONSTRUCT[@Name='*Option']").c_str());
    IXMLDOMNodeList* list = nullptr;
    LONG length = 0;
    if (document->selectNodes(query.get(), &list) != S_OK || list == nullptr || list->get_length(&length) != S_OK) {
        if (list != nullptr) {
            list->Release();
        }
        found.result = E_FAIL;
        return;
    }
    for (LONG index = 0; index < length; ++index) {
        IXMLDOMNode* node = nullptr;
        if (list->get_item(index, &node) != S_OK || node == nullptr) {
            found.result = E_FAIL;
            break;
        }
        const DocumentText instance = SelectDocumentText(node, u"@Instance");
        // S_FALSE means that the construct has no Instance attribute, which is no error here: a
        // full listing keeps the option with hasKeyword false.
        if (instance.result != S_OK && instance.result != S_FALSE) {
            node->Release();
            found.result = E_FAIL;
            break;
        }
        DocumentOption option;
        option.hasKeyword = instance.result == S_OK && instance.isText;
        option.keyword = option.hasKeyword ? instance.text : std::u16string();
        if (keywordsOnly) {
            node->Release();
            if (!option.hasKeyword) {
                continue;  // a value that is not text is no keyword
            }
        } else {
            // The reference from get_item passes to the option, so this path must not release it.
            option.node = node;
        }
        found.options.push_back(std::move(option));
    }
    list->Release();
}
