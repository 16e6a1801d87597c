// Checks that gate elements of the settings document on what the printer offers, asked of the
// driver's core helper (with no DEVMODE: its current settings) or of the owner's snapshot.
#pragma once

#include "settings/document/settings_schema.h"

// True when the core helper answers GetOption for the feature without a failure code; also true
// for a null or empty keyword and without a context or core helper, so that nothing is hidden
// where nothing can be asked.
bool IsFeatureAvailable(const SettingsXmlContext* context, const char* gpdKeyword);

// Whether EnumOptions of "AccountTrackOption" answers S_OK; false without a core helper.
bool HasAccountTrackOption(const SettingsXmlContext* context);

// Whether the snapshot has the option "AccountTrackOptionB" of "AccountTrackOption"; false without
// a core helper or snapshot.
bool HasAccountTrackOptionB(const SettingsXmlContext* context);

// Whether overlays can be kept on the printer: never for the Q, I/J and N variants; for the P and
// O variants unless both "Flash" and "HardDisk" answer exactly E_FAIL; always for the others and
// without a core helper.
bool IsOverlayStorageAvailable(const SettingsXmlContext* context);
