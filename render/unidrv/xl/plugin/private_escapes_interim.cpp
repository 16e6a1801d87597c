// Until the private escapes are written, none is handled here: DrvEscape answers its own codes and
// passes every other one to Unidrv.
#include "plugin/private_escapes.h"

ULONG HandlePrivateEscape(PDEVOBJ, XlPdev*, ULONG, ULONG, PVOID, ULONG, PVOID) { return 0; }
