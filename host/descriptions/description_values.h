// A named, typed value in a description file, as printer data and registry values are given:
// {"name": ..., and one of "text": "...", "dword": n, "binary": [bytes]}.
#pragma once

#include <vector>

#include "descriptions/json_fields.h"
#include "descriptions/utf_text.h"
#include "win/types.h"

namespace host {

// Value is a stand-in value type with String, Dword and Binary makers (printer data, registry).
// Raises DescriptionError naming the item's place.
template <typename Value>
Value ReadTypedValue(const JsonObject& item)
{
    const std::u16string name = ToUtf16(item.Text("name"));
    if (item.Has("text")) {
        // "terminated": false stores the characters without the terminating NUL.
        return Value::String(name, ToUtf16(item.Text("text")), item.Flag("terminated", true));
    }
    if (item.Has("dword")) {
        const long long value = item.Integer("dword");
        if (value < 0 || value > 0xFFFFFFFFLL) {
            item.Fail("dword", "is out of range");
        }
        return Value::Dword(name, static_cast<DWORD>(value));
    }
    if (item.Has("binary")) {
        std::vector<BYTE> bytes;
        for (const nlohmann::json& b : item.Array("binary")) {
            if (!b.is_number_unsigned() || b.get<unsigned long long>() > 255) {
                item.Fail("binary", "needs bytes from 0 to 255");
            }
            bytes.push_back(static_cast<BYTE>(b.get<unsigned>()));
        }
        return Value::Binary(name, std::move(bytes));
    }
    item.Fail("needs \"text\", \"dword\" or \"binary\"");
}

}  // namespace host
