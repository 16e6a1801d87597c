// The name that the user gave to one of the six custom media types: printer data
// "UserMediaName_CustomN" belongs to option QndCustomN of feature MediaType, and the first slot
// whose option shows the asked display name (without regard to case) gives its stored name.
#include <algorithm>
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/document_layer/snapshot_wide_text.h"
#include "win/msxml.h"
#include "win/spooler.h"
#include "win/wstring.h"

namespace {

constexpr int kCustomMediaSlots = 6;
constexpr DWORD kUserMediaNameChars = 260;

std::u16string SlotDigit(int slot)
{
    return std::u16string(1, static_cast<char16_t>(u'0' + slot));
}

// The slot's printer data text; none when it cannot be read, is empty, or does not end with its
// terminator inside the buffer.
std::optional<std::u16string> ReadUserMediaName(HANDLE printer, int slot)
{
    std::u16string valueName = u"UserMediaName_Custom" + SlotDigit(slot);
    WCHAR text[kUserMediaNameChars] = {};
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(printer, valueName.data(), &type, reinterpret_cast<LPBYTE>(text), sizeof(text), &needed) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    const size_t length = wcsnlen(text, kUserMediaNameChars);
    if (length == 0 || length == kUserMediaNameChars) {
        return std::nullopt;
    }
    return std::u16string(text, length);
}

std::string SlotOption(int slot)
{
    return "QndCustom" + std::string(1, static_cast<char>('0' + slot));
}

bool SameName(const std::u16string& shown, const WCHAR* asked)
{
    return _wcsicmp(shown.c_str(), asked) == 0;
}

}  // namespace

HRESULT GdlSnapshotBase::GetUserMediaName(const WCHAR* displayName, WCHAR* buffer, DWORD bufferChars)
{
    if (printer == nullptr || displayName == nullptr || buffer == nullptr || document == nullptr) {
        return E_FAIL;
    }
    const std::optional<std::u16string> featurePath = DocumentFeaturePath("MediaType");
    IXMLDOMNode* feature = nullptr;
    if (!featurePath || SelectDocumentNode(document, *featurePath, &feature) != S_OK) {
        return E_FAIL;
    }
    HRESULT result = E_FAIL;
    for (int slot = 1; slot <= kCustomMediaSlots && result != S_OK; ++slot) {
        const std::optional<std::u16string> stored = ReadUserMediaName(printer, slot);
        if (!stored) {
            continue;
        }
        IXMLDOMNode* option = nullptr;
        const std::optional<std::u16string> optionStep = DocumentConstructStep(SlotOption(slot).c_str());
        if (!optionStep || SelectDocumentNode(feature, *optionStep, &option) != S_OK) {
            continue;
        }
        WCHAR shown[kDisplayNameChars] = {};
        bool named = GetNodeUniresName(option, shown) == S_OK;
        if (!named) {
            std::fill_n(shown, kDisplayNameChars, u'\0');
            named = GetNodeDisplayName(option, shown, kDisplayNameChars) == S_OK;
        }
        option->Release();
        shown[kDisplayNameChars - 1] = u'\0';
        if (named && SameName(shown, displayName)) {
            CopyWideTextTruncated(*stored, buffer, bufferChars);
            result = S_OK;
        }
    }
    feature->Release();
    return result;
}

// The tree shows a custom media type by its "*rcNameID" string alone; an option without one
// matches no name.
HRESULT GdlSnapshot::GetUserMediaName(const WCHAR* displayName, WCHAR* buffer, DWORD bufferChars)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetUserMediaName(displayName, buffer, bufferChars);
    }
    if (printer == nullptr || displayName == nullptr || buffer == nullptr) {
        return E_FAIL;
    }
    for (int slot = 1; slot <= kCustomMediaSlots; ++slot) {
        const std::optional<std::u16string> stored = ReadUserMediaName(printer, slot);
        if (!stored) {
            continue;
        }
        const GdlAttribute& resourceName =
            tree->FindOptionAttribute(u"MediaType", u"QndCustom" + SlotDigit(slot), u"*rcNameID");
        const std::u16string shown = ResolveRcNameId(resourceName.GetFeaturePart(), resourceName.GetOptionPart(),
                                                     resourceName.GetResourceIdPart());
        if (!shown.empty() && SameName(shown, displayName)) {
            CopyWideTextTruncated(*stored, buffer, bufferChars);
            return S_OK;
        }
    }
    return E_FAIL;
}
