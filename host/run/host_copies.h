// The copies that the universal driver makes itself: when the plug-in leaves them to it, the
// printer is told of one copy, so the driver plays the document's pages once per copy (collated)
// or each page once per copy in a row (not collated).
#pragma once

#include <cstddef>

#include "driver/ddi_dispatch.h"
#include "win/devmode.h"
#include "win/gdi_engine.h"

namespace host {

struct HostCopies {
    std::size_t count = 1;  // how many times each page is played
    bool collated = false;  // the whole document once per copy, not each page in a row
};

// Asked of the device's plug-in when its document has started: its host-collation escape
// answers 1 when it writes one copy and leaves the others to the driver. The count is the DEVMODE's
// dmCopies, collated when dmCollate is on; one copy when the plug-in makes the copies itself.
HostCopies AskHostCopies(const DdiDispatch& ddi, SURFOBJ* surface, const DEVMODEW& dm);

}  // namespace host
