/*
 * Parses JSON text into a tree of small values that point into the text and into an arena, and
 * compares such trees with the JSON library's values. Read goes down through Value, ArrayOf and
 * Object; each container gathers its children in a Pending and then moves them into the arena as
 * one run. Strings without escapes are views of the input, so the text must outlive the tree, and
 * the next Read resets the arena, which ends the earlier tree. Check walks the same grammar
 * without building anything. Both tell text that is cut short (More) from text that is wrong
 * (Bad), so a caller can come back with more input.
 */
#include "descriptions/flat_json.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_set>

#include "descriptions/json_tokens.h"

namespace host {

namespace {

// The least size of a new block; a larger request gets a block of its own size.
constexpr std::size_t kBlockBytes = 64 * 1024;

// Keys are short and mostly differ in length or in their first letters: compared here.
bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

bool NumbersEqual(const nlohmann::json& a, const FlatJson& b)
{
    // The library's rules: a whole number against a real one as doubles, signed against unsigned
    // as signed.
    using value_t = nlohmann::json::value_t;
    const value_t at = a.type();
    const value_t bt = b.type();
    // Whole numbers are turned into doubles once either side is real, so 3 equals 3.0. Without a
    // real side the comparison stays in 64-bit integers, which keeps digits a double would lose.
    if (at == value_t::number_float || bt == value_t::number_float) {
        if (at == value_t::number_unsigned && bt == value_t::number_float) {
            return static_cast<double>(a.get<std::uint64_t>()) == b.get<double>();
        }
        if (bt == value_t::number_unsigned && at == value_t::number_float) {
            return a.get<double>() == static_cast<double>(b.get<std::uint64_t>());
        }
        return a.get<double>() == b.get<double>();
    }
    if (at == value_t::number_unsigned && bt == value_t::number_unsigned) {
        return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    }
    return a.get<std::int64_t>() == b.get<std::int64_t>();
}

}  // namespace

// Searches in order, so the first of several equal keys is found. Null means either no such key or
// not an object.
const FlatJson* FlatJson::Find(std::string_view key) const
{
    if (!is_object()) {
        return nullptr;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (SameKey(members_[i].key, key)) {
            return &members_[i].value;
        }
    }
    return nullptr;
}

// Throws for a missing key, and with the same message when this value is not an object, since Find
// gives null for both.
const FlatJson& FlatJson::at(std::string_view key) const
{
    const FlatJson* found = Find(key);
    if (found == nullptr) {
        throw FlatJsonTypeError("key '" + std::string(key) + "' not found");
    }
    return *found;
}

std::span<const FlatMember> FlatJson::items() const
{
    if (!is_object()) {
        // An empty library value of the same type is made only to get the type's name for the
        // message.
        throw FlatJsonTypeError("cannot use items() with " + std::string(nlohmann::json(type_).type_name()));
    }
    return {members_, count_};
}

std::string_view FlatJson::text() const
{
    if (!is_string()) {
        throw FlatJsonTypeError("type must be string");
    }
    return {characters_, count_};
}

FlatJson FlatJson::Boolean(bool value)
{
    FlatJson v(value_t::boolean);
    v.boolean_ = value;
    return v;
}

FlatJson FlatJson::Integer(std::int64_t value)
{
    FlatJson v(value_t::number_integer);
    v.integer_ = value;
    return v;
}

FlatJson FlatJson::Unsigned(std::uint64_t value)
{
    FlatJson v(value_t::number_unsigned);
    v.whole_ = value;
    return v;
}

FlatJson FlatJson::Float(double value)
{
    FlatJson v(value_t::number_float);
    v.real_ = value;
    return v;
}

// Keeps the pointer and length without copying, so the characters must outlive the value. Array
// and Object below treat their runs the same way.
FlatJson FlatJson::String(std::string_view value)
{
    FlatJson v(value_t::string);
    v.characters_ = value.data();
    v.count_ = value.size();
    return v;
}

FlatJson FlatJson::Array(const FlatJson* items, std::size_t count)
{
    FlatJson v(value_t::array);
    v.items_ = items;
    v.count_ = count;
    return v;
}

FlatJson FlatJson::Object(const FlatMember* members, std::size_t count)
{
    FlatJson v(value_t::object);
    v.members_ = members;
    v.count_ = count;
    return v;
}

// One shared value for the whole program, so a reference to it stays good.
const FlatJson& FlatJson::EmptyArray()
{
    static const FlatJson empty = Array(nullptr, 0);
    return empty;
}

bool operator==(const nlohmann::json& a, const FlatJson& b)
{
    using value_t = nlohmann::json::value_t;
    // Numbers go first because the type check below would part a signed 1 from an unsigned 1 or a
    // real 1.0.
    if (a.is_number() && b.is_number()) {
        return NumbersEqual(a, b);
    }
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case value_t::null:
        return true;
    case value_t::boolean:
        return a.get<bool>() == b.get<bool>();
    case value_t::string:
        return a.get_ref<const std::string&>() == b.text();
    case value_t::array:
        // The sizes must agree before the loop, which indexes b by a's length.
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    case value_t::object: {
        // Keys repeated in `b` count once, as the library keeps them.
        std::unordered_set<std::string_view> keys;
        for (const FlatMember& member : b.items()) {
            keys.insert(member.key);
        }
        // With equally many distinct keys, finding each key of a in b is enough to show that the
        // key sets match. So {"a":1,"a":2} equals the library's {"a":2}: one distinct key, and its
        // last value is compared.
        if (keys.size() != a.size()) {
            return false;
        }
        for (const auto& [key, value] : a.items()) {
            const FlatJson* other = nullptr;
            for (const FlatMember& member : b.items()) {
                if (member.key == key) {
                    other = &member.value;  // the last one, as the library keeps it
                }
            }
            if (other == nullptr || !(value == *other)) {
                return false;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

void* FlatArena::AllocateInNextBlock(std::size_t bytes)
{
    // The blocks of an earlier reading first, then a new one.
    std::size_t next = next_ == nullptr ? 0 : block_ + 1;
    // Blocks too small for this request are passed over and stay unused until the next Reset.
    while (next < blocks_.size() && sizes_[next] < bytes) {
        ++next;
    }
    if (next == blocks_.size()) {
        // A request of 100 bytes makes a block of 65536, one of 70000 makes a block of exactly
        // 70000. Growing the vector moves only the owning pointers, so values already handed out
        // stay in place.
        const std::size_t size = std::max(bytes, kBlockBytes);
        blocks_.push_back(std::make_unique<std::byte[]>(size));
        sizes_.push_back(size);
    }
    block_ = next;
    next_ = blocks_[block_].get() + bytes;
    end_ = blocks_[block_].get() + sizes_[block_];
    return blocks_[block_].get();
}

// Keeps the blocks for reuse and runs no destructors; whatever was handed out before may now be
// overwritten.
void FlatArena::Reset()
{
    block_ = 0;
    next_ = blocks_.empty() ? nullptr : blocks_[0].get();
    end_ = blocks_.empty() ? nullptr : blocks_[0].get() + sizes_[0];
}

// Reads one value from the start of the text; what follows it is left to the caller. Only Done
// sets next, to the place just past the value. Depth is the number of containers already open
// around it.
FlatJsonReader::Result FlatJsonReader::Read(const char* from, const char* to, bool atEnd, std::size_t depth,
                                            const char*& next)
{
    Start(from, to, atEnd);
    arena_.Reset();
    items_.clear();
    members_.clear();
    const Result result = Value(value_, depth);
    if (result == Result::Done) {
        next = p_;
    }
    return result;
}

// Uses only its own variables and the depth limit, so the last value read and its arena stay as
// they are.
FlatJsonReader::Result FlatJsonReader::Check(const char* from, const char* to, bool atEnd, std::size_t depth,
                                             const char*& next)
{
    // The text alone, without a call for each value: the open arrays and objects are bits of one
    // word (the limit is at most 64 deep), the state is what may come next.
    enum class Expect { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose };
    // What running out of text means: wrong if no more will come, otherwise a request for more.
    const Result cut = atEnd ? Result::Bad : Result::More;
    const char* p = from;
    std::uint64_t arrays = 0;  // bit n: the container n levels down is an array
    std::size_t open = 0;
    Expect expect = Expect::Value;
    for (;;) {
        while (p < to && json::IsSpace(*p)) {
            ++p;
        }
        if (p == to) {
            return cut;
        }
        const char c = *p;
        bool ended = false;  // a value ended: a scalar, or a container closed
        switch (expect) {
        case Expect::ValueOrClose:
            // A close is accepted here only straight after '['. After a comma the state is Value,
            // where ']' starts no token, so [] passes and [1,] is Bad.
            if (c == ']') {
                ++p;
                --open;
                ended = true;
                break;
            }
            [[fallthrough]];
        case Expect::Value: {
            if (c == '[' || c == '{') {
                // With depth 0 and a limit of 2, the third bracket of [[[ has open = 2, and 0 + 2
                // + 1 > 2 stops it. The test for 64 also keeps the shift below within the word.
                if (depth + open + 1 > limit_ || open == 64) {
                    return Result::TooDeep;
                }
                const std::uint64_t bit = std::uint64_t{1} << open;
                // The bit is cleared for an object because an array closed earlier at this level
                // may have left it set.
                arrays = c == '[' ? arrays | bit : arrays & ~bit;
                ++open;
                ++p;
                expect = c == '[' ? Expect::ValueOrClose : Expect::KeyOrClose;
                continue;
            }
            const char* after = nullptr;
            json::Scan scan = json::Scan::Bad;
            if (c == '"') {
                bool escaped = false;
                scan = json::ScanString(p, to, after, escaped);
            } else if (c == '-' || json::IsDigit(c)) {
                // A number has no closing mark, so at the end of the buffer more digits might
                // follow; atEnd tells the scanner whether they can. The value is not needed, hence
                // the null.
                scan = json::ScanNumber(p, to, atEnd, after, nullptr);
            } else if (c == 't' || c == 'f' || c == 'n') {
                json::Literal literal{};
                scan = json::ScanLiteral(p, to, after, literal);
            }
            if (scan != json::Scan::Done) {
                return scan == json::Scan::More ? cut : Result::Bad;
            }
            p = after;
            ended = true;
            break;
        }
        case Expect::KeyOrClose:
            if (c == '}') {
                ++p;
                --open;
                ended = true;
                break;
            }
            [[fallthrough]];
        case Expect::Key: {
            const char* after = nullptr;
            bool escaped = false;
            const json::Scan scan = c == '"' ? json::ScanString(p, to, after, escaped) : json::Scan::Bad;
            if (scan != json::Scan::Done) {
                return scan == json::Scan::More ? cut : Result::Bad;
            }
            p = after;
            expect = Expect::Colon;
            continue;
        }
        case Expect::Colon:
            if (c != ':') {
                return Result::Bad;
            }
            ++p;
            expect = Expect::Value;
            continue;
        case Expect::CommaOrClose: {
            // The innermost container is at bit open - 1. This state is entered only while
            // something is open, so the shift is not negative.
            const bool array = (arrays >> (open - 1)) & 1;
            if (c == ',') {
                ++p;
                expect = array ? Expect::Value : Expect::Key;
                continue;
            }
            if (c != (array ? ']' : '}')) {
                return Result::Bad;
            }
            ++p;
            --open;
            ended = true;
            break;
        }
        }
        // The outermost value is complete. A scalar with nothing around it ends here as well.
        if (ended && open == 0) {
            next = p;
            return Result::Done;
        }
        expect = Expect::CommaOrClose;
    }
}

void FlatJsonReader::Start(const char* from, const char* to, bool atEnd)
{
    p_ = from;
    end_ = to;
    atEnd_ = atEnd;
    repeatedKey_ = false;
}

// Done promises that p_ is before end_, and the callers read *p_ on the strength of that.
inline FlatJsonReader::Result FlatJsonReader::Space()
{
    // Cast because char may be signed: bytes from 0x80 up would otherwise be negative and miss
    // this test.
    if (p_ < end_ && static_cast<unsigned char>(*p_) > ' ') {
        return Result::Done;  // the common case: no space between tokens
    }
    while (p_ < end_ && json::IsSpace(*p_)) {
        ++p_;
    }
    if (p_ < end_) {
        return Result::Done;
    }
    return atEnd_ ? Result::Bad : Result::More;
}

// The items or members of one array or object while it is read: the first few here, any more on
// the reader's stack (`spill`, shared by the containers being read, innermost last).
template <typename T>
class FlatJsonReader::Pending {
public:
    // Remembers how high the shared stack was, so this container's entries start at base_ and the
    // outer ones stay below.
    explicit Pending(std::vector<T>& spill) : spill_(spill), base_(spill.size()) {}
    // Runs on early returns too, so a failed inner container leaves nothing on the stack. An outer
    // container can then go on adding right after its own entries.
    ~Pending() { spill_.resize(base_); }

    void Add(const T& value)
    {
        if (count_ < kHere) {
            new (Here() + count_++) T(value);
            return;
        }
        // The ninth entry moves the first eight over before it is added, so the run on the stack
        // is whole and in order. Up to eight, the stack is not touched.
        if (count_ == kHere) {
            spill_.insert(spill_.end(), Here(), Here() + kHere);
        }
        spill_.push_back(value);
        ++count_;
    }
    std::size_t size() const { return count_; }
    // Into the arena, in one run.
    const T* MoveTo(FlatArena& arena)
    {
        auto* run = static_cast<T*>(arena.Allocate(count_ * sizeof(T)));
        // The address is taken only now, since the vector may have moved its storage while it
        // grew.
        const T* from = count_ <= kHere ? Here() : spill_.data() + base_;
        std::uninitialized_copy(from, from + count_, run);
        return run;
    }

private:
    // Entries are copied into the arena and dropped without destructors, which is right only for
    // trivial types.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static constexpr std::size_t kHere = 8;
    T* Here() { return std::launder(reinterpret_cast<T*>(here_)); }

    std::vector<T>& spill_;
    std::size_t base_;
    std::size_t count_ = 0;
    alignas(T) std::byte here_[kHere * sizeof(T)];  // left unset until used
};

// After an item or member: the comma before the next one, or `close`.
inline FlatJsonReader::Result FlatJsonReader::After(char close, bool& closed)
{
    if (const Result space = Space(); space != Result::Done) {
        return space;
    }
    // The comma is consumed but the closing mark is not: the caller steps over it once, which also
    // serves the empty container.
    closed = *p_ == close;
    if (!closed && *p_ != ',') {
        return Result::Bad;
    }
    if (!closed) {
        ++p_;
    }
    return Result::Done;
}

namespace {

FlatJsonReader::Result Of(json::Scan scan, bool atEnd)
{
    switch (scan) {
    case json::Scan::Done:
        return FlatJsonReader::Result::Done;
    case json::Scan::More:
        return atEnd ? FlatJsonReader::Result::Bad : FlatJsonReader::Result::More;
    case json::Scan::Bad:
        break;
    }
    return FlatJsonReader::Result::Bad;
}

}  // namespace

FlatJsonReader::Result FlatJsonReader::StringAt(std::string_view& out)
{
    const char* next = nullptr;
    bool escaped = false;
    const Result result = Of(json::ScanString(p_, end_, next, escaped), atEnd_);
    if (result != Result::Done) {
        return result;
    }
    // Next is just past the closing quote. For "abc" it lies 5 characters on, and taking off the
    // two quotes leaves 3.
    if (!escaped) {
        out = std::string_view(p_ + 1, static_cast<std::size_t>(next - p_ - 2));
    } else {
        decoded_.clear();
        json::DecodeString(p_ + 1, next - 1, decoded_);
        // The scratch buffer is reused by the next escaped string, so the decoded text needs a
        // copy that lasts as long as the tree.
        char* copy = static_cast<char*>(arena_.Allocate(decoded_.size() + 1));
        std::memcpy(copy, decoded_.data(), decoded_.size());
        out = std::string_view(copy, decoded_.size());
    }
    p_ = next;
    return Result::Done;
}

// Picks the reader by the first character of the token. The value in out counts only when the
// result is Done.
FlatJsonReader::Result FlatJsonReader::Value(FlatJson& out, std::size_t depth)
{
    if (const Result space = Space(); space != Result::Done) {
        return space;
    }
    const char c = *p_;
    if (c == '{') {
        return Object(out, depth);
    }
    if (c == '[') {
        return ArrayOf(out, depth);
    }
    if (c == '"') {
        std::string_view text;
        const Result result = StringAt(text);
        out = FlatJson::String(text);
        return result;
    }
    const char* next = nullptr;
    if (c == '-' || (c >= '0' && c <= '9')) {
        json::Number number;
        const Result result = Of(json::ScanNumber(p_, end_, atEnd_, next, &number), atEnd_);
        if (result == Result::Done) {
            p_ = next;
            out = number.kind == json::Number::Kind::Unsigned  ? FlatJson::Unsigned(number.whole)
                  : number.kind == json::Number::Kind::Integer ? FlatJson::Integer(number.integer)
                                                               : FlatJson::Float(number.real);
        }
        return result;
    }
    if (c == 't' || c == 'f' || c == 'n') {
        json::Literal literal{};
        const Result result = Of(json::ScanLiteral(p_, end_, next, literal), atEnd_);
        if (result == Result::Done) {
            p_ = next;
            out = literal == json::Literal::Null ? FlatJson::Null()
                                                 : FlatJson::Boolean(literal == json::Literal::True);
        }
        return result;
    }
    return Result::Bad;
}

// An array's item: most are numbers (points, colours), read here without a call for each.
inline FlatJsonReader::Result FlatJsonReader::Item(FlatJson& out, std::size_t depth)
{
    // The end is tested because the comma before may have been the last character. That case, and
    // an item with space before it, go to Value, which skips space and reports the end.
    if (p_ < end_ && (json::IsDigit(*p_) || *p_ == '-')) {
        const char* next = nullptr;
        json::Number number;
        const Result result = Of(json::ScanNumber(p_, end_, atEnd_, next, &number), atEnd_);
        if (result == Result::Done) {
            p_ = next;
            out = number.kind == json::Number::Kind::Unsigned  ? FlatJson::Unsigned(number.whole)
                  : number.kind == json::Number::Kind::Integer ? FlatJson::Integer(number.integer)
                                                               : FlatJson::Float(number.real);
        }
        return result;
    }
    return Value(out, depth);
}

FlatJsonReader::Result FlatJsonReader::ArrayOf(FlatJson& out, std::size_t depth)
{
    // Tested on entry, before going deeper, so the limit also bounds the recursion.
    if (depth + 1 > limit_) {
        return Result::TooDeep;
    }
    ++p_;
    // Most arrays are short (a point, a colour): their items wait here, the rest in items_.
    Pending<FlatJson> pending(items_);
    if (const Result space = Space(); space != Result::Done) {
        return space;
    }
    if (*p_ != ']') {
        for (;;) {
            FlatJson item;
            if (const Result result = Item(item, depth + 1); result != Result::Done) {
                return result;
            }
            pending.Add(item);
            bool closed = false;
            if (const Result result = After(']', closed); result != Result::Done) {
                return result;
            }
            if (closed) {
                break;
            }
        }
    }
    // Steps over the ']' that either the empty test or After left in place.
    ++p_;
    const std::size_t count = pending.size();
    out = FlatJson::Array(pending.MoveTo(arena_), count);
    return Result::Done;
}

FlatJsonReader::Result FlatJsonReader::Object(FlatJson& out, std::size_t depth)
{
    if (depth + 1 > limit_) {
        return Result::TooDeep;
    }
    ++p_;
    Pending<FlatMember> pending(members_);
    if (const Result space = Space(); space != Result::Done) {
        return space;
    }
    if (*p_ != '}') {
        for (;;) {
            // Also refuses a trailing comma: in {"a":1,} the next character is '}' and not a
            // quote.
            if (*p_ != '"') {
                return Result::Bad;
            }
            FlatMember member;
            if (const Result result = StringAt(member.key); result != Result::Done) {
                return result;
            }
            if (const Result space = Space(); space != Result::Done) {
                return space;
            }
            if (*p_ != ':') {
                return Result::Bad;
            }
            ++p_;
            if (const Result result = Value(member.value, depth + 1); result != Result::Done) {
                return result;
            }
            pending.Add(member);
            bool closed = false;
            if (const Result result = After('}', closed); result != Result::Done) {
                return result;
            }
            if (closed) {
                break;
            }
            // The loop starts by reading *p_, so space must be skipped and the end ruled out here.
            // ArrayOf needs no such step because Item handles both.
            if (const Result space = Space(); space != Result::Done) {
                return space;
            }
        }
    }
    ++p_;
    const std::size_t count = pending.size();
    const FlatMember* members = pending.MoveTo(arena_);
    NoteRepeats(members, count);
    out = FlatJson::Object(members, count);
    return Result::Done;
}

void FlatJsonReader::NoteRepeats(const FlatMember* members, std::size_t count)
{
    if (repeatedKey_ || count < 2) {
        return;
    }
    // Up to 16 members take at most 16 * 15 / 2 = 120 comparisons and no allocation; larger
    // objects use a hash set so the work does not grow with the square.
    if (count <= 16) {
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (members[i].key == members[j].key) {
                    repeatedKey_ = true;
                    return;
                }
            }
        }
        return;
    }
    std::unordered_set<std::string_view> keys;
    for (std::size_t i = 0; i < count; ++i) {
        if (!keys.insert(members[i].key).second) {
            repeatedKey_ = true;
            return;
        }
    }
}

}  // namespace host
