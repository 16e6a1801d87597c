// pxl-list beyond the plain listing: a stream that leaves a page or a session open is a fault with
// the offset where it ends, "-" reads standard input, --summary tells a job in a few lines and
// --full cuts nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "pxl/job_digest.h"
#include "pxl/listing.h"
#include "pxl_reader_bytes.h"
#include "support/paths.h"

namespace {

using pxltest::B;

// The binary part follows kShortHeader, which ends at offset 18 (0x12).
std::string Stream(const std::string& binary) { return pxltest::kShortHeader + binary; }

class PxlListOptions : public testing::Test {
protected:
    int Run(const std::vector<std::string>& arguments, const std::string& input = {}) {
        out_.str("");
        err_.str("");
        std::istringstream in(input);
        return pxl::RunListCommand(arguments, out_, err_, in);
    }

    std::string Write(const std::string& bytes) {
        const std::filesystem::path path = dir_.path() / "job.prn";
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    testsupport::TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(PxlListOptions, StreamsThatDoNotCloseAreFaults) {
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        const char* fault;  // after "pxl-list: FILE: "; empty when none
    };
    const Case cases[] = {
        {"whole session", Stream(B({0x41, 0x43, 0x44, 0x42})), 0, ""},
        {"cut inside a page", Stream(B({0x41, 0x43})), 1,
         "incomplete at offset 0x14 (20): the PCL XL stream ends inside page 1 (no EndPage)"},
        {"cut inside a session", Stream(B({0x41, 0x43, 0x44})), 1,
         "incomplete at offset 0x15 (21): the PCL XL stream ends inside a session (no EndSession)"},
        {"closed by an exit inside a page", Stream(B({0x41, 0x43})) + pxltest::kExit, 1,
         "incomplete at offset 0x14 (20): the PCL XL stream ends inside page 1 (no EndPage)"},
        {"second page cut", Stream(B({0x41, 0x43, 0x44, 0x43, 0xA8})), 1,
         "incomplete at offset 0x17 (23): the PCL XL stream ends inside page 2 (no EndPage)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.bytes);
        EXPECT_EQ(Run({path}), c.status);
        if (c.status == 0) {
            EXPECT_EQ(err_.str(), "");
            continue;
        }
        EXPECT_EQ(err_.str(), "pxl-list: " + path + ": " + c.fault + "\n");
        // The listing says it too, at the offset where the stream ends.
        const std::string fault = c.fault;
        const std::string message = fault.substr(fault.find("): ") + 3);
        EXPECT_NE(out_.str().find("  error   " + message + "\n"), std::string::npos) << out_.str();
    }
}

TEST_F(PxlListOptions, StandardInputIsReadForADash) {
    const std::string job = Stream(B({0x41, 0x43, 0x44, 0x42}));
    EXPECT_EQ(Run({Write(job)}), 0);
    const std::string fromFile = out_.str();
    EXPECT_EQ(Run({"-"}, job), 0);
    EXPECT_EQ(out_.str(), fromFile);

    EXPECT_EQ(Run({"-"}, ""), 1);
    EXPECT_EQ(err_.str(), "pxl-list: standard input: the file is empty\n");
    EXPECT_EQ(Run({"-"}, Stream(B({0x41, 0x43}))), 1);
    EXPECT_EQ(err_.str().rfind("pxl-list: standard input: incomplete at offset 0x14 (20)", 0), 0u) << err_.str();
}

TEST_F(PxlListOptions, UsageErrors) {
    EXPECT_EQ(Run({"--fast", "-"}), 2);
    EXPECT_EQ(Run({"--summary"}), 2);
    EXPECT_EQ(Run({"a.prn", "b.prn"}), 2);
    EXPECT_EQ(err_.str().rfind("usage: pxl-list [--summary] [--full] FILE\n", 0), 0u);
}

// A page with an RGB JPEG image in two blocks, a font of two downloaded glyphs and a text run of
// three glyphs.
std::string ImageFontTextJob() {
    return pxltest::kExit + "@PJL SET RESOLUTION=600\n" + pxltest::kEnterXl +
           Stream(B({0x41,                                          // BeginSession
                     0xC0, 0x05, 0xF8, 0x26, 0x43,                  // MediaSource, BeginPage
                     0xC0, 0x02, 0xF8, 0x03, 0x6A,                  // ColorSpace RGB, SetColorSpace
                     0xC0, 0x00, 0xF8, 0x64,                        // ColorMapping
                     0xC0, 0x02, 0xF8, 0x62,                        // ColorDepth 8 bits
                     0xC1, 0x40, 0x00, 0xF8, 0x6C,                  // SourceWidth 64
                     0xC1, 0x30, 0x00, 0xF8, 0x6B, 0xB0,            // SourceHeight 48, BeginImage
                     0xC0, 0x02, 0xF8, 0x65, 0xB1,                  // CompressMode JPEG, ReadImage
                     0xFA, 0x03, 0x00, 0x00, 0x00, 0xFF, 0xD8, 0xFF,  // 3 bytes
                     0xC0, 0x02, 0xF8, 0x65, 0xB1,                  // a second block
                     0xFA, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xD9, 0xB2,  // 2 bytes, EndImage
                     0xC8, 0xC0, 0x04, 'F', 'o', 'n', 't', 0xF8, 0xA8, 0x4F, 0x51,  // BeginFontHeader, End
                     0xC8, 0xC0, 0x04, 'F', 'o', 'n', 't', 0xF8, 0xA8, 0x52,  // BeginChar "Font"
                     0x53, 0x53, 0x54,                                   // ReadChar twice, EndChar
                     0xC9, 0xC0, 0x03, 1, 0, 2, 0, 3, 0, 0xF8, 0xAB, 0xA8,  // Text of 3 glyphs
                     0x44, 0x42})) +                                        // EndPage, EndSession
           pxltest::kExit + "@PJL EOJ\n" + pxltest::kExit;
}

TEST_F(PxlListOptions, SummaryTellsEachPageInAFewLines) {
    EXPECT_EQ(Run({"--summary", Write(ImageFontTextJob())}), 0);
    EXPECT_EQ(out_.str(),
              "PJL @PJL SET RESOLUTION=600\n"
              "PJL @PJL ENTER LANGUAGE=PCLXL\n"
              "outside pages: 1 operator\n"
              "page 1: 14 operators\n"
              "  image 64x48, RGB, JPEG, 5 bytes\n"
              "  font \"Font\" downloaded, 2 glyphs\n"
              "  text: 1 run, 3 glyphs\n"
              "outside pages: 1 operator\n"
              "PJL @PJL EOJ\n"
              "198 bytes, 3 PJL lines, 1 page\n");
}

// Sessions and pages that do not nest are faults of the stream, where the listing stops.
TEST_F(PxlListOptions, OperatorsOutOfPlaceAreMalformed) {
    const struct {
        std::string binary;
        const char* fault;
    } cases[] = {
        {B({0x41, 0x44, 0x42}), "offset 0x13 (19): EndPage without BeginPage"},
        {B({0x41, 0x43, 0x43, 0x44, 0x42}), "offset 0x14 (20): BeginPage inside page 1"},
        {B({0x41, 0x41, 0x42}), "offset 0x13 (19): BeginSession inside a session"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string path = Write(Stream(c.binary));
        EXPECT_EQ(Run({path}), 1);
        EXPECT_EQ(err_.str(), "pxl-list: " + path + ": malformed at " + c.fault + "\n");
        EXPECT_EQ(Run({"--summary", path}), 1);
    }
}

// An input without end is read no further than its first fault.
TEST_F(PxlListOptions, AnEndlessInputStopsAtItsFirstFault) {
    class Zeros : public std::streambuf {
        int_type underflow() override {
            setg(block_, block_, block_ + sizeof block_);
            return 0;
        }
        char block_[4096] = {};
    } zeros;
    std::istream endless(&zeros);
    EXPECT_EQ(pxl::RunListCommand({"-"}, out_, err_, endless), 1);
    EXPECT_EQ(err_.str(),
              "pxl-list: standard input: malformed at offset 0x0 (0): byte 0x00 opens neither a PJL line nor an exit "
              "language sequence\n");
}

// Read through a window that moves on with the listing: its edges anywhere, the lines are those of
// the job read whole.
TEST_F(PxlListOptions, TheWindowMovesOverTheInput) {
    std::string pages;
    for (int page = 0; page < 300; ++page) {
        pages += B({0xC0, 0x05, 0xF8, 0x26, 0x43,                                     // BeginPage
                    0xC9, 0xC0, 0x03, 1, 0, 2, 0, 3, 0, 0xF8, 0xAB, 0xA8,             // Text
                    0xB1, 0xFA, 0x28, 0x00, 0x00, 0x00}) + std::string(40, '\x1b') +  // ReadImage, 40 bytes
                 B({0x53, 0xFB, 0x03, 0x41, 0x44, 0x42, 0x44});                        // ReadChar, 3 bytes; EndPage
    }
    const std::string job = pxltest::kExit + "@PJL JOB\n" + pxltest::kEnterXl +
                            Stream(B({0x41}) + pages + B({0x42})) + pxltest::kExit + "@PJL EOJ\n";
    const std::vector<std::uint8_t> bytes(job.begin(), job.end());
    const pxl::SpoolFile whole = pxl::ReadSpool(bytes);
    ASSERT_TRUE(whole.Ok());
    for (bool full : {false, true}) {
        std::string expected;
        for (const std::string& line : pxl::ListingLines(whole, bytes, full)) expected += line + "\n";
        for (std::size_t block : {std::size_t{16}, std::size_t{777}, pxl::ByteWindow::kBlockBytes}) {
            SCOPED_TRACE(block);
            std::istringstream in(job);
            pxl::StreamSource source(in);
            pxl::ByteWindow window(source, block);
            out_.str("");
            EXPECT_EQ(pxl::ListJob(window, "standard input", false, full, out_, err_), 0) << err_.str();
            EXPECT_EQ(out_.str(), expected);
        }
    }
    std::string summary;
    for (const std::string& line : pxl::DigestLines(whole)) summary += line + "\n";
    std::istringstream in(job);
    pxl::StreamSource source(in);
    pxl::ByteWindow window(source, 16);
    out_.str("");
    EXPECT_EQ(pxl::ListJob(window, "standard input", true, false, out_, err_), 0);
    EXPECT_EQ(out_.str(), summary);
}

TEST_F(PxlListOptions, FullCutsNothing) {
    const std::string job =
        Stream(B({0x41, 0x43, 0xC9, 0xC0, 0x0A, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 0xF8,
                  0xAB, 0xA8,                                     // Text of 10 glyphs
                  0xB1, 0xFA, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB,  // ReadImage with 2 bytes
                  0x44, 0x42}));
    const std::string path = Write(job);
    EXPECT_EQ(Run({path}), 0);
    EXPECT_NE(out_.str().find("TextData=uint16_array[10] [1, 2, 3, 4, 5, 6, 7, 8, ...]\n"), std::string::npos);
    EXPECT_EQ(out_.str().find("  bytes   "), std::string::npos);
    EXPECT_EQ(Run({"--full", path}), 0);
    EXPECT_NE(out_.str().find("TextData=uint16_array[10] [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]\n"), std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("00000034  bytes   aa bb\n"), std::string::npos) << out_.str();
}

}  // namespace
