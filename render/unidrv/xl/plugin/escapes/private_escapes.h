// The private escapes that callers outside the plug-in send through ExtEscape.
#pragma once

#include "win/printoem.h"

struct XlPdev;

// Answers a private escape, or QUERYESCSUPPORT for one; 0 means that the code is not handled
// here and DrvEscape goes on with its own handling. 0 at once without the private or public
// DEVMODE, the record or its adapter. Nothing is thrown.
ULONG HandlePrivateEscape(PDEVOBJ pdevobj, XlPdev* pdev, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut,
                          PVOID pvOut);
