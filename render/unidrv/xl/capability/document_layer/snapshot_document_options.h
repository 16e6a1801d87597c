// The option constructs of one feature in the document layer, in document order, with their
// Instance keywords.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/errors.h"
#include "win/types.h"

struct IXMLDOMDocument2;
struct IXMLDOMNode;

struct DocumentOption {
    IXMLDOMNode* node = nullptr;  // one reference, held only when the nodes were asked for
    bool hasKeyword = false;      // the Instance attribute is there and its value is text
    std::u16string keyword;
};

class DocumentOptions {
public:
    DocumentOptions() = default;
    ~DocumentOptions();
    DocumentOptions(const DocumentOptions&) = delete;
    DocumentOptions& operator=(const DocumentOptions&) = delete;

    HRESULT result = S_OK;  // E_FAIL when a query or an item read failed
    std::vector<DocumentOption> options;
};

// Lists the options of the feature (its wide keyword; an empty one, which is also what a keyword
// that is not UTF-8 widens to, names none). keywordsOnly: only the options whose Instance value is
// text, without their nodes; otherwise every option construct with its node.
void ListDocumentOptions(IXMLDOMDocument2* document, std::u16string_view feature, bool keywordsOnly,
                         DocumentOptions& found);
