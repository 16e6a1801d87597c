// The PJL settings that are one fixed line, or one line whose keyword stands for a private
// DEVMODE value on a model with the feature.
#pragma once

struct PjlWriter;

void WritePjlTimeout(const PjlWriter& writer);
void WritePjlFontPriority(const PjlWriter& writer);
void WritePjlDryTimeDelay(const PjlWriter& writer);
void WritePjlSharpen(const PjlWriter& writer);
void WritePjlPrintQuality(const PjlWriter& writer);
void WritePjlExpressMode(const PjlWriter& writer);
