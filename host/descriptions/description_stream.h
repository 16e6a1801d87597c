// Reading a job description without holding it whole: the JSON text is read twice as a stream of
// parse events, once for everything but the pages' contents (the head: DEVMODE, selections,
// document names, and how many pages each document has), and once more for the pages, each made
// into a JSON value of its own and handed over before the next one is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// A description's text, read afresh for each pass: a regular file is opened again, standard input
// ("-") and anything else that reads only once (a pipe) is held as read, up to the job
// description's limit.
class DescriptionText {
public:
    // Raises DescriptionError when the file cannot be read, is a folder or is over the limit.
    explicit DescriptionText(const std::filesystem::path& file);

    // Runs the parse events of the whole text into `sax`; a text that is not JSON raises
    // DescriptionError ("FILE: not valid JSON (...)"). False when `sax` stopped the parse.
    bool Parse(nlohmann::json::json_sax_t& sax) const;

private:
    std::filesystem::path file_;
    std::string held_;  // the text of an input that reads once
    bool holding_ = false;
};

// The description with each `pages` array (at the top or in a document of `documents`) left
// empty, and the number of pages each holds, by document (the top level's pages are document 0).
struct DescriptionHead {
    nlohmann::json value;
    std::vector<std::size_t> pageCounts;
};

DescriptionHead ReadDescriptionHead(const DescriptionText& text);

// Each page's value in the order of the text, with its document and its index there; `use` answers
// false to stop (ForEachPageValue then answers false).
using PageValueUse = std::function<bool(std::size_t document, std::size_t page, nlohmann::json& value)>;
bool ForEachPageValue(const DescriptionText& text, const PageValueUse& use);

}  // namespace host
