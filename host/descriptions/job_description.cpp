/*
 * Turns the JSON of a job description into settings, documents and drawing calls.
 * JobDescriptionReader's constructor checks and parses all but the pages; ForEachPage and
 * ForEachPageOf then walk the text and make one page at a time. Each page goes first through
 * ReadQuickly, on the arena's FlatJson, and when that declines through ReadFully, on the JSON
 * library's value. ReadPage and the readers below it are templates over both value types, so the
 * two ways share one set of rules. Faults of the head leave with the file's name, while those of a
 * page carry only its place until ReadJobDescription adds the file.
 */
#include "descriptions/job_description.h"

#include <optional>
#include <string_view>
#include <type_traits>

#include "descriptions/description_schema.h"
#include "descriptions/json_fields.h"
#include "descriptions/utf_text.h"

namespace host {

namespace {

// A page that its FlatJson does not make into calls as the library's value would.
struct FullReadNeeded {};

// Copies the fields of both parts, values included, so the settings do not depend on the parsed
// JSON afterwards. A part that is absent leaves its list empty.
DevmodeSettings ReadDevmode(const JsonObject& holder)
{
    DevmodeSettings settings;
    for (const char* part : {"public", "private"}) {
        if (!holder.Has(part)) {
            continue;
        }
        holder.Object(part);  // raises unless it is an object
        auto& list = std::string(part) == "public" ? settings.publicFields : settings.privateFields;
        for (const auto& [name, value] : holder.Value(part).items()) {
            list.emplace_back(name, value);
        }
    }
    return settings;
}

// The type is tested before the range, so that get is not asked of a string or an array. `key`
// serves only the message: an item of "rect" or "points" is reported under the name of its array.
// 32767 passes, 32768 fails, and so does 1.0, which is a float here.
template <typename Json>
LONG Coordinate(const BasicJsonObject<Json>& call, const char* key, const Json& v)
{
    if (!v.is_number_integer() || v.template get<long long>() < -32768 || v.template get<long long>() > 32767) {
        call.Fail(key, "needs whole numbers from -32768 to 32767");
    }
    return static_cast<LONG>(v.template get<long long>());
}

template <typename Json>
RECTL ReadRect(const BasicJsonObject<Json>& call)
{
    const Json& r = call.Array("rect");
    // The size has to be settled before the items are indexed, since FlatJson's operator[] does
    // not check its index.
    if (r.size() != 4) {
        call.Fail("rect", "needs [left, top, right, bottom]");
    }
    return RECTL{Coordinate(call, "rect", r[0]), Coordinate(call, "rect", r[1]), Coordinate(call, "rect", r[2]),
                 Coordinate(call, "rect", r[3])};
}

// Packs the three values with red lowest: [255, 128, 0] gives 255 | 128 << 8, which is 0x80FF.
// Without a "color" the answer is 0, black.
template <typename Json>
ULONG ReadColor(const BasicJsonObject<Json>& call)
{
    if (!call.Has("color")) {
        return 0;
    }
    const Json& c = call.Array("color");
    if (c.size() != 3) {
        call.Fail("color", "needs [red, green, blue]");
    }
    ULONG rgb = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!c[i].is_number_unsigned() || c[i].template get<unsigned>() > 255) {
            call.Fail("color", "needs values from 0 to 255");
        }
        rgb |= c[i].template get<ULONG>() << (8 * i);
    }
    return rgb;
}

template <typename Json>
std::vector<POINT> ReadPoints(const BasicJsonObject<Json>& call)
{
    std::vector<POINT> points;
    for (const Json& p : call.Array("points")) {
        if (!p.is_array() || p.size() != 2) {
            call.Fail("points", "needs [x, y] pairs");
        }
        points.push_back(POINT{Coordinate(call, "points", p[0]), Coordinate(call, "points", p[1])});
    }
    // Counted after the loop, so a malformed pair is reported ahead of a list that is too short.
    if (points.size() < 2) {
        call.Fail("points", "needs at least two points");
    }
    return points;
}

