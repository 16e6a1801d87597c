// Paths of the plug-in's own files for the C runtime, which takes them in the ANSI code page.
#pragma once

#include <memory>
#include <string>

// The path in the ANSI code page; null when it cannot be expressed there exactly (a character
// that would be replaced or approximated would name another file).
std::unique_ptr<char[]> ToAnsiPath(const std::u16string& path);
