#include "descriptions/json_fields.h"

#include "descriptions/utf_text.h"

namespace host {

std::string DescriptionFileName(const std::filesystem::path& file)
{
    return file == "-" ? std::string("standard input") : file.string();
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const InputLimit& limit)
{
    const std::string text = ReadInputFile(file, limit);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DescriptionError(NotJsonMessage(file, e.what()));
    }
}

std::string NotJsonMessage(const std::filesystem::path& file, std::string_view parserMessage)
{
    // The parser quotes what it last read, which may be a text of any length.
    return DescriptionFileName(file) + ": not valid JSON (" + ShortText(parserMessage, 200) + ")";
}

JsonObject::JsonObject(const nlohmann::json& value, std::string where) : value_(value), where_(std::move(where))
{
    if (!value_.is_object()) {
        Fail("needs an object");
    }
}

std::string JsonObject::Place(const char* key) const { return where_.empty() ? key : where_ + "." + key; }

std::string JsonObject::Place(const char* key, std::size_t index) const
{
    return Place(key) + "[" + std::to_string(index) + "]";
}

void JsonObject::Fail(const std::string& message) const
{
    throw DescriptionError((where_.empty() ? std::string("the top level") : where_) + ": " + message);
}

void JsonObject::Fail(const char* key, const std::string& message) const
{
    throw DescriptionError(Place(key) + ": " + message);
}

bool JsonObject::Has(const char* key) const { return value_.contains(key); }

const nlohmann::json& JsonObject::Value(const char* key) const
{
    if (!value_.contains(key)) {
        Fail(key, "is missing");
    }
    return value_.at(key);
}

std::string JsonObject::Text(const char* key) const
{
    const nlohmann::json& v = Value(key);
    if (!v.is_string()) {
        Fail(key, "needs a text");
    }
    return v.get<std::string>();
}

std::optional<std::string> JsonObject::OptionalText(const char* key) const
{
    if (!Has(key)) {
        return std::nullopt;
    }
    return Text(key);
}

long long JsonObject::Integer(const char* key) const
{
    const nlohmann::json& v = Value(key);
    if (!v.is_number_integer()) {
        Fail(key, "needs a whole number");
    }
    return v.get<long long>();
}

long long JsonObject::Integer(const char* key, long long fallback) const
{
    return Has(key) ? Integer(key) : fallback;
}

double JsonObject::Number(const char* key, double fallback) const
{
    if (!Has(key)) {
        return fallback;
    }
    const nlohmann::json& v = Value(key);
    if (!v.is_number()) {
        Fail(key, "needs a number");
    }
    return v.get<double>();
}

bool JsonObject::Flag(const char* key, bool fallback) const
{
    if (!Has(key)) {
        return fallback;
    }
    const nlohmann::json& v = Value(key);
    if (!v.is_boolean()) {
        Fail(key, "needs true or false");
    }
    return v.get<bool>();
}

JsonObject JsonObject::Object(const char* key) const { return JsonObject(Value(key), Place(key)); }

const nlohmann::json& JsonObject::Array(const char* key, bool required) const
{
    static const nlohmann::json empty = nlohmann::json::array();
    if (!Has(key) && !required) {
        return empty;
    }
    const nlohmann::json& v = Value(key);
    if (!v.is_array()) {
        Fail(key, "needs an array");
    }
    return v;
}

std::map<std::string, std::string> OptionSettings(const JsonObject& holder, const char* key)
{
    std::map<std::string, std::string> settings;
    if (!holder.Has(key)) {
        return settings;
    }
    const JsonObject options = holder.Object(key);
    for (const auto& [feature, option] : holder.Value(key).items()) {
        if (!option.is_string()) {
            options.Fail(feature.c_str(), "needs an option keyword");
        }
        settings[feature] = option.get<std::string>();
    }
    return settings;
}

}  // namespace host
