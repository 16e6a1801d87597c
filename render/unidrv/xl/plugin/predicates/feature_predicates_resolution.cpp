/*
 * Works out the job's resolution index from the selected Resolution option and the private
 * DEVMODE. A name the snapshot does not list is mapped directly to an index. For a listed name,
 * the enhanced resolution is turned into a keyword, matched to the selection by the snapshot,
 * stored back and then returned. Asking the question can therefore change the DEVMODE.
 */
#include <cstring>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/predicates/feature_predicates.h"
#include "settings/codec/option_keyword_resolution_pair.h"
#include "settings/devmode/private_devmode.h"

namespace {

constexpr DWORD kDefaultResolutionIndex = 1;

// The index that the Resolution option's own name stands for, compared exactly.
DWORD IndexFromResolutionName(const char* text)
{
    if (std::strcmp(text, "Qnd300dpi") == 0) {
        return 0;
    }
    if (std::strcmp(text, "Qnd1200dpi") == 0) {
        return 2;
    }
    return kDefaultResolutionIndex;  // "Qnd600dpi" and anything else
}

}  // namespace

DWORD GetResolutionIndex(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    if (pdevobj == nullptr || adapter == nullptr || snapshot == nullptr || pdevobj->pOEMDM == nullptr) {
        return kDefaultResolutionIndex;
    }
    try {
        auto* pdm = static_cast<PrivateDevmode*>(pdevobj->pOEMDM);
        char resolution[kOptionKeywordBufferSize] = {};
        DWORD needed = 0;
        const bool read =
            adapter->GetDriverSetting(pdevobj, "Resolution", resolution, sizeof resolution, &needed) == S_OK;
        resolution[sizeof resolution - 1] = '\0';

        // This comes before the check of the read result, so any text in the buffer is looked at
        // first. An unlisted "Qnd1200dpi" gives 2 and leaves the DEVMODE unchanged.
        if (resolution[0] != '\0' && snapshot->OptionExists("Resolution", resolution, 0) != S_OK) {
            return IndexFromResolutionName(resolution);
        }
        if (!read) {
            return kDefaultResolutionIndex;
        }
        char enhanced[kOptionKeywordBufferSize] = {};
        GetJobEnhancedPageResolutionKeyword(enhanced, pdm, snapshot);
        // Matching needs both keywords; if either is empty, the stored index is returned as it
        // stands.
        if (enhanced[0] != '\0' && resolution[0] != '\0') {
            BOOLEAN changed = 0;
            // The enhanced keyword is passed in and may be replaced in place, so it is terminated
            // again before being decoded.
            snapshot->SyncEnhancedResolution(resolution, enhanced, sizeof enhanced, &changed);
            enhanced[sizeof enhanced - 1] = '\0';
            // The keyword is stored whether or not a change was reported, and the return below
            // reads the field after this update.
            SetJobEnhancedPageResolutionFromKeyword(enhanced, pdm, snapshot);
        }
        return pdm->JobEnhancedPageResolution;
    } catch (...) {
        return kDefaultResolutionIndex;
    }
}
