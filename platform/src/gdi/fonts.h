// The stand-in's registry of live fonts, shared by the font services.
#pragma once

#include "object_registry.h"
#include "standin/gdi_fonts.h"

namespace standin::gdi {

ObjectRegistry<FONTOBJ, GdiFont>& Fonts();

}  // namespace standin::gdi
