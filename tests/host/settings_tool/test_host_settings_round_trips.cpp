// Unedited round trips through the tools, as a driver developer runs them: parvex-settings export
// then import of the document it wrote, parvex-print of the job before and after, and the job read
// back. What the job prints stays, nothing stored is lost, and what an import leaves out is said.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/host_job_runs.h"
#include "host/settings_command_runs.h"
#include "pxl/listing.h"
#include "pxl/spool_reader.h"
#include "support/paths.h"

namespace {

std::string PrinterFile(const char* printer)
{
    return (testsupport::SamplesDir() / "printers" / (std::string(printer) + ".json")).string();
}

// A job description of one empty page with these public and private fields and selections.
nlohmann::json Job(const nlohmann::json& publicFields, const nlohmann::json& privateFields,
                   const nlohmann::json& settings = nlohmann::json::object())
{
    return {{"document", "Trip"},
            {"pages", nlohmann::json::array({{{"calls", nlohmann::json::array()}}})},
            {"public", publicFields},
            {"private", privateFields},
            {"settings", settings}};
}

// The PJL lines of a written job that begin with `prefix`, in order.
std::vector<std::string> PjlLines(const hostjob::PrintRun& run, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(std::string(run.spool.begin(), run.spool.end()));
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos) {
            lines.push_back(line.substr(at));
        }
    }
    return lines;
}

// The listing lines of the operator `op` (as "BeginPage ...") of a written job.
std::vector<std::string> OperatorLines(const hostjob::PrintRun& run, const std::string& op)
{
    const pxl::SpoolFile spool = pxl::ReadSpool(std::span<const std::uint8_t>(run.spool.data(), run.spool.size()));
    std::vector<std::string> found;
    if (!spool.Ok()) {
        return found;
    }
    for (const std::string& line : pxl::ListingLines(spool)) {
        const std::string text = line.size() > 18 ? line.substr(18) : "";
        if (line.compare(10, 2, "op") == 0 && text.rfind(op + " ", 0) == 0) {
            found.push_back(text);
        }
    }
    return found;
}

// The report's lines under "changed:", the report itself when it has none.
std::string Changes(const std::string& report)
{
    const std::size_t from = report.find("changed:\n");
    if (from == std::string::npos) {
        return report;
    }
    std::size_t to = report.find("\nignored:\n", from);
    to = to != std::string::npos ? to : report.find("\nwrote ", from);
    return to == std::string::npos || to < from + 8 ? "" : report.substr(from + 9, to + 1 - from - 9);
}

class SettingsTrip : public SettingsCommand {
protected:
    // Exports the job's settings (with `exportArgs`) and imports that document back into the same
    // job (with `importArgs`); the job that results is job2.json. The import's report.
    std::string Trip(const std::string& printer, const std::vector<std::string>& exportArgs = {},
                     const std::vector<std::string>& importArgs = {})
    {
        Export(printer, exportArgs);
        return Import(printer, Read("settings.xml"), importArgs);
    }

    // Exports job.json's settings to settings.xml.
    void Export(const std::string& printer, const std::vector<std::string>& exportArgs = {})
    {
        std::vector<std::string> args = {"export", "--printer", printer, "--job", File("job.json"), "--out",
                                         File("settings.xml")};
        args.insert(args.end(), exportArgs.begin(), exportArgs.end());
        EXPECT_EQ(0, Run(args)) << err.str();
    }

    // Imports the document text into job.json's settings; the report.
    std::string Import(const std::string& printer, const std::string& document,
                       const std::vector<std::string>& importArgs = {})
    {
        Write("doc.xml", document);
        std::vector<std::string> in = {"import", "--printer", printer, "--job", File("job.json"), "--in",
                                       File("doc.xml"), "--job-out", File("job2.json")};
        in.insert(in.end(), importArgs.begin(), importArgs.end());
        EXPECT_EQ(0, Run(in)) << err.str();
        return out.str();
    }

