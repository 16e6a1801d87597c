#include "descriptions/description_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "descriptions/input_file.h"
#include "descriptions/json_fields.h"
#include "descriptions/json_tokens.h"
#include "descriptions/utf_text.h"

namespace host {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kWindowBytes = 64 * 1024;

std::string CannotRead(const std::filesystem::path& file)
{
    return file.string() + ": cannot be read (" + std::strerror(errno) + ")";
}

// The text of a pass: a window over the file, moved on as the pass reads, or standard input's
// text held whole. Offsets count bytes from the start of the text.
class TextWindow {
public:
    explicit TextWindow(std::string_view held) : begin_(held.data()), end_(held.data() + held.size()), atEnd_(true) {}
    explicit TextWindow(const DescriptionText& text) : file_(text.file())
    {
        if (const std::string* held = text.held()) {
            begin_ = held->data();
            end_ = begin_ + held->size();
            atEnd_ = true;
            return;
        }
        fd_ = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            throw DescriptionError(CannotRead(file_));
        }
        capacity_ = kWindowBytes;
        buffer_ = std::make_unique<char[]>(capacity_);
        begin_ = end_ = buffer_.get();
    }
    ~TextWindow()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    const char* end() const { return end_; }
    bool atEnd() const { return atEnd_; }
    std::uint64_t Offset(const char* p) const { return base_ + static_cast<std::uint64_t>(p - begin_); }
    const char* At(std::uint64_t offset) const { return begin_ + (offset - base_); }

    // Reads on; the bytes from `keep` on stay in the window (the window grows when they fill
    // most of it). False when the text had ended already.
    bool More(std::uint64_t keep)
    {
        if (atEnd_) {
            return false;
        }
        const std::size_t kept = static_cast<std::size_t>(end_ - At(keep));
        if (kept > capacity_ / 2) {
            auto larger = std::make_unique<char[]>(capacity_ * 2);
            std::memcpy(larger.get(), At(keep), kept);
            buffer_ = std::move(larger);
            capacity_ *= 2;
        } else {
            std::memmove(buffer_.get(), At(keep), kept);
        }
        base_ = keep;
        begin_ = buffer_.get();
        end_ = begin_ + kept;
        for (;;) {
            const ssize_t got = read(fd_, buffer_.get() + kept, capacity_ - kept);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                throw DescriptionError(CannotRead(file_));
            }
            if (got == 0) {
                atEnd_ = true;
            }
            end_ += got;
            return true;
        }
    }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    const char* begin_ = nullptr;
    const char* end_ = nullptr;
    std::uint64_t base_ = 0;  // the offset of begin_
    bool atEnd_ = false;
};

// The library's parse events, dropped, and its message when the text is not JSON.
class SyntaxMessage final : public Json::json_sax_t {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_object() override { return true; }
    bool end_array() override { return true; }
    bool key(string_t&) override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        message = e.what();
        return false;
    }

    std::string message;
};

std::string LibraryMessage(const DescriptionText& text)
{
    const std::string message = JsonLibraryFault(text);
    // The library takes what the host's reader refused: the reader is at fault, and says so.
    return message.empty() ? std::string("the host's reader refused it") : message;
}

// Reads a description's text by the JSON library's rules, checking its nesting on the way, and
// splits it into the head and the pages. A pages array is the value of "pages" at the top level
// or in an object of the top level's "documents" array; a page is a value in a pages array.
class DescriptionScanner {
public:
    enum class Pass {
        Check,  // the text alone
        Head,   // also its head's text and the page counts
        Pages,  // each page read and handed over
    };
    struct Fault {
        bool tooDeep = false;  // else not JSON
        std::string path;      // of the value too deep
    };

    // With Pass::Pages, the pages of documents before firstDocument are only checked, not read.
    DescriptionScanner(TextWindow& window, Pass pass, const PageValueUse* use = nullptr, std::size_t firstDocument = 0)
        : window_(window), pass_(pass), use_(use), firstDocument_(firstDocument), reader_(kDescriptionNestingLimit)
    {
    }

    // False on a fault, or when `use` stopped.
    bool Run();

    const std::optional<Fault>& fault() const { return fault_; }
    std::string TakeHead() { return std::move(head_); }
    std::vector<std::size_t> TakeCounts() { return std::move(counts_); }

private:
    enum class Role : std::uint8_t { Other, Top, Documents, Document, Pages };
    enum class Expect : std::uint8_t { Value, FirstValue, Key, FirstKey, Colon, Next, End };

