// The document layer's search for the option of a feature whose paper code or display name is
// the wanted one, as the tree layer searches (a hint outside the list is skipped here). The
// keyword goes to the buffer as UTF-8.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/document_layer/snapshot_wide_steps.h"
#include "win/msxml.h"
#include "win/oleauto.h"
#include "win/wstring.h"

namespace {

// One reference held for the scope.
template <typename Interface>
class Held {
public:
    Held() = default;
    ~Held()
    {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Interface** receive() { return &pointer_; }
    Interface* get() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

struct OptionTest {
    HRESULT result = S_OK;  // a failed item read ends the search
    bool matches = false;
    std::u16string keyword;
};

}  // namespace

HRESULT GdlSnapshotBase::FindOptionKeyword(const char* feature, LONG hintIndex, const WCHAR* wantedName,
                                           LONG wantedPaperCode, char* buffer, DWORD bufferSize)
{
    if (feature == nullptr || wantedName == nullptr || buffer == nullptr || document == nullptr) {
        return E_FAIL;
    }
    const std::optional<std::u16string> featurePath = DocumentFeaturePath(feature);
    if (!featurePath) {
        return S_OK;  // a keyword that cannot be asked for has no options
    }
    Held<IXMLDOMNodeList> options;
    ScopedBstr query((*featurePath + u"/gdl:CONSTRUCT[@Name='*Option']").c_str());
    if (document->selectNodes(query.get(), options.receive()) != S_OK || options.get() == nullptr) {
        return E_FAIL;
    }
    LONG count = 0;
    if (options.get()->get_length(&count) != S_OK) {
        return E_FAIL;
    }

    const auto test = [&](LONG index, bool ignoreCase) {
        OptionTest answer;
        Held<IXMLDOMNode> option;
        answer.result = options.get()->get_item(index, option.receive());
        if (answer.result != S_OK || option.get() == nullptr) {
            answer.result = E_FAIL;
            return answer;
        }
        const DocumentText instance = SelectDocumentText(option.get(), u"@Instance");
        if (instance.result != S_OK || !instance.isText) {
            return answer;  // no keyword to hand back
        }
        answer.keyword = instance.text;
        if (wantedPaperCode != 0) {
            const std::optional<std::u16string> step = WideConstructStep(instance.text);
            const LONG paperCode = step ? GetDmPaperValue((*featurePath + *step).c_str()) : 0;
            if (paperCode != 0 && paperCode == wantedPaperCode) {
                answer.matches = true;
                return answer;
            }
        }
        WCHAR name[kDisplayNameChars] = {};
        if (GetNodeUniresName(option.get(), name) != S_OK &&
            GetNodeDisplayName(option.get(), name, kDisplayNameChars) != S_OK) {
            return answer;  // found by its paper code only
        }
        answer.matches = (ignoreCase ? _wcsicmp(name, wantedName) : wcscmp(name, wantedName)) == 0;
        return answer;
    };

    std::optional<std::u16string> found;
    if (hintIndex >= 0 && hintIndex < count) {
        OptionTest hinted = test(hintIndex, true);
        if (hinted.result != S_OK) {
            return E_FAIL;
        }
        if (hinted.matches) {
            found = hinted.keyword;
        }
    }
    for (LONG index = 0; !found && index < count; ++index) {
        OptionTest scanned = test(index, false);
        if (scanned.result != S_OK) {
            return E_FAIL;
        }
        if (scanned.matches) {
            found = scanned.keyword;
        }
    }
    if (found) {
        CopyTextTruncated(NarrowDocumentText(*found), buffer, bufferSize);
    }
    return S_OK;
}