    hostjob::PrintRun Print(const std::string& printer, const std::string& job)
    {
        hostjob::PrintRun run = hostjob::RunParvexPrint(folder, {"--printer", printer, job});
        EXPECT_EQ(0, run.status) << run.output;
        return run;
    }
};

// The element's value in the document replaced (or given).
std::string WithValue(const std::string& document, const std::string& element, const std::string& value)
{
    const std::regex given("<" + element + "(?=[ />])( value=\"[^\"]*\")?");
    return std::regex_replace(document, given, "<" + element + " value=\"" + value + "\"",
                              std::regex_constants::format_first_only);
}

// ---- held jobs

struct HeldJob {
    const char* name;
    int mode;    // PrintAndHoldMode
    int enable;  // PrintAndHoldEnable
    bool held;   // the job prints held
};

void PrintTo(const HeldJob& job, std::ostream* os) { *os << job.name; }

class SettingsHeldJobTrip : public SettingsTrip, public ::testing::WithParamInterface<HeldJob> {};

TEST_P(SettingsHeldJobTrip, TheHoldLinesPrintAsBefore)
{
    const HeldJob& c = GetParam();
    const std::string printer = PrinterFile("ql7600cdn");
    // "4111" is the stored form of the PIN 1234.
    Write("job.json", Job(nlohmann::json::object(),
                          {{"PrintAndHoldMode", c.mode}, {"PrintAndHoldEnable", c.enable}, {"Pin", "4111"}})
                          .dump());
    const std::vector<std::string> before = PjlLines(Print(printer, "job.json"), "@PJL SET HOLD");
    EXPECT_EQ(c.held, !before.empty());
    if (c.mode == 32) {
        EXPECT_NE(std::find(before.begin(), before.end(), "@PJL SET HOLDKEY=\"1234\""), before.end());
    }
    const std::string report = Trip(printer);
    EXPECT_EQ("", Changes(report)) << report;
    EXPECT_EQ(before, PjlLines(Print(printer, "job2.json"), "@PJL SET HOLD")) << report;
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndSwitches, SettingsHeldJobTrip,
    ::testing::Values(HeldJob{"Confidential0", 32, 0, true}, HeldJob{"Confidential1", 32, 1, true},
                      HeldJob{"Confidential43", 32, 43, true}, HeldJob{"Repeat0", 64, 0, true},
                      HeldJob{"Repeat1", 64, 1, true}, HeldJob{"Repeat43", 64, 43, true},
                      HeldJob{"Reserve0", 128, 0, true}, HeldJob{"Reserve1", 128, 1, true},
                      HeldJob{"Reserve43", 128, 43, true}, HeldJob{"Verify0", 256, 0, true},
                      HeldJob{"Verify1", 256, 1, true}, HeldJob{"Verify43", 256, 43, true},
                      HeldJob{"NoMode1", 0, 1, false}, HeldJob{"NoMode2", 0, 2, false},
                      HeldJob{"NoMode43", 0, 43, false}, HeldJob{"NoMode255", 0, 255, false}),
    [](const ::testing::TestParamInfo<HeldJob>& info) { return std::string(info.param.name); });

// parvex-print merges every DEVMODE it hands the plug-in, a ResetDC's too: a flag byte of 7 on the
// second page is read back as its default, 0.
TEST_F(SettingsTrip, AResetDcsPrivateFieldsAreMergedAsTheJobsAre)
{
    const nlohmann::json escape = {{"call", "escape"}, {"name", "PRIVESC_GET_USE_PRINTER_MARGINS"}, {"code", 65553},
                                   {"outputSize", 4}};
    nlohmann::json job = Job(nlohmann::json::object(), {{"JobUsePrinterMargins", 7}});
    job["pages"] = nlohmann::json::array(
        {{{"calls", {escape}}},
         {{"resetDC", {{"private", {{"JobUsePrinterMargins", 9}}}}}, {"calls", {escape}}}});
    hostjob::WriteJson(folder / "job.json", job);
    const hostjob::PrintRun run =
        hostjob::RunParvexPrint(folder, {"--printer", PrinterFile("ql7600cdn"), "--calls", "job.json"});
    ASSERT_EQ(0, run.status) << run.output;
    for (const char* page : {"pages[0]", "pages[1]"}) {
        const std::size_t at =
            run.output.find(std::string(page) + ".calls[0] escape PRIVESC_GET_USE_PRINTER_MARGINS: ");
        ASSERT_NE(std::string::npos, at) << run.output;
        const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
        EXPECT_NE(std::string::npos, line.find("output 00 and 3 more zero bytes")) << line;
    }
}

