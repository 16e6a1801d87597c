#include "descriptions/description_stream.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "descriptions/input_file.h"
#include "descriptions/json_fields.h"

namespace host {

namespace {

using Json = nlohmann::json;

// The text is not JSON: the parser's own message.
struct SyntaxFault {
    std::string message;
};

// Builds one JSON value from parse events, as the library's own parse would (a repeated key keeps
// its last value).
class ValueBuilder {
public:
    void Scalar(Json value) { Place(std::move(value)); }
    void Start(Json container) { open_.push_back(Place(std::move(container))); }
    void End() { open_.pop_back(); }
    void Key(std::string key) { key_ = std::move(key); }
    bool Done() const { return open_.empty(); }
    Json Take() { return std::move(root_); }

private:
    Json* Place(Json value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }

    Json root_;
    std::vector<Json*> open_;  // the containers being filled, outermost first
    std::string key_;
};

// Splits the parse events of a job description into the head and the pages. A pages array is the
// value of "pages" at the top level or in an object of the top level's "documents" array.
class PageSplitter final : public Json::json_sax_t {
public:
    enum class Pass { Head, Pages };

    PageSplitter(Pass pass, const PageValueUse* use) : pass_(pass), use_(use) {}

    DescriptionHead TakeHead() { return DescriptionHead{head_.Take(), std::move(counts_)}; }

    bool null() override { return Scalar([] { return Json(nullptr); }); }
    bool boolean(bool value) override { return Scalar([&] { return Json(value); }); }
    bool number_integer(number_integer_t value) override { return Scalar([&] { return Json(value); }); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar([&] { return Json(value); }); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar([&] { return Json(value); }); }
    bool string(string_t& value) override { return Scalar([&] { return Json(std::move(value)); }); }
    bool binary(binary_t& value) override { return Scalar([&] { return Json::binary(std::move(value)); }); }

    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override
    {
        Frame& frame = frames_.back();
        if (frame.role == Role::Top || frame.role == Role::Document) {
            frame.key = key;  // only these keys decide what a value is
        }
        if (Forwarded(frame.inPage)) {
            Builder().Key(std::move(key));
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        throw SyntaxFault{e.what()};
    }

private:
    enum class Role { Other, Top, Documents, Document, Pages };

    struct Frame {
        Role role = Role::Other;
        bool array = false;
        bool inPage = false;     // this container is a page or inside one
        bool pageStart = false;  // this container is a page
        std::size_t count = 0;   // an array's values so far
        std::size_t document = 0;
        std::string key;         // the current key of the top level or a document
    };

    // What the next value is, from where it stands.
    Frame Next(bool array) const
    {
        Frame next;
        next.array = array;
        if (frames_.empty()) {
            next.role = array ? Role::Other : Role::Top;
            return next;
        }
        const Frame& parent = frames_.back();
        next.inPage = parent.inPage;
        if (parent.role == Role::Top && array && parent.key == "pages") {
            next.role = Role::Pages;
        } else if (parent.role == Role::Top && array && parent.key == "documents") {
            next.role = Role::Documents;
        } else if (parent.role == Role::Documents && !array) {
            next.role = Role::Document;
            next.document = parent.count;
        } else if (parent.role == Role::Document && array && parent.key == "pages") {
            next.role = Role::Pages;
            next.document = parent.document;
        } else if (parent.role == Role::Pages) {
            next.inPage = true;
            next.pageStart = true;
            next.document = parent.document;
        }
        return next;
    }

    bool Forwarded(bool inPage) const { return (pass_ == Pass::Head) != inPage; }
    ValueBuilder& Builder() { return pass_ == Pass::Head ? head_ : page_; }

    // `make` makes the value: only values that are kept are made.
    template <typename Make>
    bool Scalar(Make make)
    {
        const Frame next = Next(false);
        if (Forwarded(next.inPage)) {
            Builder().Scalar(make());
        }
        return Ended(next);
    }

    bool Open(bool array)
    {
        Frame next = Next(array);
        if (next.role == Role::Pages && pass_ == Pass::Head) {
            if (counts_.size() <= next.document) {
                counts_.resize(next.document + 1, 0);
            }
        }
        if (Forwarded(next.inPage)) {
            if (array) {
                Builder().Start(Json::array());
            } else {
                Builder().Start(Json::object());
            }
        }
        frames_.push_back(std::move(next));
        return true;
    }

    bool Close()
    {
        const Frame done = std::move(frames_.back());
        frames_.pop_back();
        if (Forwarded(done.inPage)) {
            Builder().End();
        }
        return Ended(done);
    }

    // A value has ended where `done` stood: counted in its array, and handed over when a page.
    bool Ended(const Frame& done)
    {
        std::size_t index = 0;
        if (!frames_.empty() && frames_.back().array) {
            index = frames_.back().count++;
        }
        if (!done.pageStart) {
            return true;
        }
        if (pass_ == Pass::Head) {
            ++counts_[done.document];
            return true;
        }
        Json value = page_.Take();
        return (*use_)(done.document, index, value);
    }

    Pass pass_;
    const PageValueUse* use_;
    std::vector<Frame> frames_;
    ValueBuilder head_;
    ValueBuilder page_;
    std::vector<std::size_t> counts_;
};

}  // namespace

DescriptionText::DescriptionText(const std::filesystem::path& file) : file_(file)
{
    // Standard input, a pipe or a device reads once: its text is held.
    if (!InputCanBeReadAgain(file, kJobDescriptionInput)) {
        held_ = ReadInputFile(file, kJobDescriptionInput);
        holding_ = true;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DescriptionError(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    }
}

bool DescriptionText::Parse(nlohmann::json::json_sax_t& sax) const
{
    try {
        if (holding_) {
            return Json::sax_parse(held_, &sax);
        }
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            throw DescriptionError(file_.string() + ": cannot be read (" + std::strerror(errno) + ")");
        }
        return Json::sax_parse(in, &sax);
    } catch (const SyntaxFault& fault) {
        throw DescriptionError(NotJsonMessage(file_, fault.message));
    }
}

DescriptionHead ReadDescriptionHead(const DescriptionText& text)
{
    PageSplitter splitter(PageSplitter::Pass::Head, nullptr);
    text.Parse(splitter);
    return splitter.TakeHead();
}

bool ForEachPageValue(const DescriptionText& text, const PageValueUse& use)
{
    PageSplitter splitter(PageSplitter::Pass::Pages, &use);
    return text.Parse(splitter);
}

}  // namespace host