template <typename Json>
BlitVia ReadVia(const BasicJsonObject<Json>& call)
{
    const std::string via = call.OptionalText("via").value_or("CopyBits");
    if (via == "CopyBits") {
        return BlitVia::CopyBits;
    }
    if (via == "StretchBlt") {
        return BlitVia::StretchBlt;
    }
    if (via == "StretchBltROP") {
        return BlitVia::StretchBltROP;
    }
    if (via == "BitBlt") {
        return BlitVia::BitBlt;
    }
    // No return follows, so this relies on Fail raising in every case.
    call.Fail("via", "needs CopyBits, StretchBlt, StretchBltROP or BitBlt");
}

template <typename Json>
void ReadImageSize(const BasicJsonObject<Json>& call, DrawCall& draw)
{
    draw.imageWidth = static_cast<LONG>(call.Integer("width"));
    draw.imageHeight = static_cast<LONG>(call.Integer("height"));
    if (draw.imageWidth <= 0 || draw.imageHeight <= 0 || draw.imageWidth > 4096 || draw.imageHeight > 4096) {
        // Fail is given no key here, because either of the two sizes may be the one at fault.
        call.Fail("needs a width and height from 1 to 4096");
    }
}

// The files a page's calls name, relative to the job file: a page names the same font file in
// call after call, made into a path once.
class CallFiles {
public:
    explicit CallFiles(const std::filesystem::path& jobFile) : jobFile_(jobFile) {}

    // Remembers only the latest path, so the order A, A, B, A resolves three times. The reference
    // is to a member that the next different path overwrites; callers copy it into their DrawCall
    // at once. For the job file /jobs/a.json, "fonts/x.ttf" becomes /jobs/fonts/x.ttf, and an
    // absolute path stays as it is.
    const std::filesystem::path& Relative(std::string_view path)
    {
        if (!last_ || *last_ != path) {
            const std::filesystem::path p(path);
            resolved_ = p.is_absolute() ? p : jobFile_.parent_path() / p;
            last_ = std::string(path);
        }
        return resolved_;
    }

private:
    // Held by reference, so the job file's path must outlive this object; ReadPage makes one for
    // the length of a single page.
    const std::filesystem::path& jobFile_;
    std::optional<std::string> last_;
    std::filesystem::path resolved_;
};

