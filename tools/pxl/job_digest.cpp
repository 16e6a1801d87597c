#include "pxl/job_digest.h"

#include <map>

namespace pxl {
namespace {

std::string ColourSpaceName(std::int64_t space) {
    switch (space) {
        case 1: return "gray";
        case 2: return "RGB";
        default: return "colour space " + std::to_string(space);
    }
}

std::string CompressionName(std::int64_t mode) {
    switch (mode) {
        case 0: return "no compression";
        case 1: return "RLE";
        case 2: return "JPEG";
        case 3: return "delta row";
        default: return "compression " + std::to_string(mode);
    }
}

std::string Plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::int64_t IntOf(const Operator& op, std::string_view name, std::int64_t fallback) {
    const Attribute* attribute = op.Find(name);
    return attribute != nullptr && attribute->value.Count() > 0 ? attribute->value.Int() : fallback;
}

struct Image {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::string colourSpace;
    std::string compression;  // the ReadImage blocks' modes, in order, each once
    std::size_t bytes = 0;
};

// What one page (or the operators of a session outside its pages) holds.
struct Tally {
    std::size_t operators = 0;
    std::vector<Image> images;
    std::map<std::string, std::size_t> glyphsByFont;  // downloaded: font name -> glyphs
    std::vector<std::string> fontOrder;
    std::size_t textRuns = 0;
    std::size_t textGlyphs = 0;

    bool Empty() const { return operators == 0; }
};

void Describe(const std::string& head, const Tally& tally, std::vector<std::string>& lines) {
    lines.push_back(head + ": " + Plural(tally.operators, "operator"));
    for (const Image& image : tally.images) {
        lines.push_back("  image " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", " +
                        image.colourSpace + ", " + (image.compression.empty() ? "no data" : image.compression) +
                        ", " + Plural(image.bytes, "byte"));
    }
    for (const std::string& font : tally.fontOrder) {
        lines.push_back("  font \"" + font + "\" downloaded, " + Plural(tally.glyphsByFont.at(font), "glyph"));
    }
    if (tally.textRuns > 0) {
        lines.push_back("  text: " + Plural(tally.textRuns, "run") + ", " + Plural(tally.textGlyphs, "glyph"));
    }
}

class Digest {
public:
    explicit Digest(std::vector<std::string>& lines) : lines_(lines) {}

    void Add(const Operator& op) {
        if (op.name == "BeginPage") {
            Flush();
            page_ = ++pages_;
        }
        ++tally_.operators;
        if (op.name == "SetColorSpace") {
            colourSpace_ = ColourSpaceName(IntOf(op, "ColorSpace", 0));
        } else if (op.name == "BeginImage") {
            Image image;
            image.width = IntOf(op, "SourceWidth", 0);
            image.height = IntOf(op, "SourceHeight", 0);
            image.colourSpace = colourSpace_.empty() ? "no colour space set" : colourSpace_;
            tally_.images.push_back(image);
        } else if (op.name == "ReadImage" && !tally_.images.empty()) {
            Image& image = tally_.images.back();
            const std::string mode = CompressionName(IntOf(op, "CompressMode", 0));
            if (image.compression.find(mode) == std::string::npos) {
                image.compression += (image.compression.empty() ? "" : " and ") + mode;
            }
            image.bytes += op.data ? op.data->length : 0;
        } else if (op.name == "BeginFontHeader" || op.name == "BeginChar") {
            const Attribute* name = op.Find("FontName");
            font_ = name != nullptr ? name->value.Text() : std::string("?");
        } else if (op.name == "ReadChar") {
            if (tally_.glyphsByFont.count(font_) == 0) tally_.fontOrder.push_back(font_);
            ++tally_.glyphsByFont[font_];
        } else if (op.name == "Text") {
            ++tally_.textRuns;
            const Attribute* data = op.Find("TextData");
            tally_.textGlyphs += data != nullptr ? data->value.Count() : 0;
        }
        if (op.name == "EndPage") Flush();
    }

    void Flush() {
        if (!tally_.Empty()) {
            Describe(page_ > 0 ? "page " + std::to_string(page_) : std::string("outside pages"), tally_, lines_);
        }
        tally_ = Tally{};
        page_ = 0;
    }

    int pages() const { return pages_; }

private:
    std::vector<std::string>& lines_;
    Tally tally_;
    int page_ = 0;  // 0: outside a page
    int pages_ = 0;
    std::string colourSpace_;
    std::string font_ = "?";
};

}  // namespace

std::vector<std::string> DigestLines(const SpoolFile& file) {
    std::vector<std::string> lines;
    for (const std::string& line : file.PjlLines()) lines.push_back("PJL " + line);
    Digest digest(lines);
    for (const XlStream& stream : file.streams) {
        for (const Operator& op : stream.operators) digest.Add(op);
        digest.Flush();
    }
    lines.push_back(Plural(file.size, "byte") + ", " + Plural(file.PjlLines().size(), "PJL line") + ", " +
                    Plural(static_cast<std::size_t>(digest.pages()), "page"));
    return lines;
}

}  // namespace pxl
