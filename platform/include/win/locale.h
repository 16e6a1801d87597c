// Language identifiers of the stand-in system (configured through standin/text.h).
#pragma once

#include "win/types.h"

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01

extern "C" PLATFORM_API LANGID GetSystemDefaultLangID();
extern "C" PLATFORM_API LANGID GetUserDefaultLangID();
extern "C" PLATFORM_API LANGID GetSystemDefaultUILanguage();
extern "C" PLATFORM_API LANGID GetUserDefaultUILanguage();