// ---- values an export leaves out, and values it writes

// A stored number outside what the import takes is brought into range by the merge before the
// export, so the document imports: the quality the plug-in's validation gives, 90.
TEST_F(SettingsTrip, ACompressionQualityTheImportWouldRefuseIsNeverExported)
{
    const std::string printer = PrinterFile("ql7600cdn");
    for (int quality : {101, -1, 401, 32767}) {
        SCOPED_TRACE(quality);
        Write("job.json", Job(nlohmann::json::object(), {{"JobImageCompressionQualityValue", quality}}).dump());
        const std::string report = Trip(printer);
        EXPECT_NE(std::string::npos, Read("settings.xml").find("<JobImageCompressionQualityValue value=\"90\""));
        EXPECT_EQ("", Changes(report)) << report;
        EXPECT_EQ(90, Json("job2.json")["private"].value("JobImageCompressionQualityValue", 90));
    }
}

struct KeptValue {
    const char* name;
    nlohmann::json privateFields;
    const char* element;
    const char* field;
};

void PrintTo(const KeptValue& kept, std::ostream* os) { *os << kept.name; }

class SettingsKeptValue : public SettingsTrip, public ::testing::WithParamInterface<KeptValue> {};

// DEVMODE texts holding characters XML cannot carry: the export leaves the element without a value
// and the import keeps the text; an edited `value=""` still empties it.
TEST_P(SettingsKeptValue, AnElementWithoutAValueKeepsTheText)
{
    const KeptValue& kept = GetParam();
    const std::string printer = PrinterFile("ql7600cdn");
    Write("job.json", Job(nlohmann::json::object(), kept.privateFields).dump());
    const std::string report = Trip(printer);
    EXPECT_NE(std::string::npos, Read("settings.xml").find("<" + std::string(kept.element) + "/>"))
        << Read("settings.xml");
    EXPECT_EQ("", Changes(report)) << report;
    EXPECT_EQ(kept.privateFields[kept.field], Json("job2.json")["private"][kept.field]);

    const std::string emptied = Import(printer, WithValue(Read("settings.xml"), kept.element, ""));
    EXPECT_NE(std::string::npos, emptied.find("private " + std::string(kept.field) + ": ")) << emptied;
    EXPECT_EQ("", Json("job2.json")["private"].value(kept.field, ""));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsKeptValue,
    ::testing::Values(KeptValue{"AccountNumberWithAFormFeed", {{"AccountNumber", "12\f34"}}, "AccountNumber",
                                "AccountNumber"},
                      KeptValue{"RfidDataWithAControlCharacter",
                                {{"RFIDData", "tag\u0001"}, {"RFIDEnabled", 1}},
                                "RFIDData",
                                "RFIDData"},
                      KeptValue{"AccountTrackUserNameWithAnEscape", {{"AccountTrackUserName", "dora\u001b"}},
                                "AccountTrackUserName", "AccountTrackUserName"}),
    [](const ::testing::TestParamInfo<KeptValue>& info) { return std::string(info.param.name); });