// Chooses by "call" and fills only the fields of that kind; the rest keep the defaults of
// DrawCall. A new kind needs a branch here, a CallKind and its name in the message of the last
// branch.
template <typename Json>
DrawCall ReadCall(CallFiles& files, const BasicJsonObject<Json>& call)
{
    DrawCall draw;
    draw.where = call.where();
    const std::string kind = call.Text("call");
    if (kind == "escape") {
        draw.kind = CallKind::Escape;
        draw.escapeName = call.OptionalText("name").value_or("");
        const long long code = call.Integer("code");
        // The range is tested on the long long, before the value is narrowed to ULONG.
        if (code < 0 || code > 0xFFFFFFFFLL) {
            call.Fail("code", "is out of range");
        }
        draw.escapeCode = static_cast<ULONG>(code);
        if (call.Has("inputText")) {
            const std::string text = call.Text("inputText");
            draw.escapeInput.assign(text.begin(), text.end());
            // Text input gets a closing zero byte, so "ab" is passed as three bytes; a list under
            // "input" is taken just as it stands.
            draw.escapeInput.push_back(0);
        } else {
            for (const Json& b : call.Array("input", false)) {
                if (!b.is_number_unsigned() || b.template get<unsigned>() > 255) {
                    call.Fail("input", "needs bytes from 0 to 255");
                }
                draw.escapeInput.push_back(static_cast<BYTE>(b.template get<unsigned>()));
            }
        }
        const long long out = call.Integer("outputSize", 0);
        if (out < 0 || out > 65536) {
            call.Fail("outputSize", "needs a size from 0 to 65536");
        }
        draw.escapeOutputSize = static_cast<ULONG>(out);
    } else if (kind == "fillPath" || kind == "strokePath") {
        draw.kind = kind == "fillPath" ? CallKind::FillPath : CallKind::StrokePath;
        draw.points = ReadPoints(call);
        // The default depends on the kind set above: a filled path is closed unless the call says
        // otherwise, a stroked one is left open.
        draw.closed = call.Flag("closed", draw.kind == CallKind::FillPath);
        draw.winding = call.Flag("winding", false);
        draw.lineWidth = call.Number("width", 1);
        draw.geometric = call.Flag("geometric", false);
        if (draw.lineWidth < 0 || draw.lineWidth > 10000) {
            call.Fail("width", "needs a width from 0 to 10000");
        }
        draw.color = ReadColor(call);
    } else if (kind == "rectangle") {
        draw.kind = CallKind::Rectangle;
        draw.rect = ReadRect(call);
        draw.color = ReadColor(call);
        const long long rop = call.Integer("rop", 0xF0F0);
        if (rop < 0 || rop > 0xFFFF) {
            call.Fail("rop", "needs a ROP4 from 0 to 65535");
        }
        draw.rop4 = static_cast<ULONG>(rop);
    } else if (kind == "text") {
        draw.kind = CallKind::Text;
        draw.fontFile = files.Relative(call.TextView("font"));
        draw.fontSize = static_cast<LONG>(call.Integer("size"));
        if (draw.fontSize <= 0 || draw.fontSize > 10000) {
            call.Fail("size", "needs a size from 1 to 10000 device units");
        }
        // Each coordinate is read under its own key, so a fault names "x" or "y".
        draw.origin = POINT{Coordinate(call, "x", call.Value("x")), Coordinate(call, "y", call.Value("y"))};
        draw.text = ToUtf16(call.TextView("string"));
        draw.angle = call.Number("angle", 0);
        draw.bold = call.Flag("bold", false);
        draw.italic = call.Flag("italic", false);
        draw.color = ReadColor(call);
    } else if (kind == "jpeg") {
        draw.kind = CallKind::Jpeg;
        draw.rect = ReadRect(call);
        draw.via = ReadVia(call);
        // A named file makes "width", "height" and "gray" unread: the image's size stays 0 by 0 in
        // the DrawCall. Without one, imageFile stays empty, which marks the image as generated.
        if (call.Has("file")) {
            draw.imageFile = files.Relative(call.TextView("file"));
        } else {
            ReadImageSize(call, draw);
            draw.gray = call.Flag("gray", false);
        }
    } else if (kind == "bitmap") {
        draw.kind = CallKind::Bitmap;
        draw.rect = ReadRect(call);
        draw.via = ReadVia(call);
        ReadImageSize(call, draw);
        draw.bitsPerPixel = static_cast<int>(call.Integer("bits", 24));
        if (draw.bitsPerPixel != 24 && draw.bitsPerPixel != 32) {
            call.Fail("bits", "needs 24 or 32");
        }
    } else {
        call.Fail("call", "\"" + kind + "\" is not a call (escape, fillPath, strokePath, rectangle, text, jpeg, bitmap)");
    }
    return draw;
}

template <typename Json>
PageDescription ReadPage(const std::filesystem::path& file, const BasicJsonObject<Json>& page)
{
    PageDescription parsed;
    // Settled before the calls are read, so the quick way gives such a page up without making
    // calls that would be thrown away.
    if (page.Has("resetDC")) {
        if constexpr (std::is_same_v<Json, FlatJson>) {
            // The DEVMODE's fields are kept as the library's values: such a page is read by it.
            throw FullReadNeeded();
        } else {
            // Has to stay in the else of the if constexpr: ReadDevmode takes only the library's
            // object, and this line would not compile for FlatJson.
            parsed.resetDc = ReadDevmode(page.Object("resetDC"));
        }
    }
    const Json& calls = page.Array("calls", false);
    CallFiles files(file);
    parsed.calls.reserve(calls.size());
    for (std::size_t c = 0; c < calls.size(); ++c) {
        parsed.calls.push_back(ReadCall(files, BasicJsonObject<Json>(calls[c], page.Place("calls", c))));
    }
    return parsed;
}

