// Arbitrary bytes as the administrator's lock document (the printer data value
// "PrinterLockSettings", stored as text or as binary) through its load and the lock-word query of
// settings at their lock paths, names the bytes bring included; and as a private DEVMODE part
// through the per-setting lock-state queries. Every answer is a terminated word inside the buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_schema.h"
#include "standin/spooler.h"
#include "standin/xmldom.h"
#include "win/msxml.h"
#include "win/spooler.h"
#include "win/strsafe.h"

namespace {

// The paths in kQueries are either empty or end in a slash; path and name stay apart because
// GetLockDocumentState takes them as two arguments.
struct Query {
    const char16_t* path;
    const char16_t* name;
};

// Lock paths as the settings document's handlers ask them, and names that a query must not let
// through as anything but a name.
const Query kQueries[] = {
    {u"", u"PageProtect"},
    {u"InstallableOptions/", u"HardDisk"},
    {u"InstallableOptions/Trays/", u"Tray2"},
    {u"InstallableOptions/Trays/", u"Tray3"},
    {u"PaperQuality/", u"PaperSize"},
    {u"JobStorage/", u"PrintAndHold"},
    {u"", u"*"},
    {u"//", u"*"},
    {u"", u"A[@locked]"},
    {u"", u"Tray2["},
    {u"", u"../.."},
    {u"", u""},
};

// Looks only at the given characters, so a missing terminator fails instead of being found further
// on. An empty range fails too, so callers must pass at least 1.
void CheckWord(const WCHAR* buffer, std::size_t chars)
{
    fuzz::Check(std::find(buffer, buffer + chars, WCHAR{0}) != buffer + chars);
}

// The buffer has exactly the stated size, so a write past it shows under the sanitizers, and the
// '#' filling means that a terminator can only come from the query. With chars 0 only the return
// value is checked.
void Ask(IXMLDOMElement* document, const std::u16string& path, const std::u16string& name, std::size_t chars)
{
    std::vector<WCHAR> buffer(chars, u'#');
    fuzz::Check(GetLockDocumentState(document, path.c_str(), name.c_str(), buffer.data(), chars) == 1);
    if (chars > 0) {
        CheckWord(buffer.data(), chars);
    }
}

void LockDocument(FuzzedDataProvider& input)
{
    // FuzzedDataProvider takes numbers from the end of the input and strings from the front, so a
    // corpus file holds the asked name, then the lock document, then the bytes for these two
    // picks.
    const bool asText = input.ConsumeBool();
    const std::size_t smallBuffer = input.ConsumeIntegralInRange<std::size_t>(0, 12);
    // Each byte becomes one character. A zero byte ends the name early for the query, since Ask
    // hands over c_str().
    const std::u16string askedName = [&input] {
        const std::string bytes = input.ConsumeRandomLengthString(64);
        return std::u16string(bytes.begin(), bytes.end());
    }();
    const std::vector<BYTE> value = input.ConsumeRemainingBytes<BYTE>();

    standin::PrinterDefinition printer;
    printer.name = fuzz::kPrinterName;
    if (asText) {
        // Two bytes make one character and an odd last byte is dropped: 7 bytes give 3 characters,
        // copied from the first 6.
        std::u16string text(value.size() / 2, u'\0');
        if (!text.empty()) {
            std::memcpy(text.data(), value.data(), text.size() * sizeof(char16_t));
        }
        printer.data.push_back(standin::PrinterDataValue::String(kPrinterLockSettingsValueName, text));
    } else {
        printer.data.push_back(standin::PrinterDataValue::Binary(kPrinterLockSettingsValueName, value));
    }
    fuzz::Check(standin::AddPrinter(printer));
    std::u16string name = fuzz::kPrinterName;
    HANDLE handle = nullptr;
    fuzz::Check(OpenPrinterW(name.data(), &handle, nullptr));

    IXMLDOMElement* document = nullptr;
    // Success must hand over an element, which is released here after the queries; failure must
    // leave the pointer null.
    if (LoadPrinterLockSettings(handle, &document)) {
        fuzz::Check(document != nullptr);
        for (const Query& query : kQueries) {
            Ask(document, query.path, query.name, kSettingsTextCapacity);
        }
        Ask(document, u"", askedName, kSettingsTextCapacity);
        // From 0 to 12 characters, so answers are also asked for where there is little or no room.
        Ask(document, u"InstallableOptions/", askedName, smallBuffer);
        Ask(document, askedName, u"Tray2", 3);
        document->Release();
    } else {
        fuzz::Check(document == nullptr);
    }
    ClosePrinter(handle);
    // The next input runs in the same process and adds a printer of the same name, so nothing may
    // carry over.
    fuzz::ResetStandIn();
    standin::ResetXmlDocumentClasses();
}

void LockStates(FuzzedDataProvider& input)
{
    PrivateDevmode record;
    // A short input fills only the front of the record; the rest stays zero.
    std::memset(&record, 0, sizeof record);
    const std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(sizeof record);
    if (!bytes.empty()) {
        std::memcpy(&record, bytes.data(), bytes.size());
    }
    // Runs eight ids past the lock map, so that ids outside it are asked too.
    for (FeatureId id = 0; id < kLockMapIds + 8; ++id) {
        const LockState state = GetFeatureLockState(&record, id);
        fuzz::Check(state == LockState::Unlocked || state == LockState::Global || state == LockState::Local);
        WCHAR word[10];
        // Cycles through 1 to 10, within the array and never 0: id 0 gives 1, id 9 gives 10, id 10
        // gives 1 again. Even an answer cut short must be terminated.
        const std::size_t chars = 1 + id % 10;
        const HRESULT hr = GetFeatureLockStateText(&record, id, word, chars);
        fuzz::Check(hr == S_OK || hr == STRSAFE_E_INSUFFICIENT_BUFFER);
        CheckWord(word, chars);
    }
    while (input.remaining_bytes() > 0) {
        const FeatureId id = input.ConsumeIntegral<FeatureId>();
        const std::string stateWord = input.ConsumeRandomLengthString(8);
        const std::u16string wide(stateWord.begin(), stateWord.end());
        SetFeatureLockState(&record, id, wide.c_str());
        const LockState state = GetFeatureLockState(&record, id);
        // An id outside the map, or a word other than the two lock words, must read back as
        // unlocked, even if the record's bytes had locked that id before.
        if (id >= kLockMapIds || (wide != kLockWordGlobal && wide != kLockWordLocal)) {
            fuzz::Check(state == LockState::Unlocked);
        } else {
            fuzz::Check(state == (wide == kLockWordGlobal ? LockState::Global : LockState::Local));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 18)) {
        return 0;
    }
    FuzzedDataProvider input(data, size);
    // This choice comes from the input's last byte: odd runs the document, even the lock states.
    // An empty input yields false.
    if (input.ConsumeBool()) {
        LockDocument(input);
    } else {
        LockStates(input);
    }
    return 0;
}