// The printer's own texts: a user name too long for its reader is left out of the export and kept
// by the import; one stored with its terminating NUL keeps that form; an edited text is written
// without it.
TEST_F(SettingsTrip, PrinterTextsKeepWhatIsStored)
{
    nlohmann::json printer = hostjob::ReadJson(PrinterFile("ql7600cdn"));
    printer["driver"]["snapshot"] = (testsupport::SamplesDir() / "snapshot" / "quendal_ql7600cdn.gdl").string();
    const std::string longName(70, 'U');
    for (nlohmann::json& entry : printer["printerData"]) {
        if (entry.value("name", "") == "AccountTrackUserName") {
            entry["text"] = longName;
        } else if (entry.value("name", "") == "AccountTrackAccountNumber") {
            entry.erase("terminated");  // stored with its NUL
        }
    }
    hostjob::WriteJson(folder / "printer.json", printer);
    Write("job.json", Job(nlohmann::json::object(), nlohmann::json::object()).dump());
    const std::string report = Trip(File("printer.json"), {"--root", "printer", "--locks", "lock-document"},
                                    {"--root", "printer", "--lock-aware", "--printer-out", File("printer2.json")});
    EXPECT_NE(std::string::npos, Read("settings.xml").find("<AccountTrackUserName locked=\"unlocked\"/>"));
    EXPECT_EQ("", Changes(report)) << report;
    const nlohmann::json after = Json("printer2.json")["printerData"];
    for (const nlohmann::json& entry : after) {
        if (entry.value("name", "") == "AccountTrackUserName") {
            EXPECT_EQ(longName, entry["text"]);
        } else if (entry.value("name", "") == "AccountTrackAccountNumber") {
            EXPECT_EQ("4242", entry["text"]);
            EXPECT_FALSE(entry.contains("terminated")) << entry.dump();
        }
    }

    const std::string edited = Import(File("printer.json"), WithValue(Read("settings.xml"), "AccountTrackAccountNumber", "77"),
                                      {"--root", "printer", "--lock-aware"});
    EXPECT_NE(std::string::npos, edited.find("printer data AccountTrackAccountNumber: \"4242\" -> \"77\" (without its NUL)"))
        << edited;
}

// ---- fit to page

struct FitToPage {
    const char* name;
    const char* field;      // FitToPageSizeName
    const char* selection;  // FitToPageSize
};

void PrintTo(const FitToPage& fit, std::ostream* os) { *os << fit.name; }

class SettingsFitToPageTrip : public SettingsTrip, public ::testing::WithParamInterface<FitToPage> {};

TEST_P(SettingsFitToPageTrip, TheFieldAndTheSelectionComeBackAsTheyWent)
{
    const FitToPage& fit = GetParam();
    Write("job.json",
          Job(nlohmann::json::object(), {{"FitToPageSizeName", fit.field}}, {{"FitToPageSize", fit.selection}}).dump());
    const std::string report = Trip(PrinterFile("ql7600cdn"));
    EXPECT_EQ("", Changes(report)) << report;
    const nlohmann::json job = Json("job2.json");
    EXPECT_EQ(fit.field, job["private"].value("FitToPageSizeName", "UseSameSize"));
    EXPECT_EQ(fit.selection, job["settings"].value("FitToPageSize", ""));
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsFitToPageTrip,
                         ::testing::Values(FitToPage{"EmptyWithTheSameSize", "", "SelectedSize"},
                                           FitToPage{"SameSizeWithA4", "UseSameSize", "A4"},
                                           FitToPage{"LetterWithTheSameSize", "Letter", "SelectedSize"}),
                         [](const ::testing::TestParamInfo<FitToPage>& info) { return std::string(info.param.name); });

// A document that names another paper still moves the field with the selection.
TEST_F(SettingsTrip, AnotherFitToPagePaperMovesTheField)
{
    const std::string printer = PrinterFile("ql7600cdn");
    Write("job.json", Job(nlohmann::json::object(), nlohmann::json::object()).dump());
    Export(printer);
    const std::string report = Import(printer, WithValue(Read("settings.xml"), "FitToPage", "Legal"));
    EXPECT_NE(std::string::npos, report.find("selection FitToPageSize: SelectedSize -> LEGAL")) << report;
    // The name of the printer's form of that paper.
    EXPECT_EQ("Legal", Json("job2.json")["private"].value("FitToPageSizeName", ""));
}

