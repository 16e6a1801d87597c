// Jobs side by side in one process, as the spooler runs them: one job session, the plug-in loaded
// once, eight threads each running a mix of print jobs (the sample job, text with downloaded
// fonts, paths, bitmaps the plug-in sends as JPEG) on a shared printer and on printers of their
// own, snapshot loads in both layers that load resource strings, and settings exports. Every
// result must equal the same work done alone; the suite runs under ThreadSanitizer too, where a
// race fails it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "run/device_setup.h"
#include "run/job_runner.h"
#include "plugin/entry/module_state.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_document_run.h"
#include "settings_core_context.h"
#include "snapshot_names_fixture.h"
#include "standin/modules.h"
#include "standin/resource_modules.h"
#include "standin/spooler.h"
#include "support/job_generator.h"
#include "support/paths.h"
#include "win/com.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 3;  // tasks per thread
constexpr LANGID kEnglishUs = 0x409;

// The job's bytes without its host job id line, the one part that depends on the spooler's job
// number.
std::string WithoutJobId(const std::vector<BYTE>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    const std::string key = "@PJL SET LHOSTJOBID=";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        const std::size_t end = text.find('\n', at);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return text;
}

// One piece of work and what it gave: the job's bytes, the names read, the document written.
struct Task {
    std::string name;
    std::function<std::string()> run;  // empty text with a failure recorded when it failed
    std::string expected;              // what it must give, where the test knows it; else empty
};

class ConcurrentJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::PluginLoadOptions load;
        load.libraryFile = testsupport::PluginLibraryPath();
        session_ = std::make_unique<host::JobSession>(load);
        ASSERT_EQ(session_->error(), "");

        shared_ = host::ReadPrinterDescription(testsupport::SamplesDir() / "printers" / "ql4200dn.json");
        for (int i = 0; i < 2; ++i) {
            host::PrinterDescription own = shared_;
            own.name += u" " + std::u16string(1, static_cast<char16_t>(u'A' + i));
            separate_.push_back(own);
        }
        const auto sampleJob = testsupport::SamplesDir() / "jobs" / "sample.json";
        jobs_.push_back({"sample", host::ReadJobDescription(sampleJob)});
        const std::pair<testsupport::JobKind, const char*> kinds[] = {
            {testsupport::JobKind::Text, "text"},
            {testsupport::JobKind::Paths, "paths"},
            {testsupport::JobKind::Bitmap, "bitmap"},
        };
        for (const auto& [kind, name] : kinds) {
            const auto file = folder_.path() / (std::string(name) + ".json");
            testsupport::WriteGeneratedJob(file, kind, 2, sampleJob, folder_.path() / "unused.jpg");
            jobs_.push_back({name, host::ReadJobDescription(file)});
        }
        SetUpNames();
    }

    void TearDown() override
    {
        if (namesPrinter_ != nullptr) {
            ClosePrinter(namesPrinter_);
        }
        g_hModule = savedModule_;
        session_.reset();
    }

    // The printer and resource DLLs of the display names, as the names tests have them; the
    // plug-in's code linked into this test is known as a module in their folder.
    void SetUpNames()
    {
        savedModule_ = g_hModule;
        g_hModule = standin::RegisterInProcessModule(namestest::kParvexPath);
        standin::RegisterResourceModule(namestest::kCommonDllPath, {{kEnglishUs, 12, u"Common Twelve"}});
        standin::RegisterResourceModule(namestest::kUniresDllPath, {{kEnglishUs, 100, u"Unires Hundred"}});
        standin::RegisterResourceModule(namestest::kExtraDllPath, {{kEnglishUs, 7, u"Extra Seven"}});
        standin::PrinterDefinition definition;
        definition.name = namestest::kPrinterName;
        definition.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
        definition.driver.dataFile = u"C:\\Drivers\\QDABCD.GPD";
        definition.driver.configFile = u"C:\\Drivers\\QDABCDUI.DLL";
        ASSERT_TRUE(standin::AddPrinter(definition));
        std::u16string name = namestest::kPrinterName;
        ASSERT_TRUE(OpenPrinterW(name.data(), &namesPrinter_, nullptr));
    }

    Task PrintTask(std::size_t job, const host::PrinterDescription& printer, const std::string& where)
    {
        return {jobs_[job].first + " on " + where, [this, job, &printer] {
                    host::JobResult result;
                    std::string error;
                    if (!host::RunJob(*session_, printer, jobs_[job].second, result, error)) {
                        ADD_FAILURE() << jobs_[job].first << ": " << error;
                        return std::string();
                    }
                    return WithoutJobId(result.spool);
                },
                {}};
    }

    // A snapshot loaded in one layer, then the display names that its resource DLLs give.
    Task NamesTask(namestest::Layer layer)
    {
        using namespace namestest;
        return {std::string("names from the ") + LayerName(layer) + " layer", [this, layer] {
                    const std::u16string body =
                        StandardResourceDlls() +
                        Feature(u"MediaType", Option(u"UNIRES", Attribute(u"*UniresID", u"100")) +
                                                  Option(u"COMMON", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"12")) +
                                                  Option(u"EXTRA", RcNameId(u"RESDLL", u"EXTRA_RESDLL", u"7")) +
                                                  Option(u"NO_DLL", RcNameId(u"RESDLL", u"MISSING_RESDLL", u"5")));
                    std::unique_ptr<GdlSnapshot> snapshot = attributetest::MakeSnapshot(layer, SnapshotText(body));
                    if (snapshot == nullptr) {
                        ADD_FAILURE() << "the snapshot does not load";
                        return std::string();
                    }
                    snapshot->printer = namesPrinter_;
                    std::u16string names;
                    for (const char16_t* option : {u"UNIRES", u"COMMON", u"EXTRA", u"NO_DLL"}) {
                        names += OptionDisplayName(*snapshot, u"MediaType", option) + u";";
                    }
                    return std::string(names.begin(), names.end());
                },
                "Unires Hundred;Common Twelve;Extra Seven;;"};
    }

    Task ExportTask()
    {
        return {"settings export", [] {
                    const host::PrinterDescription printer =
                        host::ReadPrinterDescription(testsupport::SamplesDir() / "printers" / "ql7600cdn.json");
                    host::SettingsCoreContext context(printer.snapshot, printer.settings, nullptr);
                    DEVMODEW publicDevmode = host::DefaultPublicDevmode(static_cast<WORD>(sizeof(PrivateDevmode)));
                    auto record = std::make_unique<PrivateDevmode>();
                    WritePrivateDevmodeDefaults(&publicDevmode, *record);
                    SettingsDocumentRun run;
                    run.publicDevmode = &publicDevmode;
                    run.privateDevmode = record.get();
                    run.coreHelper = &context;
                    std::u16string text;
                    const SettingsDocumentResult result = ExportSettingsDocument(run, text);
                    if (FAILED(result.status)) {
                        ADD_FAILURE() << "the export failed: " << result.error;
                        return std::string();
                    }
                    return std::string(text.begin(), text.end());
                },
                {}};
    }

    // Every kind of task, print jobs on the shared printer and on each separate one.
    std::vector<Task> AllTasks()
    {
        std::vector<Task> tasks;
        for (std::size_t job = 0; job < jobs_.size(); ++job) {
            tasks.push_back(PrintTask(job, shared_, "the shared printer"));
            tasks.push_back(PrintTask(job, separate_[job % separate_.size()], "a printer of its own"));
        }
        tasks.push_back(NamesTask(namestest::Layer::Tree));
        tasks.push_back(NamesTask(namestest::Layer::Document));
        tasks.push_back(ExportTask());
        return tasks;
    }

    testsupport::TempDir folder_;
    std::unique_ptr<host::JobSession> session_;
    host::PrinterDescription shared_;
    std::vector<host::PrinterDescription> separate_;
    std::vector<std::pair<std::string, host::JobDescription>> jobs_;
    HMODULE savedModule_ = nullptr;
    HANDLE namesPrinter_ = nullptr;
};

