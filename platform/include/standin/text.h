// Control of the stand-in system's text settings: code pages and languages. Process-wide; tests
// that change them call ResetTextSettings() when they finish.
#pragma once

#include "win/types.h"

namespace standin {

// The code page that CP_ACP and GetACP() stand for (1252 by default). Returns false, changing
// nothing, when the page cannot be converted here.
PLATFORM_API bool SetAnsiCodePage(UINT codePage);
// The code page that CP_OEMCP and GetOEMCP() stand for (437 by default).
PLATFORM_API bool SetOemCodePage(UINT codePage);

// GetSystemDefaultLangID / GetUserDefaultLangID (0x0409 by default).
PLATFORM_API void SetSystemLanguage(LANGID language);
PLATFORM_API void SetUserLanguage(LANGID language);
// GetSystemDefaultUILanguage / GetUserDefaultUILanguage (0x0409 by default).
PLATFORM_API void SetSystemUILanguage(LANGID language);
PLATFORM_API void SetUserUILanguage(LANGID language);

// Back to the defaults above.
PLATFORM_API void ResetTextSettings();

}  // namespace standin
