// Placeholder answers of snapshot operations that are not built yet:
// option lists and paper-size lists.
// Each answers what an object that holds neither a tree nor a document answers, and the tree
// layer hands the call to the document layer as it does while it holds no tree. Replace a
// function here when its real version lands.
#include <string>

#include "capability/gdl_snapshot.h"

namespace {

// Sets each given output to 0 and passes over null pointers. It takes any number of pointers,
// which lets the functions below clear from one to four outputs in a single call.
template <typename... Outputs>
void ZeroOutputs(Outputs*... outputs) {
    ((outputs != nullptr ? void(*outputs = 0) : void()), ...);
}

// The C runtime's %S widening of an 8-bit keyword: byte by byte (ASCII passes unchanged).
std::u16string WidenKeyword(const char* keyword) {
    std::u16string wide;
    // The null test is part of the loop condition, so a null keyword gives an empty string, the
    // same as "" does. Callers that must keep the two apart test the pointer themselves.
    for (const char* c = keyword; c != nullptr && *c != '\0'; ++c) {
        // The step through unsigned char keeps bytes above 127 positive. Byte 0xE9 becomes 0x00E9,
        // where a signed char widened directly would become 0xFFE9.
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
    return wide;
}

}  // namespace

// Both the count and the needed size are cleared, so a caller that first asks for the size and
// then allocates gets 0 and not a leftover value. The buffer is not written.
HRESULT GdlSnapshotBase::EnumOptionKeywords(const char* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                            DWORD* neededSize, const char* currentValue) {
    (void)feature;
    (void)buffer;
    (void)bufferSize;
    (void)currentValue;
    ZeroOutputs(optionCount, neededSize);
    return E_FAIL;
}

// There is no feature argument, but the outputs follow the same rule as in EnumOptionKeywords:
// zero counts together with a failure.
HRESULT GdlSnapshotBase::EnumNUpOptions(void* buffer, DWORD bufferSize, DWORD* optionCount, DWORD* neededSize,
                                        const char* currentValue) {
    (void)buffer;
    (void)bufferSize;
    (void)currentValue;
    ZeroOutputs(optionCount, neededSize);
    return E_FAIL;
}

// The 8-bit form only widens the keyword and leaves the outputs and the result to the wide form,
// so the two cannot drift apart.
HRESULT GdlSnapshotBase::EnumOptionDisplayNamesA(const char* feature, void* buffer, DWORD bufferSize,
                                                 DWORD* optionCount, DWORD* neededSize) {
    // The widened text needs a named local, because the pointer from c_str has to stay valid until
    // the wide form returns.
    const std::u16string wide = WidenKeyword(feature);
    // Null is handed on as null rather than as the empty string that WidenKeyword makes of it, so
    // the wide form can still tell a missing keyword from an empty one.
    return EnumOptionDisplayNames(feature != nullptr ? wide.c_str() : nullptr, buffer, bufferSize, optionCount,
                                  neededSize);
}

// The keyword is not looked at, so null, empty and unknown features all end in the same failure
// with cleared counts.
HRESULT GdlSnapshotBase::EnumOptionDisplayNames(const WCHAR* feature, void* buffer, DWORD bufferSize,
                                                DWORD* optionCount, DWORD* neededSize) {
    (void)feature;
    (void)buffer;
    (void)bufferSize;
    ZeroOutputs(optionCount, neededSize);
    return E_FAIL;
}

// Widens and forwards in the same way as EnumOptionDisplayNamesA; bufferSize goes on unconverted,
// so both forms measure the size in the same unit.
HRESULT GdlSnapshotBase::GetPaperSizesA(const char* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                        DWORD* neededSize) {
    const std::u16string wide = WidenKeyword(feature);
    return GetPaperSizes(feature != nullptr ? wide.c_str() : nullptr, sizes, bufferSize, optionCount, neededSize);
}

// The POINT array is left unwritten; a caller may read only as many entries as the count says,
// which is none.
HRESULT GdlSnapshotBase::GetPaperSizes(const WCHAR* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                       DWORD* neededSize) {
    (void)feature;
    (void)sizes;
    (void)bufferSize;
    ZeroOutputs(optionCount, neededSize);
    return E_FAIL;
}

// The return value is a DWORD and not an HRESULT, so the 0 here must not be read as S_OK. The
// output count is cleared too, and may be null.
DWORD GdlSnapshotBase::CountOptions(const char* feature, DWORD* optionCount) {
    (void)feature;
    ZeroOutputs(optionCount);
    return 0;
}

// Only the feature is converted. The names and keywords buffers go to the wide form as they are,
// so the 8-bit form differs in its input and not in what it hands back.
HRESULT GdlSnapshotBase::EnumOptionsWithPaperSizesA(const char* feature, void* names, DWORD namesSize,
                                                    DWORD* optionCount, DWORD* namesNeeded, POINT* sizes,
                                                    DWORD sizesSize, DWORD* sizesNeeded, void* keywords,
                                                    DWORD keywordsSize, DWORD* keywordsNeeded) {
    const std::u16string wide = WidenKeyword(feature);
    // The long argument list has several neighbours of the same type, such as the DWORD pointers,
    // so a swapped pair could compile without an error; the order has to match the wide form
    // exactly.
    return EnumOptionsWithPaperSizes(feature != nullptr ? wide.c_str() : nullptr, names, namesSize, optionCount,
                                     namesNeeded, sizes, sizesSize, sizesNeeded, keywords, keywordsSize,
                                     keywordsNeeded);
}

HRESULT GdlSnapshotBase::EnumOptionsWithPaperSizes(const WCHAR* feature, void* names, DWORD namesSize,
                                                   DWORD* optionCount, DWORD* namesNeeded, POINT* sizes,
                                                   DWORD sizesSize, DWORD* sizesNeeded, void* keywords,
                                                   DWORD keywordsSize, DWORD* keywordsNeeded) {
    (void)feature;
    (void)names;
    (void)namesSize;
    (void)sizes;
    (void)sizesSize;
    (void)keywords;
    (void)keywordsSize;
    // There is one option count for all three lists and a needed size for each. All four are
    // cleared together so that no list appears to have entries while the others are empty.
    ZeroOutputs(optionCount, namesNeeded, sizesNeeded, keywordsNeeded);
    return E_FAIL;
}

// Follows the other 8-bit forms: the null test is made on the original pointer, because the
// widened string is never null.
HRESULT GdlSnapshotBase::EnumOptionKeywordsAndNamesA(const char* feature, void* names, DWORD namesSize,
                                                     DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                                     DWORD keywordsSize, DWORD* keywordsNeeded) {
    const std::u16string wide = WidenKeyword(feature);
    return EnumOptionKeywordsAndNames(feature != nullptr ? wide.c_str() : nullptr, names, namesSize, optionCount,
                                      namesNeeded, keywords, keywordsSize, keywordsNeeded);
}

HRESULT GdlSnapshotBase::EnumOptionKeywordsAndNames(const WCHAR* feature, void* names, DWORD namesSize,
                                                    DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                                    DWORD keywordsSize, DWORD* keywordsNeeded) {
    (void)feature;
    (void)names;
    (void)namesSize;
    (void)keywords;
    (void)keywordsSize;
    // Three outputs here, one fewer than in EnumOptionsWithPaperSizes, since there is no size
    // list.
    ZeroOutputs(optionCount, namesNeeded, keywordsNeeded);
    return E_FAIL;
}

// The base class is named in the call because the plain name would resolve to this function and
// never return. The remaining functions of this class below are built the same way.
HRESULT GdlSnapshot::EnumOptionKeywords(const char* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                        DWORD* neededSize, const char* currentValue) {
    return GdlSnapshotBase::EnumOptionKeywords(feature, buffer, bufferSize, optionCount, neededSize, currentValue);
}

HRESULT GdlSnapshot::EnumNUpOptions(void* buffer, DWORD bufferSize, DWORD* optionCount, DWORD* neededSize,
                                    const char* currentValue) {
    return GdlSnapshotBase::EnumNUpOptions(buffer, bufferSize, optionCount, neededSize, currentValue);
}

// EnumOptionDisplayNamesA calls the wide form by its plain name, so where that function is
// virtual, an 8-bit call on this object arrives here before it goes on to the base.
HRESULT GdlSnapshot::EnumOptionDisplayNames(const WCHAR* feature, void* buffer, DWORD bufferSize,
                                            DWORD* optionCount, DWORD* neededSize) {
    return GdlSnapshotBase::EnumOptionDisplayNames(feature, buffer, bufferSize, optionCount, neededSize);
}

HRESULT GdlSnapshot::GetPaperSizes(const WCHAR* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                   DWORD* neededSize) {
    return GdlSnapshotBase::GetPaperSizes(feature, sizes, bufferSize, optionCount, neededSize);
}

// The base function's 0 is returned unchanged, so it is again a number of options and no status
// code.
DWORD GdlSnapshot::CountOptions(const char* feature, DWORD* optionCount) {
    return GdlSnapshotBase::CountOptions(feature, optionCount);
}

// The outputs are neither tested nor cleared in this layer; the base function does both, so a null
// output is accepted here as well.
HRESULT GdlSnapshot::EnumOptionsWithPaperSizes(const WCHAR* feature, void* names, DWORD namesSize,
                                               DWORD* optionCount, DWORD* namesNeeded, POINT* sizes, DWORD sizesSize,
                                               DWORD* sizesNeeded, void* keywords, DWORD keywordsSize,
                                               DWORD* keywordsNeeded) {
    return GdlSnapshotBase::EnumOptionsWithPaperSizes(feature, names, namesSize, optionCount, namesNeeded, sizes,
                                                      sizesSize, sizesNeeded, keywords, keywordsSize,
                                                      keywordsNeeded);
}

// The arguments go on in the declared order, with the names buffer, its size and its needed size
// ahead of those for the keywords.
HRESULT GdlSnapshot::EnumOptionKeywordsAndNames(const WCHAR* feature, void* names, DWORD namesSize,
                                                DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                                DWORD keywordsSize, DWORD* keywordsNeeded) {
    return GdlSnapshotBase::EnumOptionKeywordsAndNames(feature, names, namesSize, optionCount, namesNeeded, keywords,
                                                       keywordsSize, keywordsNeeded);
}
