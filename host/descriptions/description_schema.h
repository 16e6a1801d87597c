// The JSON Schemas of the host's two description files (schemas/job.schema.json and
// schemas/printer.schema.json, compiled in), and the check of a description against its schema
// before it is read: an unknown key, a value of the wrong type or out of range is reported with its
// JSON path and what the place needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "descriptions/flat_json.h"

namespace host {

enum class DescriptionKind { Job, Printer };

// The schema's text, as published in schemas/.
std::string_view SchemaText(DescriptionKind kind);

struct SchemaFault {
    std::string path;     // "pages[0].calls[2].color", empty for the top level
    std::string message;  // "needs [red, green, blue]..."
};

// The first fault of `value` against the schema of `kind`, or nullopt when it is valid.
std::optional<SchemaFault> CheckAgainstSchema(const nlohmann::json& value, DescriptionKind kind);

// The same for one page of a job description against the job schema's page, at `where` in its
// file ("pages[3]"): the fault is named as the check of the whole description names it.
std::optional<SchemaFault> CheckJobPageAgainstSchema(const nlohmann::json& page, const std::string& where);

// The quick check alone of one page read as a FlatJson: true when it is valid against the job
// schema's page (false tells nothing of why: CheckJobPageAgainstSchema names the fault).
bool JobPageQuicklyValid(const FlatJson& page);

// "pages[0].calls[2].colour: unknown key" (or "the top level: ...").
std::string DescribeFault(const SchemaFault& fault);

}  // namespace host
