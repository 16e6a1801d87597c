// The tree layer's option lists: keywords, the n-up list, display names and paper sizes of a
// feature's options, in the order of the feature's option map. Without a tree the document layer
// answers.
#include <optional>
#include <string>
#include <string_view>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/options/snapshot_nup_filter.h"
#include "capability/options/snapshot_option_list.h"
#include "win/wstring.h"

// Gives one pointer per option, in option order, so that a caller can use an index into the list
// as an option index. The n-up feature is handed on to EnumNUpOptions, which may leave options
// out.
HRESULT GdlSnapshot::EnumOptionKeywords(const char* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                        DWORD* neededSize, const char* currentValue)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::EnumOptionKeywords(feature, buffer, bufferSize, optionCount, neededSize, currentValue);
    }
    // Outputs that were given are set to 0 even when this returns false, so a rejected call
    // reports no options and no size.
    if (!StartOptionList(feature != nullptr, optionCount, neededSize)) {
        return E_FAIL;
    }
    // Building the string_view reads the text of feature, so it must stay behind the null test
    // made by StartOptionList.
    if (std::string_view(feature) == kNUpFeature) {
        return EnumNUpOptions(buffer, bufferSize, optionCount, neededSize, currentValue);
    }
    const std::vector<std::u16string> names = tree->GetFeatureOptions(TreeKeyword(feature)).GetNames();
    *optionCount = static_cast<DWORD>(names.size());
    PackedTextList<char> list(buffer, bufferSize, *optionCount);
    for (const std::u16string& name : names) {
        const std::optional<std::string> keyword = TreeTextToUtf8(name);
        // A name that cannot be converted still takes its pointer, with an empty text, to keep the
        // later indexes in step. The list then ends in E_FAIL, but the count and needed size are
        // still reported.
        list.Add(keyword ? std::string_view(*keyword) : std::string_view());
        if (!keyword) {
            list.Fail();
        }
    }
    return list.Finish(neededSize);
}

HRESULT GdlSnapshot::EnumNUpOptions(void* buffer, DWORD bufferSize, DWORD* optionCount, DWORD* neededSize,
                                    const char* currentValue)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::EnumNUpOptions(buffer, bufferSize, optionCount, neededSize, currentValue);
    }
    if (!StartOptionList(true, optionCount, neededSize)) {
        return E_FAIL;
    }
    // The string_view constant is copied into a std::string because TreeKeyword takes a C string,
    // and a view alone does not promise a terminator.
    const std::vector<std::u16string> names =
        tree->GetFeatureOptions(TreeKeyword(std::string(kNUpFeature).c_str())).GetNames();
    const int filter = NUpFilterValue(lockSource, flags, currentValue);
    *optionCount = NUpReportedCount(filter, static_cast<DWORD>(names.size()));
    PackedTextList<char> list(buffer, bufferSize, *optionCount);
    for (const std::u16string& name : names) {
        // A keyword that does not start with a number reads as 0 and is therefore dropped as soon
        // as a filter above 0 applies.
        if (!NUpKeepsOption(filter, _wtoi(name.c_str()))) {
            continue;  // takes no pointer, text or size
        }
        const std::optional<std::string> keyword = TreeTextToUtf8(name);
        // Unlike in EnumOptionKeywords, a keyword that cannot be converted takes no pointer here,
        // and the keywords after it move up.
        if (!keyword) {
            list.Fail();
            continue;
        }
        list.Add(*keyword);
    }
    return list.Finish(neededSize);
}

HRESULT GdlSnapshot::EnumOptionDisplayNames(const WCHAR* feature, void* buffer, DWORD bufferSize,
                                            DWORD* optionCount, DWORD* neededSize)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::EnumOptionDisplayNames(feature, buffer, bufferSize, optionCount, neededSize);
    }
    if (!StartOptionList(feature != nullptr, optionCount, neededSize)) {
        return E_FAIL;
    }
    const auto& options = tree->GetFeatureOptions(feature).Nodes();
    *optionCount = static_cast<DWORD>(options.size());
    PackedTextList<char16_t> list(buffer, bufferSize, *optionCount);
    for (const auto& option : options) {
        // ListedDisplayName returns a view into the name it is given. Add copies the text within
        // this same expression, so the view must not be kept for later use.
        list.Add(ListedDisplayName(GetNodeDisplayName(*option)));
    }
    return list.Finish(neededSize);
}

HRESULT GdlSnapshot::GetPaperSizes(const WCHAR* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                   DWORD* neededSize)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetPaperSizes(feature, sizes, bufferSize, optionCount, neededSize);
    }
    if (!StartOptionList(feature != nullptr, optionCount, neededSize)) {
        return E_FAIL;
    }
    const std::vector<std::u16string> names = tree->GetFeatureOptions(feature).GetNames();
    *optionCount = static_cast<DWORD>(names.size());
    // The size is reported before the buffer is tested, so a call with null sizes returns E_FAIL
    // but tells how much to allocate: 3 options need 3 * sizeof(POINT) bytes. A buffer of exactly
    // that size is enough.
    const uint64_t needed = static_cast<uint64_t>(names.size()) * sizeof(POINT);
    *neededSize = ReportedSize(needed);
    if (sizes == nullptr || bufferSize < needed) {
        return E_FAIL;
    }
    const PaperUnits units{GetHorizontalUnits(), GetVerticalUnits()};
    HRESULT result = S_OK;
    for (size_t index = 0; index < names.size(); ++index) {
        const std::optional<std::string> keyword = TreeTextToUtf8(names[index]);
        if (!keyword) {
            // The zero entry keeps sizes[index] matched to its option. The loop goes on, so the
            // other sizes are filled in although the call ends in E_FAIL.
            sizes[index] = POINT{0, 0};
            result = E_FAIL;
            continue;
        }
        sizes[index] = PaperSizeOf(*this, keyword->c_str(), units);
    }
    return result;
}

// Returns a byte size, not the count, which goes to optionCount. The size covers the UTF-16 names
// with their terminators and no pointers: "A4" and "Letter" give (3 + 7) * 2 = 20 bytes and a
// count of 2. Empty names are left out of both numbers.
DWORD GdlSnapshot::CountOptions(const char* feature, DWORD* optionCount)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::CountOptions(feature, optionCount);
    }
    if (feature == nullptr || optionCount == nullptr) {
        return 0;
    }
    *optionCount = 0;
    uint64_t bytes = 0;
    for (const std::u16string& name : tree->GetFeatureOptions(TreeKeyword(feature)).GetNames()) {
        if (!name.empty()) {
            ++*optionCount;
            bytes += (static_cast<uint64_t>(name.size()) + 1) * sizeof(char16_t);
        }
    }
    return ReportedSize(bytes);
}
