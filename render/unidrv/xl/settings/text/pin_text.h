// The reversible text form in which the held-job PIN is kept in the private DEVMODE.
#pragma once

#include "win/types.h"

// Capacity of the stored PIN field, in wide characters (terminator included).
inline constexpr int kPinFieldCapacity = 10;
// Output sizes the two transforms need, in wide characters.
inline constexpr int kEncodedPinCapacity = 10;
inline constexpr int kDecodedPinCapacity = 5;

// Encodes the four PIN characters in pin into output (at least kEncodedPinCapacity). Only four
// decimal digits are encoded; anything else leaves an empty output and returns false.
bool EncodePinText(const WCHAR* pin, WCHAR* output);

// Decodes a stored PIN (read within kPinFieldCapacity characters) into four digits and a
// terminator in output (at least kDecodedPinCapacity). A text that is not an encoded four-digit
// PIN leaves an empty output and returns false.
bool DecodePinText(const WCHAR* encoded, WCHAR* output);
