// Reading a job description without holding it whole. The text is read twice, through a window
// of a fixed size that grows only to hold one page: once to check it is JSON nested no deeper than
// the limit, to count each document's pages and to copy out everything but the pages' contents
// (the head: DEVMODE, selections, document names), which the JSON library then parses; and once
// more for the pages, each read into a FlatJson of its own and handed over before the next one is
// read. Both passes keep to the JSON library's rules, and a text the first pass refuses is named
// by the library's own message.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "descriptions/flat_json.h"

namespace host {

// How deep a description's arrays and objects may nest (the top level's object counts as one): far
// more than the schemas need (ten), few enough that nothing that walks a value runs out of stack.
inline constexpr std::size_t kDescriptionNestingLimit = 64;

// A description's text, read afresh for each pass: a regular file is opened again, standard input
// ("-") and anything else that reads only once (a pipe) is held as read, up to the job
// description's limit.
class DescriptionText {
public:
    // Raises DescriptionError when the file cannot be read, is a folder or is over the limit.
    explicit DescriptionText(const std::filesystem::path& file);
    // A text already read from `file`, held.
    DescriptionText(const std::filesystem::path& file, std::string text)
        : file_(file), held_(std::move(text)), holding_(true)
    {
    }

    const std::filesystem::path& file() const { return file_; }
    // The text of an input that reads once; null for a regular file.
    const std::string* held() const { return holding_ ? &held_ : nullptr; }

private:
    std::filesystem::path file_;
    std::string held_;  // the text of an input that reads once
    bool holding_ = false;
};

// The description with each `pages` array (at the top or in a document of `documents`) left
// empty, and the number of pages each holds, by document (the top level's pages are document 0).
// A text that is not JSON raises DescriptionError ("FILE: not valid JSON (...)"), as does one
// nested deeper than the limit ("FILE: pages[0].calls[0][0]...: nested deeper than 64 levels").
struct DescriptionHead {
    nlohmann::json value;
    std::vector<std::size_t> pageCounts;
};

DescriptionHead ReadDescriptionHead(const DescriptionText& text);

// One page as read: its value, its text (for the JSON library, which names a fault), and whether
// a key stood twice in one of its objects (the library keeps the last value only).
struct PageText {
    const FlatJson& value;
    std::string_view text;
    bool repeatedKey = false;
};

// Each page in the order of the text, with its document and its index there; `use` answers false
// to stop (ForEachPageValue then answers false). A text that has changed since its head was read
// so that it is no longer JSON raises DescriptionError as ReadDescriptionHead does.
using PageValueUse = std::function<bool(std::size_t document, std::size_t index, const PageText& page)>;
// Pages of the documents before firstDocument are checked but not read nor handed over.
bool ForEachPageValue(const DescriptionText& text, const PageValueUse& use, std::size_t firstDocument = 0);

// The JSON library's own one pass over the text, its events dropped (the limit of any reading of
// it): its message when the text is not JSON, else empty.
std::string JsonLibraryFault(const DescriptionText& text);

// For a description held as text, before the JSON library parses it: raises DescriptionError
// naming `name` when it nests deeper than the limit. False when it is not JSON (the library's own
// parse then says why).
bool CheckDescriptionText(std::string_view text, const std::string& name);

}  // namespace host
