// One drawing call of a job description, made on the device's surface through the DDI.
#pragma once

#include <string>
#include <vector>

#include "driver/ddi_dispatch.h"
#include "descriptions/job_description.h"
#include "standin/gdi_fonts.h"
#include "win/gdi_engine.h"

namespace host {

struct CallContext {
    const DdiDispatch& ddi;
    SURFOBJ* surface;
    RECTL page;        // the printable area, device units
    LONG resolution;   // dots per inch
    standin::GdiFontCache& fonts;  // the job's realised fonts
};

// What the plug-in answered a call, where the call has an answer of its own.
struct CallAnswer {
    ULONG escapeResult = 0;
    std::vector<BYTE> escapeOutput;
    std::vector<BYTE> jpeg;  // a JPEG call's image, for asking the plug-in about it afterwards
};

// False with `error` when the call cannot be made (a font or image file that cannot be read) or
// the DDI reports failure.
bool MakeDrawCall(const CallContext& context, const DrawCall& call, std::string& error, CallAnswer& answer);

}  // namespace host
