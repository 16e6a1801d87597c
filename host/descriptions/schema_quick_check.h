// A quick yes-or-no check of a value against a JSON Schema, for the descriptions' common case of
// being valid: the schema is compiled once into nodes, and a check collects nothing. It knows the
// keywords the descriptions' schemas use for their values (type, properties, additionalProperties,
// required, items, minItems, maxItems, minProperties, maxProperties, minLength, maxLength, minimum,
// maximum, enum, const, allOf, anyOf, oneOf, not, if/then/else and local $ref); a schema with any
// other keyword is not compiled, and the full validator alone decides. A value it finds invalid is
// checked again by the full validator, which names the fault.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class SchemaQuickCheck {
public:
    // Compiles the schema node `start` (a part of `document`, or a node whose references point
    // into it); false, and nothing compiled, when a keyword is unknown to this check.
    bool Compile(const nlohmann::json& document, const nlohmann::json& start);
    bool compiled() const { return root_ != nullptr; }
    // Whether `value` is valid: only for a compiled check.
    bool Valid(const nlohmann::json& value) const { return Valid(*root_, value); }

private:
    struct Node {
        unsigned types = 0;  // bits of the allowed types; 0: any
        const Node* ref = nullptr;
        std::map<std::string, const Node*, std::less<>> properties;
        bool additionalAllowed = true;
        const Node* additional = nullptr;
        std::vector<std::string> required;
        const Node* items = nullptr;
        std::optional<std::size_t> minItems, maxItems, minProperties, maxProperties, minLength, maxLength;
        const nlohmann::json* minimum = nullptr;
        const nlohmann::json* maximum = nullptr;
        const nlohmann::json* enumValues = nullptr;
        const nlohmann::json* constValue = nullptr;
        std::vector<const Node*> allOf, anyOf, oneOf;
        const Node* ifNode = nullptr;
        const Node* thenNode = nullptr;
        const Node* elseNode = nullptr;
        const Node* notNode = nullptr;
    };

    const Node* CompileNode(const nlohmann::json& schema);
    bool Valid(const Node& node, const nlohmann::json& value) const;

    const nlohmann::json* document_ = nullptr;
    std::deque<Node> nodes_;
    std::map<const nlohmann::json*, const Node*> done_;
    const Node* root_ = nullptr;
    bool failed_ = false;
};

}  // namespace host
