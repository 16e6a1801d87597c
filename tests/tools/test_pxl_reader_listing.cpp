// The pxl-list listing and the command's exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pxl/listing.h"
#include "pxl_reader_bytes.h"
#include "support/paths.h"

namespace {

using pxltest::B;
using pxltest::kExit;

std::string SmallJob() {
    // The expected listing below fixes the offset of every line, so adding or removing a byte here
    // shifts all the offsets after it. The text array has ten elements, more than the eight the
    // listing shows, so the shortened form is covered as well.
    return kExit + "@PJL SET RESOLUTION=600\n" + pxltest::kEnterXl + pxltest::kShortHeader +
           B({0xC0, 0x00, 0xF8, 0x86, 0x41,                    // Measure, BeginSession
              0xC0, 0x05, 0xF8, 0x26, 0x43,                    // MediaSource, BeginPage
              0xB1, 0xFA, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB,  // ReadImage with 2 bytes
              0xC9, 0xC0, 0x0A, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 0xF8, 0xAB, 0xA8,
              0x44, 0x42}) +
           kExit + "@PJL EOJ\n";
}

// An op line has the offset of the operator's first attribute: BeginSession is listed at 4d
// although its own byte is at 51. A page line shares the offset of its BeginPage. The data line
// gives the tag at 58 and the bytes at 5d, after one tag byte and four length bytes. Both the
// library test and the command test compare with this list.
const std::vector<std::string> kSmallJobListing = {
    "00000000  exit    ESC %-12345X",
    "00000009  pjl     @PJL SET RESOLUTION=600",
    "00000021  pjl     @PJL ENTER LANGUAGE=PCLXL",
    "0000003b  header  ) HP-PCL XL;2;1;x  (low byte first, protocol class 2.1)",
    "0000004d  op      BeginSession  Measure=ubyte 0",
    "00000052  page    1",
    "00000052  op      BeginPage  MediaSource=ubyte 5",
    "00000057  op      ReadImage",
    "00000058  data    2 bytes at 0x0000005d",
    "0000005f  op      Text  TextData=uint16_array[10] [1, 2, 3, 4, 5, 6, 7, 8, ...]",
    "00000079  op      EndPage",
    "0000007a  op      EndSession",
    "0000007b  end     PCL XL stream ends: 6 operators, 1 page",
    "0000007b  exit    ESC %-12345X",
    "00000084  pjl     @PJL EOJ",
    "141 bytes, 3 PJL lines, 1 PCL XL stream, 6 operators, 1 page",
};

TEST(PxlListing, SmallJobLineByLine) {
    EXPECT_EQ(pxl::ListingLines(pxl::ReadSpool(SmallJob())), kSmallJobListing);
}

TEST(PxlListing, FaultsShowWithTheirOffsets) {
    // BeginSession, then an unknown tag; a PJL line with a control byte.
    std::string job = "@PJL COMMENT \x01\n" + pxltest::kShortHeader + B({0x41, 0xFF});
    // The stream starts straight after the PJL line, at 15, and the unknown tag is at 15 + 18 + 1
    // = 34, or 0x22. The error line stands where the stream's end line would be, and the totals
    // still follow.
    EXPECT_EQ(pxl::ListingLines(pxl::ReadSpool(job)),
              (std::vector<std::string>{
                  "00000000  pjl     @PJL COMMENT \\x01",
                  "0000000f  header  ) HP-PCL XL;2;1;x  (low byte first, protocol class 2.1)",
                  "00000021  op      BeginSession",
                  "00000022  error   unknown tag 0xff",
                  "35 bytes, 1 PJL line, 1 PCL XL stream, 1 operator, 0 pages",
              }));
    // An operator out of place is such a fault, where the reading stops.
    job = pxltest::kShortHeader + B({0x41, 0x44, 0xFF});
    // The misplaced EndPage is not counted as an operator, and the unknown tag behind it is not
    // reported, since reading has already stopped.
    EXPECT_EQ(pxl::ListingLines(pxl::ReadSpool(job)),
              (std::vector<std::string>{
                  "00000000  header  ) HP-PCL XL;2;1;x  (low byte first, protocol class 2.1)",
                  "00000012  op      BeginSession",
                  "00000013  error   EndPage without BeginPage",
                  "21 bytes, 0 PJL lines, 1 PCL XL stream, 1 operator, 0 pages",
              }));
}

class PxlListCommand : public testing::Test {
protected:
    // The stream is a temporary that is destroyed at the end of its statement, so the file is
    // flushed and closed before the command opens it. Binary mode keeps line feeds and control
    // bytes as they are.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = dir_.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Both streams are emptied first, so that the checks after a call see the output of that call
    // alone. The result is the command's exit status.
    int Run(const std::vector<std::string>& arguments) {
        out_.str("");
        err_.str("");
        return pxl::RunListCommand(arguments, out_, err_);
    }

