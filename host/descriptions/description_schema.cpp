#include "descriptions/description_schema.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include "descriptions/schema_quick_check.h"
#include "descriptions/secret_settings.h"
#include "descriptions/utf_text.h"

namespace host {

namespace {

using Json = nlohmann::json;

// A schema ready for checks: the whole description's, or one page of a job's (the job schema's
// page definition, its references resolved in the same document).
struct LoadedSchema {
    Json document;       // the schema as published
    Json start;          // where the check starts in it: the document, or a reference to the page
    valijson::Schema schema;
    SchemaQuickCheck quick;  // for the common case: valid
};

std::unique_ptr<LoadedSchema> Load(DescriptionKind kind, bool page)
{
    auto loaded = std::make_unique<LoadedSchema>();
    loaded->document = Json::parse(SchemaText(kind));
    Json checked = loaded->document;
    if (page) {
        loaded->start = Json{{"$ref", "#/definitions/page"}};
        checked = Json{{"$ref", "#/definitions/page"}, {"definitions", loaded->document["definitions"]}};
    } else {
        loaded->start = loaded->document;
    }
    valijson::SchemaParser parser;
    valijson::adapters::NlohmannJsonAdapter adapter(checked);
    parser.populateSchema(adapter, loaded->schema);
    loaded->quick.Compile(loaded->document, loaded->start);
    return loaded;
}

const LoadedSchema& Loaded(DescriptionKind kind)
{
    static const std::unique_ptr<LoadedSchema> job = Load(DescriptionKind::Job, false);
    static const std::unique_ptr<LoadedSchema> printer = Load(DescriptionKind::Printer, false);
    return kind == DescriptionKind::Job ? *job : *printer;
}

const LoadedSchema& LoadedPage()
{
    static const std::unique_ptr<LoadedSchema> page = Load(DescriptionKind::Job, true);
    return *page;
}

// The schema's own nodes, walked along the instance to say what a place needs. Only what the two
// schemas use is followed: local $ref, allOf, if/then/else on required keys and constant values,
// properties, additionalProperties and items.
class SchemaWalk {
public:
    explicit SchemaWalk(const Json& root) : root_(root) {}

    // Every node that applies to `value` where `node` does.
    void Expand(const Json& node, const Json& value, std::vector<const Json*>& out) const
    {
        const Json& resolved = Resolve(node);
        out.push_back(&resolved);
        if (&resolved != &node) {
            out.push_back(&node);  // a $ref beside a description of its own
        }
        if (resolved.contains("allOf")) {
            for (const Json& part : resolved["allOf"]) {
                Expand(part, value, out);
            }
        }
        if (resolved.contains("if")) {
            const char* branch = Matches(resolved["if"], value) ? "then" : "else";
            if (resolved.contains(branch)) {
                Expand(resolved[branch], value, out);
            }
        }
    }

    // The nodes that apply to the value under `key` (an object's key or an array's index).
    std::vector<const Json*> Step(const std::vector<const Json*>& nodes, const Json& value, const std::string& key,
                                  const Json& child) const
    {
        std::vector<const Json*> next;
        for (const Json* node : nodes) {
            if (value.is_array() && node->contains("items")) {
                Expand((*node)["items"], child, next);
            } else if (value.is_object()) {
                if (node->contains("properties") && (*node)["properties"].contains(key)) {
                    Expand((*node)["properties"][key], child, next);
                } else if (node->contains("additionalProperties") && (*node)["additionalProperties"].is_object()) {
                    Expand((*node)["additionalProperties"], child, next);
                }
            }
        }
        return next;
    }

