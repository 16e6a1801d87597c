// Whether the system is at least version 5.1 in the sense of the old test that text drawing uses:
// major version 5 or above and minor version 1 or above. Systems that fail it get bold simulation
// of DBCS text drawn by the plug-in itself.
#pragma once

bool HasOsMinorVersion();
