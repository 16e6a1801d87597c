// The tree layer's combined option lists: display names with the keyword buffer, and with the
// paper sizes as well. Without a tree the document layer answers.
#include <algorithm>
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/options/snapshot_option_list.h"

namespace {

// A type of this file alone: the unnamed namespace keeps it apart from the document layer's struct
// of the same name. The sizes members are used only when withSizes is set.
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

// One pass over the feature's options fills names, keywords and sizes in the same order, so one
// index fits all three. The needed sizes are stored whether or not the buffers were large enough.
HRESULT ListTreeOptions(GdlSnapshot& snapshot, const GdlTree& tree, const WCHAR* feature, DWORD* optionCount,
                        const CombinedBuffers& buffers)
{
    const auto& options = tree.GetFeatureOptions(feature).Nodes();
    const DWORD count = static_cast<DWORD>(options.size());
    *optionCount = count;
    PackedTextList<char16_t> names(buffers.names, buffers.namesSize, count);
    KeywordSlotArea keywords(buffers.keywords, buffers.keywordsSize, count);
    // The product is taken in 64 bits so that it cannot wrap below the size of a short buffer.
    const uint64_t sizesNeeded = static_cast<uint64_t>(count) * sizeof(POINT);
    // A null sizes buffer holds nothing, whatever size comes with it.
    const bool sizesFit = buffers.withSizes && (count == 0 || buffers.sizes != nullptr) &&
                          buffers.sizesSize >= sizesNeeded;
    PaperUnits units;
    // Either the whole array of sizes is written or none of it; the index in the loop needs no
    // further check.
    if (sizesFit) {
        units = PaperUnits{snapshot.GetHorizontalUnits(), snapshot.GetVerticalUnits()};
    }
    bool failed = false;
    for (DWORD index = 0; index < count; ++index) {
        const GdlOption& option = *options[index];
        std::optional<std::string> keyword = TreeTextToUtf8(option.name);
        if (!keyword) {
            failed = true;
            // An empty keyword stands in for one that cannot be converted, so the option keeps its
            // slot and later entries do not shift.
            keyword.emplace();
        }
        // The tree's slot is two bytes per wide character; a keyword whose UTF-8 form is longer
        // gets the room it needs instead of running into the next slot.
        const uint64_t slot = std::max<uint64_t>((static_cast<uint64_t>(option.name.size()) + 1) * sizeof(char16_t),
                                                 static_cast<uint64_t>(keyword->size()) + 1);
        // For "A4" the slot is max((2 + 1) * 2, 2 + 1) = 6 bytes. Four characters of three UTF-8
        // bytes each give max(10, 13) = 13.
        keywords.Add(*keyword, slot);
        if (sizesFit) {
            buffers.sizes[index] = PaperSizeOf(snapshot, keyword->c_str(), units);
        }
        // The name lookup does not touch the failed flag; in this loop only an unconvertible
        // keyword sets it.
        names.Add(ListedDisplayName(snapshot.GetNodeDisplayName(option)));
    }
    const HRESULT namesResult = names.Finish(buffers.namesNeeded);
    *buffers.keywordsNeeded = keywords.Needed();
    if (buffers.withSizes) {
        *buffers.sizesNeeded = ReportedSize(sizesNeeded);
    }
    // Lack of room is reported first: E_FAIL for a bad keyword is seen only when all requested
    // buffers are large enough. A caller that gets S_FALSE can enlarge them to the stored sizes
    // and ask again.
    if (namesResult != S_OK || keywords.TooSmall() || (buffers.withSizes && !sizesFit)) {
        return S_FALSE;
    }
    return failed ? E_FAIL : S_OK;
}

}  // namespace

HRESULT GdlSnapshot::EnumOptionsWithPaperSizes(const WCHAR* feature, void* names, DWORD namesSize,
                                               DWORD* optionCount, DWORD* namesNeeded, POINT* sizes, DWORD sizesSize,
                                               DWORD* sizesNeeded, void* keywords, DWORD keywordsSize,
                                               DWORD* keywordsNeeded)
{
    if (tree == nullptr) {
        // The class name in front is essential: without it the call would come back to this
        // function and never end.
        return GdlSnapshotBase::EnumOptionsWithPaperSizes(feature, names, namesSize, optionCount, namesNeeded, sizes,
                                                          sizesSize, sizesNeeded, keywords, keywordsSize,
                                                          keywordsNeeded);
    }
    // Done only on the tree path, because the document layer starts the outputs itself.
    if (!StartOptionList(feature != nullptr, optionCount, namesNeeded, sizesNeeded, keywordsNeeded)) {
        return E_FAIL;
    }
    return ListTreeOptions(*this, *tree, feature, optionCount,
                           CombinedBuffers{names, namesSize, namesNeeded, true, sizes, sizesSize, sizesNeeded,
                                           keywords, keywordsSize, keywordsNeeded});
}

HRESULT GdlSnapshot::EnumOptionKeywordsAndNames(const WCHAR* feature, void* names, DWORD namesSize,
                                                DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                                DWORD keywordsSize, DWORD* keywordsNeeded)
{
    if (tree == nullptr) {
        // Qualified for the same reason as above: an unqualified call would recurse.
        return GdlSnapshotBase::EnumOptionKeywordsAndNames(feature, names, namesSize, optionCount, namesNeeded,
                                                           keywords, keywordsSize, keywordsNeeded);
    }
    if (!StartOptionList(feature != nullptr, optionCount, namesNeeded, keywordsNeeded)) {
        return E_FAIL;
    }
    // With withSizes false the null sizes pointers are never followed, and only the names and
    // keywords decide whether there was room.
    return ListTreeOptions(*this, *tree, feature, optionCount,
                           CombinedBuffers{names, namesSize, namesNeeded, false, nullptr, 0, nullptr, keywords,
                                           keywordsSize, keywordsNeeded});
}