TEST_F(ConcurrentJobs, EightThreadsOfMixedWorkGiveWhatEachGivesAlone)
{
    const std::vector<Task> tasks = AllTasks();
    std::vector<std::string> alone;
    for (const Task& task : tasks) {
        alone.push_back(task.run());
        ASSERT_FALSE(alone.back().empty()) << task.name;
        if (!task.expected.empty()) {
            EXPECT_EQ(alone.back(), task.expected) << task.name;
        }
    }
    // Each thread starts at another task, so that every kind runs beside every other.
    std::vector<std::vector<std::string>> together(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t which = (static_cast<std::size_t>(t) * 5 + static_cast<std::size_t>(round)) % tasks.size();
                together[static_cast<std::size_t>(t)].push_back(tasks[which].run());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int round = 0; round < kRounds; ++round) {
            const std::size_t which = (static_cast<std::size_t>(t) * 5 + static_cast<std::size_t>(round)) % tasks.size();
            EXPECT_EQ(together[static_cast<std::size_t>(t)][static_cast<std::size_t>(round)], alone[which])
                << "thread " << t << ", " << tasks[which].name;
        }
    }
}

// A job on its own in the session keeps the printer and the plug-in for the next one: the session
// holds the library, and nothing is reset between jobs.
TEST_F(ConcurrentJobs, TheSessionKeepsThePlugInLoadedBetweenJobs)
{
    const Task first = PrintTask(0, shared_, "the shared printer");
    const std::string bytes = first.run();
    ASSERT_FALSE(bytes.empty());
    HMODULE module = GetModuleHandleW(host::kDefaultPluginWindowsPath);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(standin::ModuleLoadCount(module), 1);  // the session's own load
    EXPECT_EQ(first.run(), bytes);
}

}  // namespace
