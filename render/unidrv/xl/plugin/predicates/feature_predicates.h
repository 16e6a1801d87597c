// The job code's questions about the selected options of GPD features, some of them also asking
// the snapshot whether the model has a feature or option, the DEVMODE parts or the spooler. Each
// answers false (or its stated default) when anything it needs is missing or cannot be read.
#pragma once

#include <cstddef>

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;
class GdlSnapshot;

// Size of the caller's buffer for GetFeatureOptionFixed.
inline constexpr std::size_t kFeatureOptionFixedSize = 256;

// Installed options: the option is "True" or "Installed".
bool IsStapleInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsDuplexerInstalled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// The same for any installable option; on a roaming port any option that can be read counts.
bool IsInstallableOptionInstalled(PDEVOBJ pdevobj, const char* feature, DriverHelperAdapter* adapter);

// Copies the selected option into a buffer of kFeatureOptionFixedSize bytes (cut at 255 bytes and
// terminated); the buffer is left as it was when nothing can be read. Answers 1 always.
int GetFeatureOptionFixed(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature, char* buffer);

// Duplex ("JobDuplexSupport").
bool IsManualDuplexActive(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);
bool IsManualDuplexSelected(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsDuplexUnavailable(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);
bool IsDuplexUsePrinterSetting(PDEVOBJ pdevobj, GdlSnapshot* snapshot, DriverHelperAdapter* adapter);

// Page layout and output.
bool IsMirrorEnabled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsJpegPassThroughEnabled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsEnvelopeMediaType(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsPosterEnabled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);
bool IsShowAllSystemForms(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsPageRotate180(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// 0 actual size, 1 fit to paper, 2 custom.
int GetPageScalingMode(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
// 1 when stapling is selected on a model with a stapler, else 0.
int IsStaplingActive(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);

// Copies and collation.
bool IsHostCollation(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);  // true also when unreadable
bool IsCollateOn(PDEVOBJ pdevobj, DriverHelperAdapter* adapter);
bool IsHostCopiesJob(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);

// The resolution index 0..5 of the job (1 when anything is missing); may bring the private
// DEVMODE's enhanced resolution in step with the selected resolution.
DWORD GetResolutionIndex(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot);

// Whether the printer offers a form of this name beyond the driver's own paper sizes.
bool IsSupportedFormName(PDEVOBJ pdevobj, const WCHAR* formName, GdlSnapshot* snapshot,
                         DriverHelperAdapter* adapter);
