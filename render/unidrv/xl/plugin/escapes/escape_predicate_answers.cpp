// Answers of the feature and option predicates for callers: duplex, poster, fold, forms and
// paper, tray and bin facing, mirroring, scaling, n-up order, collation, stapling and punching.
#include <cstring>
#include <span>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/escapes/escape_call.h"
#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/finishing_predicates.h"
#include "plugin/predicates/layout_predicates.h"
#include "plugin/predicates/paper_predicates.h"
#include "plugin/callbacks/paper_size_info.h"
#include "plugin/escapes/private_escape_codes.h"
#include "common/text/wide_field.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/private_devmode.h"

namespace {

ULONG GetFoldInstalled(EscapeCall& c)
{
    return AnswerDword(c, [&] {
        GdlSnapshot* snapshot = c.pdev.snapshot;
        return snapshot != nullptr && snapshot->FeatureExists("Fold") == S_OK && IsFoldInstalled(c.pdevobj, c.adapter);
    });
}

ULONG GetFormSupported(EscapeCall& c)
{
    return AnswerDword(c, [&] {
        // The stored name may fill its field without a terminator: read it within the field.
        const std::u16string name = WideFieldText(c.pdm.FitToPageSizeName);
        return IsSupportedFormName(c.pdevobj, name.c_str(), c.pdev.snapshot, c.adapter);
    });
}

ULONG GetPaperInfo(EscapeCall& c)
{
    if (!c.HasOutput(sizeof(PaperSizeInfo))) {
        return 0;
    }
    PaperSizeInfo info{};
    const DWORD answer = GetPaperSizeInfo(&info, c.pdevobj, c.pdev.snapshot, c.adapter);
    if (answer != sizeof(PaperSizeInfo)) {
        return 0;
    }
    std::memcpy(c.pvOut, &info, sizeof info);
    return answer;
}

// Without a snapshot every tray, bin and feed counts as the usual kind (face down, not reversed).
template <BOOL (GdlSnapshot::*Question)()>
ULONG UsualUnlessSnapshotSays(EscapeCall& c)
{
    return AnswerDword(c, [&] { return c.pdev.snapshot == nullptr || !(c.pdev.snapshot->*Question)(); });
}

// A caller that gives no paper code asks about none: the answer is "not supported".
ULONG GetPaperCodeSupported(EscapeCall& c)
{
    return AnswerDword(c, [&] {
        if (!c.HasInput(sizeof(WORD))) {
            return false;
        }
        WORD code = 0;
        std::memcpy(&code, c.pvIn, sizeof code);
        return IsPaperCodeSupported(c.pdevobj, c.adapter, c.pdev.snapshot, code);
    });
}

ULONG GetManualDuplex(EscapeCall& c)
{
    return AnswerDword(c, [&] { return IsManualDuplexActive(c.pdevobj, c.adapter, c.pdev.snapshot); });
}

// With the snapshot the device has, if any: poster printing does not create one.
ULONG GetPosterEnabled(EscapeCall& c)
{
    return AnswerDword(c, [&] { return IsPosterEnabled(c.pdevobj, c.adapter, c.pdev.snapshot); });
}

ULONG GetStapling(EscapeCall& c)
{
    return AnswerByte(c, [&] { return IsStaplingActive(c.pdevobj, c.adapter, c.pdev.snapshot) == 1; });
}

ULONG GetPunching(EscapeCall& c)
{
    return AnswerByte(c, [&] { return IsHolePunchActive(c.pdevobj, c.adapter, c.pdev.snapshot) == 1; });
}

constexpr PrivateEscapeRow kRows[] = {
    {PRIVESC_GET_MANUAL_DUPLEX, GetManualDuplex, EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_POSTER_ENABLED, GetPosterEnabled},
    {PRIVESC_GET_POSTER_SIZE,
     [](EscapeCall& c) { return AnswerWord(c, [&] { return GetPosterSize(c.pdevobj, c.adapter); }); }},
    {PRIVESC_GET_POSTER_CROP_MARKS,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return IsPosterCropMarksOn(c.pdevobj, c.adapter); }); }},
    {PRIVESC_GET_FOLD_INSTALLED, GetFoldInstalled, EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_FORM_SUPPORTED, GetFormSupported, EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_PAPER_INFO, GetPaperInfo, EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_SOURCE_TRAY_FACING, UsualUnlessSnapshotSays<&GdlSnapshot::IsSourceTrayFaceUp>,
     EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_OUTPUT_BIN_FACING, UsualUnlessSnapshotSays<&GdlSnapshot::IsOutputBinFaceUp>,
     EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_FEED_DIRECTION, UsualUnlessSnapshotSays<&GdlSnapshot::IsFeedDirectionReversed>,
     EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_MIRROR,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return IsMirrorEnabled(c.pdevobj, c.adapter); }); }},
    {PRIVESC_GET_PAGE_SCALING,
     [](EscapeCall& c) { return AnswerWord(c, [&] { return GetPageScalingMode(c.pdevobj, c.adapter); }); }},
    {PRIVESC_GET_PAPER_CODE_SUPPORTED, GetPaperCodeSupported, EscapeSnapshot::CreateFirst},
    {PRIVESC_GET_NUP_DIRECTION,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return GetNUpDirection(c.pdevobj, c.adapter); }); }},
    {PRIVESC_GET_HOST_COLLATION,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return IsHostCollation(c.pdevobj, c.adapter); }); }},
    {PRIVESC_GET_STAPLING, GetStapling},
    {PRIVESC_GET_PUNCHING, GetPunching},
};

}  // namespace

std::span<const PrivateEscapeRow> PredicateEscapeRows()
{
    return kRows;
}
