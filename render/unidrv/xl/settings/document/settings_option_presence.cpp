/*
 * Answers yes-or-no questions about what the printer offers by turning the status codes of option
 * queries into booleans. Queries to the helper get it from CoreHelperOf, and those about a
 * feature's current option go through AskOption. When there is no helper to ask, the feature and
 * overlay checks answer true, but HasAccountTrackOption answers false.
 */
#include "settings/document/settings_option_presence.h"

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/files/module_variant.h"
#include "win/errors.h"
#include "win/printcore.h"

namespace {

constexpr const char* kAccountTrackFeature = "AccountTrackOption";
constexpr const char* kAccountTrackOptionB = "AccountTrackOptionB";

// The core helper of the context, or null when there is none to ask.
IPrintCoreHelper* CoreHelperOf(const SettingsXmlContext* context)
{
    if (context == nullptr || context->coreHelper == nullptr) {
        return nullptr;
    }
    return context->coreHelper->GetCoreHelper();
}

// GetOption of the feature on the helper's current settings; the answered text is freed at once.
HRESULT AskOption(const SettingsXmlContext* context, IPrintCoreHelper* helper, const char* feature)
{
    // Starts as null so that the free below has a defined pointer even when GetOption fails
    // without setting it. Callers must have a helper from CoreHelperOf, which also proves that
    // context->coreHelper is not null.
    PCSTR option = nullptr;
    const HRESULT result = helper->GetOption(nullptr, 0, feature, &option);
    context->coreHelper->FreeOptionText(option);
    return result;
}

}  // namespace

bool IsFeatureAvailable(const SettingsXmlContext* context, const char* gpdKeyword)
{
    if (gpdKeyword == nullptr || *gpdKeyword == '\0') {
        return true;
    }
    IPrintCoreHelper* helper = CoreHelperOf(context);
    if (helper == nullptr) {
        return true;
    }
    return SUCCEEDED(AskOption(context, helper, gpdKeyword));
}

bool HasAccountTrackOption(const SettingsXmlContext* context)
{
    IPrintCoreHelper* helper = CoreHelperOf(context);
    if (helper == nullptr) {
        return false;
    }
    PCSTR* options = nullptr;
    DWORD count = 0;
    return helper->EnumOptions(nullptr, 0, kAccountTrackFeature, &options, &count) == S_OK;
}

bool HasAccountTrackOptionB(const SettingsXmlContext* context)
{
    // Does not use CoreHelperOf because the snapshot is enough here: an answer is possible even
    // where GetCoreHelper gives null.
    if (context == nullptr || context->coreHelper == nullptr) {
        return false;
    }
    GdlSnapshot* snapshot = context->coreHelper->GetGdlSnapshot();
    return snapshot != nullptr && snapshot->OptionExists(kAccountTrackFeature, kAccountTrackOptionB, 0) == S_OK;
}

bool IsOverlayStorageAvailable(const SettingsXmlContext* context)
{
    IPrintCoreHelper* helper = CoreHelperOf(context);
    if (helper == nullptr) {
        return true;
    }
    if (IsModuleVariantQ() || IsModuleVariantIJ() || IsModuleVariantN()) {
        return false;
    }
    if (!IsModuleVariantP() && !IsModuleVariantO()) {
        return true;
    }
    // Either query with another result keeps overlays available: E_FAIL for "Flash" and S_OK for
    // "HardDisk" gives true.
    const HRESULT flash = AskOption(context, helper, "Flash");
    const HRESULT hardDisk = AskOption(context, helper, "HardDisk");
    return !(flash == E_FAIL && hardDisk == E_FAIL);
}
