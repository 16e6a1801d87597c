// How fonts are downloaded, from the TrueTypeFormat option.
#include <string>

#include "plugin/fonts/font_download.h"
#include "plugin/predicates/option_reader.h"
#include "plugin/fonts/truetype_download_check.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr const char* kTrueTypeFormatFeature = "TrueTypeFormat";

// Without a device or its XlPdev there is no adapter to ask, so the option counts as unreadable
// and `option` is left untouched.
bool ReadTrueTypeFormat(PDEVOBJ pdevobj, std::string& option)
{
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr) {
        return false;
    }
    const auto* pdev = static_cast<const XlPdev*>(pdevobj->pdevOEM);
    return ReadSelectedOption(pdevobj, pdev->adapter, kTrueTypeFormatFeature, option);
}

}  // namespace

// Only BITMAP and GRAPHICS rule outlines out; with another readable value IsDownloadableTrueType
// decides by the font. An unreadable option, a null font or an exception answers false, which
// DeviceFontDownloadKind turns into a bitmap download.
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

FontDownloadKind DeviceFontDownloadKind(PDEVOBJ pdevobj, FONTOBJ* pfo)
{
    const auto ask = [&] {
        return UseTrueTypeOutlineDownload(pdevobj, pfo) ? FontDownloadKind::TrueType : FontDownloadKind::Bitmap;
    };
    // A font whose iUniq is 0 cannot be told from others by it, so its kind is worked out anew and
    // never stored.
    if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr || pfo == nullptr || pfo->iUniq == 0) {
        return ask();
    }
    XlPdev& pdev = *static_cast<XlPdev*>(pdevobj->pdevOEM);
    for (const FontKindChoice& choice : pdev.fontKinds) {
        if (choice.known && choice.fontUniq == pfo->iUniq) {
            return static_cast<FontDownloadKind>(choice.kind);
        }
    }
    const FontDownloadKind kind = ask();
    // Entries are overwritten in turn, the oldest first. While an entry stands, its kind is
    // returned without reading the option again.
    FontKindChoice& slot = pdev.fontKinds[pdev.nextFontKind];
    pdev.nextFontKind = static_cast<BYTE>((pdev.nextFontKind + 1) % kFontKindChoices);
    slot = FontKindChoice{pfo->iUniq, static_cast<BYTE>(kind), 1};
    return kind;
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
