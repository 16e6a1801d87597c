// Where an envelope page's origin lies on the sheet that the printer feeds.
#pragma once

#include "win/types.h"

struct EnvelopeOriginInput {
    LONG xResolution;
    LONG yResolution;
    LONG units;        // snapshot units per inch of the differences below
    LONG widthGap;     // largest envelope width minus the paper width
    LONG heightGap;    // largest envelope height minus the paper length
    LONG feedType;     // 1 and 4 feed at the right, 2 and 5 at the left, others centred; 3 to 5 rotated
    bool landscape;
    bool rotated;      // the page is turned by 180 degrees
};

struct EnvelopeOrigin {
    SHORT x;
    SHORT y;
};

EnvelopeOrigin ComputeEnvelopeOrigin(const EnvelopeOriginInput& input);