// ---- the public fields the selections decide

// dmDefaultSource follows the paper source the import takes, so that the page is fed from it:
// MediaSource 3 is the multipurpose tray, 1 the printer's own choice.
TEST_F(SettingsTrip, AnImportedPaperSourceFeedsThePage)
{
    const std::string printer = PrinterFile("ql4200dn");
    Write("job.json", Job({{"dmDefaultSource", 7}}, nlohmann::json::object()).dump());
    const std::vector<std::string> before = OperatorLines(Print(printer, "job.json"), "BeginPage");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(std::string::npos, before[0].find("MediaSource=ubyte 1")) << before[0];
    Export(printer);
    EXPECT_NE(std::string::npos, Read("settings.xml").find("<PaperSource value=\"PrinterSetting\""));
    const std::string report = Import(printer, WithValue(Read("settings.xml"), "PaperSource", "MultiPurpose"));
    EXPECT_NE(std::string::npos, report.find("public dmDefaultSource: 7 -> 14")) << report;
    const std::vector<std::string> pages = OperatorLines(Print(printer, "job2.json"), "BeginPage");
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(std::string::npos, pages[0].find("MediaSource=ubyte 3")) << pages[0];
}

// dmFormName names the paper the import took, never the one before it.
TEST_F(SettingsTrip, AnImportedPaperSizeNamesItsForm)
{
    const std::string printer = PrinterFile("ql7600cdn");
    Write("job.json", Job({{"dmPaperSize", 9}, {"dmFormName", "A4"}}, nlohmann::json::object()).dump());
    Export(printer);
    const std::string report = Import(printer, WithValue(Read("settings.xml"), "PaperSize", "Legal"));
    EXPECT_NE(std::string::npos, report.find("public dmFormName: \"A4\" -> \"Legal\"")) << report;
    EXPECT_EQ("Legal", Json("job2.json")["public"].value("dmFormName", ""));
}

// ---- locks in an ordinary user's run

TEST_F(SettingsTrip, AnOrdinaryUserLoosensNoGlobalLock)
{
    const std::string printer = PrinterFile("ql7600cdn");
    // Lock ids 0 PaperSize, 4 PaperSource (global), 19 Orientation (local).
    Write("job.json", Job(nlohmann::json::object(), {{"GlobalLocks", {0, 4}}, {"LocalLocks", {19}}}).dump());
    Export(printer, {"--locks", "devmode"});
    std::string document = Read("settings.xml");
    document = std::regex_replace(document, std::regex("<PaperSize value=\"A4\" locked=\"global\"/>"),
                                  "<PaperSize value=\"Legal\" locked=\"unlocked\"/>");
    document = std::regex_replace(document, std::regex("<Orientation value=\"Portrait\" locked=\"local\"/>"),
                                  "<Orientation value=\"Landscape\" locked=\"unlocked\"/>");
    const std::string user = Import(printer, document, {"--user", "--lock-aware"});
    EXPECT_EQ("  public dmOrientation: 1 -> 2\n  local lock 19: cleared\n  selection Orientation: PORTRAIT -> "
              "LANDSCAPE_CC90\n",
              Changes(user))
        << user;
    EXPECT_NE(std::string::npos,
              user.find("  PaperSize: left out: locked globally by the administrator, and the run may not administer "
                        "the printer\n"))
        << user;
    EXPECT_EQ(9, Json("job2.json")["public"]["dmPaperSize"]);
    EXPECT_EQ(nlohmann::json::array({0, 4}), Json("job2.json")["private"]["GlobalLocks"]);

    // The administrator's run takes both.
    const std::string administrator = Import(printer, document, {"--lock-aware"});
    EXPECT_NE(std::string::npos, administrator.find("global lock 0: cleared")) << administrator;
    EXPECT_NE(std::string::npos, administrator.find("selection PaperSize: A4 -> LEGAL")) << administrator;
}

