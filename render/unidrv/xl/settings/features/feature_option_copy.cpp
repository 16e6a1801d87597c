/*
 * Reads, selects and copies GPD options in DEVMODEs through the context's core helper. A copy is a
 * read from the source followed by a selection in the destination, so it is built from the other
 * two calls. Arguments and helper are checked before the helper is used, and out-pointers are
 * cleared first, so an early return leaves no stale text with the caller.
 */
#include "settings/features/feature_option_copy.h"

namespace {

// The helper and mode allow a GPD option call.
bool HelperUsable(const FeatureCopyContext* context)
{
    // Dereferences the context, so callers test it for null first.
    return context->coreHelper != nullptr && context->mode <= kFeatureCopyModeLast;
}

}  // namespace

// For example, dmSize 220 with dmDriverExtra 1000 gives 1220.
DWORD DevmodeSizeWithExtra(const DEVMODEW& devmode)
{
    // The private parts start at dmSize, which is 220 only for a DEVMODE of this layout; a fixed
    // 220 would send the helper past the end of a shorter DEVMODE.
    return static_cast<DWORD>(devmode.dmSize) + devmode.dmDriverExtra;
}

HRESULT GetDevmodeFeatureOption(const FeatureCopyContext* context, const DEVMODEW* devmode, const char* feature,
                                const char** option)
{
    if (option != nullptr) {
        *option = nullptr;
    }
    if (context == nullptr || devmode == nullptr || feature == nullptr || option == nullptr) {
        return E_INVALIDARG;
    }
    if (!HelperUsable(context)) {
        return E_FAIL;
    }
    // The helper fills a local, so a text it leaves along with a failing HRESULT does not reach
    // the caller.
    const char* text = nullptr;
    const HRESULT hr = context->coreHelper->GetOption(devmode, DevmodeSizeWithExtra(*devmode), feature, &text);
    *option = SUCCEEDED(hr) ? text : nullptr;
    return hr;
}

HRESULT SetDevmodeFeatureOption(const FeatureCopyContext* context, DEVMODEW* devmode, const char* feature,
                                const char* option)
{
    if (context == nullptr || devmode == nullptr || feature == nullptr || option == nullptr) {
        return E_INVALIDARG;
    }
    if (!HelperUsable(context)) {
        return E_FAIL;
    }
    const PRINT_FEATURE_OPTION pair{feature, option};
    DWORD pairsWritten = 0;
    DWORD result = 0;
    return context->coreHelper->SetOptions(devmode, DevmodeSizeWithExtra(*devmode), TRUE, &pair, 1, &pairsWritten,
                                           &result);
}

HRESULT CopyDevmodeFeatureOption(const FeatureCopyContext* context, const char* feature, const char** option)
{
    if (option != nullptr) {
        *option = nullptr;
    }
    if (context == nullptr || feature == nullptr) {
        return E_INVALIDARG;
    }
    // Tested before the DEVMODE pointers, so a missing helper gives E_FAIL here even when a
    // DEVMODE is null too.
    if (!HelperUsable(context)) {
        return E_FAIL;
    }
    if (context->sourceDevmode == nullptr || context->destDevmode == nullptr) {
        return E_INVALIDARG;
    }
    const char* text = nullptr;
    HRESULT hr = GetDevmodeFeatureOption(context, context->sourceDevmode, feature, &text);
    // Stricter than SUCCEEDED: S_FALSE skips the selection and is returned unchanged, yet `option`
    // still receives the text below.
    if (hr == S_OK) {
        // An answer without an option has nothing to select.
        hr = text != nullptr ? SetDevmodeFeatureOption(context, context->destDevmode, feature, text) : E_FAIL;
    }
    if (option != nullptr && SUCCEEDED(hr)) {
        *option = text;
    }
    return hr;
}
