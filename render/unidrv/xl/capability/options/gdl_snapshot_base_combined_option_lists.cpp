// The document layer's combined option lists: display names with the keyword buffer, and with the
// paper sizes as well; and their 8-bit-keyword forms.
#include <string>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/document_layer/snapshot_document_options.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/options/snapshot_option_list.h"

namespace {

// The caller's three buffers, each with its size in bytes and the place for the size it needs.
// When withSizes is false the sizes group is left null and 0, and sizesNeeded is never written
// through; when it is true, sizesNeeded must be valid.
struct CombinedBuffers {
    void* names = nullptr;
    DWORD namesSize = 0;
    DWORD* namesNeeded = nullptr;
    bool withSizes = false;
    POINT* sizes = nullptr;
    DWORD sizesSize = 0;
    DWORD* sizesNeeded = nullptr;
    void* keywords = nullptr;
    DWORD keywordsSize = 0;
    DWORD* keywordsNeeded = nullptr;
};

// Shared by both combined operations.
HRESULT ListDocumentCombined(GdlSnapshotBase& snapshot, const WCHAR* feature, DWORD* optionCount,
                                    const CombinedBuffers& buffers)
{
    DocumentOptions found;
    ListDocumentOptions(snapshot.document, feature, false, found);
    const DWORD count = static_cast<DWORD>(found.options.size());
    *optionCount = count;
    PackedTextList<char16_t> names(buffers.names, buffers.namesSize, count);
    KeywordSlotArea keywords(buffers.keywords, buffers.keywordsSize, count);
    // Computed in 64 bits so that a large count cannot wrap and make a small buffer look
    // sufficient. With 8-byte POINTs, 3 options need 24 bytes.
    const uint64_t sizesNeeded = static_cast<uint64_t>(count) * sizeof(POINT);
    // A null sizes buffer holds nothing, whatever size comes with it.
    const bool sizesFit = buffers.withSizes && (count == 0 || buffers.sizes != nullptr) &&
                          buffers.sizesSize >= sizesNeeded;
    PaperUnits units;
    // Sizes are written for all options or for none, so the units are asked for only when the
    // whole array fits.
    if (sizesFit) {
        units = PaperUnits{snapshot.GetHorizontalUnits(), snapshot.GetVerticalUnits()};
    }
    // A failed listing does not return early: the options that were found still go through the
    // loop and the needed sizes are still reported. The failure shows only in the final result.
    bool failed = found.result != S_OK;
    for (DWORD index = 0; index < count; ++index) {
        const DocumentOption& option = found.options[index];
        const std::string keyword = NarrowDocumentText(option.keyword);
        if (!option.hasKeyword) {
            failed = true;
        }
        // An option without a keyword still takes its place here, so entry n of the keywords,
        // names and sizes belongs to the same option. The slot is the UTF-8 length plus the
        // terminating null: "A4" takes 3 bytes.
        keywords.Add(keyword, static_cast<uint64_t>(keyword.size()) + 1);
        if (sizesFit) {
            buffers.sizes[index] = PaperSizeOf(snapshot, keyword.c_str(), units);
        }
        WCHAR name[kDisplayNameChars] = {};
        // The display name is asked for only when the first lookup fails. A first lookup that
        // succeeds with an empty name does not fall through to the second; the option then counts
        // as failed.
        if ((snapshot.GetNodeUniresName(option.node, name) != S_OK &&
             snapshot.GetNodeDisplayName(option.node, name, kDisplayNameChars) != S_OK) ||
            name[0] == 0) {
            failed = true;
        }
        // Added even when no name was found, which keeps the names in step with the keywords and
        // sizes.
        names.Add(name);
    }
    const HRESULT namesResult = names.Finish(buffers.namesNeeded);
    *buffers.keywordsNeeded = keywords.Needed();
    if (buffers.withSizes) {
        *buffers.sizesNeeded = ReportedSize(sizesNeeded);
    }
    // Too little room outranks a failed option: a caller with short buffers gets S_FALSE even if a
    // name or keyword was missing, and E_FAIL appears only once everything fits. For 2 options a
    // sizes buffer of 8 bytes gives S_FALSE, with 16 reported as needed.
    if (namesResult != S_OK || keywords.TooSmall() || (buffers.withSizes && !sizesFit)) {
        return S_FALSE;
    }
    return failed ? E_FAIL : S_OK;
}

}  // namespace

HRESULT GdlSnapshotBase::EnumOptionsWithPaperSizesA(const char* feature, void* names, DWORD namesSize,
                                                    DWORD* optionCount, DWORD* namesNeeded, POINT* sizes,
                                                    DWORD sizesSize, DWORD* sizesNeeded, void* keywords,
                                                    DWORD keywordsSize, DWORD* keywordsNeeded)
{
    const std::u16string wide = WidenDocumentText(feature).value_or(std::u16string());
    // A null feature is passed on as null, not as the empty text that value_or would make of it,
    // so the wide operation can tell the two apart. The pointer is into the local string, which
    // outlives the call.
    return EnumOptionsWithPaperSizes(feature != nullptr ? wide.c_str() : nullptr, names, namesSize, optionCount,
                                     namesNeeded, sizes, sizesSize, sizesNeeded, keywords, keywordsSize,
                                     keywordsNeeded);
}

HRESULT GdlSnapshotBase::EnumOptionsWithPaperSizes(const WCHAR* feature, void* names, DWORD namesSize,
                                                   DWORD* optionCount, DWORD* namesNeeded, POINT* sizes,
                                                   DWORD sizesSize, DWORD* sizesNeeded, void* keywords,
                                                   DWORD keywordsSize, DWORD* keywordsNeeded)
{
    if (!StartOptionList(feature != nullptr, optionCount, namesNeeded, sizesNeeded, keywordsNeeded) ||
        document == nullptr) {
        return E_FAIL;
    }
    return ListDocumentCombined(*this, feature, optionCount,
                                CombinedBuffers{names, namesSize, namesNeeded, true, sizes, sizesSize, sizesNeeded,
                                                keywords, keywordsSize, keywordsNeeded});
}

HRESULT GdlSnapshotBase::EnumOptionKeywordsAndNamesA(const char* feature, void* names, DWORD namesSize,
                                                     DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                                     DWORD keywordsSize, DWORD* keywordsNeeded)
{
    const std::u16string wide = WidenDocumentText(feature).value_or(std::u16string());
    return EnumOptionKeywordsAndNames(feature != nullptr ? wide.c_str() : nullptr, names, namesSize, optionCount,
                                      namesNeeded, keywords, keywordsSize, keywordsNeeded);
}

HRESULT GdlSnapshotBase::EnumOptionKeywordsAndNames(const WCHAR* feature, void* names, DWORD namesSize,
                                                    DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                                    DWORD keywordsSize, DWORD* keywordsNeeded)
{
    if (!StartOptionList(feature != nullptr, optionCount, namesNeeded, keywordsNeeded) || document == nullptr) {
        return E_FAIL;
    }
    // The sizes group is switched off here, so a missing sizes buffer cannot turn the result into
    // S_FALSE.
    return ListDocumentCombined(*this, feature, optionCount,
                                CombinedBuffers{names, namesSize, namesNeeded, false, nullptr, 0, nullptr, keywords,
                                                keywordsSize, keywordsNeeded});
}
