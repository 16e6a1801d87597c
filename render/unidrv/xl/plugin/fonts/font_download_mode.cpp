// How fonts are downloaded, from the TrueTypeFormat option.
#include <string>

#include "plugin/fonts/font_download.h"
#include "plugin/predicates/option_reader.h"
#include "plugin/fonts/truetype_download_check.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr const char* kTrueTypeFormatFeature = "TrueTypeFormat";

bool ReadTrueTypeFormat(PDEVOBJ pdevobj, std::string& option)
{
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr) {
        return false;
    }
    const auto* pdev = static_cast<const XlPdev*>(pdevobj->pdevOEM);
    return ReadSelectedOption(pdevobj, pdev->adapter, kTrueTypeFormatFeature, option);
}

}  // namespace

bool UseTrueTypeOutlineDownload(PDEVOBJ pdevobj, FONTOBJ* pfo)
{
    try {
        std::string option;
        if (pfo == nullptr || !ReadTrueTypeFormat(pdevobj, option) || option == "BITMAP" || option == "GRAPHICS") {
            return false;
        }
        return IsDownloadableTrueType(pdevobj, pfo);
    } catch (...) {
        return false;
    }
}

bool IsTrueTypeAsGraphics(PDEVOBJ pdevobj)
{
    try {
        std::string option;
        return ReadTrueTypeFormat(pdevobj, option) && option == "GRAPHICS";
    } catch (...) {
        return false;
    }
}
