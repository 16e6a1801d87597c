// A JSON value read from text into one arena, for the pages of a job description: its strings
// point into the text where they hold no escapes, its arrays and objects are runs of values in the
// arena, and the arena is used again for the next page, so that a page's reading allocates
// nothing once the arena has grown to a page. It answers the part of the JSON library's value
// interface that the schema's quick check and the making of calls ask (type tests, size, keys,
// items, get), as the library's value would for the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// A value asked for as what it is not (the library raises its type error there).
class FlatJsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FlatMember;

class FlatJson {
public:
    using value_t = nlohmann::json::value_t;

    FlatJson() = default;

    value_t type() const { return type_; }
    bool is_null() const { return type_ == value_t::null; }
    bool is_boolean() const { return type_ == value_t::boolean; }
    bool is_number() const { return is_number_integer() || type_ == value_t::number_float; }
    bool is_number_integer() const { return type_ == value_t::number_integer || type_ == value_t::number_unsigned; }
    bool is_number_unsigned() const { return type_ == value_t::number_unsigned; }
    bool is_number_float() const { return type_ == value_t::number_float; }
    bool is_string() const { return type_ == value_t::string; }
    bool is_array() const { return type_ == value_t::array; }
    bool is_object() const { return type_ == value_t::object; }

    // Items of an array or members of an object; 1 for any other value but null, as the library counts.
    std::size_t size() const
    {
        return type_ == value_t::array || type_ == value_t::object ? count_ : type_ == value_t::null ? 0 : 1;
    }
    bool contains(std::string_view key) const { return Find(key) != nullptr; }
    // Raises FlatJsonTypeError when missing.
    const FlatJson& at(std::string_view key) const;
    const FlatJson& operator[](std::size_t index) const { return items_[index]; }
    // An array's items.
    const FlatJson* begin() const { return is_array() ? items_ : nullptr; }
    const FlatJson* end() const { return is_array() ? items_ + count_ : nullptr; }
    // An object's members in the order of the text.
    std::span<const FlatMember> items() const;

    std::string_view text() const;  // a string's characters; raises unless a string

    template <typename T>
    T get() const
    {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text());
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!is_boolean()) {
                throw FlatJsonTypeError("type must be boolean");
            }
            return boolean_;
        } else {
            static_assert(std::is_arithmetic_v<T>);
            switch (type_) {
            case value_t::number_integer:
                return static_cast<T>(integer_);
            case value_t::number_unsigned:
                return static_cast<T>(whole_);
            case value_t::number_float:
                return static_cast<T>(real_);
            case value_t::boolean:
                return static_cast<T>(boolean_);
            default:
                throw FlatJsonTypeError("type must be number");
            }
        }
    }

    // The member of that key, or null. Of an object whose keys repeat (FlatJsonReader tells), any
    // of them: the library's value would hold the last.
    const FlatJson* Find(std::string_view key) const;

    static FlatJson Null() { return FlatJson(value_t::null); }
    static FlatJson Boolean(bool value);
    static FlatJson Integer(std::int64_t value);
    static FlatJson Unsigned(std::uint64_t value);
    static FlatJson Float(double value);
    static FlatJson String(std::string_view value);
    static FlatJson Array(const FlatJson* items, std::size_t count);
    static FlatJson Object(const FlatMember* members, std::size_t count);
    static const FlatJson& EmptyArray();

private:
    explicit FlatJson(value_t type) : type_(type) {}

    value_t type_ = value_t::null;
    std::size_t count_ = 0;  // items, members or characters
    union {
        bool boolean_;
        std::int64_t integer_;
        std::uint64_t whole_;
        double real_ = 0;
        const char* characters_;
        const FlatJson* items_;
        const FlatMember* members_;
    };
};

struct FlatMember {
    std::string_view key;
    FlatJson value;
};

// As the library compares two values: numbers across their kinds, strings by their bytes,
// arrays and objects member by member (objects by their keys, whatever their order).
bool operator==(const nlohmann::json& a, const FlatJson& b);

// Memory for the values of one reading, given back all at once.
class FlatArena {
public:
    void* Allocate(std::size_t bytes)
    {
        bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
        if (next_ != nullptr && bytes <= static_cast<std::size_t>(end_ - next_)) {
            void* at = next_;
            next_ += bytes;
            return at;
        }
        return AllocateInNextBlock(bytes);
    }
    // Frees every allocation but keeps the blocks for the next reading.
    void Reset();

private:
    static constexpr std::size_t kAlignment = alignof(std::max_align_t);
    void* AllocateInNextBlock(std::size_t bytes);

    std::byte* next_ = nullptr;  // free space of the block being filled
    std::byte* end_ = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::vector<std::size_t> sizes_;
    std::size_t block_ = 0;  // the block being filled
};

// Reads one JSON value from text, by the library's rules, its nesting up to `limit`.
class FlatJsonReader {
public:
    enum class Result {
        Done,
        More,     // the text ends inside the value
        Bad,      // not JSON
        TooDeep,  // a container deeper than the limit
    };

    explicit FlatJsonReader(std::size_t limit) : limit_(limit) {}

    // The value at the start of [from, to) (space before it allowed), inside `depth` containers:
    // `next` just past it. `atEnd`: no text follows `to`. The value lives until the next Read.
    Result Read(const char* from, const char* to, bool atEnd, std::size_t depth, const char*& next);
    const FlatJson& value() const { return value_; }
    // The same check of the text alone, nothing kept.
    Result Check(const char* from, const char* to, bool atEnd, std::size_t depth, const char*& next);
    // A key stood twice in one object (the library keeps its last value only).
    bool repeatedKey() const { return repeatedKey_; }

private:
    void Start(const char* from, const char* to, bool atEnd);
    Result Value(FlatJson& out, std::size_t depth);
    Result Object(FlatJson& out, std::size_t depth);
    Result ArrayOf(FlatJson& out, std::size_t depth);
    Result Item(FlatJson& out, std::size_t depth);
    Result StringAt(std::string_view& out);
    Result Space();
    Result After(char close, bool& closed);
    void NoteRepeats(const FlatMember* members, std::size_t count);

    template <typename T>
    class Pending;

    std::size_t limit_;
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    bool atEnd_ = false;
    bool repeatedKey_ = false;
    FlatArena arena_;
    std::vector<FlatJson> items_;      // the items of the arrays being read, innermost last
    std::vector<FlatMember> members_;  // likewise the members of objects
    std::string decoded_;
    FlatJson value_;
};

}  // namespace host
