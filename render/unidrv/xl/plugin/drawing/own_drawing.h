// The plug-in's own drawing of paths, rectangles and text into the page buffer, used by the hooks
// while a caller has switched own drawing on. Each answers the hook's result.
#pragma once

#include "win/gdi_engine.h"

BOOL XlFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg, MIX mix,
                FLONG flOptions);
BOOL XlStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                  LINEATTRS* plineattrs, MIX mix);
BOOL XlFillRect(SURFOBJ* pso, CLIPOBJ* pco, XLATEOBJ* pxlo, BRUSHOBJ* pbo, RECTL* prcl, POINTL* pptlBrushOrg,
                ROP4 rop4);
BOOL XlTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra, RECTL* prclOpaque,
               BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix);
