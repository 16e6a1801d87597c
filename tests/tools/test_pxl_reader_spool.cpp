// Splitting whole spool files: exit sequences, PJL lines, the stream header line, the session start
// and page set-up as the plug-in writes them, and what follows the stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pxl/spool_reader.h"
#include "pxl_reader_bytes.h"

namespace {

using pxl::PartKind;
using pxltest::B;
using pxltest::kEnterXl;
using pxltest::kExit;
using pxltest::kHeaderLine;

// Flattens the parts to their kinds so that one comparison checks both their order and their
// number, and a failure prints both lists.
std::vector<PartKind> Kinds(const pxl::SpoolFile& file) {
    std::vector<PartKind> kinds;
    for (const pxl::SpoolPart& part : file.parts) kinds.push_back(part.kind);
    return kinds;
}

// Copies each name into a string of its own, so a test can compare the whole operator sequence
// with a list of literals in a single check.
std::vector<std::string> Names(const std::vector<pxl::Operator>& ops) {
    std::vector<std::string> names;
    for (const pxl::Operator& op : ops) names.emplace_back(op.name);
    return names;
}

// A job at resolution index 3 with one letter page: media source 5, long-edge duplex, 3 copies.
std::string LetterJob() {
    // Every part kind except OtherLanguage occurs here. The two uint16 values of the media size
    // are low byte first: 0x6F 0x08 is 2159 and 0xEA 0x0A is 2794, so 215.9 by 279.4 mm.
    return kExit + "@PJL JOB NAME=\"Report\"\n" +
           "@PJL SET RESOLUTION=600\n@PJL SET LIMAGEENHANCE=ON\n@PJL SET LIMAGEENHANCETYPE=2\n"
           "@PJL SET BITSPERPIXEL=2\n@PJL SET LPARM : PCL LCOLOREXTENSIONS=ON\n" +
           kEnterXl + kHeaderLine + pxltest::SessionStart600() +
           B({0xC0, 0x05, 0xF8, 0x26,                                            // MediaSource 5
              0xC0, 0x01, 0xF8, 0x35,                                            // DuplexPageMode 1
              0xD1, 0x6F, 0x08, 0xEA, 0x0A, 0xF8, 0x2F, 0xC0, 0x02, 0xF8, 0x30,  // letter in tenths of mm
              0x43,                                                              // BeginPage
              0xC1, 0x03, 0x00, 0xF8, 0x31, 0x44,                                // PageCopies 3, EndPage
              0x42}) +                                                           // EndSession
           kExit + "@PJL EOJ\n" + kExit;
}

TEST(PxlSpoolSplit, LetterJobSplitsIntoItsParts) {
    pxl::SpoolFile file = pxl::ReadSpool(LetterJob());
    // The streamed message is evaluated only when the assertion fails, so the error is
    // dereferenced only where Ok() is false.
    ASSERT_TRUE(file.Ok()) << pxl::Describe(*file.error);
    // Twelve parts: the six lines before the language switch are plain PJL lines, the switch has a
    // kind of its own, and the whole stream from header line to EndSession is a single part.
    EXPECT_EQ(Kinds(file), (std::vector<PartKind>{PartKind::ExitLanguage, PartKind::PjlLine, PartKind::PjlLine,
                                                  PartKind::PjlLine, PartKind::PjlLine, PartKind::PjlLine,
                                                  PartKind::PjlLine, PartKind::EnterLanguage, PartKind::XlStream,
                                                  PartKind::ExitLanguage, PartKind::PjlLine, PartKind::ExitLanguage}));
    // PjlLines() gathers across the stream and counts the ENTER LANGUAGE line too, so six lines
    // before it and one after the stream make eight. The texts come without their line feed.
    EXPECT_EQ(file.PjlLines(),
              (std::vector<std::string>{"@PJL JOB NAME=\"Report\"", "@PJL SET RESOLUTION=600",
                                        "@PJL SET LIMAGEENHANCE=ON", "@PJL SET LIMAGEENHANCETYPE=2",
                                        "@PJL SET BITSPERPIXEL=2", "@PJL SET LPARM : PCL LCOLOREXTENSIONS=ON",
                                        "@PJL ENTER LANGUAGE=PCLXL", "@PJL EOJ"}));
    // The exit sequence takes bytes 0 to 8, so the first PJL line starts at 9.
    EXPECT_EQ(file.parts[1].offset, 9u);
    EXPECT_EQ(file.parts[1].length, 23u);  // the line feed counts

    ASSERT_EQ(file.streams.size(), 1u);
    const pxl::XlStream& stream = file.streams[0];
    // The header text keeps its binding character but not its line feed; the fields after it are
    // split at the semicolons, and the comment keeps its leading word.
    EXPECT_EQ(stream.header.text, ") HP-PCL XL;2;1;Comment Page stream of the render plug-in, v1.0");
    EXPECT_EQ(stream.header.binding, ')');
    EXPECT_EQ(stream.header.streamClass, "HP-PCL XL");
    EXPECT_EQ(stream.header.protocolClass, "2");
    EXPECT_EQ(stream.header.revision, "1");
    EXPECT_EQ(stream.header.comment, "Comment Page stream of the render plug-in, v1.0");
    // The header text has 63 characters and its line feed makes 64, so the first tag of the stream
    // stands 64 bytes after the header's start.
    EXPECT_EQ(stream.dataOffset, stream.header.offset + 64);
    EXPECT_TRUE(stream.endedByExit);
    // The first three operators come from SessionStart600(), the last three from the bytes in
    // LetterJob(); attributes do not appear as entries of their own.
    EXPECT_EQ(Names(stream.operators), (std::vector<std::string>{"BeginSession", "OpenDataSource", "Comment",
                                                                 "BeginPage", "EndPage", "EndSession"}));

    // The trailer is what follows the last stream: the exit sequence that ended it, the EOJ line
    // and the closing exit sequence.
    std::vector<pxl::SpoolPart> trailer = file.Trailer();
    ASSERT_EQ(trailer.size(), 3u);
    EXPECT_EQ(trailer[0].kind, PartKind::ExitLanguage);
    // The stream's end is exclusive: it is the offset of the exit sequence's first byte, so the
    // two parts meet without a gap or an overlap.
    EXPECT_EQ(trailer[0].offset, stream.end);
    EXPECT_EQ(trailer[1].text, "@PJL EOJ");
    EXPECT_EQ(trailer[2].kind, PartKind::ExitLanguage);
    // The last exit sequence is nine bytes long and ends the file, so no byte is left over behind
    // it.
    EXPECT_EQ(trailer[2].offset + 9, file.size);
}

TEST(PxlSpoolSplit, SessionStartElementsAndOffsets) {
    pxl::SpoolFile file = pxl::ReadSpool(kEnterXl + kHeaderLine + pxltest::SessionStart600());
    ASSERT_TRUE(file.Ok()) << pxl::Describe(*file.error);
    const std::vector<pxl::Operator>& ops = file.streams.at(0).operators;
    ASSERT_EQ(ops.size(), 3u);
    // The stream data starts after the 26 bytes of the ENTER LANGUAGE line and the 64 of the
    // header line, at 90; the offsets below count from there.
    const std::size_t d = 26 + 64;

    EXPECT_EQ(ops[0].name, "BeginSession");
    // An operator's start is the first byte of its attribute list, while its offset is that of its
    // own tag. Here a 7-byte uint16_xy attribute and two 4-byte ubyte attributes come first, 15
    // bytes in all.
    EXPECT_EQ(ops[0].start, d);
    EXPECT_EQ(ops[0].offset, d + 15);
    ASSERT_EQ(ops[0].attributes.size(), 3u);
    EXPECT_EQ(ops[0].attributes[0].name, "UnitsPerMeasure");
    EXPECT_EQ(ops[0].attributes[0].value.TypeName(), "uint16_xy");
    EXPECT_EQ(ops[0].attributes[0].value.elements, (std::vector<double>{600, 600}));
    EXPECT_EQ(ops[0].attributes[1].name, "Measure");
    EXPECT_EQ(ops[0].attributes[1].value.Int(), 0);
    EXPECT_EQ(ops[0].attributes[2].name, "ErrorReport");
    EXPECT_EQ(ops[0].attributes[2].value.Int(), 6);

    EXPECT_EQ(ops[1].name, "OpenDataSource");
    // BeginSession's tag is one byte at d + 15, so the next attribute list starts at d + 16; two
    // 4-byte attributes put the tag at d + 24.
    EXPECT_EQ(ops[1].start, d + 16);
    EXPECT_EQ(ops[1].offset, d + 24);
    ASSERT_EQ(ops[1].attributes.size(), 2u);
    EXPECT_EQ(ops[1].Find("SourceType")->value.Int(), 0);
    EXPECT_EQ(ops[1].Find("DataOrg")->value.Int(), 1);

    EXPECT_EQ(ops[2].name, "Comment");
    // The comment's 23 characters and five bytes for the array's tag, its count and the attribute
    // id make 28, which leads from d + 25 to d + 53.
    EXPECT_EQ(ops[2].start, d + 25);
    EXPECT_EQ(ops[2].offset, d + 53);
    ASSERT_EQ(ops[2].attributes.size(), 1u);
    EXPECT_EQ(ops[2].attributes[0].name, "CommentData");
    EXPECT_EQ(ops[2].attributes[0].value.TypeName(), "ubyte_array");
    EXPECT_EQ(ops[2].attributes[0].value.Text(), "Quendal Enhanced XL=1.0");
}

TEST(PxlSpoolSplit, ForeignModelSessionAt1200DpiHasNoComment) {
    // The file opens with a PJL line instead of an exit sequence and breaks off after
    // OpenDataSource. In the first value 0xB0 0x04 is 1200, low byte first.
    std::string job = "@PJL SET RESOLUTION=1200\n" + kEnterXl + kHeaderLine +
                      B({0xD1, 0xB0, 0x04, 0xB0, 0x04, 0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0xC0, 0x06, 0xF8, 0x8F,
                         0x41, 0xC0, 0x00, 0xF8, 0x88, 0xC0, 0x01, 0xF8, 0x82, 0x48});
    pxl::SpoolFile file = pxl::ReadSpool(job);
    ASSERT_TRUE(file.Ok()) << pxl::Describe(*file.error);
    const std::vector<pxl::Operator>& ops = file.streams.at(0).operators;
    EXPECT_EQ(Names(ops), (std::vector<std::string>{"BeginSession", "OpenDataSource"}));
    EXPECT_EQ(ops[0].Find("UnitsPerMeasure")->value.elements, (std::vector<double>{1200, 1200}));
    // The stream runs to the end of the input with its session still open. That is no read error,
    // but endedByExit stays false and there is no trailer.
    EXPECT_FALSE(file.streams[0].endedByExit);
    EXPECT_TRUE(file.Trailer().empty());
}

TEST(PxlSpoolSplit, EnterLanguageIgnoresCaseAndSpaces) {
    // The lone 0x41 is a BeginSession without attributes, enough to show that the stream was
    // recognised and its operators read.
    pxl::SpoolFile file = pxl::ReadSpool("@PJL enter language = pclxl\n" + pxltest::kShortHeader + B({0x41}));
    ASSERT_TRUE(file.Ok()) << pxl::Describe(*file.error);
    ASSERT_EQ(file.parts.size(), 2u);
    EXPECT_EQ(file.parts[0].kind, PartKind::EnterLanguage);
    // Matching is lenient but the text is kept as written, with its lower case and the spaces
    // around the equals sign.
    EXPECT_EQ(file.parts[0].text, "@PJL enter language = pclxl");
    ASSERT_EQ(file.streams.size(), 1u);
    EXPECT_EQ(file.streams[0].operators.size(), 1u);
}

TEST(PxlSpoolSplit, OtherLanguageDataRunsToTheNextExit) {
    pxl::SpoolFile file = pxl::ReadSpool("@PJL ENTER LANGUAGE=POSTSCRIPT\n%!PS\n" + kExit + "@PJL EOJ\n");
    ASSERT_TRUE(file.Ok()) << pxl::Describe(*file.error);
    EXPECT_EQ(Kinds(file), (std::vector<PartKind>{PartKind::EnterLanguage, PartKind::OtherLanguage,
                                                  PartKind::ExitLanguage, PartKind::PjlLine}));
    // The language line has 30 characters and a line feed, so the foreign data starts at 31; its
    // five bytes include their own line feed. It is kept as one part and gives no stream.
    EXPECT_EQ(file.parts[1].offset, 31u);
    EXPECT_EQ(file.parts[1].length, 5u);
    EXPECT_TRUE(file.streams.empty());
}

TEST(PxlSpoolSplit, BareStreamWithoutPjl) {
    // The input begins directly with the stream header, so no language line or exit sequence is
    // needed for the stream to be found.
    pxl::SpoolFile file = pxl::ReadSpool(pxltest::kShortHeader + B({0x41, 0x42}));
    ASSERT_TRUE(file.Ok()) << pxl::Describe(*file.error);
    ASSERT_EQ(file.streams.size(), 1u);
    EXPECT_EQ(file.streams[0].header.offset, 0u);
    EXPECT_EQ(Names(file.streams[0].operators), (std::vector<std::string>{"BeginSession", "EndSession"}));
    // The short header is 18 bytes and two operator tags follow, which puts the end at 20, the
    // size of the input.
    EXPECT_EQ(file.streams[0].end, 20u);
}

TEST(PxlSpoolSplit, TwoStreamsInOneFile) {
    // Each stream has its own language line and exit sequence; the second also holds an empty
    // page, so the two give different operator counts.
    std::string job = kEnterXl + pxltest::kShortHeader + B({0x41, 0x42}) + kExit + kEnterXl +
                      pxltest::kShortHeader + B({0x41, 0x43, 0x44, 0x42}) + kExit;
    pxl::SpoolFile file = pxl::ReadSpool(job);
    ASSERT_TRUE(file.Ok()) << pxl::Describe(*file.error);
    ASSERT_EQ(file.streams.size(), 2u);
    // The second header follows the first language line (26), the first stream (20), an exit
    // sequence (9) and the second language line (26), at 81.
    EXPECT_EQ(file.streams[1].header.offset, 26u + 20u + 9u + 26u);
    // Operators() joins the streams: two from the first and four from the second.
    EXPECT_EQ(file.Operators().size(), 6u);
    // Only the exit sequence after the last stream counts as trailer; the one between the streams
    // does not.
    ASSERT_EQ(file.Trailer().size(), 1u);
}

// The one-pass form: every operator reaches the visitor once, with its stream and its embedded data
// (which follows the operator, so it is handed on only when the next element shows it complete),
// also the operators read before a fault; the streams keep none.
TEST(PxlSpoolSplit, OnePassHandsEachOperatorOnWithItsData) {
    struct Seen {
        std::size_t stream;
        std::string name;
        std::size_t offset;
        std::size_t dataLength;  // 0: no data
    };
    // Stream 0 from offset 44 (26 + 18), stream 1 from 44 + 9 + 9 + 26 + 18 = 106, cut by an unknown tag.
    const std::string job = kEnterXl + pxltest::kShortHeader +
                            B({0x41, 0x43, 0x85, 0xFB, 0x02, 0xAA, 0xBB, 0x44, 0x42}) + kExit + kEnterXl +
                            pxltest::kShortHeader + B({0x41, 0x43, 0xFF});
    std::vector<Seen> seen;
    const std::vector<std::uint8_t> bytes(job.begin(), job.end());
    // The visitor copies what it needs from the operator into Seen, since the streams hold no
    // operators to look at afterwards.
    pxl::SpoolFile file = pxl::ReadSpool(bytes, [&](std::size_t stream, const pxl::Operator& op) {
        seen.push_back({stream, std::string(op.name), op.offset, op.data ? op.data->length : 0});
    });
    // The 0xFF at offset 108 is the fault. The second stream is still listed, and its two
    // operators before that byte must have been handed on.
    ASSERT_FALSE(file.Ok());
    ASSERT_EQ(file.streams.size(), 2u);
    EXPECT_TRUE(file.streams[0].operators.empty());
    EXPECT_TRUE(file.streams[1].operators.empty());
    // In stream 0 the tag at 46 is followed by 0xFB, a length byte of 2 and two data bytes, at 47
    // to 50, so EndPage stands at 51. The length excludes the two bytes that announce the data.
    const std::vector<Seen> expected = {
        {0, "BeginSession", 44, 0}, {0, "BeginPage", 45, 0}, {0, "NewPath", 46, 2},  {0, "EndPage", 51, 0},
        {0, "EndSession", 52, 0},   {1, "BeginSession", 106, 0}, {1, "BeginPage", 107, 0},
    };
    // Stops here on a different count, because the loop below indexes both lists by the same i.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the index to each failure message, as the checks in the loop would otherwise look
        // the same for every entry.
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].stream, expected[i].stream);
        EXPECT_EQ(seen[i].name, expected[i].name);
        EXPECT_EQ(seen[i].offset, expected[i].offset);
        EXPECT_EQ(seen[i].dataLength, expected[i].dataLength);
    }
}

}  // namespace
