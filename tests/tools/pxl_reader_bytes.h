// Byte building blocks for the reader's tests, typed in from the PCL XL binary format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pxltest {

inline std::string B(std::initializer_list<unsigned> bytes) {
    std::string out;
    for (unsigned byte : bytes) out.push_back(static_cast<char>(byte));
    return out;
}

inline std::vector<std::uint8_t> ExactBytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline const std::string kExit = "\x1b%-12345X";  // 9 bytes
inline const std::string kEnterXl = "@PJL ENTER LANGUAGE=PCLXL\n";  // 26 bytes

// The 64-byte header line: 24 fixed characters, a 39-character comment and the line feed.
inline const std::string kHeaderLine = ") HP-PCL XL;2;1;Comment Page stream of the render plug-in, v1.0\n";
// A short header line (18 bytes) so that offsets in the binary part are easy to count.
inline const std::string kShortHeader = ") HP-PCL XL;2;1;x\n";

// The session start at 600 dpi with the capability comment.
inline std::string SessionStart600() {
    return B({0xD1, 0x58, 0x02, 0x58, 0x02, 0xF8, 0x89,  // UnitsPerMeasure (600, 600)
              0xC0, 0x00, 0xF8, 0x86,                    // Measure inch
              0xC0, 0x06, 0xF8, 0x8F,                    // ErrorReport 6
              0x41,                                      // BeginSession
              0xC0, 0x00, 0xF8, 0x88,                    // SourceType default
              0xC0, 0x01, 0xF8, 0x82,                    // DataOrg binary low byte first
              0x48,                                      // OpenDataSource
              0xC8, 0xC0, 0x17}) +
           "Quendal Enhanced XL=1.0" +
           B({0xF8, 0x81,  // CommentData
              0x47});      // Comment
}

}  // namespace pxltest
