/*
 * Turns a four-digit PIN into its last digit followed by the signed steps between neighbouring
 * digits, and back: 1234 becomes "4111" and 4321 becomes "1-1-1-1". Both directions empty the
 * output before they check the input, so a refusal leaves an empty string. The longest form has 7
 * characters, which fits the stored field with its terminator.
 */
#include "settings/text/pin_text.h"

#include "win/wstring.h"

namespace {

// Two fixed non-digit characters of the stored form.
constexpr WCHAR kAllZeroMarker = u'#';
constexpr WCHAR kNegativeMarker = u'-';
constexpr int kPinDigits = 4;

bool IsDigit(WCHAR ch) { return ch >= u'0' && ch <= u'9'; }

WCHAR DigitCharacter(int value) { return static_cast<WCHAR>(u'0' + value); }

}  // namespace

bool EncodePinText(const WCHAR* pin, WCHAR* output)
{
    if (output == nullptr) {
        return false;
    }
    output[0] = u'\0';
    if (pin == nullptr) {
        return false;
    }
    int digits[kPinDigits];
    bool allZero = true;
    for (int i = 0; i < kPinDigits; ++i) {
        // Stops at a terminator too, so nothing beyond a short PIN is read.
        if (!IsDigit(pin[i])) {
            return false;
        }
        digits[i] = pin[i] - u'0';
        allZero = allZero && digits[i] == 0;
    }
    int length = 0;
    if (allZero) {
        for (; length < kPinDigits; ++length) {
            output[length] = kAllZeroMarker;
        }
    } else {
        // The last digit, then the differences d4 - d3, d3 - d2, d2 - d1.
        output[length++] = DigitCharacter(digits[3]);
        // For 9052 the last digit 2 is followed by -3, 5 and -9, which gives "2-35-9".
        for (int i = kPinDigits - 1; i > 0; --i) {
            const int difference = digits[i] - digits[i - 1];
            if (difference < 0) {
                output[length++] = kNegativeMarker;
            }
            output[length++] = DigitCharacter(difference < 0 ? -difference : difference);
        }
    }
    output[length] = u'\0';
    return true;
}

bool DecodePinText(const WCHAR* encoded, WCHAR* output)
{
    if (output == nullptr) {
        return false;
    }
    output[0] = u'\0';
    if (encoded == nullptr) {
        return false;
    }
    // A length equal to the capacity means that no terminator was found within the field.
    const size_t length = wcsnlen(encoded, kPinFieldCapacity);
    if (length == 0 || length == static_cast<size_t>(kPinFieldCapacity)) {
        return false;
    }
    int digits[kPinDigits];
    // The general branch would read "0000" as the same PIN; the encoder writes the markers
    // instead.
    if (length == static_cast<size_t>(kPinDigits) && encoded[0] == kAllZeroMarker && encoded[1] == kAllZeroMarker &&
        encoded[2] == kAllZeroMarker && encoded[3] == kAllZeroMarker) {
        for (int& digit : digits) {
            digit = 0;
        }
    } else {
        if (!IsDigit(encoded[0])) {
            return false;
        }
        size_t position = 1;
        digits[3] = encoded[0] - u'0';
        // Each item is the difference to the digit on its left: dn-1 = dn - item.
        for (int i = kPinDigits - 2; i >= 0; --i) {
            const bool negative = encoded[position] == kNegativeMarker;
            if (negative) {
                ++position;
            }
            // The terminator is no digit either, so a text that ends early stops here, before
            // anything behind it is read.
            if (!IsDigit(encoded[position])) {
                return false;
            }
            const int item = encoded[position++] - u'0';
            digits[i] = digits[i + 1] - (negative ? -item : item);
            // A leading 1 followed by the item 2 would give -1, which no PIN can produce.
            if (digits[i] < 0 || digits[i] > 9) {
                return false;
            }
        }
        // Characters left after the third difference make the text invalid.
        if (position != length) {
            return false;
        }
    }
    // Written only after the whole text has passed, so no partial PIN is left behind.
    for (int i = 0; i < kPinDigits; ++i) {
        output[i] = DigitCharacter(digits[i]);
    }
    output[kPinDigits] = u'\0';
    return true;
}
