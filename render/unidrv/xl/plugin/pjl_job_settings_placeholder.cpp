// Placeholders until the PJL job-settings writers are written: each writes nothing.
#include "plugin/pjl_job_settings.h"

// No argument is read in these bodies, so null pointers are accepted, and the void result gives
// the caller nothing to test.
void WritePjlJobSettings(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*, PjlBuffer*) {}
void WritePjlInkColorModel(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*, PjlBuffer*) {}
void WritePjlSharpen(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*, PjlBuffer*) {}
void WritePjlColorPreference(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*, PjlBuffer*, const WCHAR*) {}
void WritePjlPrintQuality(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*, PjlBuffer*) {}
void WritePjlInkSet(PDEVOBJ, DriverHelperAdapter*, GdlSnapshot*, PjlBuffer*) {}
