// pxl-list --summary: a job in a few lines: its PJL lines, each once where it stands, and per page
// the operator count, the images (size, colour space, compression, bytes), the fonts downloaded
// with their glyphs, and the text runs with their glyph count. Made as the job is read: what is
// held is the page being read (up to kListedPerPage images and fonts; the count of the rest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pxl/listing.h"
#include "pxl/spool_reader.h"

namespace pxl {

inline constexpr std::size_t kListedPerPage = 1024;

// A reading's sink (pxl/spool_scan.h) that makes the summary's lines.
class DigestWriter {
public:
    static constexpr bool kValues = true;
    static constexpr bool kDataBytes = false;

    explicit DigestWriter(LineSink emit) : emit_(std::move(emit)) {}

    void Part(SpoolPart&& part);
    void StreamBegin(std::size_t, const StreamHeader&, std::size_t) {}
    void OperatorRead(Operator&& op);
    void OperatorCode(std::uint8_t, std::size_t) {}
    void Data(const EmbeddedData& data);
    void DataBytes(std::size_t, const std::uint8_t*, std::size_t) {}
    void StreamEnd(std::size_t index, XlStream&& stream, SpoolPart&& part);
    void Finish(const std::optional<ReadError>& error, std::size_t size);

    const std::optional<ModelProblem>& unclosed() const { return unclosed_; }

    struct Image {
        std::int64_t width = 0;
        std::int64_t height = 0;
        std::string colourSpace;
        std::string compression;  // the ReadImage blocks' modes, in order, each once
        std::size_t bytes = 0;
    };

private:
    // What one page (or the operators of a session outside its pages) holds.
    struct Tally {
        std::size_t operators = 0;
        std::vector<Image> images;
        std::size_t moreImages = 0;
        std::map<std::string, std::size_t> glyphsByFont;  // downloaded: font name -> glyphs
        std::vector<std::string> fontOrder;
        std::size_t moreGlyphs = 0;  // of fonts beyond those listed
        std::size_t textRuns = 0;
        std::size_t textGlyphs = 0;
    };

    void Flush();

    LineSink emit_;
    std::size_t pjlLines_ = 0;
    Tally tally_;
    bool lastWasReadImage_ = false;  // embedded data belongs to the last image
    int page_ = 0;  // 0: outside a page
    int pages_ = 0;
    std::string colourSpace_;
    std::string font_ = "?";
    std::optional<ModelProblem> unclosed_;
};

std::vector<std::string> DigestLines(const SpoolFile& file);

}  // namespace pxl
