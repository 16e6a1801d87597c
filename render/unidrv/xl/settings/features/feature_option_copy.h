// GPD options read from and selected in a DEVMODE through the core helper. Every call gives the
// helper the DEVMODE's whole size, dmSize plus dmDriverExtra. Option texts handed out stay the
// helper's.
#pragma once

#include "settings/features/feature_copy_context.h"
#include "win/devmode.h"
#include "win/types.h"

// The size of the DEVMODE with its private parts, as the helper is told it.
DWORD DevmodeSizeWithExtra(const DEVMODEW& devmode);

// The source's option of `feature` selected in the destination: GetOption on the source and, only
// when that answers S_OK with an option, SetOptions on the destination with conflict resolution
// and the one pair. Returns the last HRESULT: E_FAIL without a helper or for a mode above 5,
// E_INVALIDARG without a context, a DEVMODE or a feature. `option`, when given, receives the
// source's option text when the result is not negative, else null; after a selection the helper
// may have replaced that text, so a caller that needs it reads it first.
HRESULT CopyDevmodeFeatureOption(const FeatureCopyContext* context, const char* feature, const char** option);

// GetOption on `devmode` for `feature`; `option` receives the text when the result is not
// negative, else null. E_FAIL without a helper or for a mode above 5, E_INVALIDARG without a
// context, DEVMODE, feature or out-pointer.
HRESULT GetDevmodeFeatureOption(const FeatureCopyContext* context, const DEVMODEW* devmode, const char* feature,
                                const char** option);

// SetOptions on `devmode` with conflict resolution and the one {feature, option} pair; its
// HRESULT. E_FAIL without a helper or for a mode above 5, E_INVALIDARG without a context,
// DEVMODE, feature or option.
HRESULT SetDevmodeFeatureOption(const FeatureCopyContext* context, DEVMODEW* devmode, const char* feature,
                                const char* option);
