// The tree's print-quality feature under the name that the job code asks for.
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/snapshot/snapshot_tree_load.h"
#include "win/errors.h"

HRESULT RenameQualityFeature(GdlSnapshot& snapshot)
{
    if (snapshot.tree == nullptr) {
        return E_FAIL;
    }
    const char16_t* source = u"ColorPrintQuality";
    if (snapshot.FeatureExists("ColorPrintQuality") != S_OK) {
        const HRESULT mono = snapshot.FeatureExists("MonoPrintQuality");
        if (mono != S_OK) {
            return mono;
        }
        source = u"MonoPrintQuality";
    }
    return snapshot.tree->RenameFeature(source, u"JobPQPresets");
}
