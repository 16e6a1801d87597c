// Colour pairs that reach the public DEVMODE's ICM fields.
#pragma once

#include "settings/codec/option_keyword_codec.h"
#include "win/devmode.h"

class GdlSnapshot;
struct PrivateDevmode;

// JobColorPreference: "AUTO", "NATURAL", "VIVID". For a module of the ACT family a matching
// keyword also sets dmICMIntent (3, 2, 1) of the public DEVMODE, when one is given.
void GetJobColorPreferenceKeyword(char* buffer, const PrivateDevmode* record);
void SetJobColorPreferenceFromKeyword(const char* keyword, DEVMODEW* publicDevmode, PrivateDevmode* record);

// JobAdvancedColorOptions: "AUTO", "ICC_TEST". For a module of the ACT family a matching keyword
// also sets dmICMMethod (2, 1) of the public DEVMODE, when one is given.
void GetJobAdvancedColorOptionsKeyword(char* buffer, const PrivateDevmode* record);
void SetJobAdvancedColorOptionsFromKeyword(const char* keyword, DEVMODEW* publicDevmode, PrivateDevmode* record);

// Value sides only, on the public DEVMODE (nothing without one). With a snapshot whose feature
// lacks the keyword, the feature's default option is applied afterwards.
void SetJobColorMatchingFromKeyword(const char* keyword, DEVMODEW* publicDevmode, GdlSnapshot* snapshot);
void SetJobColorMatchingTypeFromKeyword(const char* keyword, DEVMODEW* publicDevmode, GdlSnapshot* snapshot);