    const Json& Resolve(const Json& node) const
    {
        const Json* at = &node;
        for (int depth = 0; depth < 8 && at->is_object() && at->contains("$ref"); ++depth) {
            const std::string ref = (*at)["$ref"].get<std::string>();
            if (ref.rfind("#/", 0) != 0) {
                break;
            }
            at = &root_.at(Json::json_pointer(ref.substr(1)));
        }
        return *at;
    }

private:
    // As a validator judges a condition: keywords for objects hold for any other value.
    bool Matches(const Json& condition, const Json& value) const
    {
        if (condition.contains("required") && value.is_object()) {
            for (const Json& key : condition["required"]) {
                if (!value.contains(key.get<std::string>())) {
                    return false;
                }
            }
        }
        if (condition.contains("properties") && value.is_object()) {
            for (const auto& [key, test] : condition["properties"].items()) {
                if (value.contains(key) && test.contains("const") && value[key] != test["const"]) {
                    return false;
                }
            }
        }
        if (condition.contains("anyOf")) {
            bool any = false;
            for (const Json& alternative : condition["anyOf"]) {
                any = any || Matches(alternative, value);
            }
            return any;
        }
        return true;
    }

    const Json& root_;
};

bool HasType(const Json& value, const std::string& type)
{
    return (type == "object" && value.is_object()) || (type == "array" && value.is_array()) ||
           (type == "string" && value.is_string()) || (type == "integer" && value.is_number_integer()) ||
           (type == "number" && value.is_number()) || (type == "boolean" && value.is_boolean()) ||
           (type == "null" && value.is_null());
}

// False when the node names a type that the value is not.
bool TypeFits(const Json& node, const Json& value)
{
    if (!node.contains("type")) {
        return true;
    }
    const Json& type = node["type"];
    if (type.is_string()) {
        return HasType(value, type.get<std::string>());
    }
    for (const Json& one : type) {
        if (HasType(value, one.get<std::string>())) {
            return true;
        }
    }
    return false;
}

// An entry of a secret setting: {"name": "HeldJobDefaultPin", "text": ...}.
bool IsSecretEntry(const Json& value)
{
    if (!value.is_object()) {
        return false;
    }
    const auto name = value.find("name");
    return name != value.end() && name->is_string() && IsSecretSetting(name->get_ref<const std::string&>());
}

// A value that shows a secret when it is shown: a secret entry, or an object holding a secret
// setting as a key of its own (a DEVMODE part's "Pin").
bool HoldsSecretDirectly(const Json& value)
{
    if (!value.is_object()) {
        return false;
    }
    if (IsSecretEntry(value)) {
        return true;
    }
    for (const auto& [key, ignored] : value.items()) {
        if (IsSecretSetting(key)) {
            return true;
        }
    }
    return false;
}

std::string Shown(const Json& value)
{
    std::string text = value.dump();
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

std::string Range(const Json& node, const char* unit)
{
    const bool low = node.contains("minimum");
    const bool high = node.contains("maximum");
    std::string text;
    if (low && high) {
        text = " from " + node["minimum"].dump() + " to " + node["maximum"].dump();
    } else if (low) {
        text = " of " + node["minimum"].dump() + " or more";
    } else if (high) {
        text = " up to " + node["maximum"].dump();
    }
    return text + unit;
}

std::string Alternatives(const Json& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + values[i].dump();
    }
    return text;
}

// What a node asks for, as "needs ..." (without the value found).
std::string Needs(const Json& node)
{
    if (node.contains("enum")) {
        return "needs " + Alternatives(node["enum"]);
    }
    if (node.contains("const")) {
        return "needs " + node["const"].dump();
    }
    const std::string type = node.contains("type") && node["type"].is_string() ? node["type"].get<std::string>() : "";
    const std::string description = node.value("description", "");
    if (type == "integer") {
        return "needs a whole number" + Range(node, "");
    }
    if (type == "number") {
        return "needs a number" + Range(node, "");
    }
    if (type == "boolean") {
        return "needs true or false";
    }
    if (type == "string") {
        std::string text = "needs a text";
        if (node.contains("maxLength")) {
            text += " of at most " + node["maxLength"].dump() + " characters";
        } else if (node.value("minLength", 0) > 0) {
            text += " that is not empty";
        }
        if (node.contains("pattern") && !description.empty()) {
            text += ": " + description;
        }
        return text;
    }
    if (node.contains("type") && node["type"].is_array()) {
        return "needs a text or null";
    }
    if (type == "array" || type == "object") {
        std::string text = type == "array" ? "needs an array" : "needs an object";
        const char* least = type == "array" ? "minItems" : "minProperties";
        const char* most = type == "array" ? "maxItems" : "maxProperties";
        const std::string unit = type == "array" ? " item" : " key";
        const long long low = node.value(least, 0LL);
        const long long high = node.value(most, -1LL);
        if (low > 0 && low == high) {
            text += " of " + std::to_string(low) + unit + (low == 1 ? "" : "s");
        } else if (low > 0) {
            text += std::string(type == "array" ? " of" : " with") + " at least " + std::to_string(low) + unit +
                    (low == 1 ? "" : "s");
        }
        return text + (description.empty() ? "" : ": " + description);
    }
    return description.empty() ? "is not valid here" : "needs " + description;
}

enum class Fault { Wrapper, Leaf, AnyOf, OneOf, Not, UnknownKey, MissingKey };

// By valijson's own texts (as of its version 1.0): the tests of bad descriptions notice when a
// later version words them otherwise.
Fault Classify(const std::string& text)
{
    if (text.rfind("Failed to validate against any schemas allowed by anyOf", 0) == 0) {
        return Fault::AnyOf;
    }
    if (text.rfind("Failed to validate against any child schemas allowed by oneOf", 0) == 0 ||
        text.rfind("Failed to validate against exactly one child schema", 0) == 0) {
        return Fault::OneOf;
    }
    if (text.rfind("Target should not validate against schema specified in 'not'", 0) == 0) {
        return Fault::Not;
    }
    if (text.rfind("Object contains a property that could not be validated", 0) == 0) {
        return Fault::UnknownKey;
    }
    if (text.rfind("Missing required property", 0) == 0) {
        return Fault::MissingKey;
    }
    if (text.rfind("Failed to validate", 0) == 0 || text.rfind("Cannot validate", 0) == 0) {
        return Fault::Wrapper;
    }
    return Fault::Leaf;
}

// The text between the last pair of single quotes: the key that valijson names.
std::string QuotedKey(const std::string& text)
{
    const std::size_t close = text.rfind('\'');
    const std::size_t open = close == std::string::npos || close == 0 ? std::string::npos : text.rfind('\'', close - 1);
    return open == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
}

bool IsPrefix(const std::vector<std::string>& shorter, const std::vector<std::string>& longer)
{
    return shorter.size() <= longer.size() && std::equal(shorter.begin(), shorter.end(), longer.begin());
}

// The first fault of `value`, at `where` in its file (empty: the top level), against `loaded`.
// A valid value is checked once, by the quick check where the schema allows it (else by the
// validator, collecting nothing); only a value found invalid is checked again with the
// validator's results, which name the fault.
std::optional<SchemaFault> Check(const LoadedSchema& loaded, const Json& value, const std::string& where)
{
    valijson::Validator validator(valijson::Validator::kStrongTypes);
    valijson::adapters::NlohmannJsonAdapter target(value);
    if (loaded.quick.compiled() ? loaded.quick.Valid(value) : validator.validate(loaded.schema, target, nullptr)) {
        return std::nullopt;
    }
    valijson::ValidationResults results;
    if (validator.validate(loaded.schema, target, &results)) {
        return std::nullopt;
    }
    // The first fault, unless a combinator around it failed as a whole: then the combinator,
    // whose own description says what the place needs better than one of its alternatives.
    std::vector<valijson::ValidationResults::Error> errors;
    valijson::ValidationResults::Error error;
    while (results.popError(error)) {
        errors.push_back(error);
    }
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const Fault fault = Classify(errors[i].description);
        if (fault == Fault::Wrapper) {
            continue;
        }
        const bool combinator = fault == Fault::AnyOf || fault == Fault::OneOf || fault == Fault::Not;
        if (!chosen) {
            chosen = i;
        } else if (combinator && IsPrefix(errors[i].context, errors[*chosen].context)) {
            chosen = i;
        }
    }
    if (!chosen) {
        return SchemaFault{where, "does not match its schema"};
    }
    const valijson::ValidationResults::Error& picked = errors[*chosen];
    const Fault fault = Classify(picked.description);

