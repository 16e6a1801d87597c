/*
 * Builds job descriptions as JSON and writes them to disk. WriteGeneratedJob keeps the sample
 * job's settings, replaces its pages and document name, and repeats one page from GeneratedPage as
 * often as asked. JPEG pages hold only the path of their image, which WriteGeneratedJpeg writes
 * separately, at the pixel size that ImageRect is based on.
 */
#include "job_generator.h"

#include <fstream>
#include <stdexcept>

#include "run/sample_images.h"

namespace testsupport {

namespace {

constexpr int kOwnDrawingOn = 65584;  // PRIVESC_OWN_DRAWING_ON
constexpr int kTextLines = 40;
constexpr int kPathsPerPage = 100;
constexpr int kImageWidth = 1600;
constexpr int kImageHeight = 1200;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

nlohmann::json OwnDrawingOn()
{
    return {{"call", "escape"}, {"name", "PRIVESC_OWN_DRAWING_ON"}, {"code", kOwnDrawingOn}};
}

// Twice the pixel size in each direction from (300, 300): the right edge is 300 + 3200 = 3500 and
// the bottom 300 + 2400 = 2700.
nlohmann::json ImageRect() { return {300, 300, 300 + kImageWidth * 2, 300 + kImageHeight * 2}; }

}  // namespace

const char* JobKindName(JobKind kind)
{
    switch (kind) {
    case JobKind::Text:
        return "text";
    case JobKind::Paths:
        return "paths";
    case JobKind::Bitmap:
        return "bitmap";
    case JobKind::Jpeg:
        return "jpeg";
    }
    return "job";
}

nlohmann::json GeneratedPage(JobKind kind, const std::filesystem::path& jpegFile)
{
    nlohmann::json calls = nlohmann::json::array();
    switch (kind) {
    case JobKind::Text:
        calls.push_back(OwnDrawingOn());
        for (int line = 0; line < kTextLines; ++line) {
            calls.push_back({{"call", "text"},
                             {"font", kFont},
                             {"size", 50},
                             {"x", 300},
                             {"y", 300 + line * 80},
                             {"string", "The quick brown fox jumps over the lazy dog, line " +
                                            std::string(1, static_cast<char>('A' + line % 26)) + " 0123456789"}});
        }
        break;
    case JobKind::Paths:
        calls.push_back(OwnDrawingOn());
        for (int n = 0; n < kPathsPerPage; ++n) {
            // The multiplier is odd, so the low 24 bits differ for all 100 paths; n = 1 gives
            // 0x030507, written below as {7, 5, 3}.
            const unsigned color = static_cast<unsigned>(n) * 0x030507u;
            nlohmann::json points = nlohmann::json::array();
            for (int k = 0; k < 12; ++k) {
                // Ten columns and ten rows of cells, 400 by 500 units apart; the remainders stay
                // below 350 and 450, so the points of a path keep inside its cell. For n = 23 and
                // k = 10 the point is (300 + 1200 + 20, 300 + 1000 + 80) = (1520, 1380).
                points.push_back({300 + (n % 10) * 400 + (k * 37) % 350, 300 + (n / 10) * 500 + (k * 53) % 450});
            }
            calls.push_back({{"call", n % 2 == 0 ? "fillPath" : "strokePath"},
                             {"points", points},
                             {"width", 4},
                             {"geometric", true},
                             {"color", {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF}}});
        }
        break;
    case JobKind::Bitmap:
        calls.push_back({{"call", "bitmap"},
                         {"rect", ImageRect()},
                         {"via", "StretchBltROP"},
                         {"width", kImageWidth},
                         {"height", kImageHeight},
                         {"bits", 24}});
        break;
    case JobKind::Jpeg:
        calls.push_back({{"call", "jpeg"}, {"rect", ImageRect()}, {"via", "StretchBlt"}, {"file", jpegFile.string()}});
        break;
    }
    return {{"calls", calls}};
}

void WriteGeneratedJob(const std::filesystem::path& file, JobKind kind, int pages,
                       const std::filesystem::path& sampleJob, const std::filesystem::path& jpegFile)
{
    std::ifstream in(sampleJob, std::ios::binary);
    // Parsing throws on a missing or malformed sample, before the output file is opened and
    // emptied.
    nlohmann::json top = nlohmann::json::parse(in);
    // Left in place, the sample's own pages would put the key into the file twice.
    top.erase("pages");
    // This member also keeps the object from being empty, which the comma written after the head
    // relies on.
    top["document"] = std::string("bench ") + JobKindName(kind);
    std::ofstream out(file, std::ios::binary);
    std::string head = top.dump();
    head.pop_back();  // the closing brace: the pages follow
    out << head << ",\"pages\":[";
    const std::string page = GeneratedPage(kind, jpegFile).dump();
    for (int p = 0; p < pages; ++p) {
        out << (p == 0 ? "" : ",") << page;
    }
    out << "]}";
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void WriteGeneratedJpeg(const std::filesystem::path& file)
{
    const std::vector<BYTE> bytes = host::MakeGradientJpeg(kImageWidth, kImageHeight, true);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
