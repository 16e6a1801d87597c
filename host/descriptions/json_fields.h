// Reading the host's description files: JSON values taken by name with the place of each fault
// ("pages[1].calls[0].points: needs an array"), so that a bad file gets a message that says where.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "descriptions/description_schema.h"
#include "descriptions/flat_json.h"
#include "descriptions/input_file.h"

namespace host {

class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and parses a JSON file ("-": standard input) of at most `limit` bytes; a missing file, a
// folder, a larger file or bad JSON raises DescriptionError.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const InputLimit& limit = kJobDescriptionInput);
// The same for a text already read from `file`.
nlohmann::json ParseJsonText(const std::string& text, const std::filesystem::path& file);

// "FILE: not valid JSON (...)" with the parser's message, cut.
std::string NotJsonMessage(const std::filesystem::path& file, std::string_view parserMessage);

// The name of a description file in messages: "standard input" for "-".
std::string DescriptionFileName(const std::filesystem::path& file);

// A JSON object and where it is in its file; `Json` is the JSON library's value, or a page's
// FlatJson, which answers the same.
template <typename Json>
class BasicJsonObject {
public:
    BasicJsonObject(const Json& value, std::string where);

    const std::string& where() const { return where_; }
    bool Has(std::string_view key) const;
    const Json& Value(std::string_view key) const;  // raises when missing
    std::string Text(std::string_view key) const;
    // The same without a copy: valid while the value is.
    std::string_view TextView(std::string_view key) const;
    std::optional<std::string> OptionalText(std::string_view key) const;
    long long Integer(std::string_view key) const;
    long long Integer(std::string_view key, long long fallback) const;
    double Number(std::string_view key, double fallback) const;
    bool Flag(std::string_view key, bool fallback) const;
    BasicJsonObject Object(std::string_view key) const;
    // The array at key (empty when the key is missing and `required` is false).
    const Json& Array(std::string_view key, bool required = true) const;
    std::string Place(std::string_view key) const;
    std::string Place(std::string_view key, std::size_t index) const;
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void Fail(std::string_view key, const std::string& message) const;

private:
    const Json& value_;
    std::string where_;
};

using JsonObject = BasicJsonObject<nlohmann::json>;

// The selected GPD options under `key`: feature keyword -> option keyword (empty when missing).
std::map<std::string, std::string> OptionSettings(const JsonObject& holder, const char* key);

// Checks the JSON read from `file` against the schema of its kind and parses it with `parse`;
// every fault raised names the file.
template <typename Parse>
auto ParseDescriptionJson(const nlohmann::json& root, const std::filesystem::path& file, DescriptionKind kind,
                          Parse parse)
{
    const std::string name = DescriptionFileName(file);
    if (const auto fault = CheckAgainstSchema(root, kind)) {
        throw DescriptionError(name + ": " + DescribeFault(*fault));
    }
    try {
        return parse(root);
    } catch (const DescriptionError& e) {
        throw DescriptionError(name + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw DescriptionError(name + ": " + e.what());
    }
}

// The same, reading the file.
template <typename Parse>
auto ParseDescriptionFile(const std::filesystem::path& file, DescriptionKind kind, Parse parse)
{
    const nlohmann::json root =
        ReadJsonFile(file, kind == DescriptionKind::Printer ? kPrinterDescriptionInput : kJobDescriptionInput);
    return ParseDescriptionJson(root, file, kind, parse);
}

}  // namespace host
