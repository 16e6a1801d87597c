// The feature lists that the patch steps and the user customisations walk.
#pragma once

#include <string_view>

// Features whose default option the option filter never repairs.
inline constexpr std::u16string_view kPaperSizeFeatures[] = {
    u"PaperSize",         u"UsePrinterSettingsPaperSize", u"Tray1PaperSize",   u"Tray2PaperSize",
    u"Tray3PaperSize",    u"Tray4PaperSize",              u"Tray5PaperSize",   u"Tray6PaperSize",
    u"Tray7PaperSize",    u"MPFeederPaperSize",           u"ManualPaperSize",  u"ManualEnvelopePaperSize",
    u"EnvelopePaperSize", u"ContinuousFeederPaperSize",
};

// Features that get the printer's forms only when their *ShowCustomForms allows it, after
// "PaperSize" and "FitToPageSize", which always get them.
inline constexpr const char* kShownCustomFormFeatures[] = {
    "UsePrinterSettingsPaperSize", "Tray1PaperSize",    "Tray2PaperSize",          "Tray3PaperSize",
    "Tray4PaperSize",              "Tray5PaperSize",    "Tray6PaperSize",          "Tray7PaperSize",
    "MPFeederPaperSize",           "ManualPaperSize",   "ManualEnvelopePaperSize", "EnvelopePaperSize",
    "ContinuousFeederPaperSize",
};

// Media features that carry the user's media names on their options "QndCustom1" to "QndCustom6".
inline constexpr std::u16string_view kUserMediaFeatures[] = {
    u"MediaType",        u"BookletCoverMediaType", u"FrontCoverMediaType",
    u"FirstPageMediaType", u"LastPageMediaType",   u"BackCoverMediaType",
};

// Default-option candidates of the resolution feature, in the order they are tried; ends with null.
inline constexpr const char* kResolutionCandidates[] = {
    "Qnd1200IQ", "Qnd4800CQ", "Qnd2400IQ", "Qnd600dpi", "Qnd1200dpi", "Qnd300dpi", "Qnd300dpiEnhanced", nullptr,
};
