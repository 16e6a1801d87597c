// The colour correction lines of the job settings: correction mode, manual colour per object type,
// colour balance and colour saver.
#pragma once

struct PjlWriter;

// LCOLORCORRECTION from JobColorCorrection (1 OFF, 2 AUTO, other non-zero MANUAL) on a model with
// "JobColorCorrection".
void WritePjlColorCorrection(const PjlWriter& writer);
// The manual RGB colour of text, graphics and images, for the object types the model has.
void WritePjlManualColor(const PjlWriter& writer);
// The four colour balance values, signed, for the ones the model has.
void WritePjlColorBalance(const PjlWriter& writer);
// LCOLORSAVER and ECONOMODE together, from the "JobColorSaver" option On or Off.
void WritePjlColorSaver(const PjlWriter& writer);
