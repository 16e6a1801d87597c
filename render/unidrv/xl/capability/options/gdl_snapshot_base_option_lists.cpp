// The document layer's option lists: keywords, the n-up list, display names and paper sizes of a
// feature's options, in document order; and the 8-bit-keyword forms of the wide operations, which
// widen the keyword from UTF-8 and ask through the virtual table.
#include <optional>
#include <string>
#include <string_view>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_options.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "capability/options/snapshot_nup_filter.h"
#include "capability/options/snapshot_option_list.h"

namespace {

// The keywords of the listed options as UTF-8, packed; filter 0 keeps every option.
HRESULT PackDocumentKeywords(const DocumentOptions& found, int filter, void* buffer, DWORD bufferSize,
                             DWORD* optionCount, DWORD* neededSize)
{
    *optionCount = NUpReportedCount(filter, static_cast<DWORD>(found.options.size()));
    // Laid out for the reported count, not for the number of options found, because an option that
    // the filter drops takes no pointer. The count and the test in the loop must therefore use the
    // same filter.
    PackedTextList<char> list(buffer, bufferSize, *optionCount);
    for (const DocumentOption& option : found.options) {
        const std::optional<std::string> keyword = TreeTextToUtf8(option.keyword);
        if (!keyword) {
            // A keyword that cannot be converted marks the list as failed, but the loop goes on so
            // that the remaining keywords are still added.
            list.Fail();
            continue;
        }
        if (!NUpKeepsOption(filter, DecimalValue(*keyword))) {
            continue;  // takes no pointer, text or size
        }
        list.Add(*keyword);
    }
    return list.Finish(neededSize);
}

}  // namespace

HRESULT GdlSnapshotBase::EnumOptionKeywords(const char* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                            DWORD* neededSize, const char* currentValue)
{
    if (!StartOptionList(feature != nullptr, optionCount, neededSize) || document == nullptr) {
        return E_FAIL;
    }
    // Without a current value the n-up list is the same unfiltered list.
    if (currentValue != nullptr && std::string_view(feature) == kNUpFeature) {
        // The n-up operation starts the outputs again itself, since it can also be called
        // directly.
        return EnumNUpOptions(buffer, bufferSize, optionCount, neededSize, currentValue);
    }
    DocumentOptions found;
    ListDocumentOptions(document, WidenDocumentText(feature).value_or(std::u16string()), true, found);
    if (found.result != S_OK) {
        return E_FAIL;
    }
    return PackDocumentKeywords(found, 0, buffer, bufferSize, optionCount, neededSize);
}

HRESULT GdlSnapshotBase::EnumNUpOptions(void* buffer, DWORD bufferSize, DWORD* optionCount, DWORD* neededSize,
                                        const char* currentValue)
{
    // The feature is fixed here, so the condition that the other lists use for a null feature is
    // simply true.
    if (!StartOptionList(true, optionCount, neededSize) || document == nullptr) {
        return E_FAIL;
    }
    DocumentOptions found;
    // The constant is copied into a std::string because a string_view does not promise a
    // terminating null; the temporary lives until the whole call is done.
    ListDocumentOptions(document, WidenDocumentText(std::string(kNUpFeature).c_str()).value_or(std::u16string()),
                        true, found);
    if (found.result != S_OK) {
        return E_FAIL;
    }
    // The current value, the lock source and the flags together choose the filter, which then
    // governs both the reported count and the keywords packed.
    return PackDocumentKeywords(found, NUpFilterValue(lockSource, flags, currentValue), buffer, bufferSize,
                                optionCount, neededSize);
}

HRESULT GdlSnapshotBase::EnumOptionDisplayNamesA(const char* feature, void* buffer, DWORD bufferSize,
                                                 DWORD* optionCount, DWORD* neededSize)
{
    const std::u16string wide = WidenDocumentText(feature).value_or(std::u16string());
    // Null stays null here, so the wide operation sees a missing feature and not an empty one.
    return EnumOptionDisplayNames(feature != nullptr ? wide.c_str() : nullptr, buffer, bufferSize, optionCount,
                                  neededSize);
}

