// The code pages the stand-in converts, and their converters.
#pragma once

#include "win/types.h"

namespace standin::text {

// The ICU converter name of a code page (after CP_ACP and friends are resolved); null when the
// page is not supported. UTF-8 has its own path and no converter name.
const char* ConverterName(UINT codePage);

// CP_ACP, CP_THREAD_ACP and CP_OEMCP resolved to the configured pages; other values unchanged.
UINT ResolveCodePage(UINT codePage);

bool IsSupportedCodePage(UINT codePage);

}  // namespace standin::text
