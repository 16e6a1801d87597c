// Job settings of the private DEVMODE that callers read one by one: fit-to-page paper, margins,
// watermark and overlay pages, booklet covers, the bins and media of special pages, binding,
// n-up and fold-mark settings.
#include <span>

#include "plugin/escape_call.h"
#include "plugin/private_escape_codes.h"
#include "plugin/xl_pdev.h"
#include "settings/private_devmode.h"

namespace {

// Watermark and overlay pages are answered only while the watermark or overlay is on and the
// caller gave room for them; otherwise Unidrv answers the code.
ULONG PagesWhenOn(const EscapeCall& c, BYTE on, BYTE pages)
{
    // Returning 0 here is what leaves the code to Unidrv, so a switched-off watermark is not the
    // same as an answer of zero pages.
    if (on == 0 || !c.HasOutput(sizeof(DWORD))) {
        return 0;
    }
    return AnswerDword(c, [&] { return pages; });
}

// Callers number the covers' inner pages the other way round: the back cover's front and the
// front cover's back change places.
DWORD CallerBookletCoverPages(BYTE flags)
{
    // The front cover's front and the back cover's back mean the same on both sides and pass
    // through; bits outside the four page flags are dropped.
    const DWORD kept = flags & (kBookletFrontCoverFront | kBookletBackCoverBack);
    const DWORD frontCoverBack = (flags & kBookletFrontCoverBack) != 0 ? kBookletBackCoverFront : 0;
    const DWORD backCoverFront = (flags & kBookletBackCoverFront) != 0 ? kBookletFrontCoverBack : 0;
    // With both front cover flags set, the caller sees the front cover's front and the back
    // cover's front. With all four set nothing changes, and applying the swap twice gives the
    // starting flags back.
    return kept | frontCoverBack | backCoverFront;
}

// The bit of PageLayoutFlags tested by the n-up layout row: flags of 0x06 answer 1, flags of 0x05
// answer 0.
constexpr BYTE kPageLayoutNUp = 0x02;

// Each row joins an escape code to a lambda that takes all its state from the call, so the table
// can be constant. Bins and the paper code go through AnswerWord and media types through
// AnswerDword; a new row should follow its kind. Switches such as the booklet cover and the fold
// mark are reduced to 0 or 1, whatever non-zero value is stored, while JobUsePrinterMargins and
// JobNUpBorders are passed on as they are.
constexpr PrivateEscapeRow kRows[] = {
    {PRIVESC_GET_FIT_TO_PAGE_CODE, [](EscapeCall& c) { return AnswerWord(c, [&] { return c.pdm.FitToPagePaperCode; }); }},
    {PRIVESC_GET_USE_PRINTER_MARGINS,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.JobUsePrinterMargins; }); }},
    {PRIVESC_GET_WATERMARK_PAGES,
     [](EscapeCall& c) { return PagesWhenOn(c, c.pdm.WatermarkOn, c.pdm.WatermarkPages); }},
    {PRIVESC_GET_POSTER_OVERLAP, [](EscapeCall& c) { return AnswerWord(c, [&] { return c.pdm.PosterOverlapAmount; }); }},
    {PRIVESC_GET_OVERLAY_PAGES, [](EscapeCall& c) { return PagesWhenOn(c, c.pdm.OverlayOn, c.pdm.OverlayPages); }},
    {PRIVESC_GET_BOOKLET_COVER,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.JobBookletCover != 0 ? 1 : 0; }); }},
    {PRIVESC_GET_BOOKLET_COVER_PAGES,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return CallerBookletCoverPages(c.pdm.BookletCoverFlags); }); }},
    {PRIVESC_GET_KEEP_BOOKLET_SIZE,
     [](EscapeCall& c) {
         // True only if the setting is on and the device has not turned it off: a setting of 1
         // with keepSizeOff at 1 answers 0.
         return AnswerDword(c, [&] { return c.pdm.MaintainOriginalBookletSize != 0 && c.pdev.keepSizeOff == 0; });
     }},
    {PRIVESC_GET_BOOKLET_COVER_BIN,
     [](EscapeCall& c) { return AnswerWord(c, [&] { return c.pdm.BookletCoverInputBin; }); }},
    {PRIVESC_GET_BOOKLET_COVER_MEDIA,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.BookletCoverMediaType; }); }},
    {PRIVESC_GET_SPECIAL_PAGES,
     [](EscapeCall& c) {
         // Without multiple input sources the answer is 0, even if ExtraPaperFlags still holds
         // bits. The bin and media rows below do not make this check and answer the stored value,
         // so a caller learns here whether special pages are in use.
         return AnswerDword(c, [&] { return c.pdm.UseMultipleInputSources != 0 ? c.pdm.ExtraPaperFlags : 0; });
     }},
    {PRIVESC_GET_FRONT_COVER_BIN, [](EscapeCall& c) { return AnswerWord(c, [&] { return c.pdm.FrontCoverInputBin; }); }},
    {PRIVESC_GET_FRONT_COVER_MEDIA,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.FrontCoverMediaType; }); }},
    {PRIVESC_GET_FIRST_PAGE_BIN, [](EscapeCall& c) { return AnswerWord(c, [&] { return c.pdm.FirstPageInputBin; }); }},
    {PRIVESC_GET_FIRST_PAGE_MEDIA,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.FirstPageMediaType; }); }},
    {PRIVESC_GET_LAST_PAGE_BIN, [](EscapeCall& c) { return AnswerWord(c, [&] { return c.pdm.LastPageInputBin; }); }},
    {PRIVESC_GET_LAST_PAGE_MEDIA, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.LastPageMediaType; }); }},
    {PRIVESC_GET_BACK_COVER_BIN, [](EscapeCall& c) { return AnswerWord(c, [&] { return c.pdm.BackCoverInputBin; }); }},
    {PRIVESC_GET_BACK_COVER_MEDIA, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.BackCoverMediaType; }); }},
    {PRIVESC_GET_SHEETS_PER_BUNDLE,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.JobBindAllDocumentsSheetsPerBundle; }); }},
    {PRIVESC_GET_FOLD_MARK,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.JobPrintFoldmark != 0 ? 1 : 0; }); }},
    {PRIVESC_GET_DUPLEX_INSTRUCTIONS,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.JobQndDuplexInstructions != 0 ? 1 : 0; }); }},
    {PRIVESC_GET_NUP_BORDERS, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.JobNUpBorders; }); }},
    {PRIVESC_GET_BINDING_EDGE,
     [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.JobBindAllDocumentsBindingEdge; }); }},
    {PRIVESC_GET_PAGES_PER_SHEET, [](EscapeCall& c) { return AnswerDword(c, [&] { return c.pdm.NUpPagesPerSheet; }); }},
    {PRIVESC_GET_NUP_LAYOUT,
     [](EscapeCall& c) { return AnswerByte(c, [&] { return (c.pdm.PageLayoutFlags & kPageLayoutNUp) != 0 ? 1 : 0; }); }},
};

}  // namespace

// The table has internal linkage, so this is how other code reaches it. The span refers to static
// storage and stays valid as long as the module is loaded.
std::span<const PrivateEscapeRow> DevmodeFieldEscapeRows()
{
    return kRows;
}