    struct Place {
        Role role = Role::Other;
        bool array = false;
        bool inPage = false;     // a page or inside one
        bool pageStart = false;  // a page
        std::size_t document = 0;
    };
    struct Frame {
        Place place;
        std::size_t count = 0;  // an array's values so far
        std::string key;        // an object's current key
    };

    Place Next(bool array) const;
    bool StartValue();
    bool Page(const Place& place);
    bool Scalar(const Place& place);
    bool Skipped(const Place& place);
    bool Key();
    void Ended(const Place& done);
    void Close();
    bool Bad();
    bool TooDeep();
    // Reads on, keeping the bytes from `keep`; p_ stays where it was in the text.
    bool More(const char* keep);
    void CopyHead(const char* to);

    TextWindow& window_;
    Pass pass_;
    const PageValueUse* use_;
    std::size_t firstDocument_;
    const char* p_ = nullptr;
    Expect expect_ = Expect::Value;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;  // frames in use
    std::optional<Fault> fault_;
    // The head's text: bytes from copied_ on are still to be copied unless inside a pages array.
    std::string head_;
    std::uint64_t copied_ = 0;
    bool copying_ = true;
    std::vector<std::size_t> counts_;
    FlatJsonReader reader_;
};

bool DescriptionScanner::More(const char* keep)
{
    const std::uint64_t at = window_.Offset(p_);
    if (pass_ == Pass::Head && copying_) {
        CopyHead(window_.end());
    }
    const bool more = window_.More(window_.Offset(keep));
    p_ = window_.At(at);
    return more;
}

void DescriptionScanner::CopyHead(const char* to)
{
    const std::uint64_t end = window_.Offset(to);
    if (end > copied_) {
        head_.append(window_.At(copied_), static_cast<std::size_t>(end - copied_));
        copied_ = end;
    }
}

bool DescriptionScanner::Bad()
{
    fault_ = Fault{};
    return false;
}

bool DescriptionScanner::TooDeep()
{
    std::string path;
    for (std::size_t i = 0; i < depth_; ++i) {
        const Frame& frame = frames_[i];
        if (frame.place.array) {
            path += "[" + std::to_string(frame.count) + "]";
        } else {
            path += (path.empty() ? "" : ".") + ShortText(frame.key);
        }
    }
    fault_ = Fault{true, std::move(path)};
    return false;
}

DescriptionScanner::Place DescriptionScanner::Next(bool array) const
{
    Place next;
    next.array = array;
    if (depth_ == 0) {
        next.role = array ? Role::Other : Role::Top;
        return next;
    }
    const Frame& parent = frames_[depth_ - 1];
    next.inPage = parent.place.inPage;
    const Role role = parent.place.role;
    if (role == Role::Top && array && parent.key == "pages") {
        next.role = Role::Pages;
    } else if (role == Role::Top && array && parent.key == "documents") {
        next.role = Role::Documents;
    } else if (role == Role::Documents && !array) {
        next.role = Role::Document;
        next.document = parent.count;
    } else if (role == Role::Document && array && parent.key == "pages") {
        next.role = Role::Pages;
        next.document = parent.place.document;
    } else if (role == Role::Pages) {
        next.inPage = true;
        next.pageStart = true;
        next.document = parent.place.document;
    }
    return next;
}

// A value has ended: counted in its array, and counted as a page when one.
void DescriptionScanner::Ended(const Place& done)
{
    if (depth_ > 0) {
        ++frames_[depth_ - 1].count;
    }
    if (done.pageStart && pass_ == Pass::Head) {
        ++counts_[done.document];
    }
    expect_ = depth_ == 0 ? Expect::End : Expect::Next;
}

void DescriptionScanner::Close()
{
    const Place done = frames_[--depth_].place;
    if (done.role == Role::Pages && pass_ == Pass::Head) {
        copied_ = window_.Offset(p_ - 1);  // the closing bracket on
        copying_ = true;
    }
    Ended(done);
}

