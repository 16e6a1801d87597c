// The overlay of a page: a stream the printer holds, run under the page content at the page start
// or on top of it before the page is sent.
#pragma once

#include "win/printoem.h"

struct OverlayRecord;
struct PrivateDevmode;
struct XlPdev;

// The page number that chooses the overlay: the one an escape set, else the page counter.
DWORD OverlayPageNumber(const XlPdev& pdev);

// Overlay1 for every page (OverlayPages 1, page number not 0), odd pages (2) or the first page
// (3); Overlay2 for all the others.
const OverlayRecord& ChooseOverlay(const PrivateDevmode& pdm, DWORD pageNumber);

// Checks the overlay names against the printer, then runs the chosen overlay's stream (nothing
// for an empty name or "None"), straight to the spool stream. clipToPage: the overlay goes on top
// of the content and is clipped to the page. Consumes the page number an escape set.
void DrawPageOverlay(PDEVOBJ pdevobj, XlPdev& pdev, PrivateDevmode& pdm, bool clipToPage);
