// The tree layer's search for the option of a feature whose paper code or display name is the
// wanted one: the hinted option first (names compared without regard to case), then every
// option in order (names compared exactly). The keyword of the first match goes to the buffer
// as UTF-8; without a match the buffer is left as it was.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "win/wstring.h"

HRESULT GdlSnapshot::FindOptionKeyword(const char* feature, LONG hintIndex, const WCHAR* wantedName,
                                       LONG wantedPaperCode, char* buffer, DWORD bufferSize)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::FindOptionKeyword(feature, hintIndex, wantedName, wantedPaperCode, buffer,
                                                  bufferSize);
    }
    if (feature == nullptr || wantedName == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    const std::u16string featureKeyword = TreeKeyword(feature);
    const auto& options = tree->GetFeatureOptions(featureKeyword).Nodes();
    const size_t count = options.size();
    if (count == 0) {
        return S_OK;
    }
    const auto matches = [&](size_t index, bool ignoreCase) {
        if (wantedPaperCode != 0) {
            const LONG paperCode = GetDmPaperValue(feature, options[index]->name.c_str());
            if (paperCode != 0 && paperCode == wantedPaperCode) {
                return true;
            }
        }
        // An option without a display name is found by its paper code only.
        WCHAR name[kDisplayNameChars] = {};
        if (GetOptionDisplayNameAt(name, featureKeyword.c_str(), static_cast<LONG>(index)) != S_OK) {
            return false;
        }
        return (ignoreCase ? _wcsicmp(name, wantedName) : wcscmp(name, wantedName)) == 0;
    };

    // A hint outside the list (a negative one too) points at the first option.
    const size_t hinted = hintIndex >= 0 && static_cast<size_t>(hintIndex) < count ? static_cast<size_t>(hintIndex) : 0;
    std::optional<size_t> found;
    if (matches(hinted, true)) {
        found = hinted;
    }
    for (size_t index = 0; !found && index < count; ++index) {
        if (matches(index, false)) {
            found = index;
        }
    }
    if (found) {
        const std::optional<std::string> keyword = TreeTextToUtf8(options[*found]->name);
        if (keyword) {
            CopyTextTruncated(*keyword, buffer, bufferSize);
        }
    }
    return S_OK;
}
