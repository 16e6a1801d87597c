// The paint source of own drawing: the brush or the pen, in the brush's solid colour or, while a
// shading percentage is set, in one of the shading patterns drawn in that colour on white.
#pragma once

#include "win/gdi_engine.h"
#include "win/printoem.h"
#include "win/types.h"

struct PaintColor {
    BYTE red = 0;
    BYTE green = 0;
    BYTE blue = 0;
};

// The brush's colour: black for a missing brush, a pattern brush (iSolidColor 0xFFFFFFFF), or one
// whose colour the engine cannot give.
PaintColor BrushPaintColor(BRUSHOBJ* brush);

// The grey level of a colour as the gray colour space takes it: (5 red + 9 green + 2 blue) / 16.
BYTE GrayLevelOf(const PaintColor& color);

// ROP3 0xF0, the colour space and the colour (or the shading pattern), then `sourceOperator`
// (SetBrushSource or SetPenSource). False without the device's record.
bool XlSetPaintSource(PDEVOBJ pdevobj, BRUSHOBJ* brush, BYTE sourceOperator);
bool XlSetPaintSourceColor(PDEVOBJ pdevobj, const PaintColor& color, BYTE sourceOperator);

// The colour alone in the device's colour space, as GrayLevel or RGBColor; the colour space must
// already be set.
void XlWriteSolidColor(PDEVOBJ pdevobj, const PaintColor& color);
