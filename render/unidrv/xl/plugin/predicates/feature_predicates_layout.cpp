/*
 * Reads the options for page layout, media and stapling, mostly as one comparison each. Poster and
 * stapling are linked: IsPosterEnabled asks IsStaplingActive, which in turn uses the
 * installed-option questions. That dependency must stay one-way, since a poster check inside the
 * stapling question would recurse without end.
 */
#include <cstring>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_reader.h"
#include "settings/devmode/private_devmode.h"

namespace {

constexpr BYTE kPageLayoutNUp = 0x02;

// Stapling selections that mean "no stapling", compared exactly.
constexpr const char* kNoStaplingOptions[] = {"False", "NONE", "PrinterSetting", "USEPRINTER"};

}  // namespace

// Two features can switch mirroring on, and either one is enough.
bool IsMirrorEnabled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "%Mirroring", "True") || SelectedOptionIs(pdevobj, adapter, "Mirror", "ON");
}

bool IsJpegPassThroughEnabled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "JobEnableJPEGPassThrough", "ON");
}

bool IsEnvelopeMediaType(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIsAny(pdevobj, adapter, "MediaType", {"ENVELOPEPLAIN", "QndRoughEnvelope"});
}

bool IsShowAllSystemForms(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIsAny(pdevobj, adapter, "ShowAllSystemForms", {"True", "ON"});
}

bool IsPageRotate180(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    return SelectedOptionIs(pdevobj, adapter, "PageRotate180", "On");
}

int GetPageScalingMode(PDEVOBJ pdevobj, DriverHelperAdapter* adapter)
{
    try {
        std::string option;
        // An unreadable option and an unknown text both give 0, so callers cannot tell them from
        // actual size.
        if (!ReadSelectedOption(pdevobj, adapter, "PageScaling", option)) {
            return 0;
        }
        if (EqualsNoCaseAscii(option, "FITTOPAPER")) {
            return 1;
        }
        if (EqualsNoCaseAscii(option, "CUSTOM")) {
            return 2;
        }
        return 0;
    } catch (...) {
        return 0;
    }
}

bool IsPosterEnabled(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    if (!SelectedOptionIsAny(pdevobj, adapter, "PagePosterEnabled", {"ON", "True"})) {
        return false;
    }
    const auto* pdm = static_cast<const PrivateDevmode*>(pdevobj->pOEMDM);
    // Binding or n-up layout takes precedence over the poster. A flags value of 0x03 contains the
    // 0x02 bit and so refuses it. Without a private DEVMODE this test is skipped, and stapling
    // alone decides.
    if (pdm != nullptr && (pdm->JobBindAllDocuments != 0 || (pdm->PageLayoutFlags & kPageLayoutNUp) != 0)) {
        return false;
    }
    return IsStaplingActive(pdevobj, adapter, snapshot) != 1;
}

int IsStaplingActive(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot)
{
    // The stapler must be installed on this printer and also known to the model, since either
    // source alone is not enough.
    if (snapshot == nullptr || !IsStapleInstalled(pdevobj, adapter) || snapshot->FeatureExists("Staple") != S_OK) {
        return 0;
    }
    // The buffer must start empty, because GetFeatureOptionFixed leaves it untouched when nothing
    // can be read and returns 1 regardless.
    char option[kFeatureOptionFixedSize] = {};
    GetFeatureOptionFixed(pdevobj, adapter, "JobStapleAllDocuments", option);
    // StapleLocation is asked only when the first option gave no text. If JobStapleAllDocuments
    // reads "False", that settles the answer as 0 and the location is not looked at.
    if (option[0] == '\0') {
        GetFeatureOptionFixed(pdevobj, adapter, "StapleLocation", option);
        if (option[0] == '\0') {
            return 0;
        }
    }
    for (const char* none : kNoStaplingOptions) {
        if (std::strcmp(option, none) == 0) {
            return 0;
        }
    }
    return 1;
}
