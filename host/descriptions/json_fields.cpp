/*
 * Turns description text into JSON values and hands out their fields by name, checked for type.
 * Text is tested for nesting depth before the library parses it, and library errors leave as
 * DescriptionError. BasicJsonObject then pairs a value with its place in the file, and Object
 * passes a longer place down to each nested object, so a fault deep inside can still say where it
 * is. The wrapper holds only a reference: the parsed root must outlive every object, array and
 * text view taken from it.
 */
#include "descriptions/json_fields.h"

#include <charconv>
#include <type_traits>

#include "descriptions/utf_text.h"

#include "descriptions/description_stream.h"

namespace host {

std::string DescriptionFileName(const std::filesystem::path& file)
{
    return file == "-" ? std::string("standard input") : file.string();
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const InputLimit& limit)
{
    return ParseJsonText(ReadInputFile(file, limit), file);
}

nlohmann::json ParseJsonText(const std::string& text, const std::filesystem::path& file)
{
    // Checked first: nothing that walks the value may meet nesting deeper than the limit.
    CheckDescriptionText(text, DescriptionFileName(file));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a parse error, or a number too large (out_of_range)
        throw DescriptionError(NotJsonMessage(file, e.what()));
    }
}

std::string NotJsonMessage(const std::filesystem::path& file, std::string_view parserMessage)
{
    // The parser quotes what it last read, which may be a text of any length.
    return DescriptionFileName(file) + ": not valid JSON (" + ShortText(parserMessage, 200) + ")";
}

namespace {

// Left without a general body: a further value type needs its own specialization before Array can
// be used with it.
template <typename Json>
const Json& EmptyArray();

template <>
const nlohmann::json& EmptyArray()
{
    // Static because Array returns a reference, which must stay valid after the call.
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

template <>
const FlatJson& EmptyArray()
{
    return FlatJson::EmptyArray();
}

}  // namespace

// Refuses anything but an object here, so the lookups by key in the other methods need no such
// test.
template <typename Json>
BasicJsonObject<Json>::BasicJsonObject(const Json& value, std::string where) : value_(value), where_(std::move(where))
{
    if (!value_.is_object()) {
        Fail("needs an object");
    }
}

template <typename Json>
std::string BasicJsonObject<Json>::Place(std::string_view key) const
{
    // At the top level the place is empty and no dot is added: "driver" stays "driver", and "name"
    // inside it becomes "driver.name".
    std::string place;
    place.reserve(where_.size() + key.size() + 1);
    place += where_;
    if (!where_.empty()) {
        place += '.';
    }
    place += key;
    return place;
}

template <typename Json>
std::string BasicJsonObject<Json>::Place(std::string_view key, std::size_t index) const
{
    // Once for every call of every page: made in one piece.
    char number[24];
    number[0] = '[';
    // The last byte is kept back for the bracket. A 64-bit index has at most 20 digits, so 22
    // bytes suffice; index 12 gives "[12]", with `end` at the fourth byte.
    char* const end = std::to_chars(number + 1, number + sizeof number - 1, index).ptr;
    *end = ']';
    std::string place = Place(key);
    place.append(number, static_cast<std::size_t>(end + 1 - number));
    return place;
}

template <typename Json>
void BasicJsonObject<Json>::Fail(const std::string& message) const
{
    throw DescriptionError((where_.empty() ? std::string("the top level") : where_) + ": " + message);
}

template <typename Json>
void BasicJsonObject<Json>::Fail(std::string_view key, const std::string& message) const
{
    throw DescriptionError(Place(key) + ": " + message);
}

template <typename Json>
bool BasicJsonObject<Json>::Has(std::string_view key) const { return value_.contains(key); }

template <typename Json>
const Json& BasicJsonObject<Json>::Value(std::string_view key) const
{
    // Tested before at(), whose own exception would not carry the place.
    if (!value_.contains(key)) {
        Fail(key, "is missing");
    }
    return value_.at(key);
}

template <typename Json>
std::string BasicJsonObject<Json>::Text(std::string_view key) const
{
    const Json& v = Value(key);
    if (!v.is_string()) {
        Fail(key, "needs a text");
    }
    return v.template get<std::string>();
}

template <typename Json>
std::string_view BasicJsonObject<Json>::TextView(std::string_view key) const
{
    const Json& v = Value(key);
    if (!v.is_string()) {
        Fail(key, "needs a text");
    }
    if constexpr (std::is_same_v<Json, FlatJson>) {
        return v.text();
    } else {
        return v.template get_ref<const std::string&>();
    }
}

template <typename Json>
std::optional<std::string> BasicJsonObject<Json>::OptionalText(std::string_view key) const
{
    if (!Has(key)) {
        return std::nullopt;
    }
    return Text(key);
}

template <typename Json>
long long BasicJsonObject<Json>::Integer(std::string_view key) const
{
    const Json& v = Value(key);
    // Goes by how the number is written: 3 passes, while 3.0 is held as a double and refused.
    if (!v.is_number_integer()) {
        Fail(key, "needs a whole number");
    }
    return v.template get<long long>();
}

template <typename Json>
long long BasicJsonObject<Json>::Integer(std::string_view key, long long fallback) const
{
    // The fallback stands in for a missing key only; a value of the wrong type still raises.
    return Has(key) ? Integer(key) : fallback;
}

template <typename Json>
double BasicJsonObject<Json>::Number(std::string_view key, double fallback) const
{
    if (!Has(key)) {
        return fallback;
    }
    const Json& v = Value(key);
    if (!v.is_number()) {
        Fail(key, "needs a number");
    }
    return v.template get<double>();
}

template <typename Json>
bool BasicJsonObject<Json>::Flag(std::string_view key, bool fallback) const
{
    if (!Has(key)) {
        return fallback;
    }
    const Json& v = Value(key);
    if (!v.is_boolean()) {
        Fail(key, "needs true or false");
    }
    return v.template get<bool>();
}

template <typename Json>
BasicJsonObject<Json> BasicJsonObject<Json>::Object(std::string_view key) const { return BasicJsonObject(Value(key), Place(key)); }

template <typename Json>
const Json& BasicJsonObject<Json>::Array(std::string_view key, bool required) const
{
    const Json& empty = EmptyArray<Json>();
    // `required` excuses absence alone: a key that is present but holds no array raises either
    // way.
    if (!Has(key) && !required) {
        return empty;
    }
    const Json& v = Value(key);
    if (!v.is_array()) {
        Fail(key, "needs an array");
    }
    return v;
}

// The member definitions are in this source file, so users of the header link against these two
// instantiations.
template class BasicJsonObject<nlohmann::json>;
template class BasicJsonObject<FlatJson>;

std::map<std::string, std::string> OptionSettings(const JsonObject& holder, const char* key)
{
    std::map<std::string, std::string> settings;
    if (!holder.Has(key)) {
        return settings;
    }
    // Made before the loop because it raises unless the value is an object; items() would also
    // walk an array. It also gives faults their place, such as "settings.Duplex".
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
