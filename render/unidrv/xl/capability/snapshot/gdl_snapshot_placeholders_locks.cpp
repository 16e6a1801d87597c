// Placeholder answers of snapshot operations that are not built yet:
// setting locks and presets.
// Each answers what an object that holds neither a tree nor a document answers, and the tree
// layer hands the call to the document layer as it does while it holds no tree. Replace a
// function here when its real version lands.
#include "capability/snapshot/gdl_snapshot.h"

namespace {

constexpr LONG kLastFeatureId = 146;

}  // namespace

LONG GdlSnapshotBase::GetPageLayoutLock(LONG* featureId) {
    (void)featureId;
    return 0;
}

HRESULT GdlSnapshotBase::ApplySettingLocksToDocument() {
    return S_OK;
}

HRESULT GdlSnapshotBase::ApplyPrinterLockSettingsToDocument() {
    return S_OK;
}

HRESULT GdlSnapshotBase::ApplySettingLocks() {
    return S_OK;
}

HRESULT GdlSnapshotBase::ApplyPrinterLockSettings() {
    return S_OK;
}

BOOL GdlSnapshotBase::IsDeviceSettingLocked(const char* keyword) {
    (void)keyword;
    return FALSE;
}

HRESULT GdlSnapshotBase::SetDisableInUiByName(const WCHAR* feature, BOOLEAN disable) {
    return SetDisableInUiByNameInDocument(feature, disable);
}

HRESULT GdlSnapshotBase::SetDisableInUiByIndex(LONG featureId, BOOLEAN disable) {
    return SetDisableInUiByIndexInDocument(featureId, disable);
}

HRESULT GdlSnapshotBase::SetDisableInUiByNameInDocument(const WCHAR* feature, BOOLEAN disable) {
    (void)disable;
    return feature == nullptr ? E_INVALIDARG : S_OK;
}

HRESULT GdlSnapshotBase::SetDisableInUiByIndexInDocument(LONG featureId, BOOLEAN disable) {
    (void)disable;
    return featureId < 0 || featureId > kLastFeatureId ? E_INVALIDARG : S_OK;
}

LONG GdlSnapshotBase::GetPresetLockState() {
    return 0;
}

void GdlSnapshotBase::DisablePresetFeaturesInUi() {
}

LONG GdlSnapshotBase::GetPresetFeatureId(const char* keyword) {
    (void)keyword;
    return -1;
}

HRESULT GdlSnapshot::ApplyPrinterLockSettings() {
    return GdlSnapshotBase::ApplyPrinterLockSettings();
}

HRESULT GdlSnapshot::SetDisableInUiByName(const WCHAR* feature, BOOLEAN disable) {
    return GdlSnapshotBase::SetDisableInUiByName(feature, disable);
}

HRESULT GdlSnapshot::SetDisableInUiByIndex(LONG featureId, BOOLEAN disable) {
    return GdlSnapshotBase::SetDisableInUiByIndex(featureId, disable);
}

LONG GdlSnapshot::GetPresetLockState() {
    return GdlSnapshotBase::GetPresetLockState();
}

void GdlSnapshot::DisablePresetFeaturesInUi() {
    GdlSnapshotBase::DisablePresetFeaturesInUi();
}
