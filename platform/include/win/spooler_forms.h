// Spooler forms: the paper forms a printer's server knows (built-in, user and printer forms).
// Included by win/spooler.h. The list is set through standin/spooler_forms.h.
#pragma once

#include "win/types.h"

#define FORM_USER 0x00000000
#define FORM_BUILTIN 0x00000001
#define FORM_PRINTER 0x00000002

// Sizes and the imageable area in micrometres.
struct FORM_INFO_1W {
    DWORD Flags;
    LPWSTR pName;
    SIZEL Size;
    RECTL ImageableArea;
};
using PFORM_INFO_1W = FORM_INFO_1W*;

// Level 1 only (others: ERROR_INVALID_LEVEL). Every form's FORM_INFO_1W comes first in the buffer,
// in list order, and the names (each with its terminator) follow them. A buffer smaller than
// *needed (exactly the records and the names) gives FALSE, ERROR_INSUFFICIENT_BUFFER, the size in
// *needed and 0 in *returned; `needed` or `returned` null: ERROR_INVALID_PARAMETER.
extern "C" PLATFORM_API BOOL EnumFormsW(HANDLE printer, DWORD level, LPBYTE forms, DWORD bufferSize, LPDWORD needed,
                                        LPDWORD returned);