bool DescriptionScanner::StartValue()
{
    const char c = *p_;
    const bool container = c == '{' || c == '[';
    const Place next = Next(c == '[');
    if (next.pageStart && pass_ == Pass::Pages && next.document >= firstDocument_) {
        return Page(next);
    }
    if (!container) {
        return Scalar(next);
    }
    if (next.role == Role::Other) {
        if (Skipped(next)) {
            return true;
        }
        if (fault_) {
            return false;
        }
    }
    if (depth_ + 1 > kDescriptionNestingLimit) {
        return TooDeep();
    }
    if (frames_.size() == depth_) {
        frames_.emplace_back();
    }
    Frame& frame = frames_[depth_++];
    frame.place = next;
    frame.count = 0;
    frame.key.clear();
    ++p_;
    expect_ = next.array ? Expect::FirstValue : Expect::FirstKey;
    if (next.role == Role::Pages && pass_ == Pass::Head) {
        if (counts_.size() <= next.document) {
            counts_.resize(next.document + 1, 0);
        }
        if (copying_) {
            CopyHead(p_);  // through the opening bracket
            copying_ = false;
        }
    }
    return true;
}

// Nothing inside an array or object that has no part in the head's structure has one either: it
// is checked whole at once, nothing kept. False when it nests too deep, for the step-by-step
// scan to name where.
bool DescriptionScanner::Skipped(const Place& place)
{
    for (;;) {
        const char* next = nullptr;
        const FlatJsonReader::Result result = reader_.Check(p_, window_.end(), window_.atEnd(), depth_, next);
        if (result == FlatJsonReader::Result::Done) {
            p_ = next;
            Ended(place);
            return true;
        }
        if (result == FlatJsonReader::Result::TooDeep) {
            return false;
        }
        if (result == FlatJsonReader::Result::Bad || !More(p_)) {
            return Bad();
        }
    }
}

bool DescriptionScanner::Scalar(const Place& place)
{
    for (;;) {
        const char c = *p_;
        const char* next = nullptr;
        json::Scan scan = json::Scan::Bad;
        if (c == '"') {
            bool escaped = false;
            scan = json::ScanString(p_, window_.end(), next, escaped);
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            scan = json::ScanNumber(p_, window_.end(), window_.atEnd(), next, nullptr);
        } else if (c == 't' || c == 'f' || c == 'n') {
            json::Literal literal{};
            scan = json::ScanLiteral(p_, window_.end(), next, literal);
        }
        if (scan == json::Scan::Done) {
            p_ = next;
            Ended(place);
            return true;
        }
        if (scan == json::Scan::Bad || !More(p_)) {
            return Bad();
        }
    }
}

bool DescriptionScanner::Key()
{
    for (;;) {
        const char* next = nullptr;
        bool escaped = false;
        const json::Scan scan = json::ScanString(p_, window_.end(), next, escaped);
        if (scan == json::Scan::Done) {
            std::string& key = frames_[depth_ - 1].key;
            if (escaped) {
                key.clear();
                json::DecodeString(p_ + 1, next - 1, key);
            } else {
                key.assign(p_ + 1, next - 1);
            }
            p_ = next;
            expect_ = Expect::Colon;
            return true;
        }
        if (scan == json::Scan::Bad || !More(p_)) {
            return Bad();
        }
    }
}

bool DescriptionScanner::Page(const Place& place)
{
    for (;;) {
        const char* next = nullptr;
        const FlatJsonReader::Result result = reader_.Read(p_, window_.end(), window_.atEnd(), depth_, next);
        if (result == FlatJsonReader::Result::Done) {
            const PageText page{reader_.value(), std::string_view(p_, static_cast<std::size_t>(next - p_)),
                                reader_.repeatedKey()};
            if (!(*use_)(place.document, frames_[depth_ - 1].count, page)) {
                return false;
            }
            p_ = next;
            Ended(place);
            return true;
        }
        if (result != FlatJsonReader::Result::More || !More(p_)) {
            return Bad();  // named by the check of the whole text
        }
    }
}