// Tells three cases apart: a null "document" leaves the name unset, a text sets it (an empty text
// gives a name that is set but empty), and a missing key is a fault. The pages are left empty for
// the caller to fill.
DocumentDescription ReadDocument(const JsonObject& holder)
{
    DocumentDescription document;
    if (holder.Has("document")) {
        const nlohmann::json& name = holder.Value("document");
        if (!name.is_null()) {
            document.name = ToUtf16(holder.Text("document"));
        }
    } else {
        holder.Fail("document", "is missing (null starts the document without a name)");
    }
    holder.Array("pages");  // raises unless it is an array; its pages are read one by one
    return document;
}

// Accepts two forms. With "documents", each entry of the list is a document; without it, the top
// level is itself the one document and holds "document" and "pages" directly.
JobDescription Parse(const std::filesystem::path& file, const nlohmann::json& root)
{
    const JsonObject top(root, "");
    JobDescription job;
    job.file = file;
    job.devmode = ReadDevmode(top);
    job.settings = OptionSettings(top, "settings");
    if (top.Has("documents")) {
        const nlohmann::json& list = top.Array("documents");
        for (std::size_t d = 0; d < list.size(); ++d) {
            job.documents.push_back(ReadDocument(JsonObject(list[d], top.Place("documents", d))));
        }
    } else {
        job.documents.push_back(ReadDocument(top));
    }
    // Only an empty "documents" list gets here, since the other form has just added one.
    if (job.documents.empty()) {
        top.Fail("documents", "needs at least one document");
    }
    return job;
}

// A page's place in its file: "pages[3]" or "documents[1].pages[3]".
std::string PagePlace(bool inDocuments, std::size_t document, std::size_t page)
{
    const std::string pages = "pages[" + std::to_string(page) + "]";
    return inDocuments ? "documents[" + std::to_string(document) + "]." + pages : pages;
}

// Runs `read`, naming the file in every fault it raises.
template <typename Read>
auto NamingTheFile(const std::filesystem::path& file, Read read)
{
    try {
        return read();
    } catch (const DescriptionError& e) {
        // Raised anew with the name in front, so nesting two of these would name the file twice.
        throw DescriptionError(DescriptionFileName(file) + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw DescriptionError(DescriptionFileName(file) + ": " + e.what());
    }
}

// The common case of a page: valid by the quick check of its FlatJson, made into calls from it.
// False for any other page, which ReadFully reads and names the fault of.
bool ReadQuickly(const PageText& text, const std::string& where, PageDescription& page, const std::filesystem::path& file)
{
    // With a repeated key, Find may answer any of the members, while the library keeps the last;
    // such a page is left to ReadFully.
    if (text.repeatedKey || !JobPageQuicklyValid(text.value)) {
        return false;
    }
    try {
        // `page` is assigned only once ReadPage has returned, so it is untouched whenever the
        // answer is false.
        page = ReadPage(file, BasicJsonObject<FlatJson>(text.value, where));
        return true;
    } catch (const FullReadNeeded&) {
        return false;
    } catch (const DescriptionError&) {
        // The fault is dropped here because ReadFully goes over the same page again and raises it
        // from there.
        return false;
    } catch (const FlatJsonTypeError&) {
        return false;
    }
}

// The page as the JSON library's value: checked against the page schema, whose full validator
// names a fault, and made into calls.
PageDescription ReadFully(const std::filesystem::path& file, std::string_view text, const std::string& where)
{
    const nlohmann::json value = nlohmann::json::parse(text);
    // The value is the page alone, so `where` is passed along to place a fault within the whole
    // file.
    if (const auto fault = CheckJobPageAgainstSchema(value, where)) {
        throw DescriptionError(DescribeFault(*fault));
    }
    try {
        return ReadPage(file, JsonObject(value, where));
    } catch (const nlohmann::json::exception& e) {
        // Only the library's own exceptions get the place added; a DescriptionError passes through
        // unchanged.
        throw DescriptionError(where + ": " + e.what());
    }
}

}  // namespace

