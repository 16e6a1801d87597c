// The ICC colour profile files that the snapshot names in its global "*ICCFile" attributes. The
// tree keeps one attribute per name, so it knows at most one file; the document counts and
// indexes every such attribute.
#include <algorithm>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_number.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/document_layer/snapshot_wide_text.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

constexpr char16_t kIccFileAttribute[] = u"*ICCFile";

std::u16string DocumentIccFilesExpression()
{
    return std::u16string(kDocumentRootStep) + u"/gdl:GDL_ATTRIBUTE[@Name='*ICCFile']";
}

std::u16string TreeIccFile(const GdlTree& tree)
{
    return tree.rootAttributes.Find(kIccFileAttribute).GetValueText();
}

}  // namespace

LONG GdlSnapshotBase::GetIccFileCount()
{
    if (document == nullptr) {
        return 0;
    }
    ScopedBstr query(DocumentIccFilesExpression().c_str());
    IXMLDOMNodeList* files = nullptr;
    LONG count = 0;
    if (document->selectNodes(query.get(), &files) != S_OK || files == nullptr || files->get_length(&count) != S_OK) {
        count = 0;
    }
    if (files != nullptr) {
        files->Release();
    }
    return count;
}

// The buffer is cleared first; S_FALSE (buffer empty) when there is no file at that index.
HRESULT GdlSnapshotBase::GetIccFile(LONG index, WCHAR* buffer, DWORD bufferChars)
{
    if (buffer == nullptr || document == nullptr) {
        return E_FAIL;
    }
    if (IsWritableBufferSize(bufferChars)) {
        std::fill_n(buffer, bufferChars, u'\0');
    }
    // Positions count from 1; worked out in 64 bits so that the largest index cannot wrap.
    const LONGLONG position = static_cast<LONGLONG>(index) + 1;
    const std::u16string expression = DocumentIccFilesExpression() + DocumentPositionStep(position);
    const DocumentText file = SelectDocumentText(document, expression);
    if (file.result == S_OK && file.isText) {
        CopyWideTextTruncated(file.text, buffer, bufferChars);
    }
    return file.result;
}

LONG GdlSnapshot::GetIccFileCount()
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetIccFileCount();
    }
    return TreeIccFile(*tree).empty() ? 0 : 1;
}

// Every index names the one file the tree knows; without one the buffer stays as it was.
HRESULT GdlSnapshot::GetIccFile(LONG index, WCHAR* buffer, DWORD bufferChars)
{
    if (buffer == nullptr) {
        return E_FAIL;
    }
    if (tree == nullptr) {
        return GdlSnapshotBase::GetIccFile(index, buffer, bufferChars);
    }
    const std::u16string file = TreeIccFile(*tree);
    if (!file.empty()) {
        CopyWideTextTruncated(file, buffer, bufferChars);
    }
    return S_OK;
}
