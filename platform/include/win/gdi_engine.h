// Every engine object and service a printer driver meets in its DDI entry points.
#pragma once

#include "win/ddi.h"
#include "win/gdi_brush.h"
#include "win/gdi_clip.h"
#include "win/gdi_escape.h"
#include "win/gdi_font.h"
#include "win/gdi_path.h"
#include "win/gdi_surface.h"
#include "win/gdi_text.h"
#include "win/gdi_xform.h"
