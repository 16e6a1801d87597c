/*
 * Turns a JSON Schema into a graph of nodes once, then answers for each value only whether it is
 * valid, ending at the first rule it breaks. Compile walks the schema through CompileNode, which
 * fills the nodes, follows local references and sets failed_ when it meets something it cannot
 * judge. TakeSwitch and the simple flag then mark the shapes that Valid can check in fewer steps.
 * Nodes point into the schema's own JSON for enum and const, so that JSON must outlive the check
 * unchanged. Valid needs a successful Compile first, as root_ is null without one.
 */
#include "descriptions/schema_quick_check.h"

#include <cstdint>
#include <string_view>

#include "descriptions/flat_json.h"

namespace host {

namespace {

using Json = nlohmann::json;

// One bit per type, so that a node's allowed types fit in one number and are tested with one AND:
// ["string", "null"] becomes 16 | 1 = 17.
enum TypeBit : unsigned {
    kNull = 1,
    kBoolean = 2,
    kInteger = 4,
    kNumber = 8,
    kString = 16,
    kArray = 32,
    kObject = 64,
};

// A schema's number also takes whole numbers, hence two bits (8 | 4 = 12), while integer takes
// only its own. 0 means an unknown name, which CompileNode treats as a failure.
unsigned TypeBits(const std::string& name)
{
    if (name == "null") return kNull;
    if (name == "boolean") return kBoolean;
    if (name == "integer") return kInteger;
    if (name == "number") return kNumber | kInteger;
    if (name == "string") return kString;
    if (name == "array") return kArray;
    if (name == "object") return kObject;
    return 0;
}

// Gives a single bit for a value, or 0 for a kind that JSON text cannot hold. A value held as
// floating point counts as a number even when it is whole, so 3.0 does not match integer here.
template <typename Value>
unsigned TypeOf(const Value& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return kNull;
    case Json::value_t::boolean:
        return kBoolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return kInteger;
    case Json::value_t::number_float:
        return kNumber;
    case Json::value_t::string:
        return kString;
    case Json::value_t::array:
        return kArray;
    case Json::value_t::object:
        return kObject;
    default:
        return 0;
    }
}

// Keywords that say nothing about a value.
bool IsAnnotation(std::string_view key)
{
    // Definitions are passed over here and compiled only when a $ref reaches them, so an unknown
    // keyword in a definition that nothing refers to does not stop the compilation.
    return key == "description" || key == "title" || key == "$id" || key == "$schema" || key == "definitions" ||
           key == "$comment" || key == "examples" || key == "default";
}

// A limit such as minItems as a size, or nothing for a negative number, a fraction or another
// type. Both integer kinds are accepted because the library holds a parsed 5 as unsigned but one
// built from an int as signed.
std::optional<std::size_t> Count(const Json& value)
{
    if (value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
        return value.get<std::size_t>();
    }
    return std::nullopt;
}

// a < b for two numbers, whole numbers compared exactly.
template <typename A, typename B>
bool Less(const A& a, const B& b)
{
    // As doubles, 9007199254740992 and 9007199254740993 would compare equal, so two whole numbers
    // stay integers.
    if (a.is_number_integer() && b.is_number_integer()) {
        const bool aNegative = a.is_number_unsigned() ? false : a.template get<std::int64_t>() < 0;
        const bool bNegative = b.is_number_unsigned() ? false : b.template get<std::int64_t>() < 0;
        // The signs are settled first because no single 64-bit type holds both ranges: -1 read as
        // unsigned would be the largest value and not less than 5.
        if (aNegative != bNegative) {
            return aNegative;
        }
        if (aNegative) {
            return a.template get<std::int64_t>() < b.template get<std::int64_t>();
        }
        return a.template get<std::uint64_t>() < b.template get<std::uint64_t>();
    }
    return a.template get<double>() < b.template get<double>();
}

// The overloads of TextOf and Member let Valid be written once for both kinds of value. The
// library throws when the value is no string, so the type has to be tested before this call.
std::string_view TextOf(const Json& value) { return value.get_ref<const std::string&>(); }

// Null when the object has no such key, which keeps a missing member apart from one whose value is
// a JSON null.
const Json* Member(const Json& value, const std::string& name)
{
    const auto found = value.find(name);
    return found != value.end() ? &*found : nullptr;
}
const FlatJson* Member(const FlatJson& value, const std::string& name) { return value.Find(name); }
std::string_view TextOf(const FlatJson& value) { return value.text(); }

// Characters, as a validator counts a text's length: UTF-8 sequences, not bytes.
std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Continuation bytes have the form 10xxxxxx and add nothing: "é" is C3 A9, where only C3
        // counts, so its length is 1.
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

bool SchemaQuickCheck::Compile(const Json& document, const Json& start)
{
    document_ = &document;
    failed_ = false;
    const Node* root = CompileNode(start);
    // CompileNode goes on after a failure and only sets the flag, so the outcome is judged once
    // here. Both containers are emptied together, as done_ points into nodes_, and with root_ null
    // compiled() answers false.
    if (failed_ || root == nullptr) {
        nodes_.clear();
        done_.clear();
        root_ = nullptr;
        return false;
    }
    root_ = root;
    return true;
}

// Builds the node for one schema part and, by recursion, the nodes below it. A part is known by
// the address of its JSON, so two references to one definition share a node. The result is never
// null; trouble is reported through failed_ alone.
const SchemaQuickCheck::Node* SchemaQuickCheck::CompileNode(const Json& schema)
{
    if (const auto found = done_.find(&schema); found != done_.end()) {
        return found->second;
    }
    // The node is registered before its parts are compiled: a definition that refers back to
    // itself, such as a tree whose children are trees, then finds it in done_ instead of recursing
    // without end. The reference stays good while deeper calls add nodes, since a deque does not
    // move its elements when it grows at the end.
    Node& node = nodes_.emplace_back();
    done_[&schema] = &node;
    if (schema.is_boolean()) {
        if (!schema.get<bool>()) {
            // The added node is empty and so accepts every value, which makes its negation refuse
            // every value.
            node.notNode = &nodes_.emplace_back();  // false: nothing is valid
        }
        return &node;
    }
    if (!schema.is_object()) {
        failed_ = true;
        return &node;
    }
    const auto each = [&](const Json& list, std::vector<const Node*>& into) {
        if (!list.is_array()) {
            failed_ = true;
            return;
        }
        for (const Json& part : list) {
            into.push_back(CompileNode(part));
        }
    };
    bool more = false;  // a keyword besides $ref
    for (const auto& [key, value] : schema.items()) {
        if (IsAnnotation(key)) {
            continue;
        }
        // Annotations have been passed over by now, so a $ref with only a description beside it
        // still counts as a reference alone.
        more = more || key != "$ref";
        if (key == "$ref") {
            const std::string ref = value.is_string() ? value.get<std::string>() : std::string();
            // Only pointers into the document are followed. For "#/definitions/color" the # is cut
            // off and "/definitions/color" is looked up from the document's root, also when the
            // schema being compiled lies outside it. A target that does not exist fails the
            // compilation.
            if (ref.rfind("#/", 0) != 0 || !document_->contains(Json::json_pointer(ref.substr(1)))) {
                failed_ = true;
                continue;
            }
            node.ref = CompileNode(document_->at(Json::json_pointer(ref.substr(1))));
        } else if (key == "type") {
            const auto add = [&](const Json& name) {
                // A name that is unknown or no string gives 0 and fails the compilation; without
                // that, types could stay 0, which allows any type.
                const unsigned bits = name.is_string() ? TypeBits(name.get<std::string>()) : 0;
                failed_ = failed_ || bits == 0;
                node.types |= bits;
            };
            if (value.is_array()) {
                for (const Json& name : value) {
                    add(name);
                }
            } else {
                add(value);
            }
        } else if (key == "properties" && value.is_object()) {
            for (const auto& [name, part] : value.items()) {
                node.properties.emplace_back(name, CompileNode(part));
            }
        } else if (key == "additionalProperties") {
            // The two forms are kept apart: false forbids the keys that properties does not name,
            // while a schema has to be run on each of them.
            if (value.is_boolean()) {
                node.additionalAllowed = value.get<bool>();
            } else {
                node.additional = CompileNode(value);
            }
        } else if (key == "required" && value.is_array()) {
            for (const Json& name : value) {
                failed_ = failed_ || !name.is_string();
                node.required.push_back(name.is_string() ? name.get<std::string>() : std::string());
            }
        } else if (key == "items" && value.is_object()) {
            node.items = CompileNode(value);
        } else if (key == "minItems" || key == "maxItems" || key == "minProperties" || key == "maxProperties" ||
                   key == "minLength" || key == "maxLength") {
            const std::optional<std::size_t> count = Count(value);
            // A limit that Count cannot read must fail here, as an empty optional in the node
            // means that there is no limit.
            failed_ = failed_ || !count;
            (key == "minItems"        ? node.minItems
             : key == "maxItems"      ? node.maxItems
             : key == "minProperties" ? node.minProperties
             : key == "maxProperties" ? node.maxProperties
             : key == "minLength"     ? node.minLength
                                      : node.maxLength) = count;
        } else if ((key == "minimum" || key == "maximum") && value.is_number()) {
            (key == "minimum" ? node.minimum : node.maximum) =
                value.is_number_unsigned()  ? FlatJson::Unsigned(value.get<std::uint64_t>())
                : value.is_number_integer() ? FlatJson::Integer(value.get<std::int64_t>())
                                            : FlatJson::Float(value.get<double>());
        } else if (key == "enum" && value.is_array()) {
            node.enumValues = &value;
        } else if (key == "const") {
            node.constValue = &value;
        } else if (key == "allOf") {
            each(value, node.allOf);
        } else if (key == "anyOf") {
            each(value, node.anyOf);
        } else if (key == "oneOf") {
            each(value, node.oneOf);
        } else if (key == "not") {
            node.notNode = CompileNode(value);
        } else if (key == "if") {
            node.ifNode = CompileNode(value);
        } else if (key == "then") {
            // A then or else without an if is stored but has no effect, since Valid looks at them
            // only after an if.
            node.thenNode = CompileNode(value);
        } else if (key == "else") {
            node.elseNode = CompileNode(value);
        } else {
            // Also reached by a known keyword whose value fails the test in its own branch, such
            // as items given as a list with one schema per position. Failing here keeps Valid from
            // accepting a value while a rule was silently dropped.
            failed_ = true;  // a keyword this check does not know
        }
    }
    // Has to wait for the end of the loop, when allOf is complete.
    TakeSwitch(node);
    // Types, minimum and maximum are absent from this test because they are what the short path in
    // Valid checks. A field added to Node must be tested both here and in Only, or a node that
    // uses it would be taken for a plainer one and its rule skipped.
    node.simple = node.ref == nullptr && node.properties.empty() && node.additionalAllowed &&
                  node.additional == nullptr && node.required.empty() && node.items == nullptr && !node.minItems &&
                  !node.maxItems && !node.minProperties && !node.maxProperties && !node.minLength && !node.maxLength &&
                  node.enumValues == nullptr && node.constValue == nullptr && node.allOf.empty() &&
                  node.anyOf.empty() && node.oneOf.empty() && node.ifNode == nullptr && node.thenNode == nullptr &&
                  node.elseNode == nullptr && node.notNode == nullptr && node.switchCases.empty();
    // A reference alone is the node it refers to: checked without the step through it.
    return !more && node.ref != nullptr ? node.ref : &node;
}

// Nothing but what the flags let is asked by the node.
bool SchemaQuickCheck::Only(const Node& node, bool ifThen, bool properties, bool constant)
{
    // Types, references and an else are refused whatever the flags say: a switch case keeps only
    // the key, the constant and the then part, so any further demand would be lost.
    return node.types == 0 && node.ref == nullptr && (properties || node.properties.empty()) &&
           node.additionalAllowed && node.additional == nullptr && node.required.empty() && node.items == nullptr &&
           !node.minItems && !node.maxItems && !node.minProperties && !node.maxProperties && !node.minLength &&
           !node.maxLength && !node.minimum && !node.maximum && node.enumValues == nullptr &&
           (constant || node.constValue == nullptr) && node.allOf.empty() && node.anyOf.empty() &&
           node.oneOf.empty() && node.notNode == nullptr && node.elseNode == nullptr &&
           (ifThen || (node.ifNode == nullptr && node.thenNode == nullptr)) && node.switchCases.empty();
}

void SchemaQuickCheck::TakeSwitch(Node& node)
{
    std::vector<const Node*> rest;
    for (const Node* part : node.allOf) {
        // {"if": {"properties": {KEY: {"const": VALUE}}}, "then": ...}, the same KEY in every case.
        const Node* condition = part->ifNode;
        // Each flag opens just the fields that its level of the pattern uses: if and then on the
        // part, properties on the condition, const on the key's schema. The first case fixes
        // switchKey, and a part that tests another key stays in allOf. With cases for kind "text"
        // and kind "line", a value of kind "line" is run only against the then of the second.
        const bool isCase = Only(*part, true, false, false) && condition != nullptr && part->thenNode != nullptr &&
                            Only(*condition, false, true, false) && condition->properties.size() == 1 &&
                            Only(*condition->properties[0].second, false, false, true) &&
                            condition->properties[0].second->constValue != nullptr &&
                            (node.switchCases.empty() || node.switchKey == condition->properties[0].first);
        if (!isCase) {
            rest.push_back(part);
            continue;
        }
        node.switchKey = condition->properties[0].first;
        node.switchCases.emplace_back(condition->properties[0].second->constValue, part->thenNode);
    }
    // The parts that are no cases replace the list, so that a case is not checked a second time as
    // a part of allOf.
    node.allOf = std::move(rest);
}

// A null result means that the schema does not name the key, which leaves it to the
// additionalProperties rules.
const SchemaQuickCheck::Node* SchemaQuickCheck::Property(const Node& node, std::string_view name)
{
    for (const auto& [known, part] : node.properties) {
        if (known.size() == name.size() && known == name) {
            return part;
        }
    }
    return nullptr;
}

// Applies a keyword only to the type it concerns, as JSON Schema asks: a string passes a schema
// that holds just a minimum. The recursion follows the nesting of both the schema and the value.
template <typename Value>
bool SchemaQuickCheck::Valid(const Node& node, const Value& value) const
{
    if (node.simple) {
        const unsigned type = TypeOf(value);
        if (node.types != 0 && (node.types & type) == 0) {
            return false;
        }
        // Both bounds are inclusive. For an integer from 0 to 255, 255 passes because 255 < 255 is
        // false, and 256 fails because 255 < 256 is true.
        return !((type == kInteger || type == kNumber) &&
                 ((node.minimum && Less(value, *node.minimum)) || (node.maximum && Less(*node.maximum, value))));
    }
    // The rules beside a $ref count as well, so a value that satisfies the reference still goes
    // through the rest.
    if (node.ref != nullptr && !Valid(*node.ref, value)) {
        return false;
    }
    const unsigned type = TypeOf(value);
    if (node.types != 0 && (node.types & type) == 0) {
        return false;
    }
    if (node.enumValues != nullptr) {
        bool found = false;
        for (const Json& allowed : *node.enumValues) {
            if (allowed == value) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    if (node.constValue != nullptr && !(*node.constValue == value)) {
        return false;
    }
    if (type == kObject) {
        const std::size_t size = value.size();
        if ((node.minProperties && size < *node.minProperties) || (node.maxProperties && size > *node.maxProperties)) {
            return false;
        }
        // Only the presence of the key is asked for here, so a null member satisfies it; the
        // member's own schema is checked below.
        for (const std::string& name : node.required) {
            if (!value.contains(name)) {
                return false;
            }
        }
        if (node.additionalAllowed && node.additional == nullptr) {
            // Only the keys the node names are checked: looked up by name.
            for (const auto& [name, part] : node.properties) {
                // A named member that is missing passes, since only required asks for its
                // presence.
                if (const auto* member = Member(value, name); member != nullptr && !Valid(*part, *member)) {
                    return false;
                }
            }
        } else {
            // The other keys have a rule here, so the walk goes over the value's members instead.
            // With only "a" named and additionalProperties false, {"a": 1, "b": 2} fails at "b",
            // which Property does not find.
            for (const auto& [name, part] : value.items()) {
                if (const Node* known = Property(node, name)) {
                    if (!Valid(*known, part)) {
                        return false;
                    }
                } else if (node.additional != nullptr) {
                    if (!Valid(*node.additional, part)) {
                        return false;
                    }
                } else if (!node.additionalAllowed) {
                    return false;
                }
            }
        }
    } else if (type == kArray) {
        const std::size_t size = value.size();
        if ((node.minItems && size < *node.minItems) || (node.maxItems && size > *node.maxItems)) {
            return false;
        }
        if (node.items != nullptr) {
            for (const Value& item : value) {
                if (!Valid(*node.items, item)) {
                    return false;
                }
            }
        }
    } else if (type == kString) {
        // Counting reads the whole text, so it is done only when a limit is set.
        if (node.minLength || node.maxLength) {
            const std::size_t length = Characters(TextOf(value));
            if ((node.minLength && length < *node.minLength) || (node.maxLength && length > *node.maxLength)) {
                return false;
            }
        }
    } else if (type == kInteger || type == kNumber) {
        if ((node.minimum && Less(value, *node.minimum)) || (node.maximum && Less(*node.maximum, value))) {
            return false;
        }
    }
    for (const Node* part : node.allOf) {
        if (!Valid(*part, value)) {
            return false;
        }
    }
    if (!node.switchCases.empty()) {
        // A case's condition holds, as JSON Schema has it, also where the key is missing (and for
        // a value that is no object): then its schema applies.
        const auto* chosen = type == kObject ? Member(value, node.switchKey) : nullptr;
        // The loop does not end at a match: the cases were separate parts of allOf, so two with
        // the same constant must both hold.
        for (const auto& [constant, then] : node.switchCases) {
            if ((chosen == nullptr || *constant == *chosen) && !Valid(*then, value)) {
                return false;
            }
        }
    }
    if (!node.anyOf.empty()) {
        bool any = false;
        for (const Node* part : node.anyOf) {
            if (Valid(*part, value)) {
                any = true;
                break;
            }
        }
        if (!any) {
            return false;
        }
    }
    if (!node.oneOf.empty()) {
        std::size_t matched = 0;
        // All parts are tried, unlike in anyOf, because a second match makes the value invalid:
        // with integer and number as parts, 5 matches both and fails, while 5.5 matches only
        // number and passes.
        for (const Node* part : node.oneOf) {
            matched += Valid(*part, value) ? 1 : 0;
        }
        if (matched != 1) {
            return false;
        }
    }
    if (node.notNode != nullptr && Valid(*node.notNode, value)) {
        return false;
    }
    if (node.ifNode != nullptr) {
        // A branch that the schema leaves out is null and asks nothing, so a value that meets an
        // if without a then stays valid.
        const Node* branch = Valid(*node.ifNode, value) ? node.thenNode : node.elseNode;
        if (branch != nullptr && !Valid(*branch, value)) {
            return false;
        }
    }
    return true;
}

// The template's body is in this source file, so both value types are instantiated here for the
// header's public Valid to link against. A further type needs a line of its own.
template bool SchemaQuickCheck::Valid(const Node&, const Json&) const;
template bool SchemaQuickCheck::Valid(const Node&, const FlatJson&) const;

}  // namespace host
