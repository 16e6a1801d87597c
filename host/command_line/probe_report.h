// The report of `parvex-print --probe`: what the plug-in answered while it was loaded.
#pragma once

#include <ostream>

#include "driver/plugin_loader.h"

namespace host {

// Writes the module path, signature, version, implemented methods and hook table of a loaded
// plug-in, and whether its module could be unloaded afterwards.
void WriteProbeReport(std::ostream& out, const PluginLoader& loader);

}  // namespace host
