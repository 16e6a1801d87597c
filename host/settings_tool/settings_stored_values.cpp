/*
 * Reads a printer's data and chosen registry values into maps by name, turns a value into a JSON
 * description entry, and prints how two such maps differ. The two readers are meant to run once
 * before and once after a change, and ReportValueChanges then compares the results.
 * DescriptionEntry decides how a value is presented, as text, number or bytes, and the report
 * takes its wording from the same entry, so both classify a value alike. Nothing is kept between
 * calls.
 */
#include "settings_stored_values.h"

#include <algorithm>
#include <cstring>

#include "standin/registry.h"
#include "descriptions/utf_text.h"
#include "win/registry.h"
#include "win/spooler.h"
#include "win/errors.h"
#include "win/value_types.h"

namespace host {

namespace {

// A REG_SZ's characters, and whether its bytes end with the terminator; nothing for bytes that
// are no whole UTF-16 text with at most that one NUL at its end.
bool TextOf(const StoredValue& value, std::u16string& text, bool& terminated)
{
    // UTF-16 units are two bytes, so an odd count such as 5 cannot be whole text and is left to
    // the binary form.
    if (value.type != REG_SZ || value.bytes.size() % 2 != 0) {
        return false;
    }
    text.assign(value.bytes.size() / 2, u'\0');
    std::memcpy(text.data(), value.bytes.data(), value.bytes.size());
    terminated = !text.empty() && text.back() == u'\0';
    // Only one NUL is dropped. Text ending in two keeps the first, fails the search below and
    // becomes binary, so no byte is lost.
    if (terminated) {
        text.pop_back();
    }
    return text.find(u'\0') == std::u16string::npos;
}

std::string Shown(const StoredValue* value)
{
    if (value == nullptr) {
        return "(none)";
    }
    const nlohmann::json entry = DescriptionEntry("", *value);
    if (entry.contains("text")) {
        return entry["text"].dump() + (entry.contains("terminated") ? " (without its NUL)" : "");
    }
    for (const char* kind : {"dword", "binary"}) {
        if (entry.contains(kind)) {
            return entry[kind].dump();
        }
    }
    return std::string();
}

}  // namespace

StoredValues ReadPrinterData(HANDLE printer)
{
    StoredValues values;
    // A null printer gives an empty map; otherwise the index rises until the call returns anything
    // but success.
    for (DWORD index = 0; printer != nullptr; ++index) {
        WCHAR name[512] = {};
        std::vector<BYTE> data(64 * 1024);
        DWORD nameBytes = 0;
        DWORD type = 0;
        DWORD dataBytes = 0;
        if (EnumPrinterDataW(printer, index, name, sizeof name, &nameBytes, &type, data.data(),
                             static_cast<DWORD>(data.size()), &dataBytes) != ERROR_SUCCESS) {
            break;
        }
        // Cut to the bytes reported, or the unused rest of the buffer would count as part of the
        // value.
        data.resize(dataBytes);
        values[ToUtf8(name)] = {type, std::move(data)};
    }
    return values;
}

StoredValues ReadRegistryValues(const std::vector<WatchedKey>& keys)
{
    StoredValues values;
    for (const WatchedKey& key : keys) {
        const HKEY hive = key.hive == "HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        for (const standin::RegistryValue& value : standin::RegistryValues(hive, key.path)) {
            // The hive and path in the name keep equally named values of different keys apart.
            values[key.hive + "\\" + ToUtf8(key.path) + "\\" + ToUtf8(value.name)] = {value.type, value.bytes};
        }
    }
    return values;
}

nlohmann::json DescriptionEntry(const std::string& name, const StoredValue& value)
{
    nlohmann::json entry = {{"name", name}};
    std::u16string text;
    bool terminated = true;
    if (TextOf(value, text, terminated)) {
        entry["text"] = ToUtf8(text);
        if (!terminated) {
            entry["terminated"] = false;
        }
    } else if (value.type == REG_DWORD && value.bytes.size() == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, value.bytes.data(), sizeof number);
        entry["dword"] = number;
    } else {
        // Other types, and a REG_DWORD that is not four bytes long, are given as an array of byte
        // values.
        entry["binary"] = value.bytes;
    }
    return entry;
}

void ReportValueChanges(const StoredValues& before, const StoredValues& after, const char* what, std::ostream& out)
{
    // Holds pointers into both maps under the union of their names; a side left null means that
    // the value is missing there.
    std::map<std::string, std::pair<const StoredValue*, const StoredValue*>> all;
    for (const auto& [name, value] : before) {
        all[name].first = &value;
    }
    for (const auto& [name, value] : after) {
        all[name].second = &value;
    }
    for (const auto& [name, pair] : all) {
        if (pair.first != nullptr && pair.second != nullptr && *pair.first == *pair.second) {
            continue;
        }
        out << "  " << what << " " << name << ": ";
        // Tested before Shown is called, so neither the old nor the new secret reaches the output.
        if (IsSecretSetting(name)) {
            out << "changed\n";
            continue;
        }
        out << Shown(pair.first) << " -> " << Shown(pair.second) << "\n";
    }
}

}  // namespace host
