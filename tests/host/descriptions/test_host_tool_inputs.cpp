// What the tools do with the files they read, tried through the programs: a folder where a file is
// expected is named as such; standard input and named pipes are read once, with the limits regular
// files have, and input without end stops at the limit with a clear error.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/tool_runs.h"
#include "pxl/job_model.h"

namespace {

using toolrun::Program;
using toolrun::ToolRun;
using toolrun::ToolSetup;

// Runs the print and settings programs on small description files and compares exit status and
// error text with exact expectations. The helpers parse a sample description, change one part and
// write it under a new name; the tests then pass that name, a folder, a named pipe or "-" to a
// program. Opening a named pipe waits for the other end, so whatever feeds one must run beside the
// program, never before it in the same thread. Failing inputs must give status 1 and leave no
// output file.
class ToolInputs : public toolrun::ToolFiles {
protected:
    // The sample job with its first text call in `font` and a JPEG call of `jpeg`.
    void WriteJobWith(const std::string& name, const std::string& font, const std::string& jpeg)
    {
        nlohmann::json job = nlohmann::json::parse(Read("job.json"));
        // The outer braces make an array and the inner ones an object of name and value pairs, so
        // the first page ends up with exactly one call. That is why the expected errors name
        // pages[0].calls[0]. Other pages and settings stay as the sample has them.
        job["pages"][0]["calls"] = {
            {{"call", "text"}, {"font", font}, {"size", 100}, {"x", 300}, {"y", 400}, {"string", "x"}}};
        // A JPEG call replaces the text call instead of following it, so it too is calls[0] and
        // `font` never reaches the file. An empty `jpeg` keeps the text call.
        if (!jpeg.empty()) {
            job["pages"][0]["calls"] = {{{"call", "jpeg"}, {"file", jpeg}, {"rect", {300, 300, 900, 900}}}};
        }
        Write(name, job.dump());
    }
    void WritePrinterWithSnapshot(const std::string& name, const std::string& snapshot)
    {
        nlohmann::json printer = nlohmann::json::parse(Read("printer.json"));
        // Only the snapshot entry changes, so the printer description still parses and the fault
        // shows up when the snapshot is opened.
        printer["driver"]["snapshot"] = snapshot;
        Write(name, printer.dump());
    }
};

TEST_F(ToolInputs, AFolderWhereAFileIsExpectedIsNamed)
{
    std::filesystem::create_directory(At("folder"));
    // The font and the snapshot are given by the path from At, the JPEG by its bare name. The
    // messages repeat each as it was written in the job, so the font row expects `folder` the
    // variable and the JPEG row the word "folder".
    WriteJobWith("font-folder.json", At("folder").string(), "");
    WriteJobWith("jpeg-folder.json", "", "folder");
    WritePrinterWithSnapshot("snapshot-folder.json", At("folder").string());
    const std::string folder = At("folder").string();
    // Each row holds a label, the program, its arguments and the whole error text. A folder given
    // as an argument is named directly; one named inside a description is reported with that
    // description's file and the place in it, such as "snapshot-folder.json: driver.snapshot".
    const toolrun::ToolCase cases[] = {
        {"job", Program::Print, {"--printer", "printer.json", "--out", "out", "folder"},
         "parvex-print: folder: is a folder, not a file\n"},
        {"printer", Program::Print, {"--printer", "folder", "--out", "out", "job.json"},
         "parvex-print: folder: is a folder, not a file\n"},
        {"font", Program::Print, {"--printer", "printer.json", "--out", "out", "font-folder.json"},
         "parvex-print: font-folder.json: pages[0].calls[0]: cannot read font file " + folder +
             ": it is a folder, not a file\n"},
        {"JPEG", Program::Print, {"--printer", "printer.json", "--out", "out", "jpeg-folder.json"},
         "parvex-print: jpeg-folder.json: pages[0].calls[0]: cannot read JPEG file folder: it is a folder, not a "
         "file\n"},
        {"snapshot", Program::Print, {"--printer", "snapshot-folder.json", "--out", "out", "job.json"},
         "parvex-print: snapshot-folder.json: driver.snapshot: names a folder, not a file (" + folder + ")\n"},
        {"settings document", Program::Settings,
         {"import", "--printer", "settings-printer.json", "--in", "folder", "--job-out", "out"},
         "parvex-settings: folder: is a folder, not a file\n"},
        {"settings printer", Program::Settings, {"export", "--printer", "folder"},
         "parvex-settings: folder: is a folder, not a file\n"},
        {"settings job", Program::Settings, {"export", "--printer", "settings-printer.json", "--job", "folder"},
         "parvex-settings: folder: is a folder, not a file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = Run(c.program, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        // The rows share one directory and the name "out", so a file left behind by one row would
        // fail the later rows as well.
        EXPECT_FALSE(std::filesystem::exists(At("out")));
    }
}

// A pipe or standard input reads once: the job is held and read twice from memory.
TEST_F(ToolInputs, DescriptionsThroughPipesAndStandardInputAreReadOnce)
{
    ASSERT_EQ(mkfifo(At("job.fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(At("printer.fifo").c_str(), 0600), 0);
    const std::string job = Read("job.json");
    const std::string printer = Read("printer.json");
    // A second thread does the writing because each open blocks until the program opens the same
    // pipe for reading. The order matters: the printer is written in full before the job pipe is
    // opened, so a program that waited for the job first would wait for ever. Each unnamed stream
    // closes at the end of its statement, which gives the reader its end of file.
    std::thread feed([&] {
        std::ofstream(At("printer.fifo"), std::ios::binary) << printer;
        std::ofstream(At("job.fifo"), std::ios::binary) << job;
    });
    const ToolRun run = Run(Program::Print, {"--printer", "printer.fifo", "--out", "out", "job.fifo"});
    // Joined before the first ASSERT after the start, since an ASSERT returns from the test and
    // destroying a thread that is still joinable ends the whole process.
    feed.join();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pxl::ReadJob(Read("out")).model.PageCount(), 2u);
}

// The settings tool reads each description once too: an import whose printer and job come through
// named pipes gives what the same files give, the printer description that results included; and
// only one input may be standard input.
TEST_F(ToolInputs, TheSettingsToolReadsEachDescriptionOnce)
{
    // The exported document is the common input of both imports below, so nothing after this can
    // be judged if the export fails.
    ASSERT_EQ(Run(Program::Settings, {"export", "--printer", "settings-printer.json", "--out", "doc.xml"}).status, 0);
    struct Imported {
        ToolRun run;
        std::string job;
        std::string printer;
    };
    // Both imports write j.json and p.json, so the contents are copied into the result at once;
    // the second import would otherwise overwrite what the first is compared by.
    const auto import = [&](const std::string& printer, const std::string& job) {
        Imported imported{Run(Program::Settings, {"import", "--printer", printer, "--job", job, "--in", "doc.xml",
                                                  "--job-out", "j.json", "--printer-out", "p.json"}),
                          "", ""};
        imported.job = Read("j.json");
        imported.printer = Read("p.json");
        return imported;
    };
    const Imported fromFiles = import("settings-printer.json", "job.json");
    ASSERT_EQ(fromFiles.run.status, 0) << fromFiles.run.err;
    ASSERT_EQ(mkfifo(At("job.fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(At("printer.fifo").c_str(), 0600), 0);
    // Same order as the program is expected to read in: printer first, then job.
    std::thread feed([&] {
        std::ofstream(At("printer.fifo"), std::ios::binary) << Read("settings-printer.json");
        std::ofstream(At("job.fifo"), std::ios::binary) << Read("job.json");
    });
    const Imported fromPipes = import("printer.fifo", "job.fifo");
    feed.join();
    ASSERT_EQ(fromPipes.run.status, 0) << fromPipes.run.err;
    EXPECT_EQ(fromPipes.run.out, fromFiles.run.out);
    EXPECT_EQ(fromPipes.job, fromFiles.job);
    EXPECT_EQ(fromPipes.printer, fromFiles.printer);

    // Standard input can be consumed once, so two descriptions cannot both come from it; the error
    // lists --in too, which shares the rule.
    const ToolRun twice = Run(Program::Settings, {"export", "--printer", "-", "--job", "-"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "parvex-settings: only one of --printer, --job and --in can come from standard input\n");
}

// A fault of a description or document on standard input names standard input, not "-".
TEST_F(ToolInputs, AFaultOnStandardInputNamesStandardInput)
{
    {
        // Well-formed XML with a root element that is no settings document, so the fault lies in
        // the content and not in reading the input.
        std::ofstream(At("broken.xml"), std::ios::binary) << "<?xml version=\"1.0\"?>\n<Nothing/>\n";
    }
    const int input = open(At("broken.xml").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    const ToolRun run = Run(Program::Settings,
                            {"import", "--printer", "settings-printer.json", "--in", "-", "--job-out", "j.json"},
                            ToolSetup{dir_.path(), input, -1, {}, {}});
    close(input);
    EXPECT_EQ(run.status, 1);
    // A search backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the wording of the fault itself open.
    EXPECT_EQ(run.err.rfind("parvex-settings: standard input: ", 0), 0u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(At("j.json")));
}

// Bytes without end, from a generator through a pipe on standard input or a named pipe: each read
// stops at its limit.
TEST_F(ToolInputs, EndlessInputStopsAtItsLimit)
{
    ASSERT_EQ(mkfifo(At("endless").c_str(), 0600), 0);
    // The endless pipe serves as a font as well, named by its path inside a job that is itself an
    // ordinary file.
    WriteJobWith("endless-font.json", At("endless").string(), "");
    const std::string fifo = At("endless").string();
    // The expected limits depend on what is read, not on how: 256 MiB for a job or a font, 16 MiB
    // for a printer description, 4 MiB for a settings document. The job and printer rows expect
    // the same limit on standard input and through the named pipe.
    const struct {
        const char* name;
        Program program;
        std::vector<std::string> arguments;
        bool onStandardInput;  // else through the named pipe
        std::string err;
    } cases[] = {
        {"job on standard input", Program::Print, {"--printer", "printer.json", "--out", "out", "-"}, true,
         "parvex-print: standard input: is larger than 256 MiB, the most a job description may hold\n"},
        {"printer on standard input", Program::Print, {"--printer", "-", "--out", "out", "job.json"}, true,
         "parvex-print: standard input: is larger than 16 MiB, the most a printer description may hold\n"},
        {"job through a pipe", Program::Print, {"--printer", "printer.json", "--out", "out", "endless"}, false,
         "parvex-print: endless: is larger than 256 MiB, the most a job description may hold\n"},
        {"printer through a pipe", Program::Print, {"--printer", "endless", "--out", "out", "job.json"}, false,
         "parvex-print: endless: is larger than 16 MiB, the most a printer description may hold\n"},
        {"font through a pipe", Program::Print, {"--printer", "printer.json", "--out", "out", "endless-font.json"},
         false,
         "parvex-print: endless-font.json: pages[0].calls[0]: cannot read font file " + fifo +
             ": it is larger than 256 MiB\n"},
        {"settings printer through a pipe", Program::Settings, {"export", "--printer", "endless"}, false,
         "parvex-settings: endless: is larger than 16 MiB, the most a printer description may hold\n"},
        {"settings document through a pipe", Program::Settings,
         {"import", "--printer", "settings-printer.json", "--in", "endless", "--job-out", "out"}, false,
         "parvex-settings: endless: is larger than 4 MiB, the most a settings document may hold\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun run;
        if (c.onStandardInput) {
            int fds[2];
            // O_CLOEXEC keeps stray copies of either end out of programs started meanwhile. A
            // leftover read end would keep the pipe open after the tool had stopped reading.
            ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
            toolrun::Tool tool(toolrun::ProgramPath(c.program), c.arguments, ToolSetup{dir_.path(), fds[0], -1, {}, {}});
            // The tool has its own copy by now. With this one closed, writes fail once the tool
            // exits, instead of blocking on a full pipe that nobody reads.
            close(fds[0]);
            toolrun::EndlessWriter writer(fds[1]);
            run = tool.Wait();
        } else {
            // The writer has to exist before Run, which comes back only with the finished
            // program's result; the program could not get past opening the pipe without it.
            toolrun::EndlessWriter writer(At("endless"));
            run = Run(c.program, c.arguments);
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(At("out")));
    }
}

}  // namespace
