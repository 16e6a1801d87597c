/*
 * Looks up the model name in the printer data and writes it into the caller's buffer. The
 * selection value picks the manual or the automatic pair of values; within a pair, a generic model
 * code wins over the stored name. An empty first character means "no name yet" throughout, so the
 * buffer must be empty on entry or the later steps are skipped.
 */
#include "settings/files/printer_model_name.h"

#include <optional>
#include <string>
#include <vector>

#include "settings/files/model_files.h"
#include "win/errors.h"
#include "win/spooler.h"
#include "win/wstring.h"

namespace {

bool IsUsablePrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

// A value of exactly `size` bytes (little-endian) that starts at 0.
std::optional<DWORD> ReadSmallValue(HANDLE printer, const char16_t* name, DWORD size)
{
    std::u16string valueName = name;
    // A one-byte read fills the low byte and leaves the other three zero, so a stored 2 reads as
    // 2. A stored value larger than size fails the call and gives no value.
    DWORD value = 0;
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(printer, valueName.data(), &type, reinterpret_cast<LPBYTE>(&value), size, &needed) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

void CopyName(LPWSTR output, const WCHAR* name)
{
    const size_t length = wcslen(name);
    std::copy(name, name + length + 1, output);
}

// The generic name for a model code (1 colour, 2 mono); false for any other code.
bool CopyGenericName(std::optional<DWORD> code, LPWSTR output)
{
    // An optional without a value equals neither number, so a code that could not be read ends in
    // false.
    if (code == 1u) {
        CopyName(output, kGenericColorModelName);
        return true;
    }
    if (code == 2u) {
        CopyName(output, kGenericMonoModelName);
        return true;
    }
    return false;
}

}  // namespace

// A stored model name, with or without its terminator. Read only when its size comes back
// through ERROR_MORE_DATA and the text with a terminator fits the name buffer; an empty text
// names nothing.
bool ReadPrinterDataName(HANDLE printer, const char16_t* name, LPWSTR output)
{
    std::u16string valueName = name;
    DWORD type = 0;
    DWORD needed = 0;
    BYTE probe = 0;
    if (GetPrinterDataW(printer, valueName.data(), &type, &probe, 0, &needed) != ERROR_MORE_DATA || needed == 0) {
        return false;
    }
    // needed counts bytes: 10 bytes give 5 characters plus one, and an odd 7 gives 4 plus one. The
    // extra zero ends a text stored without its terminator.
    std::vector<WCHAR> text((needed + 1) / 2 + 1, u'\0');
    if (GetPrinterDataW(printer, valueName.data(), &type, reinterpret_cast<LPBYTE>(text.data()), needed, &needed) !=
        ERROR_SUCCESS) {
        return false;
    }
    const size_t length = wcsnlen(text.data(), text.size());
    if (length == 0 || length + 1 > kPrinterModelNameChars) {
        return false;
    }
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), output);
    output[length] = u'\0';
    return true;
}

HRESULT GetPrinterModelName(HANDLE printer, LPWSTR name, BOOL genericAllowed)
{
    if (name == nullptr || !IsUsablePrinter(printer)) {
        return E_FAIL;
    }
    HRESULT result = E_FAIL;
    DWORD notSupported = 0;
    if (genericAllowed) {
        // Left at 0 when generic names are not allowed, so the stored names are then tried
        // whatever this value says.
        notSupported = ReadSmallValue(printer, u"DBPrinterModelNotSupported", 4).value_or(0);
    }
    if (notSupported == 0) {
        const std::optional<DWORD> selection = ReadSmallValue(printer, u"PrinterSelection", 1);
        if (selection) {
            // 2 selects the manual values; any other selection that can be read uses the automatic
            // ones.
            const bool manual = *selection == 2;
            const char16_t* modelValue = manual ? u"PrinterModel" : u"AutomaticPrinterModel";
            const char16_t* nameValue = manual ? u"PrinterModelName" : u"AutomaticPrinterModelName";
            if (CopyGenericName(ReadSmallValue(printer, modelValue, 1), name)) {
                result = S_OK;
            }
            if (name[0] == u'\0' && ReadPrinterDataName(printer, nameValue, name)) {
                result = S_OK;
            }
        }
    }
    // Reached without a name when the model is marked as not supported, the selection is
    // unreadable, or neither code nor name helped. A mark of 2 gives the mono name, all others the
    // colour one.
    if (name[0] == u'\0' && genericAllowed) {
        CopyName(name, notSupported == 2 ? kGenericMonoModelName : kGenericColorModelName);
        return S_OK;
    }
    return result;
}
