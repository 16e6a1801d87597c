// The quick check that the host runs before the full validator: it compiles the keywords the
// descriptions' schemas use (and refuses a schema with any other), and answers as JSON Schema
// does; a value it refuses is named by the full validator.
#include <gtest/gtest.h>

#include <string>

#include "descriptions/description_schema.h"
#include "descriptions/flat_json.h"
#include "descriptions/schema_quick_check.h"

namespace {

using nlohmann::json;

// The check's answer for the library's value, which the same text read as a page's FlatJson
// must get too.
bool QuickValid(const json& schema, const json& value)
{
    host::SchemaQuickCheck check;
    EXPECT_TRUE(check.Compile(schema, schema)) << schema.dump();
    if (!check.compiled()) {
        return false;
    }
    const std::string text = value.dump();
    host::FlatJsonReader reader(64);
    const char* next = nullptr;
    EXPECT_EQ(reader.Read(text.data(), text.data() + text.size(), true, 0, next), host::FlatJsonReader::Result::Done);
    const bool valid = check.Valid(value);
    EXPECT_EQ(check.Valid(reader.value()), valid) << text;
    return valid;
}

TEST(HostSchemaQuickCheck, AnswersAsTheSchemaSays)
{
    const json kCases = {{"allOf",
                          {{{"if", {{"properties", {{"k", {{"const", "a"}}}}}}},
                            {"then", {{"properties", {{"n", {{"type", "integer"}}}}}}}},
                           {{"if", {{"properties", {{"k", {{"const", "b"}}}}}}},
                            {"then", {{"properties", {{"n", {{"type", "string"}}}}}}}}}}};
    const json definitions = {{"point", {{"type", "array"}, {"items", {{"type", "integer"}}}, {"minItems", 2},
                                         {"maxItems", 2}}}};
    const struct {
        const char* what;
        json schema;
        json value;
        bool valid;
    } cases[] = {
        {"integer is no float", {{"type", "integer"}}, 2.0, false},
        {"number takes integers", {{"type", "number"}}, 2, true},
        {"type list", {{"type", {"string", "null"}}}, nullptr, true},
        {"minimum exact on 64 bits", {{"minimum", 9007199254740993ULL}}, 9007199254740992ULL, false},
        {"maximum", {{"maximum", 255}}, 256, false},
        {"negative below an unsigned minimum", {{"minimum", 0}}, -1, false},
        {"length in characters", {{"maxLength", 2}}, "\xC3\xA4\xC3\xB6", true},
        {"too long", {{"maxLength", 2}}, "abc", false},
        {"unknown key", {{"properties", {{"a", json::object()}}}, {"additionalProperties", false}}, {{"b", 1}}, false},
        {"additional schema", {{"additionalProperties", {{"type", "string"}}}}, {{"b", 1}}, false},
        {"required", {{"required", {"a"}}}, json::object(), false},
        {"required only of objects", {{"required", {"a"}}}, 3, true},
        {"enum", {{"enum", {"x", "y"}}}, "z", false},
        {"const", {{"const", "x"}}, "x", true},
        {"items", {{"items", {{"type", "string"}}}}, {"a", 1}, false},
        {"not", {{"not", {{"required", {"a"}}}}}, {{"a", 1}}, false},
        {"anyOf", {{"anyOf", {{{"type", "string"}}, {{"type", "null"}}}}}, 1, false},
        {"oneOf of two matching", {{"oneOf", {{{"minimum", 0}}, {{"maximum", 10}}}}}, 5, false},
        {"if then", {{"if", {{"required", {"a"}}}}, {"then", {{"required", {"b"}}}}}, {{"a", 1}}, false},
        {"if else", {{"if", {{"required", {"a"}}}}, {"else", {{"required", {"b"}}}}}, {{"b", 1}}, true},
        {"reference", {{"$ref", "#/definitions/point"}, {"definitions", definitions}}, {1, 2, 3}, false},
        {"reference held", {{"$ref", "#/definitions/point"}, {"definitions", definitions}}, {1, 2}, true},
        {"false schema", {{"properties", {{"a", false}}}}, {{"a", 1}}, false},
        // The job schema's choice of a call's schema by its kind: the case whose constant matches
        // applies, and every case applies where the key is missing or the value is no object.
        {"case chosen", kCases, {{"k", "a"}, {"n", 1}}, true},
        {"case chosen and failed", kCases, {{"k", "b"}, {"n", 1}}, false},
        {"no case", kCases, {{"k", "c"}, {"n", "x"}}, true},
        {"key missing: every case", kCases, {{"n", 1}}, false},
        {"no object: every case", kCases, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuickValid(c.schema, c.value), c.valid);
    }
}

TEST(HostSchemaQuickCheck, AnUnknownKeywordLeavesTheSchemaToTheValidator)
{
    for (const json& schema : {json{{"pattern", "^a"}}, json{{"propertyNames", {{"maxLength", 3}}}},
                               json{{"$ref", "other.json#/x"}}, json{{"items", {json::object()}}}}) {
        host::SchemaQuickCheck check;
        EXPECT_FALSE(check.Compile(schema, schema)) << schema.dump();
        EXPECT_FALSE(check.compiled());
    }
}

// The job schema is all of the keywords the check knows, so that a valid page costs one quick
// check, and the samples pass it.
TEST(HostSchemaQuickCheck, TheJobSchemaCompiles)
{
    const json schema = json::parse(host::SchemaText(host::DescriptionKind::Job));
    host::SchemaQuickCheck check;
    ASSERT_TRUE(check.Compile(schema, schema));
    EXPECT_TRUE(check.Valid(json{{"document", nullptr}, {"pages", {{{"calls", json::array()}}}}}));
    EXPECT_FALSE(check.Valid(json{{"document", nullptr}, {"pages", {{{"calls", {{{"call", "paint"}}}}}}}}));
}

}  // namespace
