// The binding table: for a paper, page orientation, duplex mode and mixed-media duplex value, the
// binding edge and image orientation lines the printer needs.
#pragma once

#include <span>

#include "win/types.h"

struct BindingRow {
    const char* paper;  // PaperSize option keyword, compared without regard to case
    SHORT orientation;  // dmOrientation
    SHORT duplex;       // dmDuplex
    BYTE mixedMediaDuplex;
    const char* bindingFormat;
    const char* binding;
    const char* orientationFormat;
    const char* imageOrientation;
};

// The 60 rows in search order.
std::span<const BindingRow> BindingTable();

// The first row that matches; null when none does.
const BindingRow* FindBindingRow(const char* paper, SHORT orientation, SHORT duplex, BYTE mixedMediaDuplex);
