/*
 * Reads and writes the selected options through the core helper that the owner context supplies.
 * Reading copies the helper's text into a string of its own and then gives the text back to the
 * owner, so callers never hold helper memory. Comparing a selection with a word builds on that
 * read, while selecting an option sends one feature and option pair.
 */
#include "capability/locks/owner_option.h"

#include "capability/snapshot/core_helper_context.h"
#include "win/errors.h"
#include "win/printcore.h"

std::optional<std::string> GetOwnerOption(CoreHelperContext* owner, const char* feature)
{
    IPrintCoreHelper* helper = owner != nullptr ? owner->GetCoreHelper() : nullptr;
    if (helper == nullptr || feature == nullptr) {
        return std::nullopt;
    }
    PCSTR text = nullptr;
    const HRESULT result = helper->GetOption(nullptr, 0, feature, &text);
    std::optional<std::string> option;
    if (result == S_OK && text != nullptr) {
        // An exception from the copy is caught here so that control still reaches the release of
        // the text below.
        try {
            option = std::string(text);
        } catch (...) {
            option.reset();
        }
    }
    owner->FreeOptionText(text);
    return option;
}

bool OwnerOptionIs(CoreHelperContext* owner, const char* feature, const char* word)
{
    const std::optional<std::string> option = GetOwnerOption(owner, feature);
    // A missing selection is false for every word, even an empty one.
    return option && *option == word;
}

HRESULT SetOwnerOption(CoreHelperContext* owner, const char* feature, const char* option)
{
    IPrintCoreHelper* helper = owner != nullptr ? owner->GetCoreHelper() : nullptr;
    if (helper == nullptr) {
        return E_FAIL;
    }
    const PRINT_FEATURE_OPTION pair = {feature, option};
    DWORD written = 0;
    DWORD detail = 0;
    return helper->SetOptions(nullptr, 0, TRUE, &pair, 1, &written, &detail);
}
