/*
 * Turns the events of a reading into summary lines. OperatorRead() gathers counts in tally_,
 * Data() adds embedded bytes to the image being read, and Flush() writes the tally out and clears
 * it at page boundaries, at a stream's end and in Finish(). PJL lines go out at once, so they keep
 * their place between the groups. Operators outside a page form groups of their own. DigestLines()
 * feeds the same writer from a file already read.
 */
#include "pxl/job_digest.h"

#include "pxl/spool_scan.h"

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

// Only 1 takes the singular, so 0 gives "0 bytes"; the word must form its plural with a plain s.
std::string Plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::int64_t IntOf(const Operator& op, std::string_view name, std::int64_t fallback) {
    const Attribute* attribute = op.Find(name);
    // An attribute can be present with no values, so the count is checked before Int() is called.
    return attribute != nullptr && attribute->value.Count() > 0 ? attribute->value.Int() : fallback;
}

}  // namespace

void DigestWriter::Part(SpoolPart&& part) {
    if (part.kind == PartKind::PjlLine || part.kind == PartKind::EnterLanguage) {
        ++pjlLines_;
        emit_("PJL " + part.text);
    }
}

void DigestWriter::OperatorRead(Operator&& op) {
    // Cleared for each operator and set again only by a ReadImage with a listed image, so data
    // after other operators is not counted as image bytes.
    lastWasReadImage_ = false;
    if (op.name == "BeginPage") {
        // Flush() resets page_ to 0, so it must run before the new number is set. BeginPage then
        // counts towards its own page: an empty page reads "page 1: 2 operators".
        Flush();
        page_ = ++pages_;
    }
    ++tally_.operators;
    if (op.name == "SetColorSpace") {
        colourSpace_ = ColourSpaceName(IntOf(op, "ColorSpace", 0));
    } else if (op.name == "BeginImage") {
        if (tally_.images.size() == kListedPerPage) {
            // An image beyond the limit has no entry. While this count is above 0, ReadImage is
            // passed over, or its bytes would be added to the last listed image.
            ++tally_.moreImages;
        } else {
            Image image;
            image.width = IntOf(op, "SourceWidth", 0);
            image.height = IntOf(op, "SourceHeight", 0);
            image.colourSpace = colourSpace_.empty() ? "no colour space set" : colourSpace_;
            tally_.images.push_back(image);
        }
    } else if (op.name == "ReadImage" && !tally_.images.empty() && tally_.moreImages == 0) {
        Image& image = tally_.images.back();
        const std::string mode = CompressionName(IntOf(op, "CompressMode", 0));
        // Names each mode once: blocks in RLE, RLE and JPEG give "RLE and JPEG".
        if (image.compression.find(mode) == std::string::npos) {
            image.compression += (image.compression.empty() ? "" : " and ") + mode;
        }
        lastWasReadImage_ = true;
    } else if (op.name == "BeginFontHeader" || op.name == "BeginChar") {
        const Attribute* name = op.Find("FontName");
        font_ = name != nullptr ? name->value.Text() : std::string("?");
    } else if (op.name == "ReadChar") {
        if (tally_.glyphsByFont.count(font_) != 0) {
            ++tally_.glyphsByFont[font_];
        } else if (tally_.fontOrder.size() == kListedPerPage) {
            ++tally_.moreGlyphs;
        } else {
            // The map sorts by name, so this list keeps the order of first download. Both must
            // gain the font together, as Flush() looks up each listed name with at().
            tally_.fontOrder.push_back(font_);
            tally_.glyphsByFont[font_] = 1;
        }
    } else if (op.name == "Text") {
        ++tally_.textRuns;
        const Attribute* data = op.Find("TextData");
        tally_.textGlyphs += data != nullptr ? data->value.Count() : 0;
    }
    // Comes last so that EndPage is still counted in the page it closes.
    if (op.name == "EndPage") Flush();
}

void DigestWriter::Data(const EmbeddedData& data) {
    if (lastWasReadImage_) tally_.images.back().bytes += data.length;
}

void DigestWriter::StreamEnd(std::size_t, XlStream&& stream, SpoolPart&&) {
    Flush();
    // Keeps the first stream's problem; later ones do not replace it.
    if (stream.unclosed && !unclosed_) unclosed_ = stream.unclosed;
}

void DigestWriter::Flush() {
    // An empty tally writes nothing, so the flush at EndPage and the one at the next BeginPage do
    // not give an extra group.
    if (tally_.operators > 0) {
        emit_((page_ > 0 ? "page " + std::to_string(page_) : std::string("outside pages")) + ": " +
              Plural(tally_.operators, "operator"));
        for (const Image& image : tally_.images) {
            emit_("  image " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", " +
                  image.colourSpace + ", " + (image.compression.empty() ? "no data" : image.compression) + ", " +
                  Plural(image.bytes, "byte"));
        }
        if (tally_.moreImages > 0) emit_("  and " + Plural(tally_.moreImages, "more image"));
        for (const std::string& font : tally_.fontOrder) {
            emit_("  font \"" + font + "\" downloaded, " + Plural(tally_.glyphsByFont.at(font), "glyph"));
        }
        if (tally_.moreGlyphs > 0) emit_("  and " + Plural(tally_.moreGlyphs, "glyph") + " of further fonts");
        if (tally_.textRuns > 0) {
            emit_("  text: " + Plural(tally_.textRuns, "run") + ", " + Plural(tally_.textGlyphs, "glyph"));
        }
    }
    tally_ = Tally{};
    page_ = 0;
}

void DigestWriter::Finish(const std::optional<ReadError>&, std::size_t size) {
    // Writes out a page still in the tally before the total line, which has to be the last.
    Flush();
    emit_(Plural(size, "byte") + ", " + Plural(pjlLines_, "PJL line") + ", " +
          Plural(static_cast<std::size_t>(pages_), "page"));
}

std::vector<std::string> DigestLines(const SpoolFile& file) {
    std::vector<std::string> lines;
    DigestWriter writer([&](const std::string& line) { lines.push_back(line); });
    Replay(file, {}, writer);
    // Called after the replay because it adds the closing line with the totals.
    writer.Finish(file.error, file.size);
    return lines;
}

}  // namespace pxl