HRESULT GdlSnapshotBase::EnumOptionDisplayNames(const WCHAR* feature, void* buffer, DWORD bufferSize,
                                                DWORD* optionCount, DWORD* neededSize)
{
    if (!StartOptionList(feature != nullptr, optionCount, neededSize) || document == nullptr) {
        return E_FAIL;
    }
    DocumentOptions found;
    ListDocumentOptions(document, feature, false, found);
    // Unlike the combined lists, a failed listing ends the operation before a count is stored or a
    // name is looked up.
    if (found.result != S_OK) {
        return E_FAIL;
    }
    *optionCount = static_cast<DWORD>(found.options.size());
    PackedTextList<char16_t> list(buffer, bufferSize, *optionCount);
    for (const DocumentOption& option : found.options) {
        WCHAR name[kDisplayNameChars] = {};
        // The second lookup runs only when the first one fails; success with an empty name is
        // still treated as a failure below.
        const bool named = GetNodeUniresName(option.node, name) == S_OK ||
                           GetNodeDisplayName(option.node, name, kDisplayNameChars) == S_OK;
        // The name is added before the list is marked as failed, so an unnamed option keeps its
        // position in the list.
        list.Add(name);
        if (!named || name[0] == 0) {
            list.Fail();
        }
    }
    return list.Finish(neededSize);
}

HRESULT GdlSnapshotBase::GetPaperSizesA(const char* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                        DWORD* neededSize)
{
    const std::u16string wide = WidenDocumentText(feature).value_or(std::u16string());
    return GetPaperSizes(feature != nullptr ? wide.c_str() : nullptr, sizes, bufferSize, optionCount, neededSize);
}

HRESULT GdlSnapshotBase::GetPaperSizes(const WCHAR* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                       DWORD* neededSize)
{
    if (!StartOptionList(feature != nullptr, optionCount, neededSize) || document == nullptr) {
        return E_FAIL;
    }
    DocumentOptions found;
    ListDocumentOptions(document, feature, true, found);
    if (found.result != S_OK) {
        return E_FAIL;
    }
    *optionCount = static_cast<DWORD>(found.options.size());
    // Kept in 64 bits so that the comparison with the buffer size uses the true product, not a
    // wrapped one.
    const uint64_t needed = static_cast<uint64_t>(found.options.size()) * sizeof(POINT);
    *neededSize = ReportedSize(needed);
    // The count and the needed size are already stored, so a caller can pass null to learn them.
    // The answer is then E_FAIL, not the S_FALSE of the combined lists, and a null buffer gives
    // E_FAIL even for an empty list.
    if (sizes == nullptr || bufferSize < needed) {
        return E_FAIL;
    }
    // Read once, so that all sizes of one list are computed with the same units.
    const PaperUnits units{GetHorizontalUnits(), GetVerticalUnits()};
    for (size_t index = 0; index < found.options.size(); ++index) {
        sizes[index] = PaperSizeOf(*this, NarrowDocumentText(found.options[index].keyword).c_str(), units);
    }
    return S_OK;
}

// Returns the bytes that the keywords take with one terminating null each, and stores their
// number: "A4" and "Letter" give 3 + 7 = 10 bytes and a count of 2. A return of 0 means a failure
// or no usable keyword.
DWORD GdlSnapshotBase::CountOptions(const char* feature, DWORD* optionCount)
{
    if (feature == nullptr || optionCount == nullptr) {
        return 0;
    }
    *optionCount = 0;
    DocumentOptions found;
    ListDocumentOptions(document, WidenDocumentText(feature).value_or(std::u16string()), true, found);
    if (found.result != S_OK) {
        return 0;
    }
    uint64_t bytes = 0;
    for (const DocumentOption& option : found.options) {
        const std::optional<std::string> keyword = TreeTextToUtf8(option.keyword);
        // Empty and unconvertible keywords are left out of both the count and the bytes, so the
        // two always describe the same set.
        if (keyword && !keyword->empty()) {
            ++*optionCount;
            bytes += static_cast<uint64_t>(keyword->size()) + 1;
        }
    }
    return ReportedSize(bytes);
}
