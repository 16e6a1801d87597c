// Jobs side by side in one process, as the spooler runs them: one job session, the plug-in loaded
// once, eight threads each running a mix of print jobs (the sample job, text with downloaded
// fonts, paths, bitmaps the plug-in sends as JPEG) on a shared printer and on printers of their
// own, snapshot loads in both layers that load resource strings, and settings exports; and model
// selections of several printers at once through the bidirectional DLL, each printer with its own
// answers and two of them sharing the generic model's cache file. Every result must equal the same
// work done alone; the suite runs under ThreadSanitizer too, where a race fails it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "capability/cache/snapshot_cache_file.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "model/model_selection_fixture.h"
#include "run/device_setup.h"
#include "run/job_runner.h"
#include "plugin/entry/module_state.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_document_run.h"
#include "settings/files/printer_model_name.h"
#include "settings/text/printer_data_latch.h"
#include "settings_core_context.h"
#include "snapshot_names_fixture.h"
#include "standin/environment.h"
#include "standin/modules.h"
#include "standin/registry.h"
#include "standin/resource_modules.h"
#include "standin/spooler.h"
#include "support/job_generator.h"
#include "support/paths.h"
#include "win/com.h"
#include "win/msxml.h"
#include "win/oleauto.h"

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

// The model selection's machine beside the names printer's module (C:\Drivers\QDABCD.DLL): the
// printer database and the bidirectional DLL as its siblings, and a driver of its own, so that its
// cache files are no other printer's.
constexpr const WCHAR* kModelDatabasePath = u"C:\\Drivers\\QDABCDDB.txt";
constexpr const WCHAR* kModelBidiPath = u"C:\\Drivers\\QDABCDBD.dll";
constexpr const WCHAR* kModelDriverName = u"Quendal Model Selection PCL6";
constexpr const WCHAR* kModelDataFile = u"C:\\Drivers\\QDMSEL.GPD";
constexpr const WCHAR* kModelShippedSnapshot = u"C:\\Drivers\\QDMSEL.gdl";
constexpr const WCHAR* kModelCommonFolder = u"C:\\ProgramData\\Quendal Model Selection PCL6";

// A printer of the model selection and what its bidirectional DLL answers.
struct ModelPrinter {
    std::u16string name;
    std::string scenario;
};

