// Feature-copy handlers with a rule of their own, beyond the plain kinds of copy.
#pragma once

#include "settings/features/feature_copy_context.h"
#include "win/types.h"

// FitToPageSizeName (cut to its 65 units) and FitToPagePaperCode.
BOOL CopyFitToPageSize(const FeatureCopyContext* context);

// The JobEnhancedPageResolution pair from the source to the destination record (no printer
// model), then dmYResolution and dmPrintQuality with DM_YRESOLUTION and DM_PRINTQUALITY.
void CopyResolutionSetting(const FeatureCopyContext* context);
// CopyResolutionSetting in modes 0 and 2; in the other modes only the public fields and bits.
BOOL CopyResolution(const FeatureCopyContext* context);

// Modes 0 and 2: the GPD options "ReverseOrderPrinting" then "%PageOrder"; mode 1: "%PageOrder".
BOOL CopyReverseOrderPrinting(const FeatureCopyContext* context);
// NUpLockIsMinimum, NUpPagesPerSheet and NUpPagesPerSheetSetting, then the GPD option
// "%PagePerSheet".
BOOL CopyJobNUpAllDocumentsContiguously(const FeatureCopyContext* context);
// The GPD option "PagePosterEnabled"; when the source's option is exactly "ON" and the
// destination's "PagePoster" is exactly "1", the destination's "PagePoster" becomes "4".
BOOL CopyPagePosterEnabled(const FeatureCopyContext* context);
// The GPD option "%PagePerSheet", then JobBindAllDocuments.
BOOL CopyJobBindAllDocuments(const FeatureCopyContext* context);

// PrintAndHoldEnable and the whole PrintAndHoldMode.
BOOL CopyPrintAndHoldEnable(const FeatureCopyContext* context);
// PrintAndHoldValue; the destination's hold-mode bits are cleared and, when its
// PrintAndHoldEnable is set, the bit of the value is set: 1 Reserve, 2 Repeat, 3 Verify, any
// other value Confidential.
BOOL CopyPrintAndHoldValue(const FeatureCopyContext* context);

// FaxCommentsShort (81) and FaxComments (1501).
BOOL CopyFaxComments(const FeatureCopyContext* context);

// Rows of the settings document that have nothing in the DEVMODE to copy.
BOOL CopyNoSetting(const FeatureCopyContext* context);
