// parvex-print's command line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_line/command_line.h"

namespace {

// Runs a table of argument lists through the parser. A refused list must also leave a message in
// error; its library and path columns are empty because the loop moves on before it compares them.
TEST(HostCommandLine, Options)
{
    struct Case {
        std::vector<std::string> arguments;
        bool valid;
        bool probe;
        bool help;
        std::string library;
        std::u16string windowsPath;
    };
    // The parser is handed this library default but not the Windows path, so kDefaultPath has to
    // match the default that the parser sets itself.
    const std::string kDefaultLibrary = "/build/libparvex.so";
    const std::u16string kDefaultPath = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QDXL6R.DLL";
    const Case cases[] = {
        {{"--probe"}, true, true, false, kDefaultLibrary, kDefaultPath},
        {{"--help"}, true, false, true, kDefaultLibrary, kDefaultPath},
        {{"-h"}, true, false, true, kDefaultLibrary, kDefaultPath},
        {{"--probe", "--plugin-library", "/tmp/other.so"}, true, true, false, "/tmp/other.so", kDefaultPath},
        {{"--plugin-path", "D:\\Drv\\QDXLAI.DLL", "--probe"}, true, true, false, kDefaultLibrary,
         u"D:\\Drv\\QDXLAI.DLL"},
        {{"--plugin-path", "C:\\Tr\u00e9ber\\QDXL6R.DLL", "--probe"}, true, true, false, kDefaultLibrary,
         u"C:\\Tr\u00e9ber\\QDXL6R.DLL"},
        // Without options the sample job runs.
        {{}, true, false, false, kDefaultLibrary, kDefaultPath},
        {{"--printer", "p.json", "--out", "o.prn", "job.json"}, true, false, false, kDefaultLibrary, kDefaultPath},
        {{"job.json", "other.json"}, false, false, false, "", u""},
        {{"--probe", "job.json"}, false, false, false, "", u""},
        {{"--printer"}, false, false, false, "", u""},
        {{"--out", ""}, false, false, false, "", u""},
        {{"--probe", "--plugin-path"}, false, false, false, "", u""},
        {{"--probe", "--plugin-library", ""}, false, false, false, "", u""},
        {{"--probe", "--verbose"}, false, false, false, "", u""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.arguments) {
            joined += a + ' ';
        }
        // Names the argument list in a failure message, since the rows share the same checks.
        SCOPED_TRACE(joined);
        std::string error;
        const auto line = host::ParseCommandLine(c.arguments, kDefaultLibrary, error);
        // ASSERT rather than EXPECT: the checks below dereference line, which must not happen when
        // a valid list was refused.
        ASSERT_EQ(line.has_value(), c.valid);
        if (!c.valid) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(line->probe, c.probe);
        EXPECT_EQ(line->help, c.help);
        EXPECT_EQ(line->load.libraryFile, c.library);
        EXPECT_EQ(line->load.windowsPath, c.windowsPath);
    }
}

// A plain substring search: it proves that the option is mentioned, not that its description is
// right.
TEST(HostCommandLine, HelpNamesEveryOption)
{
    const std::string usage = host::kCommandLineUsage;
    for (const char* option : {"--probe", "--plugin-library", "--plugin-path", "--help", "--printer", "--out"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(HostCommandLine, JobFilesDefaultToTheSample)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string printer;
        std::string job;
        std::string out;
    };
    // The folder given to ResolveJobFiles goes in front of the sample files but not in front of a
    // job named by the user. The default output takes its name from the job: jobs/duplex.json
    // gives out/duplex.prn, without the jobs folder.
    const Case cases[] = {
        {{}, "/src/samples/printers/ql4200dn.json", "/src/samples/jobs/sample.json", "out/sample.prn"},
        {{"jobs/duplex.json"}, "/src/samples/printers/ql4200dn.json", "jobs/duplex.json", "out/duplex.prn"},
        {{"--printer", "p.json", "--out", "x/y.prn", "j.json"}, "p.json", "j.json", "x/y.prn"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto line = host::ParseCommandLine(c.arguments, "/build/libparvex.so", error);
        ASSERT_TRUE(line.has_value()) << error;
        // Must follow the parse, as it fills in the files that the arguments left open.
        host::ResolveJobFiles(*line, "/src");
        EXPECT_EQ(line->printerFile, c.printer);
        EXPECT_EQ(line->jobFile, c.job);
        EXPECT_EQ(line->outFile, c.out);
    }
}

}  // namespace
