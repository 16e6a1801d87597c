#include "descriptions/job_description.h"

#include "descriptions/json_fields.h"
#include "descriptions/utf_text.h"

namespace host {

namespace {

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

LONG Coordinate(const JsonObject& call, const char* key, const nlohmann::json& v)
{
    if (!v.is_number_integer() || v.get<long long>() < -32768 || v.get<long long>() > 32767) {
        call.Fail(key, "needs whole numbers from -32768 to 32767");
    }
    return static_cast<LONG>(v.get<long long>());
}

RECTL ReadRect(const JsonObject& call)
{
    const nlohmann::json& r = call.Array("rect");
    if (r.size() != 4) {
        call.Fail("rect", "needs [left, top, right, bottom]");
    }
    return RECTL{Coordinate(call, "rect", r[0]), Coordinate(call, "rect", r[1]), Coordinate(call, "rect", r[2]),
                 Coordinate(call, "rect", r[3])};
}

ULONG ReadColor(const JsonObject& call)
{
    if (!call.Has("color")) {
        return 0;
    }
    const nlohmann::json& c = call.Array("color");
    if (c.size() != 3) {
        call.Fail("color", "needs [red, green, blue]");
    }
    ULONG rgb = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!c[i].is_number_unsigned() || c[i].get<unsigned>() > 255) {
            call.Fail("color", "needs values from 0 to 255");
        }
        rgb |= c[i].get<ULONG>() << (8 * i);
    }
    return rgb;
}

std::vector<POINT> ReadPoints(const JsonObject& call)
{
    std::vector<POINT> points;
    for (const nlohmann::json& p : call.Array("points")) {
        if (!p.is_array() || p.size() != 2) {
            call.Fail("points", "needs [x, y] pairs");
        }
        points.push_back(POINT{Coordinate(call, "points", p[0]), Coordinate(call, "points", p[1])});
    }
    if (points.size() < 2) {
        call.Fail("points", "needs at least two points");
    }
    return points;
}

BlitVia ReadVia(const JsonObject& call)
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
    call.Fail("via", "needs CopyBits, StretchBlt, StretchBltROP or BitBlt");
}

void ReadImageSize(const JsonObject& call, DrawCall& draw)
{
    draw.imageWidth = static_cast<LONG>(call.Integer("width"));
    draw.imageHeight = static_cast<LONG>(call.Integer("height"));
    if (draw.imageWidth <= 0 || draw.imageHeight <= 0 || draw.imageWidth > 4096 || draw.imageHeight > 4096) {
        call.Fail("needs a width and height from 1 to 4096");
    }
}

std::filesystem::path Relative(const std::filesystem::path& jobFile, const std::string& path)
{
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : jobFile.parent_path() / p;
}

