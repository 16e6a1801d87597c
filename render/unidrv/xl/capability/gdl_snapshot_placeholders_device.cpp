// Placeholder answers of snapshot operations that are not built yet:
// trays, bins, colour profiles, media names, resolutions, PIN limits, user customisations.
// Each answers what an object that holds neither a tree nor a document answers, and the tree
// layer hands the call to the document layer as it does while it holds no tree. Replace a
// function here when its real version lands.
#include "capability/gdl_snapshot.h"

namespace {

// Clears the outputs that were given and skips null ones, so optional outputs need no test at the
// call. The pointers may have different types, as long as each target can be assigned 0.
template <typename... Outputs>
void ZeroOutputs(Outputs*... outputs) {
    ((outputs != nullptr ? void(*outputs = 0) : void()), ...);
}

}  // namespace

// The form list is not read, so a null list and a filled one fail alike.
HRESULT GdlSnapshotBase::ApplyUserCustomizations(const PrinterFormList* forms) {
    (void)forms;
    return E_FAIL;
}

BOOL GdlSnapshotBase::IsSourceTrayFaceUp() {
    return FALSE;
}

BOOL GdlSnapshotBase::IsOutputBinFaceUp() {
    return FALSE;
}

BOOL GdlSnapshotBase::IsFeedDirectionReversed() {
    return FALSE;
}

// A count of 0 agrees with GetIccFile, which fails for every index: a loop from 0 up to the count
// never asks for a file.
LONG GdlSnapshotBase::GetIccFileCount() {
    return 0;
}

// The buffer is left as it was, without a terminator, so its contents mean nothing after the
// failure.
HRESULT GdlSnapshotBase::GetIccFile(LONG index, WCHAR* buffer, DWORD bufferChars) {
    (void)index;
    (void)buffer;
    (void)bufferChars;
    return E_FAIL;
}

HRESULT GdlSnapshotBase::GetUserMediaName(const WCHAR* displayName, WCHAR* buffer, DWORD bufferChars) {
    (void)displayName;
    (void)buffer;
    (void)bufferChars;
    return E_FAIL;
}

// A caller that divides by this factor has to test for 0 first.
LONG GdlSnapshotBase::GetQuantizationFactor() {
    return 0;
}

// A fixed rate rather than 0 or an error, so a caller cannot tell from the value that nothing was
// loaded.
LONG GdlSnapshotBase::GetPrintRatePpm() {
    return 20;
}

HRESULT GdlSnapshotBase::EnumResolutions(LONG* values, DWORD* count) {
    (void)values;
    // With the count at 0, a caller that loops over the values without testing the result reads
    // none of them; the array itself is not written.
    ZeroOutputs(count);
    return E_FAIL;
}

HRESULT GdlSnapshotBase::SyncEnhancedResolution(const char* resolution, char* enhanced, DWORD enhancedSize,
                                                BOOLEAN* changed) {
    (void)resolution;
    (void)enhanced;
    (void)enhancedSize;
    // The flag is optional. Clearing it tells the caller that there is no replacement to take from
    // the enhanced buffer, which this function leaves unwritten.
    if (changed != nullptr) {
        *changed = 0;
    }
    return E_FAIL;
}

// Forms a pair with GetMaximumPinCharacter, 0 and 9; a change to either has to keep this one no
// larger than the other.
LONG GdlSnapshotBase::GetMinimumPinCharacter() {
    return 0;
}

LONG GdlSnapshotBase::GetMaximumPinCharacter() {
    return 9;
}

// Qualified with the base class so that the call does not come back to this function; each
// forwarder below needs the same.
HRESULT GdlSnapshot::ApplyUserCustomizations(const PrinterFormList* forms) {
    return GdlSnapshotBase::ApplyUserCustomizations(forms);
}

BOOL GdlSnapshot::IsSourceTrayFaceUp() {
    return GdlSnapshotBase::IsSourceTrayFaceUp();
}

BOOL GdlSnapshot::IsOutputBinFaceUp() {
    return GdlSnapshotBase::IsOutputBinFaceUp();
}

BOOL GdlSnapshot::IsFeedDirectionReversed() {
    return GdlSnapshotBase::IsFeedDirectionReversed();
}

LONG GdlSnapshot::GetIccFileCount() {
    return GdlSnapshotBase::GetIccFileCount();
}

HRESULT GdlSnapshot::GetIccFile(LONG index, WCHAR* buffer, DWORD bufferChars) {
    return GdlSnapshotBase::GetIccFile(index, buffer, bufferChars);
}

// A null display name or buffer is passed on as it is, and the base function touches neither.
HRESULT GdlSnapshot::GetUserMediaName(const WCHAR* displayName, WCHAR* buffer, DWORD bufferChars) {
    return GdlSnapshotBase::GetUserMediaName(displayName, buffer, bufferChars);
}

LONG GdlSnapshot::GetQuantizationFactor() {
    return GdlSnapshotBase::GetQuantizationFactor();
}

LONG GdlSnapshot::GetPrintRatePpm() {
    return GdlSnapshotBase::GetPrintRatePpm();
}

HRESULT GdlSnapshot::EnumResolutions(LONG* values, DWORD* count) {
    return GdlSnapshotBase::EnumResolutions(values, count);
}

// The changed flag is cleared by the base function, so it needs no handling in this layer.
HRESULT GdlSnapshot::SyncEnhancedResolution(const char* resolution, char* enhanced, DWORD enhancedSize,
                                            BOOLEAN* changed) {
    return GdlSnapshotBase::SyncEnhancedResolution(resolution, enhanced, enhancedSize, changed);
}

LONG GdlSnapshot::GetMinimumPinCharacter() {
    return GdlSnapshotBase::GetMinimumPinCharacter();
}

LONG GdlSnapshot::GetMaximumPinCharacter() {
    return GdlSnapshotBase::GetMaximumPinCharacter();
}
