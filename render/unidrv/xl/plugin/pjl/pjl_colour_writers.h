// The colour and toner lines of the job settings: density, colour model and image adjustments,
// and for models with a colour output choice the ink lines and the colour preference.
#pragma once

#include <cstddef>

#include "win/types.h"

struct PjlWriter;

// DENSITY from the toner darkness value (with ECONOMODE on models without "PrintInBW").
void WritePjlDensity(const PjlWriter& writer);
// LCOLORMODEL with RENDERMODE, then the brightness, contrast, saturation and grey correction lines.
void WritePjlColorModel(const PjlWriter& writer);

// Models with "JobColorOutput" print a job in black or in colour: black when dmColor is
// monochrome, or is not colour and JobColorOutput is 1; colour when dmColor is colour, or is not
// monochrome and JobColorOutput is 0.
bool IsInkBlackJob(const PjlWriter& writer);
bool IsInkColourJob(const PjlWriter& writer);

// LCOLORMODEL BLACK or CMYK on models with "JobColorOutput".
void WritePjlInkColorModel(const PjlWriter& writer);
// LINKSET for the black or the colour job on models with "JobColorOutput".
void WritePjlInkSet(const PjlWriter& writer);

// Size of the colour profile name an escape hands over, in wide characters with the terminator.
inline constexpr std::size_t kColorProfileNameChars = 260;
// LCTPREFERENCE: IMAGE for black jobs, CUSTOM for advanced options or a profile of the user's own,
// else the JobColorPreference keyword. The profile name is read within kColorProfileNameChars.
void WritePjlColorPreference(const PjlWriter& writer, const WCHAR* colorProfileName);
