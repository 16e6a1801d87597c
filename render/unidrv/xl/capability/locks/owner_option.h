// The selected options that the lock and preset rules read from the snapshot's owner context,
// through the driver's core helper on its current settings (no DEVMODE).
#pragma once

#include <optional>
#include <string>

#include "win/types.h"

class CoreHelperContext;

// The selected option of the feature when the helper answers S_OK with a text; none without an
// owner or helper, on a failure, or for a null text. The helper's text is freed.
std::optional<std::string> GetOwnerOption(CoreHelperContext* owner, const char* feature);

// Whether the selected option is exactly the word (case counts).
bool OwnerOptionIs(CoreHelperContext* owner, const char* feature, const char* word);

// Selects the option with the driver's conflict resolution. E_FAIL without an owner or helper.
HRESULT SetOwnerOption(CoreHelperContext* owner, const char* feature, const char* option);