bool DescriptionScanner::Run()
{
    p_ = window_.At(0);
    // A byte order mark may open the text, as the library allows.
    while (window_.end() - p_ < 3 && More(p_)) {
    }
    if (p_ < window_.end() && static_cast<unsigned char>(*p_) == 0xEF) {
        if (window_.end() - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
            static_cast<unsigned char>(p_[2]) != 0xBF) {
            return Bad();
        }
        p_ += 3;
    }
    for (;;) {
        while (p_ < window_.end() && json::IsSpace(*p_)) {
            ++p_;
        }
        if (p_ == window_.end() && More(p_)) {
            continue;
        }
        // The library takes a NUL byte where a token may start for the end of the text, as a
        // string's terminator: what follows it is not read.
        if (p_ == window_.end() || *p_ == '\0') {
            if (expect_ != Expect::End) {
                return Bad();
            }
            if (pass_ == Pass::Head) {
                CopyHead(p_);
            }
            return true;
        }
        const char c = *p_;
        bool ok = true;
        switch (expect_) {
        case Expect::FirstValue:
            if (c == ']') {
                ++p_;
                Close();
                break;
            }
            [[fallthrough]];
        case Expect::Value:
            ok = StartValue();
            break;
        case Expect::FirstKey:
            if (c == '}') {
                ++p_;
                Close();
                break;
            }
            [[fallthrough]];
        case Expect::Key:
            ok = c == '"' ? Key() : Bad();
            break;
        case Expect::Colon:
            ok = c == ':' ? (++p_, expect_ = Expect::Value, true) : Bad();
            break;
        case Expect::Next: {
            const bool array = frames_[depth_ - 1].place.array;
            if (c == ',') {
                ++p_;
                expect_ = array ? Expect::Value : Expect::Key;
            } else if (c == (array ? ']' : '}')) {
                ++p_;
                Close();
            } else {
                ok = Bad();
            }
            break;
        }
        case Expect::End:
            ok = Bad();
            break;
        }
        if (!ok) {
            return false;
        }
    }
}

std::string TooDeepMessage(const std::string& name, const std::string& path)
{
    return name + ": " + (path.empty() ? std::string("the top level") : path) + ": nested deeper than " +
           std::to_string(kDescriptionNestingLimit) + " levels";
}

// The fault of a text that a pass found: too deep, or not JSON in the library's words.
[[noreturn]] void RaiseFault(const DescriptionText& text, const DescriptionScanner::Fault& fault)
{
    const std::string name = DescriptionFileName(text.file());
    if (fault.tooDeep) {
        throw DescriptionError(TooDeepMessage(name, fault.path));
    }
    throw DescriptionError(NotJsonMessage(text.file(), LibraryMessage(text)));
}

}  // namespace

std::string JsonLibraryFault(const DescriptionText& text)
{
    SyntaxMessage sax;
    if (const std::string* held = text.held()) {
        Json::sax_parse(*held, &sax);
    } else {
        std::ifstream in(text.file(), std::ios::binary);
        if (!in) {
            throw DescriptionError(CannotRead(text.file()));
        }
        Json::sax_parse(in, &sax);
    }
    return sax.message;
}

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
        throw DescriptionError(CannotRead(file));
    }
}

DescriptionHead ReadDescriptionHead(const DescriptionText& text)
{
    TextWindow window(text);
    DescriptionScanner scanner(window, DescriptionScanner::Pass::Head);
    if (!scanner.Run()) {
        RaiseFault(text, *scanner.fault());
    }
    DescriptionHead head;
    try {
        head.value = Json::parse(scanner.TakeHead());
    } catch (const Json::parse_error& e) {
        throw DescriptionError(NotJsonMessage(text.file(), e.what()));
    }
    head.pageCounts = scanner.TakeCounts();
    return head;
}

bool ForEachPageValue(const DescriptionText& text, const PageValueUse& use, std::size_t firstDocument)
{
    TextWindow window(text);
    DescriptionScanner scanner(window, DescriptionScanner::Pass::Pages, &use, firstDocument);
    if (scanner.Run()) {
        return true;
    }
    if (!scanner.fault()) {
        return false;  // `use` stopped
    }
    // The text changed since its head was read: the check of the whole text names the fault.
    TextWindow again(text);
    DescriptionScanner check(again, DescriptionScanner::Pass::Check);
    if (!check.Run()) {
        RaiseFault(text, *check.fault());
    }
    throw DescriptionError(DescriptionFileName(text.file()) + ": changed while it was read");
}

bool CheckDescriptionText(std::string_view text, const std::string& name)
{
    TextWindow window(text);
    DescriptionScanner scanner(window, DescriptionScanner::Pass::Check);
    if (scanner.Run()) {
        return true;
    }
    if (scanner.fault()->tooDeep) {
        throw DescriptionError(TooDeepMessage(name, scanner.fault()->path));
    }
    return false;
}

}  // namespace host