std::string HostText(const std::u16string& windowsPath)
{
    const auto path = standin::HostPath(windowsPath);
    std::ifstream file(path.value_or(std::filesystem::path()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteHostText(const std::u16string& windowsPath, const std::string& text)
{
    const auto path = standin::HostPath(windowsPath);
    ASSERT_TRUE(path);
    std::filesystem::create_directories(path->parent_path());
    std::ofstream(*path, std::ios::binary | std::ios::trunc) << text;
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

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
                    std::unique_ptr<GdlSnapshot> snapshot = attributetest::MakeSnapshot(layer, namestest::SnapshotText(body));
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

    // The family snapshot, the printer database, the DLL beside Parvex, and the application-data
    // folders that the cache files go to.
    void SetUpModelSelection()
    {
        ResetPrinterDataLatchForTesting();
        WriteHostText(kModelShippedSnapshot, modeltest::FamilySnapshotText());
        WriteHostText(kModelDatabasePath, modeltest::DatabaseText());
        WriteHostText(kModelDataFile, "");
        standin::MapLibrary(kModelBidiPath, BIDI_STANDIN_FULL);
        for (const WCHAR* folder : {appdatatest::kCommonAppData, appdatatest::kUserAppData}) {
            std::filesystem::create_directories(*standin::HostPath(folder));
        }
        standin::SetRegistryValue(HKEY_LOCAL_MACHINE, appdatatest::kShellFolders,
                                  standin::RegistryValue::String(u"Common AppData", appdatatest::kCommonAppData));
        standin::SetRegistryValue(HKEY_CURRENT_USER, appdatatest::kShellFolders,
                                  standin::RegistryValue::String(u"AppData", appdatatest::kUserAppData));
        standin::SetEnvironmentVariable(u"APPDATA", std::u16string(appdatatest::kUserAppData));
    }

    // A model selection for a new printer of the kind (its own name each run, so that every run
    // selects: nothing is recorded for it yet), with the DLL's answers for it: what it decided,
    // the printer data it recorded, the DLL's calls for it and the cache file of its model.
    Task ModelSelectionTask(const ModelPrinter& kind, std::string expected)
    {
        return {"model selection of " + Narrow(kind.name), [this, kind] { return SelectModel(kind); },
                std::move(expected)};
    }

    std::string SelectModel(const ModelPrinter& kind)
    {
        const std::string run = std::to_string(runs_++);
        const std::u16string name = kind.name + u" #" + std::u16string(run.begin(), run.end());
        const std::u16string files = std::u16string(kModelBidiPath) + u"." + name;
        WriteHostText(files + u".scenario", kind.scenario);
        standin::PrinterDefinition definition;
        definition.name = name;
        definition.driver.name = kModelDriverName;
        definition.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
        definition.driver.dataFile = kModelDataFile;
        definition.driver.configFile = u"C:\\Drivers\\unidrvui.dll";
        definition.data = {standin::PrinterDataValue::Binary(u"PrinterSelection", {0}),
                           standin::PrinterDataValue::String(u"AutomaticPrinterModelName", u"Not Known Yet", false)};
        if (!standin::AddPrinter(definition)) {
            ADD_FAILURE() << "the spooler refuses " << Narrow(name);
            return std::string();
        }
        HANDLE printer = nullptr;
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
        std::u16string openName = name;
        if (!OpenPrinterW(openName.data(), &printer, &administer)) {
            ADD_FAILURE() << "cannot open " << Narrow(name);
            return std::string();
        }
        std::string summary;
        {
            GdlSnapshot snapshot;
            snapshot.printer = printer;
            snapshot.cacheFile->printer = printer;
            if (snapshot.LoadSnapshot(TRUE, FALSE, FALSE, FALSE, nullptr) != S_OK || snapshot.document == nullptr) {
                ADD_FAILURE() << "the selection for " << Narrow(name) << " did not load";
            } else {
                summary = SelectionSummary(snapshot, name, files);
            }
        }
        ClosePrinter(printer);
        standin::RemovePrinter(name);
        return summary;
    }

    // The model's web id and the quality feature of its presets, the printer data the selection
    // left, the cache file of the model and that file's presets, the DLL's calls.
    static std::string SelectionSummary(GdlSnapshot& snapshot, const std::u16string& name, const std::u16string& files)
    {
        const auto text = [&](const std::u16string& expression) {
            ScopedBstr query(expression.c_str());
            IXMLDOMNode* node = nullptr;
            if (snapshot.document->selectSingleNode(query.get(), &node) != S_OK || node == nullptr) {
                return std::string("(none)");
            }
            ScopedBstr value;
            node->get_text(value.receive());
            node->Release();
            return Narrow(std::u16string(value.get() != nullptr ? value.get() : u"", value.length()));
        };
        const auto presets = [](const std::string& settings) {
            return settings.find("PrintInBW.ON") != std::string::npos ? "mono" : "colour";
        };
        std::string summary = text(u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='*WebID']") + "; " +
                              presets(text(u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='JobPQPresets']"
                                           u"/gdl:CONSTRUCT[@Instance='PQLEVEL1']/gdl:GDL_ATTRIBUTE[@Name='*Settings']"));
        const auto recorded = standin::PrinterData(name, u"AutomaticPrinterModelName");
        summary += "; recorded " + (recorded ? Narrow(std::u16string(reinterpret_cast<const char16_t*>(recorded->bytes.data()),
                                                                    recorded->bytes.size() / 2))
                                             : std::string("(none)"));
        const auto notSupported = standin::PrinterData(name, u"DBPrinterModelNotSupported");
        summary += "; not supported " +
                   (notSupported && !notSupported->bytes.empty() ? std::to_string(notSupported->bytes[0]) : std::string("-"));
        WCHAR model[kPrinterModelNameChars] = {};
        GetPrinterModelName(snapshot.printer, model, TRUE);
        const std::string cached = HostText(std::u16string(kModelCommonFolder) + u"\\" + model + u".gdl");
        summary += "; cache " + Narrow(model) + " " + (cached.empty() ? std::string("(none)") : presets(cached));
        std::istringstream calls(HostText(files + u".log"));
        for (std::string line; std::getline(calls, line);) {
            summary += "; " + line;
        }
        return summary;
    }

    // Runs the tasks on kThreads threads at once, kRounds each: task pick(t, round) in that round of
    // thread t. What each gave, by thread and round.
    static std::vector<std::vector<std::string>> RunTogether(const std::vector<Task>& tasks,
                                                             std::size_t (*pick)(int t, int round))
    {
        std::vector<std::vector<std::string>> together(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < kRounds; ++round) {
                    together[static_cast<std::size_t>(t)].push_back(tasks[pick(t, round) % tasks.size()].run());
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        return together;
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
    std::atomic<int> runs_{0};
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
    const std::vector<std::vector<std::string>> together = RunTogether(tasks, [](int t, int round) {
        return static_cast<std::size_t>(t) * 5 + static_cast<std::size_t>(round);
    });
    for (int t = 0; t < kThreads; ++t) {
        for (int round = 0; round < kRounds; ++round) {
            const std::size_t which = (static_cast<std::size_t>(t) * 5 + static_cast<std::size_t>(round)) % tasks.size();
            EXPECT_EQ(together[static_cast<std::size_t>(t)][static_cast<std::size_t>(round)], alone[which])
                << "thread " << t << ", " << tasks[which].name;
        }
    }
}

// Model selections of several printers at once through one bidirectional DLL, each printer with
// the DLL's answers of its own (a series, a model under another instance, no answer, an unknown
// series, the generic mono model's name); the two printers of the generic colour model write the
// one cache file they share.
TEST_F(ConcurrentJobs, ModelSelectionsOfSeveralPrintersAtOnceGiveWhatEachGivesAlone)
{
    SetUpModelSelection();
    const std::string calls = "; GetBidiInstance printer 0 -> 4660; GetPrinterSeries 4660";
    const std::string generic = "; IsBidiAvailable 4660; IsColorPrinter 4660; FreeBidiInstance 4660";
    const std::vector<Task> tasks = {
        ModelSelectionTask({u"Series Printer", "series=Quendal QL-4200 series\n"},
                           "ql4200; colour; recorded Quendal QL-4200 series; not supported -; cache Quendal "
                           "QL-4200 series colour" + calls + generic),
        ModelSelectionTask({u"Model Printer", "instance=17\nmodel=Quendal QL-2100\ncolor=0\n"},
                           "ql2100; mono; recorded Quendal QL-2100; not supported -; cache Quendal QL-2100 mono; "
                           "GetBidiInstance printer 0 -> 17; GetPrinterSeries 17; GetPrinterModel 17; "
                           "IsBidiAvailable 17; IsColorPrinter 17; FreeBidiInstance 17"),
        ModelSelectionTask({u"Unknown Colour Printer", "series=Unknown Printer 9000\n"},
                           "family; colour; recorded Not Known Yet; not supported 1; cache Universal Color Laser "
                           "colour" + calls + generic),
        ModelSelectionTask({u"Silent Colour Printer", "color=1\n"},
                           "family; colour; recorded Not Known Yet; not supported 1; cache Universal Color Laser "
                           "colour" + calls + "; GetPrinterModel 4660" + generic),
        ModelSelectionTask({u"Generic Mono Printer", "series=Rarezuvor Uruv Udera\n"},
                           "generic-mono; mono; recorded Rarezuvor Uruv Udera; not supported -; cache Rarezuvor "
                           "Uruv Udera mono" + calls + "; FreeBidiInstance 4660"),
    };
    for (const Task& task : tasks) {
        EXPECT_EQ(task.run(), task.expected) << task.name;
    }
    const std::vector<std::vector<std::string>> together =
        RunTogether(tasks, [](int t, int round) { return static_cast<std::size_t>(t + round); });
    for (int t = 0; t < kThreads; ++t) {
        for (int round = 0; round < kRounds; ++round) {
            const Task& task = tasks[static_cast<std::size_t>(t + round) % tasks.size()];
            EXPECT_EQ(together[static_cast<std::size_t>(t)][static_cast<std::size_t>(round)], task.expected)
                << "thread " << t << ", " << task.name;
        }
    }
    standin::ResetEnvironment();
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