    testsupport::TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(PxlListCommand, WellFormedFileListsAndSucceeds) {
    std::string path = Write("job.prn", SmallJob());
    EXPECT_EQ(Run({path}), 0);
    std::string expected;
    // The command ends every line with a line feed, the last one included.
    for (const std::string& line : kSmallJobListing) expected += line + "\n";
    EXPECT_EQ(out_.str(), expected);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(PxlListCommand, MalformedFileFailsWithItsOffset) {
    std::string path = Write("bad.prn", pxltest::kShortHeader + B({0x41, 0xFF}));
    EXPECT_EQ(Run({path}), 1);
    // The offset is given in hex and in decimal: 18 header bytes and BeginSession come before the
    // bad tag, which makes 19, or 0x13. The listing up to the fault still goes to standard output,
    // and only this message goes to the error stream.
    EXPECT_EQ(err_.str(), "pxl-list: " + path + ": malformed at offset 0x13 (19): unknown tag 0xff\n");
    EXPECT_NE(out_.str().find("00000013  error   unknown tag 0xff\n"), std::string::npos);
}

// Status 2 means that nothing could be read or the arguments were wrong, while status 1 is kept
// for a file that was read and found faulty.
TEST_F(PxlListCommand, MissingFileAndBadUsageFail) {
    std::string missing = (dir_.path() / "none.prn").string();
    EXPECT_EQ(Run({missing}), 2);
    EXPECT_EQ(err_.str(), "pxl-list: cannot open " + missing + ": No such file or directory\n");
    EXPECT_EQ(out_.str(), "");

    EXPECT_EQ(Run({dir_.path().string()}), 2);
    EXPECT_EQ(err_.str(), "pxl-list: cannot read " + dir_.path().string() + ": not a regular file\n");
    // A named pipe without a writer is refused at once, not waited on.
    const std::string pipe = (dir_.path() / "pipe.prn").string();
    // Opening a pipe for reading normally blocks until a writer appears, so a command that did not
    // check the file type first would hang this test rather than fail it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Run({pipe}), 2);
    EXPECT_EQ(err_.str(), "pxl-list: cannot read " + pipe + ": not a regular file\n");

    EXPECT_EQ(Run({}), 2);
    // rfind with position 0 can only match at the start, so this tests for a prefix and leaves the
    // rest of the help text free to change.
    EXPECT_EQ(err_.str().rfind("usage: pxl-list [--summary] [--full] FILE\n", 0), 0u);
    EXPECT_EQ(Run({"a", "b"}), 2);
    // Help that was asked for is a success and goes to standard output, whereas the usage text
    // after a mistake goes to the error stream.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out_.str().rfind("usage: pxl-list [--summary] [--full] FILE\n", 0), 0u);
}

// No printer job is empty: a file without bytes is a fault, listed all the same.
TEST_F(PxlListCommand, EmptyFileIsAFault) {
    const std::string path = Write("empty.prn", "");
    // The file could be read, so this is status 1 and not 2. The message has no offset, as there
    // is no byte to point to.
    EXPECT_EQ(Run({path}), 1);
    EXPECT_EQ(out_.str(), "0 bytes, 0 PJL lines, 0 PCL XL streams, 0 operators, 0 pages\n");
    EXPECT_EQ(err_.str(), "pxl-list: " + path + ": the file is empty\n");
}

}  // namespace
