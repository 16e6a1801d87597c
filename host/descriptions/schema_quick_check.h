// A quick yes-or-no check of a value against a JSON Schema, for the descriptions' common case of
// being valid: the schema is compiled once into nodes, and a check collects nothing. It knows the
// keywords the descriptions' schemas use for their values (type, properties, additionalProperties,
// required, items, minItems, maxItems, minProperties, maxProperties, minLength, maxLength, minimum,
// maximum, enum, const, allOf, anyOf, oneOf, not, if/then/else and local $ref); a schema with any
// other keyword is not compiled, and the full validator alone decides. A value it finds invalid is
// checked again by the full validator, which names the fault. It checks the JSON library's values
// and the pages' FlatJson values alike.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string_view>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "descriptions/flat_json.h"

namespace host {

class SchemaQuickCheck {
public:
    // Compiles the schema node `start` (a part of `document`, or a node whose references point
    // into it); false, and nothing compiled, when a keyword is unknown to this check.
    bool Compile(const nlohmann::json& document, const nlohmann::json& start);
    bool compiled() const { return root_ != nullptr; }
    // Whether `value` is valid: only for a compiled check. `Json` is the JSON library's value or a
    // page's FlatJson, which get the same answer for the same text.
    template <typename Json>
    bool Valid(const Json& value) const
    {
        return Valid(*root_, value);
    }

private:
    struct Node {
        unsigned types = 0;  // bits of the allowed types; 0: any
        const Node* ref = nullptr;
        // Few per node: looked up in order (a map costs more than it saves at this size).
        std::vector<std::pair<std::string, const Node*>> properties;
        bool additionalAllowed = true;
        const Node* additional = nullptr;
        std::vector<std::string> required;
        const Node* items = nullptr;
        std::optional<std::size_t> minItems, maxItems, minProperties, maxProperties, minLength, maxLength;
        // Bounds as the pages' values are held: compared without the library's conversions.
        std::optional<FlatJson> minimum, maximum;
        const nlohmann::json* enumValues = nullptr;
        const nlohmann::json* constValue = nullptr;
        std::vector<const Node*> allOf, anyOf, oneOf;
        const Node* ifNode = nullptr;
        const Node* thenNode = nullptr;
        const Node* elseNode = nullptr;
        const Node* notNode = nullptr;
        // Asks only for a type and a range (a coordinate, a byte): checked without the rest.
        bool simple = false;
        // The parts of allOf that are "if the key `switchKey` is this constant, then ...", taken out
        // of allOf so that the key is looked up once (a call's kind chooses its schema).
        std::string switchKey;
        std::vector<std::pair<const nlohmann::json*, const Node*>> switchCases;
    };

    const Node* CompileNode(const nlohmann::json& schema);
    static const Node* Property(const Node& node, std::string_view name);
    static void TakeSwitch(Node& node);
    static bool Only(const Node& node, bool ifThen, bool properties, bool constant);
    template <typename Json>
    bool Valid(const Node& node, const Json& value) const;

    const nlohmann::json* document_ = nullptr;
    std::deque<Node> nodes_;
    std::map<const nlohmann::json*, const Node*> done_;
    const Node* root_ = nullptr;
    bool failed_ = false;
};

}  // namespace host
