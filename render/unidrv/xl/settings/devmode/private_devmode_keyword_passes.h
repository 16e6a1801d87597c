// Keyword passes of the validation: a setting's text side written into a cleared buffer and read
// back by its value side, so that a value outside the pair's keywords falls back to a valid one.
#pragma once

#include "win/devmode.h"

struct PrivateDevmode;

// The passes in the order the validation runs them, one group per call.
void RunToneAndColourPasses(PrivateDevmode& record);        // toner, presets, colour correction
void RunAdjustmentAndLayoutPasses(PrivateDevmode& record);  // RGB/grey, booklet, binding, covers, poster
void RunFinishingPasses(PrivateDevmode& record);            // hole punch, fold
void RunPagesPerSheetPass(PrivateDevmode& record);
void RunQualityAndInkPasses(PrivateDevmode& record, DEVMODEW* publicDevmode);
void RunPaperSizeSubstitutionPass(PrivateDevmode& record);
void RunPageScalingPass(PrivateDevmode& record);