JobDescriptionReader::JobDescriptionReader(const std::filesystem::path& file)
    : JobDescriptionReader(DescriptionText(file))
{
}

JobDescriptionReader::JobDescriptionReader(DescriptionText text) : text_(std::move(text))
{
    // Taken from text_, because the parameter has already been moved from.
    const std::filesystem::path& file = text_.file();
    DescriptionHead head = ReadDescriptionHead(text_);
    const std::string name = DescriptionFileName(file);
    // The schema is checked before Parse, so that a malformed head is reported in the schema's
    // terms.
    if (const auto fault = CheckAgainstSchema(head.value, DescriptionKind::Job)) {
        throw DescriptionError(name + ": " + DescribeFault(*fault));
    }
    head_ = NamingTheFile(file, [&] { return Parse(file, head.value); });
    // Kept for PagePlace, which writes "documents[1].pages[3]" or just "pages[3]" according to the
    // form.
    documentsForm_ = head.value.contains("documents");
    pageCounts_ = std::move(head.pageCounts);
    // Makes one count for each document, so that pageCounts() can be indexed by document: counts
    // of 2 and 5 for three documents become 2, 5 and 0.
    pageCounts_.resize(head_.documents.size(), 0);
}

PageDescription JobDescriptionReader::ReadPageValue(std::size_t document, std::size_t index,
                                                   const PageText& text) const
{
    const std::string where = PagePlace(documentsForm_, document, index);
    PageDescription page;
    if (!ReadQuickly(text, where, page, head_.file)) {
        page = ReadFully(head_.file, text.text, where);
    }
    return page;
}

// The page is a local of the callback, so `use` may move from it and nothing is held once it
// returns.
bool JobDescriptionReader::ForEachPage(const PageUse& use) const
{
    return ForEachPageValue(text_, [&](std::size_t document, std::size_t index, const PageText& text) {
        PageDescription page = ReadPageValue(document, index, text);
        return use(document, page);
    });
}

bool JobDescriptionReader::ForEachPageOf(std::size_t document, const PageUse& use) const
{
    // Tells the stop made here from one asked for by `use`, as both end the walk with false. For
    // document 1 of three, the first page of document 2 sets it and the answer is true; had `use`
    // stopped within document 1, it would be false.
    bool past = false;
    const bool read = ForEachPageValue(
        text_,
        [&](std::size_t at, std::size_t index, const PageText& text) {
            if (at > document) {
                past = true;  // nothing after the document is read
                return false;
            }
            PageDescription page = ReadPageValue(at, index, text);
            return use(at, page);
        },
        document);
    return read || past;
}

JobDescription ReadJobDescription(const std::filesystem::path& file) { return ReadJobDescription(DescriptionText(file)); }

JobDescription ReadJobDescription(DescriptionText text)
{
    // A copy, since `text` is moved into the reader on the next line and the name is still needed
    // for faults.
    const std::filesystem::path file = text.file();
    const JobDescriptionReader reader(std::move(text));
    JobDescription job = reader.head();
    for (std::size_t d = 0; d < job.documents.size(); ++d) {
        job.documents[d].pages.reserve(reader.pageCounts()[d]);
    }
    // Only the walk over the pages is wrapped: the reader's constructor has named the file in its
    // faults by itself.
    NamingTheFile(file, [&] {
        return reader.ForEachPage([&](std::size_t document, PageDescription& page) {
            job.documents[document].pages.push_back(std::move(page));
            return true;
        });
    });
    return job;
}

}  // namespace host