// A run that takes no lock words still says which globally locked elements it left out: the duplex
// type (lock 47) as every other.
TEST_F(SettingsTrip, AGloballyLockedDuplexTypeIsListedAsLeftOut)
{
    const std::string printer = PrinterFile("ql7600cdn");
    Write("job.json", Job(nlohmann::json::object(), {{"GlobalLocks", {47}}}).dump());
    Export(printer, {"--locks", "devmode"});
    const std::string user = Import(printer, Read("settings.xml"), {"--user"});
    EXPECT_EQ("", Changes(user)) << user;
    EXPECT_NE(std::string::npos,
              user.find("  DuplexType: left out: locked globally by the administrator, and the run may not administer "
                        "the printer\n"))
        << user;
}

// The page layout the administrator locked (125, the normal layout) stays selected in an ordinary
// user's run, whatever layout the document switches on.
TEST_F(SettingsTrip, AnOrdinaryUserKeepsAGloballyLockedLayout)
{
    const std::string printer = PrinterFile("ql7600cdn");
    Write("job.json", Job(nlohmann::json::object(), {{"GlobalLocks", {125}}}).dump());
    Export(printer, {"--locks", "devmode"});
    std::string document = Read("settings.xml");
    document = std::regex_replace(document, std::regex("<Normal value=\"On\" locked=\"global\"/>"),
                                  "<Normal value=\"Off\" locked=\"unlocked\"/>");
    document = std::regex_replace(document, std::regex("<Booklet value=\"Off\""), "<Booklet value=\"On\"");
    const std::string user = Import(printer, document, {"--user", "--lock-aware"});
    EXPECT_EQ("", Changes(user)) << user;
    EXPECT_NE(std::string::npos, user.find("  PageLayout: left out but for the selected layout's own settings")) << user;
    const std::string administrator = Import(printer, document, {"--lock-aware"});
    EXPECT_NE(std::string::npos, administrator.find("selection JobBindAllDocuments: NONE -> Fold")) << administrator;
}

// ---- what an import drops

struct DroppedWord {
    const char* name;
    const char* element;
    const char* word;
    const char* note;
};

void PrintTo(const DroppedWord& dropped, std::ostream* os) { *os << dropped.name; }

class SettingsDroppedWord : public SettingsTrip, public ::testing::WithParamInterface<DroppedWord> {};

TEST_P(SettingsDroppedWord, IsListedWithItsElement)
{
    const DroppedWord& dropped = GetParam();
    const std::string printer = PrinterFile("ql7600cdn");
    Write("job.json", Job(nlohmann::json::object(), nlohmann::json::object()).dump());
    Export(printer);
    const std::string report = Import(printer, WithValue(Read("settings.xml"), dropped.element, dropped.word));
    EXPECT_EQ("", Changes(report)) << report;
    EXPECT_NE(std::string::npos, report.find("ignored:\n  " + std::string(dropped.note) + "\n")) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Words, SettingsDroppedWord,
    ::testing::Values(
        DroppedWord{"UnknownOrientation", "Orientation", "Bogus", "Orientation: \"Bogus\" is no word of the element"},
        DroppedWord{"PaperSourceInTheWrongCase", "PaperSource", "tray1",
                    "PaperSource: \"tray1\" is no word of the element (its words are compared with case)"},
        DroppedWord{"ATrayThePrinterLacks", "PaperSource", "Tray7",
                    "PaperSource: \"Tray7\" names an option the printer does not have"},
        DroppedWord{"UnknownPaper", "PaperSize", "Huge",
                    "PaperSize: \"Huge\" is no word of the element and no form of the printer"},
        DroppedWord{"UnknownHoldType", "PrintAndHoldValue", "Later",
                    "PrintAndHoldValue: \"Later\" is no word of the element"}),
    [](const ::testing::TestParamInfo<DroppedWord>& info) { return std::string(info.param.name); });

}  // namespace
