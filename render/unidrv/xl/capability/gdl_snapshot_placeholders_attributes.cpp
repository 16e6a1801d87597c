// Placeholder answers of snapshot operations that are not built yet:
// existence questions, attribute text, default and first options.
// Each answers what an object that holds neither a tree nor a document answers, and the tree
// layer hands the call to the document layer as it does while it holds no tree. Replace a
// function here when its real version lands.
#include "capability/gdl_snapshot.h"

namespace {

// Writes 0 through each pointer that is not null. The comma fold visits the arguments from left to
// right, and both branches are made void so that the conditional has one type whatever the
// assignment yields.
template <typename... Outputs>
void ZeroOutputs(Outputs*... outputs) {
    ((outputs != nullptr ? void(*outputs = 0) : void()), ...);
}

}  // namespace

// The answer is a failure code rather than a success code meaning no, so a caller that compares
// with S_OK takes the feature as not found.
HRESULT GdlSnapshotBase::FeatureExists(const char* feature) {
    (void)feature;
    return E_FAIL;
}

// No argument is looked at, so null keywords and either value of useCachedFeature give the same
// failure.
HRESULT GdlSnapshotBase::OptionExists(const char* feature, const char* option, ULONG_PTR useCachedFeature) {
    (void)feature;
    (void)option;
    (void)useCachedFeature;
    return E_FAIL;
}

BOOL GdlSnapshotBase::HasDriverCollection() {
    return FALSE;
}

BOOL GdlSnapshotBase::IsStandaloneFaxDriver() {
    return FALSE;
}

// Only the size is cleared. The data type and the buffer pointer keep what the caller had in them,
// so they have no meaning after this failure.
HRESULT GdlSnapshotBase::GetGlobalAttribute(const char* name, DWORD* dataType, BYTE** buffer, DWORD* size) {
    (void)name;
    (void)dataType;
    (void)buffer;
    ZeroOutputs(size);
    return E_FAIL;
}

HRESULT GdlSnapshotBase::GetFeatureAttribute(const char* feature, const char* name, DWORD* dataType, BYTE** buffer,
                                             DWORD* size) {
    (void)feature;
    (void)name;
    (void)dataType;
    (void)buffer;
    // A null size is accepted, since ZeroOutputs tests the pointer before it writes.
    ZeroOutputs(size);
    return E_FAIL;
}

// As with the global and feature attributes, a caller that ignores the failure still sees a size
// of 0, but must not follow the buffer pointer.
HRESULT GdlSnapshotBase::GetOptionAttribute(const char* feature, const char* option, const char* name,
                                            DWORD* dataType, BYTE** buffer, DWORD* size) {
    (void)feature;
    (void)option;
    (void)name;
    (void)dataType;
    (void)buffer;
    ZeroOutputs(size);
    return E_FAIL;
}

// The buffer is not even terminated here, so a caller that wants an empty string after a failure
// has to set it before the call.
HRESULT GdlSnapshotBase::GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize) {
    (void)feature;
    (void)buffer;
    (void)bufferSize;
    return E_FAIL;
}

HRESULT GdlSnapshotBase::GetFirstOption(const char* feature, char* buffer, DWORD bufferSize) {
    (void)feature;
    (void)buffer;
    (void)bufferSize;
    return E_FAIL;
}

BOOL GdlSnapshotBase::IsStringCodeSetSupported() {
    return FALSE;
}

// Unlike the other yes or no answers here, this one is TRUE, and it is so for every feature, a
// null one included.
BOOLEAN GdlSnapshotBase::GetShowCustomForms(const char* feature) {
    (void)feature;
    return TRUE;
}

// The class name in the call is needed: without it the name would find this same function and
// recurse without end. The other GdlSnapshot functions below depend on it in the same way.
HRESULT GdlSnapshot::FeatureExists(const char* feature) {
    return GdlSnapshotBase::FeatureExists(feature);
}

HRESULT GdlSnapshot::OptionExists(const char* feature, const char* option, ULONG_PTR useCachedFeature) {
    return GdlSnapshotBase::OptionExists(feature, option, useCachedFeature);
}

BOOL GdlSnapshot::HasDriverCollection() {
    return GdlSnapshotBase::HasDriverCollection();
}

BOOL GdlSnapshot::IsStandaloneFaxDriver() {
    return GdlSnapshotBase::IsStandaloneFaxDriver();
}

HRESULT GdlSnapshot::GetGlobalAttribute(const char* name, DWORD* dataType, BYTE** buffer, DWORD* size) {
    return GdlSnapshotBase::GetGlobalAttribute(name, dataType, buffer, size);
}

HRESULT GdlSnapshot::GetFeatureAttribute(const char* feature, const char* name, DWORD* dataType, BYTE** buffer,
                                         DWORD* size) {
    return GdlSnapshotBase::GetFeatureAttribute(feature, name, dataType, buffer, size);
}

// The pointers go on unchecked, so the handling of null outputs stays in one place, the base
// function.
HRESULT GdlSnapshot::GetOptionAttribute(const char* feature, const char* option, const char* name, DWORD* dataType,
                                        BYTE** buffer, DWORD* size) {
    return GdlSnapshotBase::GetOptionAttribute(feature, option, name, dataType, buffer, size);
}

HRESULT GdlSnapshot::GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize) {
    return GdlSnapshotBase::GetDefaultOption(feature, buffer, bufferSize);
}

HRESULT GdlSnapshot::GetFirstOption(const char* feature, char* buffer, DWORD bufferSize) {
    return GdlSnapshotBase::GetFirstOption(feature, buffer, bufferSize);
}

BOOL GdlSnapshot::IsStringCodeSetSupported() {
    return GdlSnapshotBase::IsStringCodeSetSupported();
}

// The base answer TRUE passes through, so both layers agree on showing custom forms.
BOOLEAN GdlSnapshot::GetShowCustomForms(const char* feature) {
    return GdlSnapshotBase::GetShowCustomForms(feature);
}
