// The DEVMODE paper code ("*DMPAPERValue") of a paper option; 0 when absent.
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"
#include "win/wstring.h"

// Reads the paper code as text and converts it with _wtol, which gives 0 for text without a
// leading number; the base class starts from an XPath to the option, the derived class from
// feature and option keywords looked up in the tree.
LONG GdlSnapshotBase::GetDmPaperValue(const WCHAR* optionPath)
{
    if (optionPath == nullptr || document == nullptr) {
        return 0;
    }
    const DocumentText value =
        SelectDocumentText(document, std::u16string(optionPath) + u"/gdl:GDL_ATTRIBUTE[@Name='*DMPAPERValue']");
    return value.result == S_OK && value.isText ? _wtol(value.text.c_str()) : 0;
}

LONG GdlSnapshot::GetDmPaperValue(const char* feature, const WCHAR* option)
{
    // This overload has other parameters than the base's and overrides nothing, so without a tree
    // it answers 0 and does not turn to the document.
    if (tree == nullptr || feature == nullptr || option == nullptr) {
        return 0;
    }
    return _wtol(tree->FindOptionAttribute(TreeKeyword(feature), option, u"*DMPAPERValue").GetValueText().c_str());
}