    // Follow the context (after "<root>") through the value and the schema together.
    const SchemaWalk walk(loaded.document);
    std::vector<const Json*> nodes;
    walk.Expand(loaded.start, value, nodes);
    const Json* at = &value;
    std::string path = where;
    // A value at or below a secret setting is never shown (the held job's PIN, its user name).
    bool secret = false;
    for (std::size_t c = 1; c < picked.context.size(); ++c) {
        const std::string& token = picked.context[c];
        const std::string key = token.size() >= 2 ? token.substr(1, token.size() - 2) : token;
        const Json* child = nullptr;
        if (at->is_array()) {
            const std::size_t index = std::stoul(key);
            child = index < at->size() ? &(*at)[index] : nullptr;
            path += "[" + key + "]";
        } else if (at->is_object() && at->contains(key)) {
            child = &(*at)[key];
            path += (path.empty() ? "" : ".") + ShortText(key);
            secret = secret || IsSecretSetting(key) || IsSecretEntry(*at);
        }
        if (child == nullptr) {
            break;
        }
        nodes = walk.Step(nodes, *at, key, *child);
        at = child;
    }
    secret = secret || HoldsSecretDirectly(*at);
    const auto join = [&](const std::string& key) { return path.empty() ? key : path + "." + key; };
    const auto found = [&] { return secret ? std::string(" (value not shown)") : " (found " + Shown(*at) + ")"; };
    if (fault == Fault::UnknownKey) {
        const std::string key = ShortText(QuotedKey(picked.description));
        // A short list of the keys that are known here helps with a typing error; the long lists
        // (DEVMODE fields) are left to the schema and the format reference.
        std::string known;
        for (const Json* node : nodes) {
            if (node->value("additionalProperties", true) == false && node->contains("properties")) {
                if ((*node)["properties"].size() <= 12) {
                    for (const auto& [name, ignored] : (*node)["properties"].items()) {
                        known += (known.empty() ? "" : ", ") + name;
                    }
                }
                break;
            }
        }
        return SchemaFault{join(key), "unknown key" + (known.empty() ? "" : " (known here: " + known + ")")};
    }
    if (fault == Fault::MissingKey) {
        return SchemaFault{join(ShortText(QuotedKey(picked.description))), "is missing"};
    }
    std::string message;
    // A value of the wrong type fails whatever else the place asks too; its type is the fault.
    for (const Json* node : nodes) {
        if (!TypeFits(*node, *at)) {
            return SchemaFault{path, Needs(*node) + found()};
        }
    }
    for (const Json* node : nodes) {
        if (fault == Fault::Not && node->contains("not")) {
            message = "needs " + (*node)["not"].value("description", std::string("another form"));
            break;
        }
        if ((fault == Fault::AnyOf && node->contains("anyOf")) || (fault == Fault::OneOf && node->contains("oneOf"))) {
            // The combinator's own description says what its alternatives are.
            const std::string description = node->value("description", "");
            message = description.empty() ? "is not valid here" : "needs " + description;
            break;
        }
        if (fault == Fault::Leaf && (node->contains("type") || node->contains("enum") || node->contains("const"))) {
            message = Needs(*node);
            break;
        }
    }
    if (message.empty()) {
        message = picked.description;
    }
    if (fault != Fault::Not) {
        message += found();
    }
    return SchemaFault{path, message};
}

}  // namespace

std::optional<SchemaFault> CheckAgainstSchema(const nlohmann::json& value, DescriptionKind kind)
{
    return Check(Loaded(kind), value, "");
}

std::optional<SchemaFault> CheckJobPageAgainstSchema(const nlohmann::json& page, const std::string& where)
{
    return Check(LoadedPage(), page, where);
}

bool JobPageQuicklyValid(const FlatJson& page)
{
    const LoadedSchema& loaded = LoadedPage();
    return loaded.quick.compiled() && loaded.quick.Valid(page);
}

std::string DescribeFault(const SchemaFault& fault)
{
    return (fault.path.empty() ? std::string("the top level") : fault.path) + ": " + fault.message;
}

}  // namespace host
