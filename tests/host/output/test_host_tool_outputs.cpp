// What the tools do with the files they write, tried through the programs: a regular file is
// replaced whole with its permissions, a link is followed and kept, a named pipe is written into,
// a folder is refused; a settings import writes all its outputs or none; an output that is another
// output or an input is refused before anything runs; a failed write keeps the old file; a failed
// write to standard output is exit status 1; and a signal removes the run's temporaries.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/tool_runs.h"
#include "pxl/job_model.h"

namespace {

using toolrun::Program;
using toolrun::ToolRun;
using toolrun::ToolSetup;

// One output of one tool: the arguments name it OUT.
struct OutputCase {
    const char* name;
    Program program;
    std::vector<std::string> arguments;
    // Whether the bytes written are a whole output of the tool (a job, a document, a description).
    bool (*whole)(const std::string& bytes);
};

// The job description the tests run has two pages, so a job cut off after the first one is not
// taken for whole.
bool WholeJob(const std::string& bytes) { return pxl::ReadJob(bytes).model.PageCount() == 2; }
bool WholeDocument(const std::string& bytes)
{
    // Looks at both ends of the document: the declaration at the start and the closing tag, which
    // a file cut short would lack.
    return bytes.rfind("<?xml", 0) == 0 && bytes.find("</DocumentSettings>") != std::string::npos;
}
bool WholeJobDescription(const std::string& bytes)
{
    // With the third argument false, bad JSON gives a discarded value instead of an exception, and
    // contains answers false for it. A broken file thus fails the test's check and does not end
    // the test with a throw.
    return nlohmann::json::parse(bytes, nullptr, false).contains("private");
}

// Works on its own copy of the arguments, so the shared table keeps its OUT for the next test.
// Only an argument that is exactly OUT is replaced; --out and --job-out stay as they are.
std::vector<std::string> Named(std::vector<std::string> arguments, const std::string& out)
{
    for (std::string& a : arguments) {
        if (a == "OUT") {
            a = out;
        }
    }
    return arguments;
}

// The tests of a single output loop over this table, so a new row is tried as a regular file, a
// link, a pipe and a folder alike. The import row reads doc.xml, which SetUp exports.
const OutputCase kOutputs[] = {
    {"parvex-print --out", Program::Print, {"--printer", "printer.json", "--out", "OUT", "job.json"}, WholeJob},
    {"parvex-settings export --out", Program::Settings, {"export", "--printer", "settings-printer.json", "--out", "OUT"},
     WholeDocument},
    {"parvex-settings import --job-out", Program::Settings,
     {"import", "--printer", "settings-printer.json", "--in", "doc.xml", "--job-out", "OUT"}, WholeJobDescription},
};

// Adds an exported settings document to the files of the base fixture, since each import needs one
// to read. The base SetUp has to run first: it provides the printer description that the export
// uses. GoogleTest skips the test's body when the assertion here fails.
class ToolOutputs : public toolrun::ToolFiles {
protected:
    void SetUp() override
    {
        ToolFiles::SetUp();
        const ToolRun exported = Run(Program::Settings, {"export", "--printer", "settings-printer.json", "--out", "doc.xml"});
        ASSERT_EQ(exported.status, 0) << exported.err;
    }