DrawCall ReadCall(const std::filesystem::path& jobFile, const JsonObject& call)
{
    DrawCall draw;
    draw.where = call.where();
    const std::string kind = call.Text("call");
    if (kind == "escape") {
        draw.kind = CallKind::Escape;
        draw.escapeName = call.OptionalText("name").value_or("");
        const long long code = call.Integer("code");
        if (code < 0 || code > 0xFFFFFFFFLL) {
            call.Fail("code", "is out of range");
        }
        draw.escapeCode = static_cast<ULONG>(code);
        if (call.Has("inputText")) {
            const std::string text = call.Text("inputText");
            draw.escapeInput.assign(text.begin(), text.end());
            draw.escapeInput.push_back(0);
        } else {
            for (const nlohmann::json& b : call.Array("input", false)) {
                if (!b.is_number_unsigned() || b.get<unsigned>() > 255) {
                    call.Fail("input", "needs bytes from 0 to 255");
                }
                draw.escapeInput.push_back(static_cast<BYTE>(b.get<unsigned>()));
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
        draw.fontFile = Relative(jobFile, call.Text("font"));
        draw.fontSize = static_cast<LONG>(call.Integer("size"));
        if (draw.fontSize <= 0 || draw.fontSize > 10000) {
            call.Fail("size", "needs a size from 1 to 10000 device units");
        }
        draw.origin = POINT{Coordinate(call, "x", call.Value("x")), Coordinate(call, "y", call.Value("y"))};
        draw.text = ToUtf16(call.Text("string"));
        draw.angle = call.Number("angle", 0);
        draw.bold = call.Flag("bold", false);
        draw.italic = call.Flag("italic", false);
        draw.color = ReadColor(call);
    } else if (kind == "jpeg") {
        draw.kind = CallKind::Jpeg;
        draw.rect = ReadRect(call);
        draw.via = ReadVia(call);
        if (call.Has("file")) {
            draw.imageFile = Relative(jobFile, call.Text("file"));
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

PageDescription ReadPage(const std::filesystem::path& file, const JsonObject& page)
{
    PageDescription parsed;
    if (page.Has("resetDC")) {
        parsed.resetDc = ReadDevmode(page.Object("resetDC"));
    }
    const nlohmann::json& calls = page.Array("calls", false);
    parsed.calls.reserve(calls.size());
    for (std::size_t c = 0; c < calls.size(); ++c) {
        parsed.calls.push_back(ReadCall(file, JsonObject(calls[c], page.Place("calls", c))));
    }
    return parsed;
}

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
        throw DescriptionError(DescriptionFileName(file) + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw DescriptionError(DescriptionFileName(file) + ": " + e.what());
    }
}

}  // namespace

JobDescriptionReader::JobDescriptionReader(const std::filesystem::path& file) : text_(file)
{
    DescriptionHead head = ReadDescriptionHead(text_);
    const std::string name = DescriptionFileName(file);
    if (const auto fault = CheckAgainstSchema(head.value, DescriptionKind::Job)) {
        throw DescriptionError(name + ": " + DescribeFault(*fault));
    }
    head_ = NamingTheFile(file, [&] { return Parse(file, head.value); });
    documentsForm_ = head.value.contains("documents");
    pageCounts_ = std::move(head.pageCounts);
    pageCounts_.resize(head_.documents.size(), 0);
}

PageDescription JobDescriptionReader::ReadPageValue(std::size_t document, std::size_t index,
                                                   nlohmann::json& value) const
{
    const std::string where = PagePlace(documentsForm_, document, index);
    if (const auto fault = CheckJobPageAgainstSchema(value, where)) {
        throw DescriptionError(DescribeFault(*fault));
    }
    PageDescription page;
    try {
        page = ReadPage(head_.file, JsonObject(value, where));
    } catch (const nlohmann::json::exception& e) {
        throw DescriptionError(where + ": " + e.what());
    }
    value = nlohmann::json();  // the page's JSON is not needed while the page runs
    return page;
}

bool JobDescriptionReader::ForEachPage(const PageUse& use) const
{
    return ForEachPageValue(text_, [&](std::size_t document, std::size_t index, nlohmann::json& value) {
        PageDescription page = ReadPageValue(document, index, value);
        return use(document, page);
    });
}

bool JobDescriptionReader::ForEachPageOf(std::size_t document, const PageUse& use) const
{
    bool past = false;
    const bool read = ForEachPageValue(text_, [&](std::size_t at, std::size_t index, nlohmann::json& value) {
        if (at < document) {
            return true;
        }
        if (at > document) {
            past = true;  // nothing after the document is read
            return false;
        }
        PageDescription page = ReadPageValue(at, index, value);
        return use(at, page);
    });
    return read || past;
}

JobDescription ReadJobDescription(const std::filesystem::path& file)
{
    const JobDescriptionReader reader(file);
    JobDescription job = reader.head();
    for (std::size_t d = 0; d < job.documents.size(); ++d) {
        job.documents[d].pages.reserve(reader.pageCounts()[d]);
    }
    NamingTheFile(file, [&] {
        return reader.ForEachPage([&](std::size_t document, PageDescription& page) {
            job.documents[document].pages.push_back(std::move(page));
            return true;
        });
    });
    return job;
}

}  // namespace host
