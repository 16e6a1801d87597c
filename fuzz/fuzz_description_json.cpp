// Arbitrary bytes as a job description's text, through the host's own JSON reading (the check of
// the text, the head copied out for the library, each page read into a FlatJson through a window)
// beside the JSON library's parse of the same bytes: the host takes exactly what the library
// takes, with the same values, refuses the rest in the library's words, and refuses nesting deeper
// than its limit before anything walks the value.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "descriptions/description_stream.h"
#include "descriptions/flat_json.h"
#include "descriptions/json_fields.h"
#include "fuzz_support.h"

namespace {

using nlohmann::json;

// The library's value's nesting, containers counted (a scalar is 0 deep).
std::size_t Depth(const json& value)
{
    std::size_t deepest = 0;
    std::vector<std::pair<const json*, std::size_t>> open = {{&value, 0}};
    while (!open.empty()) {
        const auto [at, depth] = open.back();
        open.pop_back();
        if (at->is_array() || at->is_object()) {
            deepest = std::max(deepest, depth + 1);
            for (const json& child : *at) {
                open.emplace_back(&child, depth + 1);
            }
        }
    }
    return deepest;
}

// The head as the reading splits it off: each pages array at the top or in a document of the
// top's documents array left empty.
json ExpectedHead(json value)
{
    if (!value.is_object()) {
        return value;
    }
    if (value.contains("pages") && value["pages"].is_array()) {
        value["pages"] = json::array();
    }
    if (value.contains("documents") && value["documents"].is_array()) {
        for (json& document : value["documents"]) {
            if (document.is_object() && document.contains("pages") && document["pages"].is_array()) {
                document["pages"] = json::array();
            }
        }
    }
    return value;
}

// The page at `index` of document `document` in the library's value, or null.
const json* ExpectedPage(const json& value, std::size_t document, std::size_t index)
{
    const json* holder = &value;
    if (value.contains("documents") && value["documents"].is_array()) {
        holder = document < value["documents"].size() ? &value["documents"][document] : nullptr;
    }
    if (holder == nullptr || !holder->is_object() || !holder->contains("pages") || !(*holder)["pages"].is_array() ||
        index >= (*holder)["pages"].size()) {
        return nullptr;
    }
    return &(*holder)["pages"][index];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16)) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    json library;
    std::string refusal;
    try {
        library = json::parse(text);
    } catch (const json::exception& e) {
        refusal = e.what();
    }
    const bool taken = refusal.empty();
    const bool tooDeep = taken && Depth(library) > host::kDescriptionNestingLimit;

    // The text held whole, as a printer description is read.
    try {
        // Too deep must have thrown: a plain false would leave the guard unchecked.
        const bool json = host::CheckDescriptionText(text, "f");
        fuzz::Check(!tooDeep && json == taken);
    } catch (const host::DescriptionError& e) {
        // Too deep where the library takes the text, or before the fault where it does not.
        fuzz::Check(std::string(e.what()).find(": nested deeper than 64 levels") != std::string::npos);
        fuzz::Check(tooDeep || !taken);
    }

    // A whole value read into a FlatJson: the same value; with the text cut short, a value only
    // where one ends before the cut, the one the library reads there.
    bool repeats = false;  // a key repeated: the library keeps its last value, the reading each
    {
        // A page holds no byte order mark: that is the text's, which the pass over it skips.
        const char* const start = text.data() + (text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
        host::FlatJsonReader reader(host::kDescriptionNestingLimit);
        const char* next = nullptr;
        const auto result = reader.Read(start, text.data() + text.size(), true, 0, next);
        repeats = reader.repeatedKey();
        if (taken && !tooDeep) {
            fuzz::Check(result == host::FlatJsonReader::Result::Done);
            fuzz::Check(library == reader.value());
        }
        const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
        if (start <= text.data() + cut &&
            reader.Read(start, text.data() + cut, false, 0, next) == host::FlatJsonReader::Result::Done) {
            fuzz::Check(next <= text.data() + cut);
            fuzz::Check(json::parse(std::string(start, next)) == reader.value());
        }
    }

    // The description read from a file, as parvex-print reads a job: the head, then the pages.
    const std::filesystem::path file = fuzz::FileRoot::Get().path() / "description.json";
    std::ofstream(file, std::ios::binary) << text;
    try {
        const host::DescriptionText description(file);
        const host::DescriptionHead head = host::ReadDescriptionHead(description);
        fuzz::Check(taken && !tooDeep);
        fuzz::Check(head.value == ExpectedHead(library));
        host::ForEachPageValue(description, [&](std::size_t document, std::size_t index, const host::PageText& page) {
            if (!repeats) {
                const json* expected = ExpectedPage(library, document, index);
                fuzz::Check(expected != nullptr && *expected == page.value && json::parse(page.text) == *expected);
            }
            return true;
        });
    } catch (const host::DescriptionError& e) {
        const std::string message = e.what();
        if (!taken) {
            fuzz::Check(message == host::NotJsonMessage(file, refusal) ||
                        message.find(": nested deeper than 64 levels") != std::string::npos);
        } else {
            fuzz::Check(tooDeep && message.find(": nested deeper than 64 levels") != std::string::npos);
        }
    }
    std::filesystem::remove(file);
    return 0;
}
