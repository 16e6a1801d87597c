// Job settings of the private DEVMODE that callers read one by one: fit-to-page paper, margins,
// watermark and overlay pages, booklet covers, the bins and media of special pages, binding,
// n-up and fold-mark settings.
#include <span>

#include "plugin/escapes/escape_call.h"
#include "plugin/escapes/private_escape_codes.h"
#include "plugin/device/xl_pdev.h"
#include "settings/devmode/private_devmode.h"

namespace {

// Watermark and overlay pages are answered only while the watermark or overlay is on and the
// caller gave room for them; otherwise Unidrv answers the code.
template <auto On, auto Pages>
ULONG PagesWhenOn(EscapeCall& c)
{
    if (c.pdm.*On == 0 || !c.HasOutput(sizeof(DWORD))) {
        return 0;
    }
    return AnswerDword(c, [&] { return c.pdm.*Pages; });
}

// The caller's order of the cover bits differs from the DEVMODE's in the middle two: the front
// cover's back and the back cover's front change places.
DWORD CallerBookletCoverPages(BYTE flags)
{
    const DWORD kept = flags & (kBookletFrontCoverFront | kBookletBackCoverBack);
    const DWORD frontCoverBack = (flags & kBookletFrontCoverBack) != 0 ? kBookletBackCoverFront : 0;
    const DWORD backCoverFront = (flags & kBookletBackCoverFront) != 0 ? kBookletFrontCoverBack : 0;
    return kept | frontCoverBack | backCoverFront;
}

constexpr BYTE kPageLayoutNUp = 0x02;

// A field's value as it is, as a 32-bit or 16-bit answer.
template <auto Field>
ULONG DwordOf(EscapeCall& c)
{
    return AnswerDword(c, [&] { return c.pdm.*Field; });
}
template <auto Field>
ULONG WordOf(EscapeCall& c)
{
    return AnswerWord(c, [&] { return c.pdm.*Field; });
}
// 1 when the field is non-zero, else 0.
template <auto Field>
ULONG FlagOf(EscapeCall& c)
{
    return AnswerDword(c, [&] { return c.pdm.*Field != 0 ? 1 : 0; });
}

ULONG KeepBookletSize(EscapeCall& c)
{
    return AnswerDword(c, [&] { return c.pdm.MaintainOriginalBookletSize != 0 && c.pdev.keepSizeOff == 0; });
}

ULONG SpecialPages(EscapeCall& c)
{
    return AnswerDword(c, [&] { return c.pdm.UseMultipleInputSources != 0 ? c.pdm.ExtraPaperFlags : 0; });
}

ULONG NUpLayout(EscapeCall& c)
{
    return AnswerByte(c, [&] { return (c.pdm.PageLayoutFlags & kPageLayoutNUp) != 0 ? 1 : 0; });
}

using P = PrivateDevmode;

constexpr PrivateEscapeRow kRows[] = {
    {PRIVESC_GET_FIT_TO_PAGE_CODE, WordOf<&P::FitToPagePaperCode>},
    {PRIVESC_GET_USE_PRINTER_MARGINS, DwordOf<&P::JobUsePrinterMargins>},
    {PRIVESC_GET_WATERMARK_PAGES, PagesWhenOn<&P::WatermarkOn, &P::WatermarkPages>},
    {PRIVESC_GET_POSTER_OVERLAP, WordOf<&P::PosterOverlapAmount>},
    {PRIVESC_GET_OVERLAY_PAGES, PagesWhenOn<&P::OverlayOn, &P::OverlayPages>},
    {PRIVESC_GET_BOOKLET_COVER, FlagOf<&P::JobBookletCover>},
    {PRIVESC_GET_BOOKLET_COVER_PAGES,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return CallerBookletCoverPages(c.pdm.BookletCoverFlags); }); }},
    {PRIVESC_GET_KEEP_BOOKLET_SIZE, KeepBookletSize},
    {PRIVESC_GET_BOOKLET_COVER_BIN, WordOf<&P::BookletCoverInputBin>},
    {PRIVESC_GET_BOOKLET_COVER_MEDIA, DwordOf<&P::BookletCoverMediaType>},
    {PRIVESC_GET_SPECIAL_PAGES, SpecialPages},
    {PRIVESC_GET_FRONT_COVER_BIN, WordOf<&P::FrontCoverInputBin>},
    {PRIVESC_GET_FRONT_COVER_MEDIA, DwordOf<&P::FrontCoverMediaType>},
    {PRIVESC_GET_FIRST_PAGE_BIN, WordOf<&P::FirstPageInputBin>},
    {PRIVESC_GET_FIRST_PAGE_MEDIA, DwordOf<&P::FirstPageMediaType>},
    {PRIVESC_GET_LAST_PAGE_BIN, WordOf<&P::LastPageInputBin>},
    {PRIVESC_GET_LAST_PAGE_MEDIA, DwordOf<&P::LastPageMediaType>},
    {PRIVESC_GET_BACK_COVER_BIN, WordOf<&P::BackCoverInputBin>},
    {PRIVESC_GET_BACK_COVER_MEDIA, DwordOf<&P::BackCoverMediaType>},
    {PRIVESC_GET_SHEETS_PER_BUNDLE, DwordOf<&P::JobBindAllDocumentsSheetsPerBundle>},
    {PRIVESC_GET_FOLD_MARK, FlagOf<&P::JobPrintFoldmark>},
    {PRIVESC_GET_DUPLEX_INSTRUCTIONS, FlagOf<&P::JobQndDuplexInstructions>},
    {PRIVESC_GET_NUP_BORDERS, DwordOf<&P::JobNUpBorders>},
    {PRIVESC_GET_BINDING_EDGE, DwordOf<&P::JobBindAllDocumentsBindingEdge>},
    {PRIVESC_GET_PAGES_PER_SHEET, DwordOf<&P::NUpPagesPerSheet>},
    {PRIVESC_GET_NUP_LAYOUT, NUpLayout},
};

}  // namespace

std::span<const PrivateEscapeRow> DevmodeFieldEscapeRows()
{
    return kRows;
}
