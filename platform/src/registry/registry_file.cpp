// Keeping the registry in a file: both trees as one JSON document, value data in hexadecimal so
// that the bytes come back exactly.
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/wide_utf8.h"
#include "registry/registry_state.h"

namespace standin {

using namespace detail;
using nlohmann::json;

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The high half of each byte comes first, so 0x3F becomes "3f".
std::string ToHex(const std::vector<BYTE>& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const BYTE byte : bytes) {
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0x0F]);
    }
    return text;
}

// Upper case is accepted too, although ToHex writes lower case. -1 marks any other character.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reverses ToHex: "7f" gives 7 << 4 | 15 = 127. Malformed text throws, which LoadRegistry turns
// into a false result.
std::vector<BYTE> FromHex(const std::string& text)
{
    if (text.size() % 2 != 0) {
        throw std::invalid_argument("odd hex length");
    }
    std::vector<BYTE> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            throw std::invalid_argument("bad hex digit");
        }
        bytes.push_back(static_cast<BYTE>(high << 4 | low));
    }
    return bytes;
}

// Recurses through the subkeys. The caller adds a subkey's name to the object it gets back, so the
// two roots carry none.
json KeyToJson(const RegistryKey& key)
{
    json values = json::array();
    for (const auto& value : key.values) {
        values.push_back({{"name", Utf16ToUtf8(value.name)}, {"type", value.type}, {"data", ToHex(value.bytes)}});
    }
    json keys = json::array();
    for (const auto& sub : key.subKeys) {
        json entry = KeyToJson(*sub);
        entry["name"] = Utf16ToUtf8(sub->name);
        keys.push_back(std::move(entry));
    }
    return {{"values", std::move(values)}, {"keys", std::move(keys)}};
}

std::shared_ptr<RegistryKey> KeyFromJson(const json& node, std::u16string name, int depth)
{
    // Bounds the recursion so that a deeply nested document cannot exhaust the stack. Roots are
    // depth 0, so 512 levels below them are accepted and the next one throws.
    if (depth > 512) {
        throw std::invalid_argument("keys nested too deep");
    }
    auto key = std::make_shared<RegistryKey>();
    key->name = std::move(name);
    // at() throws when a member is missing, and get throws on a wrong JSON type, so an incomplete
    // document fails as a whole.
    for (const auto& value : node.at("values")) {
        key->values.push_back({Utf8ToUtf16(value.at("name").get<std::string>()), value.at("type").get<DWORD>(),
                               FromHex(value.at("data").get<std::string>())});
    }
    for (const auto& sub : node.at("keys")) {
        std::u16string subName = Utf8ToUtf16(sub.at("name").get<std::string>());
        // Paths are split at the backslash and empty names are dropped, so a key with such a name
        // could not be reached.
        if (subName.empty() || subName.find(u'\\') != std::u16string::npos) {
            throw std::invalid_argument("bad key name");
        }
        key->subKeys.push_back(KeyFromJson(sub, std::move(subName), depth + 1));
    }
    return key;
}

}  // namespace

// The text is built under the lock, which gives one consistent state of both trees. Writing
// happens after the lock is released, so slow storage does not hold up other registry calls.
bool SaveRegistry(const std::filesystem::path& file)
{
    std::string text;
    {
        auto& state = Registry();
        std::lock_guard guard(state.lock);
        const json document = {{"HKEY_CURRENT_USER", KeyToJson(*state.currentUser)},
                               {"HKEY_LOCAL_MACHINE", KeyToJson(*state.localMachine)}};
        text = document.dump(1);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer. The stream is tested afterwards so that a failure in this last
    // write is reported too.
    out.close();
    return static_cast<bool>(out);
}

bool LoadRegistry(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    // Both trees are built aside and without the lock. If the file turns out bad, the current
    // registry stays as it was.
    std::shared_ptr<RegistryKey> currentUser;
    std::shared_ptr<RegistryKey> localMachine;
    try {
        const json document = json::parse(in);
        currentUser = KeyFromJson(document.at("HKEY_CURRENT_USER"), u"", 0);
        localMachine = KeyFromJson(document.at("HKEY_LOCAL_MACHINE"), u"", 0);
    } catch (const std::exception&) {
        return false;
    }
    auto& state = Registry();
    std::lock_guard guard(state.lock);
    // Handles stay in the map here, unlike in ResetRegistry. Their keys are marked deleted, so
    // using one gives ERROR_KEY_DELETED, and it can still be closed normally.
    for (auto& [handle, entry] : state.handles) {
        entry.key->deleted = true;
    }
    MarkDeleted(*state.currentUser);
    MarkDeleted(*state.localMachine);
    state.currentUser = std::move(currentUser);
    state.localMachine = std::move(localMachine);
    return true;
}

}  // namespace standin
