#include "settings/text/default_pin.h"

#include "win/errors.h"
#include "win/spooler.h"

namespace {

constexpr WCHAR kFactoryDefaultPin[kHeldJobPinLength + 1] = u"9462";

bool IsFourDigits(const WCHAR* text, size_t length)
{
    if (length != kHeldJobPinLength) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
    }
    return true;
}

void CopyPin(const WCHAR* from, WCHAR* pin)
{
    for (size_t i = 0; i < kHeldJobPinLength; ++i) {
        pin[i] = from[i];
    }
    pin[kHeldJobPinLength] = u'\0';
}

}  // namespace

void GetDefaultPin(HANDLE printer, WCHAR* pin)
{
    if (pin == nullptr) {
        return;
    }
    // Room for one character more than a PIN with its terminator, so that a longer value is seen
    // as too long instead of being cut to four digits.
    WCHAR stored[kHeldJobPinLength + 2] = {};
    DWORD type = 0;
    DWORD needed = 0;
    if (printer != nullptr &&
        GetPrinterDataW(printer, const_cast<LPWSTR>(kDefaultPinValueName), &type, reinterpret_cast<LPBYTE>(stored),
                        sizeof stored, &needed) == ERROR_SUCCESS &&
        type == REG_SZ) {
        size_t length = needed / sizeof(WCHAR);
        if (length > 0 && stored[length - 1] == u'\0') {
            --length;
        }
        if (IsFourDigits(stored, length)) {
            CopyPin(stored, pin);
            return;
        }
    }
    CopyPin(kFactoryDefaultPin, pin);
}