    // The files of the folder but the ones SetUp made.
    std::vector<std::string> Made(const std::string& below = "") const
    {
        std::vector<std::string> made;
        for (const std::string& name : Files(below)) {
            // The four names are left out only at the top level. For a subfolder every name
            // counts, as SetUp puts nothing there.
            if (below != "" || (name != "doc.xml" && name != "job.json" && name != "printer.json" &&
                                name != "settings-printer.json")) {
                made.push_back(name);
            }
        }
        return made;
    }
};

TEST_F(ToolOutputs, ARegularFileIsReplacedWholeAndKeepsItsPermissions)
{
    for (const OutputCase& c : kOutputs) {
        SCOPED_TRACE(c.name);
        // Written anew for each tool, so that every run has an old file to replace and not the
        // output of the tool before.
        Write("out", "old");
        // 0640 is neither the 0644 that a new file gets under the common umask of 022 nor the 0600
        // usual for temporaries, so it can hardly turn up by chance: it has to be carried over
        // from the old file.
        ASSERT_EQ(chmod(At("out").c_str(), 0640), 0);
        const ToolRun run = Run(c.program, Named(c.arguments, "out"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(c.whole(Read("out")));
        struct stat status {};
        ASSERT_EQ(stat(At("out").c_str(), &status), 0);
        // st_mode also holds the file's type: a regular file reads 0100640, and the mask leaves
        // 0640.
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_EQ(Made(), std::vector<std::string>{"out"}) << "no temporary is left";
    }
}

// The file a link names is replaced, the link stays; a link to a file that is not there yet makes it.
TEST_F(ToolOutputs, ALinkIsFollowedAndKept)
{
    std::filesystem::create_directory(At("real"));
    for (const OutputCase& c : kOutputs) {
        SCOPED_TRACE(c.name);
        // Clears what the previous tool wrote. Without this real/new would still be there and the
        // link "dangling" would no longer dangle.
        std::filesystem::remove_all(At("real"));
        std::filesystem::create_directory(At("real"));
        Write("real/target", "old");
        // remove deletes the link itself, not the file it names, and does not fail when there is
        // none, as in the first pass.
        std::filesystem::remove(At("link"));
        std::filesystem::remove(At("dangling"));
        // A relative link is resolved from the folder the link lies in, not from the working
        // directory of the program.
        std::filesystem::create_symlink("real/target", At("link"));
        std::filesystem::create_symlink("real/new", At("dangling"));
        for (const char* link : {"link", "dangling"}) {
            const ToolRun run = Run(c.program, Named(c.arguments, link));
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(std::filesystem::is_symlink(At(link))) << link;
        }
        EXPECT_TRUE(c.whole(Read("real/target")));
        EXPECT_TRUE(c.whole(Read("real/new")));
        // The exact list also shows that no temporary is left beside the target, in the folder the
        // link leads to.
        EXPECT_EQ(Made("real"), (std::vector<std::string>{"new", "target"}));
    }
}

TEST_F(ToolOutputs, ANamedPipeIsWrittenIntoNotReplaced)
{
    for (const OutputCase& c : kOutputs) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(At("pipe"));
        // mkfifo fails when the name exists, so the pipe of the previous pass is removed first.
        ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
        // The reader has to be there before the run: opening a pipe for writing normally blocks
        // until someone opens it for reading, and the tool would hang.
        toolrun::FifoReader reader(At("pipe"));
        // TMPDIR points at the test's own folder, so a temporary that the tool makes on the way to
        // the pipe and leaves behind shows up in Made() below.
        const ToolRun run = Run(c.program, Named(c.arguments, "pipe"), ToolSetup{{}, -1, -1, {"TMPDIR=" + At("").string()}, {}});
        // The reader is finished before the assertion, which would otherwise return from the test
        // with the reading still going on.
        const std::string bytes = reader.Finish();
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(c.whole(bytes));
        EXPECT_EQ(std::filesystem::status(At("pipe")).type(), std::filesystem::file_type::fifo);
        EXPECT_EQ(Made(), std::vector<std::string>{"pipe"}) << "no temporary is left";
    }
}

TEST_F(ToolOutputs, AFolderIsRefused)
{
    std::filesystem::create_directory(At("folder"));
    for (const OutputCase& c : kOutputs) {
        SCOPED_TRACE(c.name);
        const ToolRun run = Run(c.program, Named(c.arguments, "folder"));
        EXPECT_EQ(run.status, 1);
        // Searched for and not compared whole, because the start of the message names the tool,
        // which differs from row to row.
        EXPECT_NE(run.err.find(": cannot write folder: it is a folder\n"), std::string::npos) << run.err;
        // An empty folder shows that the tool did not take the name as a place to put its file in.
        EXPECT_TRUE(Made("folder").empty());
        EXPECT_EQ(Made(), std::vector<std::string>{"folder"});
    }
}

// In both cases the job output is fine and only the printer output cannot be written. If the tool
// wrote one output after the other without checking both, j.json would already be new when the
// second one failed.
TEST_F(ToolOutputs, AnImportWritesAllItsOutputsOrNone)
{
    std::filesystem::create_directory(At("folder"));
    const struct {
        const char* printerOut;
        const char* err;
    } cases[] = {
        {"missing/p.json", "parvex-settings: cannot write missing/p.json: no such folder missing\n"},
        {"folder", "parvex-settings: cannot write folder: it is a folder\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printerOut);
        Write("j.json", "old");
        const ToolRun run = Run(Program::Settings, {"import", "--printer", "settings-printer.json", "--in", "doc.xml",
                                                    "--job-out", "j.json", "--printer-out", c.printerOut});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Read("j.json"), "old");
        EXPECT_EQ(Made(), (std::vector<std::string>{"folder", "j.json"}));
    }
    // The same import with two good outputs succeeds, so the refusals above come from the output's
    // path and not from the other arguments.
    const ToolRun both = Run(Program::Settings, {"import", "--printer", "settings-printer.json", "--in", "doc.xml",
                                                 "--job-out", "j.json", "--printer-out", "p.json"});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_TRUE(WholeJobDescription(Read("j.json")));
    // The sample printer description has a commands part, which tells this output from the job
    // description that went to j.json.
    EXPECT_TRUE(nlohmann::json::parse(Read("p.json")).contains("commands"));
}

TEST_F(ToolOutputs, AnOutputThatIsAnotherOutputOrAnInputIsRefusedBeforeAnythingRuns)
{
    Write("x.json", "old");
    // A second name for x.json: the two outputs have to be compared as files, since their names
    // differ as text.
    std::filesystem::create_symlink("x.json", At("x-link.json"));
    const std::vector<std::string> import = {"import", "--printer", "settings-printer.json", "--in", "doc.xml"};
    // The head is taken by value, so the common import arguments stay unchanged for the next case.
    const auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const toolrun::ToolCase cases[] = {
        {"two outputs", Program::Settings, with(import, {"--job-out", "x.json", "--printer-out", "x.json"}),
         "parvex-settings: --job-out and --printer-out name the same file (x.json)\n"},
        {"two outputs through a link", Program::Settings, with(import, {"--job-out", "x.json", "--printer-out", "x-link.json"}),
         "parvex-settings: --job-out and --printer-out name the same file (x-link.json)\n"},
        {"the document read", Program::Settings, with(import, {"--job-out", "doc.xml"}),
         "parvex-settings: cannot write doc.xml: it is the settings document (--in)\n"},
        {"the printer read", Program::Settings, with(import, {"--job-out", "settings-printer.json"}),
         "parvex-settings: cannot write settings-printer.json: it is the printer description (--printer)\n"},
        {"the job read", Program::Settings, with(import, {"--job", "job.json", "--job-out", "j.json", "--printer-out", "job.json"}),
         "parvex-settings: cannot write job.json: it is the job description (--job)\n"},
        {"export over the printer", Program::Settings, {"export", "--printer", "settings-printer.json", "--out", "settings-printer.json"},
         "parvex-settings: cannot write settings-printer.json: it is the printer description (--printer)\n"},
        {"the job run", Program::Print, {"--printer", "printer.json", "--out", "job.json", "job.json"},
         "parvex-print: cannot write job.json: it is the job description\n"},
        {"the printer run on", Program::Print, {"--printer", "printer.json", "--out", "printer.json", "job.json"},
         "parvex-print: cannot write printer.json: it is the printer description\n"},
    };
    // Taken after x.json and its link were made, so that it matches the folder each run must
    // leave. One case gives a good --job-out j.json next to a bad --printer-out; a j.json in the
    // listing would show that the tool had started to write.
    const std::vector<std::string> before = Files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The inputs are read before every run and compared afterwards, because the danger here is
        // that a tool destroys the very file it reads from.
        const std::string document = Read("doc.xml");
        const std::string printer = Read("settings-printer.json");
        const std::string job = Read("job.json");
        const ToolRun run = Run(c.program, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Read("x.json"), "old");
        EXPECT_EQ(Read("doc.xml"), document);
        EXPECT_EQ(Read("settings-printer.json"), printer);
        EXPECT_EQ(Read("job.json"), job);
        EXPECT_EQ(Files(), before);
    }
    // A description of its own kind may be replaced by what the run made of it.
    const ToolRun inPlace = Run(Program::Settings, with(import, {"--job", "job.json", "--job-out", "job.json"}));
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
}

// A file size limit makes writes past it fail as a full disk does, without filling one. The
// limit lets the stand-in place the printer's snapshot (22 and 42 KB) but not the output.
TEST_F(ToolOutputs, AWriteThatFailsKeepsTheOldFile)
{
    nlohmann::json job = nlohmann::json::parse(Read("job.json"));
    // Makes the import's output large enough to meet the limit: the name alone is 100000 bytes,
    // and 60 * 1024 is 61440.
    job["document"] = std::string(100000, 'd');
    Write("long-name.json", job.dump());
    const struct {
        const char* name;
        Program program;
        std::vector<std::string> arguments;
        rlim_t limit;
    } cases[] = {
        {"job", Program::Print, {"--printer", "printer.json", "--out", "out", "job.json"}, 28 * 1024},
        {"import", Program::Settings,
         {"import", "--printer", "settings-printer.json", "--job", "long-name.json", "--in", "doc.xml", "--job-out", "out"},
         60 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("out", "old");
        const ToolRun run = Run(c.program, c.arguments, ToolSetup{{}, -1, -1, {}, c.limit});
        EXPECT_EQ(run.status, 1);
        // This is the system's text for EFBIG. Passing the limit also raises SIGXFSZ, which ends a
        // process by default, so a message and exit status 1 need a program that outlives the
        // signal.
        EXPECT_NE(run.err.find(": File too large\n"), std::string::npos) << run.err;
        EXPECT_EQ(Read("out"), "old");
        EXPECT_EQ(Made(), (std::vector<std::string>{"long-name.json", "out"})) << "no temporary is left";
    }
}

// Standard output is a pipe whose reader is gone: every write to it fails.
TEST_F(ToolOutputs, AFailedWriteToStandardOutputIsExitStatusOne)
{
    // Makes the job that the listing case reads, while standard output still works.
    ASSERT_EQ(Run(Program::Print, {"--printer", "printer.json", "--out", "job.prn", "job.json"}).status, 0);
    // Here err holds only the program's name; the rest of the message is the same for all cases
    // and is added in the comparison below. In the summary case the job goes to a file and only
    // the report is lost, which still counts as a failure.
    const toolrun::ToolCase cases[] = {
        {"summary", Program::Print, {"--printer", "printer.json", "--out", "again.prn", "job.json"}, "parvex-print"},
        {"job", Program::Print, {"--printer", "printer.json", "--out", "-", "job.json"}, "parvex-print"},
        {"export", Program::Settings, {"export", "--printer", "settings-printer.json"}, "parvex-settings"},
        {"import report", Program::Settings,
         {"import", "--printer", "settings-printer.json", "--in", "doc.xml", "--job-out", "j.json"}, "parvex-settings"},
        {"listing", Program::List, {"job.prn"}, "pxl-list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        // With the only read end closed before the run, a write to the pipe gives EPIPE, "Broken
        // pipe". SIGPIPE ends a process by default, so exit status 1 also shows that the program
        // was not killed by it.
        close(fds[0]);
        const ToolRun run = Run(c.program, c.arguments, ToolSetup{{}, -1, fds[1], {}, {}});
        close(fds[1]);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string(c.err) + ": cannot write to standard output: Broken pipe\n");
    }
}

// The run is held where it waits for a named pipe that nobody opens: parvex-print reading a JPEG
// file in the middle of its job, parvex-settings writing its first output. Meanwhile its
// temporaries are there; a signal removes them all.
TEST_F(ToolOutputs, ASignalRemovesTheRunsTemporariesAndEndsWith128PlusTheSignal)
{
    nlohmann::json job = nlohmann::json::parse(Read("job.json"));
    // The first page keeps a single call, so nothing else can end the run before it reaches the
    // image.
    job["pages"][0]["calls"] = {{{"call", "jpeg"}, {"file", "image.jpg"}, {"rect", {300, 300, 900, 900}}}};
    Write("held.json", job.dump());
    // Opening a pipe blocks until its other end is opened too: parvex-print waits as the reader of
    // image.jpg, and parvex-settings as the writer of pipe.
    ASSERT_EQ(mkfifo(At("image.jpg").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(At("tmp"));
    // Compares only the start of the names, as what follows in a temporary's name is not fixed. An
    // empty first argument means the test's folder itself.
    const auto startsWith = [this](const std::string& below, const std::string& head) {
        for (const std::string& name : Files(below)) {
            if (name.rfind(head, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    const struct {
        const char* name;
        Program program;
        std::vector<std::string> arguments;
        const char* temporary;  // the output's temporary, beside it
    } runs[] = {
        {"parvex-print", Program::Print, {"--printer", "printer.json", "--out", "out", "held.json"}, ".out."},
        {"parvex-settings", Program::Settings,
         {"import", "--printer", "settings-printer.json", "--in", "doc.xml", "--job-out", "pipe", "--printer-out", "out"},
         ".out."},
    };
    for (const auto& r : runs) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(signal));
            Write("out", "old");
            // Started through Tool and not through Run, which would wait for an end that does not
            // come while the pipe has no partner.
            toolrun::Tool tool(toolrun::ProgramPath(r.program), r.arguments,
                               ToolSetup{dir_.path(), -1, -1, {"TMPDIR=" + At("tmp").string()}, {}});
            // Both temporaries must be there, the one beside the output and the one in TMPDIR. A
            // signal sent earlier could find nothing to remove, and the checks below would pass
            // without proving anything.
            ASSERT_TRUE(toolrun::WaitFor([&] { return startsWith("", r.temporary) && startsWith("tmp", "parvex-print-"); }))
                << "the run never made its temporaries";
            kill(tool.pid(), signal);
            const ToolRun run = tool.Wait();
            // The way a shell reports a signal: 130 for SIGINT (2), 143 for SIGTERM (15) and 129
            // for SIGHUP (1).
            EXPECT_EQ(run.status, 128 + signal) << run.err;
            EXPECT_TRUE(Files("tmp").empty());
            EXPECT_FALSE(startsWith("", r.temporary));
            EXPECT_EQ(Read("out"), "old");
        }
    }
}

}  // namespace
