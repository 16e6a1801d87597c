// Value helpers on wide strings: case-insensitive comparison, lower-casing, trimming.
#pragma once

#include <string>

// Both copies lower-cased with MakeLower, then compared: negative, 0 or positive.
int CompareNoCase(std::u16string a, std::u16string b);

// Every character replaced by its towlower value.
void MakeLower(std::u16string& text);

// Without leading and trailing space, tab, line feed and carriage return.
std::u16string TrimWhitespace(const std::u16string& text);
