// parvex-settings on the second sample printer: a job's settings exported and imported back into
// a default DEVMODE, a hand-written lock-aware document, lock words from the lock document, and bad
// documents and descriptions that write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run/device_setup.h"
#include "descriptions/job_description.h"
#include "descriptions/printer_description.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_document_run.h"
#include "settings_command.h"
#include "host/settings_command_runs.h"
#include "settings_core_context.h"
#include "standin/identity.h"

namespace {

// Exercises the export and import of printer settings at two levels. The fixture tests run the
// whole command on a sample printer and judge it by its exit status, its report and the job and
// printer descriptions it writes; the plain tests call the export and import functions directly on
// a DEVMODE and a core context. A round trip sends settings out to an XML document, brings the
// document into a target that lacks them, and compares the two ends. Other tests feed in
// hand-written or faulty documents and check which values are taken, left out or refused.
const std::filesystem::path kSource(PARVEX_SOURCE_DIR);
// Built from kSource, which therefore has to be defined above it: objects at namespace scope in
// one file are initialised in the order they are written.
const std::string kPrinter = (kSource / "samples" / "printers" / "ql7600cdn.json").string();

TEST_F(SettingsCommand, AJobsSettingsComeBackIntoADefaultDevmode)
{
    const nlohmann::json job = {
        {"document", "Round trip"},
        {"pages", nlohmann::json::array({{{"calls", nlohmann::json::array()}}})},
        {"public", {{"dmCopies", 3}, {"dmScale", 90}}},
        {"private",
         {{"JobCbRedCyn", -2},
          {"JobColorBalance", 1},
          {"JobImageCompressionQualityValue", 40},
          {"GlobalLocks", nlohmann::json::array({19, 47})},
          {"LocalLocks", nlohmann::json::array({57})}}},
        {"settings",
         {{"Orientation", "LANDSCAPE_CC90"},
          {"PaperSize", "LETTER"},
          {"MediaType", "BOND"},
          {"JobRGBBrightness", "2"},
          {"Collate", "OFF"},
          {"JobImageCompressionMethods", "LZW"}}},
    };
    Write("job.json", job.dump());
    // Locks need a switch at both ends to survive the trip: --locks devmode writes the DEVMODE's
    // lock bits into the document as lock words, and --lock-aware on the import below turns the
    // words back into bits.
    ASSERT_EQ(0, Run({"export", "--printer", kPrinter, "--job", File("job.json"), "--locks", "devmode", "--out",
                      File("settings.xml")}))
        << err.str();
    // No --job is given, so the import starts from defaults and whatever differs from them in
    // job2.json came through the document.
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--in", File("settings.xml"), "--lock-aware", "--job-out",
                      File("job2.json"), "--printer-out", File("printer2.json")}))
        << err.str();

    nlohmann::json result = Json("job2.json");
    // Everything comes back as it was, one page per sheet and one poster tile included; the public
    // fields that the selections decide are written out, as the selections give them: the job's
    // landscape, Letter (its form's name too) and no collation, the printer's 600 dpi, long-edge
    // duplex and second tray (paper source 2).
    nlohmann::json expected = job;
    // Paper is measured in tenths of a millimetre: Letter is 8.5 by 11 inches, or 215.9 by 279.4
    // mm, hence 2159 and 2794. The update adds to the job's public fields, so dmCopies 3 and
    // dmScale 90 are still expected as well.
    expected["public"].update({{"dmOrientation", 2}, {"dmPaperSize", 1}, {"dmPaperWidth", 2159},
                               {"dmPaperLength", 2794}, {"dmFormName", "Letter"}, {"dmPrintQuality", 600},
                               {"dmYResolution", 600}, {"dmDuplex", 2}, {"dmCollate", 0}, {"dmDefaultSource", 2}});
    // The three objects are compared whole, so a field that the import adds without cause fails
    // the test just as a lost one does.
    EXPECT_EQ(expected["public"], result["public"]);
    EXPECT_EQ(expected["private"], result["private"]);
    EXPECT_EQ(expected["settings"], result["settings"]);
    EXPECT_EQ("LANDSCAPE_CC90", Json("printer2.json")["settings"]["Orientation"]);
    // Both are descriptions that parvex-print reads.
    EXPECT_NO_THROW(host::ReadJobDescription(File("job2.json")));
    EXPECT_EQ("LANDSCAPE_CC90", host::ReadPrinterDescription(File("printer2.json")).settings.at("Orientation"));
}

TEST_F(SettingsCommand, AHandWrittenDocumentSetsLockBitsAndTheLayout)
{
    Write("locks.xml",
          "<DocumentSettings>"
          "<PageOrientation><Orientation value=\"Landscape\" locked=\"global\"/>"
          "<Rotate180 value=\"On\" locked=\"Global\"/></PageOrientation>"
          "<Copies><Collate value=\"Off\" locked=\"local\"/></Copies>"
          "<PageLayout><Mirroring value=\"On\"/><PosterSettings><Poster value=\"On\" locked=\"global\"/>"
          "</PosterSettings></PageLayout>"
          "</DocumentSettings>");
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--in", File("locks.xml"), "--lock-aware", "--job-out",
                      File("job2.json")}))
        << err.str();
    const std::string report = out.str();
    // Orientation answers to lock 19, Collate to 57 and Poster to 75. The one Poster element moves
    // two selections, the switch and the tile count, which goes from 1 to 4. The lines are looked
    // up one by one, so their order in the report does not matter.
    for (const char* line : {"global lock 19: set", "local lock 57: set", "global lock 75: set",
                             "selection Orientation: PORTRAIT -> LANDSCAPE_CC90", "selection PagePosterEnabled: OFF -> ON",
                             "selection PagePoster: 1 -> 4", "private PageLayoutFlags: 1 -> 0"}) {
        EXPECT_NE(std::string::npos, report.find(line)) << line << "\n" << report;
    }
    EXPECT_EQ(std::string::npos, report.find("lock 20")) << report;  // "Global" is no lock word
    const nlohmann::json job = Json("job2.json");
    // The list is compared exactly, so a further global lock in the written job would fail here
    // even if the report did not mention it.
    EXPECT_EQ(nlohmann::json::array({19, 75}), job["private"]["GlobalLocks"]);
    EXPECT_EQ(nlohmann::json::array({57}), job["private"]["LocalLocks"]);
    // Mirroring was switched on, then off again: the poster, locked global, is the layout.
    EXPECT_FALSE(job["settings"].contains("Mirror")) << job.dump();
}

TEST_F(SettingsCommand, LockWordsFromTheLockDocument)
{
    // Without --out the document itself is printed, so out holds XML here and not a report.
    ASSERT_EQ(0, Run({"export", "--printer", kPrinter, "--locks", "lock-document"})) << err.str();
    // The document settings have no lock paths, so the lock document gives each of them "unlocked".
    const std::string document = out.str();
    EXPECT_NE(std::string::npos, document.find("<Orientation value=\"Portrait\" locked=\"unlocked\"/>")) << document;
    EXPECT_EQ(std::string::npos, document.find("locked=\"global\"")) << document;
}

// The sample printer's description, with what `keep` refuses taken out of its printer data,
// registry values and selections: the printer before the settings went in.
nlohmann::json SamplePrinterWithout(const std::function<bool(const nlohmann::json&)>& keep,
                                    const std::vector<std::string>& droppedSettings)
{
    // Reads the sample afresh at each call, so a caller may change the result without affecting
    // another one.
    std::ifstream in(kPrinter);
    nlohmann::json printer = nlohmann::json::parse(in);
    // The result is saved in the test's folder, away from the samples, so the snapshot is named
    // from the source folder; a path relative to the description would not lead to it from there.
    printer["driver"]["snapshot"] = (kSource / "samples" / "snapshot" / "quendal_ql7600cdn.gdl").string();
    for (const char* list : {"printerData", "registry"}) {
        // The items that stay are gathered in a new array, which avoids erasing from a list while
        // walking it. It starts as an array, so a list with nothing left is written as [] and not
        // as null.
        nlohmann::json kept = nlohmann::json::array();
        for (const nlohmann::json& item : printer[list]) {
            if (keep(item)) {
                kept.push_back(item);
            }
        }
        printer[list] = kept;
    }
    for (const std::string& feature : droppedSettings) {
        // Erasing a name that the settings do not have does nothing, so a caller may list features
        // that are absent.
        printer["settings"].erase(feature);
    }
    return printer;
}

// A description's values as a set, whatever their order.
std::set<std::string> Entries(const nlohmann::json& list)
{
    std::set<std::string> entries;
    for (const nlohmann::json& item : list) {
        // The whole item is turned into text, and the JSON library keeps an object's keys sorted,
        // so two items with equal members give equal text however they were written. Equal items
        // fall together in the set: the comparison does not notice a value listed twice.
        entries.insert(item.dump());
    }
    return entries;
}

// Looking backwards from position 0 can match only at the very start, so this tests the prefix
// without searching the rest of the name. An item without a name counts as having an empty one and
// matches none of the prefixes used here.
bool HasPrefix(const nlohmann::json& item, const char* prefix)
{
    return item.value("name", "").rfind(prefix, 0) == 0;
}

TEST_F(SettingsCommand, EveryDocumentBranchComesBackWithItsPrinterDataAndRecentLists)
{
    // The job sets values for print and hold, account tracking, RFID, watermarks and finishing at
    // once, together with both kinds of lock, so that one trip crosses all those parts of the
    // document.
    const nlohmann::json job = {
        {"document", "Branches"},
        {"pages", nlohmann::json::array({{{"calls", nlohmann::json::array()}}})},
        {"private",
         {{"PrintAndHoldEnable", 1},
          {"UseLoggedInUser", 0},
          {"PrintAndHoldValue", 3},
          {"PrintAndHoldMode", 256},
          {"PrintAndHoldUserName", "alice"},
          {"KeepPreviousJobs", 1},
          {"AccountTrackingOn", 1},
          {"AccountNumber", "1234"},
          {"AccountTrackKeepSettings", 1},
          {"AccountTrackUserName", "dora"},
          {"AccountTrackAccountNumber", "555"},
          {"RFIDEnabled", 1},
          {"RFIDData", "ABCDEF"},
          {"WatermarkOn", 1},
          {"WatermarkPages", 2},
          {"Watermark1", "Draft"},
          {"Watermark2", "Confidential"},
          {"GlobalLocks", nlohmann::json::array({50, 84})},
          {"LocalLocks", nlohmann::json::array({121})}}},
        {"settings",
         {{"OutputBin", "QndOutputBin3"},
          {"JobStapleAllDocuments", "STAPLETOPLEFT"},
          {"JobHolePunch", "LEFTEDGE"},
          {"NumberOfHolePunch", "3"},
          {"JobJobOffset", "BetweenCopies"},
          {"JobFinisherFold", "TRIFOLD"}}},
    };
    Write("job.json", job.dump());
    ASSERT_EQ(0, Run({"export", "--printer", kPrinter, "--job", File("job.json"), "--locks", "devmode", "--out",
                      File("settings.xml")}))
        << err.str();
    // Into a printer without bin names or recent lists, and a default DEVMODE; the watermarks are the
    // printer's own records, loaded by name.
    const nlohmann::json sample = SamplePrinterWithout([](const nlohmann::json&) { return true; }, {});
    // The same test is put to both lists: bin names are recognised by the start of their name,
    // recent lists by their registry key. An item without a key gives an empty string here, which
    // differs from the registry key, so ordinary printer data stays.
    Write("bare.json", SamplePrinterWithout(
                           [](const nlohmann::json& item) {
                               return !HasPrefix(item, "UserMailBoxName_") &&
                                      item.value("key", "") != "Software\\Printer\\Printers";
                           },
                           {})
                           .dump());
    // Bin names are printer data, which the import writes only when the run may administer the
    // printer. This run has no --user, so it may.
    ASSERT_EQ(0, Run({"import", "--printer", File("bare.json"), "--in", File("settings.xml"), "--lock-aware",
                      "--job-out", File("job2.json"), "--printer-out", File("printer2.json")}))
        << err.str();
    const std::string report = out.str();
    // The "(none)" shows that the bare printer really lacked the name, so "Legal" can only have
    // come from the document.
    EXPECT_NE(std::string::npos, report.find("printer data UserMailBoxName_Bin2: (none) -> \"Legal\"")) << report;
    EXPECT_NE(std::string::npos, report.find("registry HKCU\\Software\\Printer\\Printers\\Account ID2: (none)"))
        << report;

    // What does not come back, as the settings document has it.
    const std::map<std::string, std::pair<nlohmann::json, const char*>> exceptions = {
        {"PrintAndHoldUserName", {nullptr, "the held job's user name never leaves the DEVMODE"}},
    };
    nlohmann::json result = Json("job2.json")["private"];
    nlohmann::json expected = job["private"];
    // Goes through the fields that need not match the job, and takes each of them out of both
    // sides so that the comparison after the loop can be exact for the rest.
    for (const auto& [field, exception] : exceptions) {
        SCOPED_TRACE(field);
        // With null in the table the field may be missing from the result; with a value there it
        // has to be present and equal to that value.
        EXPECT_TRUE(result.contains(field) || exception.first.is_null()) << exception.second;
        if (!exception.first.is_null()) {
            EXPECT_EQ(exception.first, result[field]) << exception.second;
        }
        expected.erase(field);
        result.erase(field);
    }
    EXPECT_EQ(expected, result);
    const nlohmann::json settings = Json("job2.json")["settings"];
    // Only the selections the job asked for are looked up, since the import also writes others. A
    // missing one reads as an empty string and shows up as a mismatch under its feature's name
    // instead of throwing.
    for (const auto& [feature, option] : job["settings"].items()) {
        EXPECT_EQ(option, settings.value(feature, "")) << feature;
    }
    const nlohmann::json printer = Json("printer2.json");
    // The target was stripped of these values, so equality with the full sample means that the
    // document carried every one that was dropped and that the import added nothing else.
    EXPECT_EQ(Entries(sample["printerData"]), Entries(printer["printerData"]));
    EXPECT_EQ(Entries(sample["registry"]), Entries(printer["registry"]));
}

// Takes the printer's own settings through three imports: an empty document to get a baseline, the
// exported document into a printer stripped of its configuration, and the same again as an
// ordinary user, who must leave the printer data alone.
TEST_F(SettingsCommand, ThePrinterSettingsComeBackInAnAdministratorsRun)
{
    ASSERT_EQ(0, Run({"export", "--printer", kPrinter, "--root", "printer", "--locks", "lock-document", "--out",
                      File("printer.xml")}))
        << err.str();
    // The selections the sample printer has in full, through an import that changes nothing.
    Write("empty.xml", "<PrinterSettings/>");
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--root", "printer", "--in", File("empty.xml"), "--job-out",
                      File("job1.json"), "--printer-out", File("printer1.json")}))
        << err.str();
    // The baseline is a description written by the tool, as is the one it is compared with below.
    // Selections that the tool fills in by itself are therefore on both sides and do not count as
    // differences.
    const nlohmann::json sample = Json("printer1.json");

    // A printer with none of its configuration: default options, no account tracking, language or disk data.
    const std::vector<std::string> configured = {"Tray2", "HardDisk", "Tray2PaperSize", "DisplayLanguage"};
    const auto unconfigured = [](const nlohmann::json& item) {
        return !HasPrefix(item, "AccountTrack") && !HasPrefix(item, "LanguageId") && !HasPrefix(item, "HardDisk");
    };
    nlohmann::json bare = SamplePrinterWithout(unconfigured, configured);
    // The memory size is a member of the description itself, outside the lists and the settings
    // that the helper goes through, so it has to be removed separately.
    bare.erase("postScriptMemoryKb");
    Write("bare.json", bare.dump());
    ASSERT_EQ(0, Run({"import", "--printer", File("bare.json"), "--root", "printer", "--in", File("printer.xml"),
                      "--lock-aware", "--job-out", File("job2.json"), "--printer-out", File("printer2.json")}))
        << err.str();
    const nlohmann::json printer = Json("printer2.json");
    EXPECT_EQ(Entries(sample["printerData"]), Entries(printer["printerData"]));
    nlohmann::json expected = sample["settings"];
    // The language element writes LanguageId only; the display language option stays (as the
    // document's import is meant to do).
    expected["DisplayLanguage"] = "ENGLISH";
    // The selections are compared as a whole, with DisplayLanguage as the one stated difference:
    // it was dropped from the bare printer, and the document brings back the LanguageId value
    // without touching that option.
    EXPECT_EQ(expected, printer["settings"]);
    // Pins the figure first, so that the next comparison is known to be about a real value.
    EXPECT_EQ(16384, sample.value("postScriptMemoryKb", 0));
    EXPECT_EQ(sample["postScriptMemoryKb"], printer.value("postScriptMemoryKb", nlohmann::json()));
    EXPECT_NE(std::string::npos, out.str().find("printer data LanguageId: (none) -> 1031")) << out.str();
    EXPECT_NE(std::string::npos, out.str().find("postScriptMemoryKb: (none) -> 16384")) << out.str();

    // An ordinary user's import writes no printer data, and says nothing of it.
    standin::SetUserIsAdministrator(false);
    // The status is kept and checked only after the identity has been put back. A failed ASSERT
    // returns from the test at once, and if it came first the tests that follow would run as an
    // ordinary user.
    const int status = Run({"import", "--printer", File("bare.json"), "--root", "printer", "--in",
                            File("printer.xml"), "--lock-aware", "--job-out", File("job3.json"), "--printer-out",
                            File("printer3.json")});
    standin::ResetIdentity();
    ASSERT_EQ(0, status) << err.str();
    EXPECT_EQ(std::string::npos, out.str().find("printer data")) << out.str();
    EXPECT_EQ(std::string::npos, out.str().find("postScriptMemoryKb")) << out.str();
    const nlohmann::json printer3 = Json("printer3.json");
    // The comparison is with the bare printer, not the sample: the document offers the missing
    // values again, and none of them may arrive.
    EXPECT_EQ(Entries(bare["printerData"]), Entries(printer3["printerData"]));
    EXPECT_FALSE(printer3.contains("postScriptMemoryKb"));
}

TEST_F(SettingsCommand, BinNamesBeyondTheThirtySecondAreReportedAndLeftOut)
{
    std::string document = "<DocumentSettings><BinNames>";
    // Forty names against a limit of 32, so Bin33 to Bin40 are the ones to be dropped.
    for (int i = 1; i <= 40; ++i) {
        document += "<Bin" + std::to_string(i) + " value=\"b\"/>";
    }
    Write("bins.xml", document + "</BinNames></DocumentSettings>");
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--in", File("bins.xml"), "--job-out", File("job2.json"),
                      "--printer-out", File("printer2.json")}))
        << err.str();
    // The search text includes the heading, so the BinNames row has to be the first one under
    // "ignored:". The import still succeeds: too many names are reported, not refused.
    EXPECT_NE(std::string::npos,
              out.str().find("ignored:\n  BinNames: has 40 children; those after the first 32 were ignored\n"))
        << out.str();
    size_t bins = 0;
    const nlohmann::json printer = Json("printer2.json");
    for (const nlohmann::json& item : printer["printerData"]) {
        // Counts every bin name in the written printer, those it had before included. The sample
        // already names Bin2, so a total of 32 also shows that an imported name replaces the old
        // one instead of being added beside it.
        bins += HasPrefix(item, "UserMailBoxName_") ? 1 : 0;
    }
    EXPECT_EQ(32u, bins);
}

TEST_F(SettingsCommand, TheReportSaysThatTheHeldJobsPinAndUserNameChangedNeverWhatTheyAre)
{
    Write("hold.xml",
          "<DocumentSettings><PrintAndHold><Enable value=\"True\"/><UseLoggedInUser value=\"False\"/>"
          "<UserName value=\"held.user\"/><PrintAndHoldValue value=\"Confidential\"/><PIN value=\"2580\"/>"
          "</PrintAndHold></DocumentSettings>");
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--in", File("hold.xml"), "--job-out", File("job2.json")}))
        << err.str();
    const std::string report = out.str();
    // The search text runs from the indent to the line break, so nothing can stand after "changed"
    // on the row, neither an old value nor a new one.
    EXPECT_NE(std::string::npos, report.find("  private PrintAndHoldUserName: changed\n")) << report;
    EXPECT_NE(std::string::npos, report.find("  private Pin: changed\n")) << report;
    const nlohmann::json held = Json("job2.json")["private"];
    EXPECT_EQ("held.user", held.value("PrintAndHoldUserName", ""));
    // The PIN may be stored in another form than it was typed in, so the stored text is looked for
    // in the report as well as "2580".
    const std::string storedPin = held.value("Pin", "");
    // An empty string is found in any text, so without this check a PIN that was not stored would
    // make the loop below complain of a leak that did not happen.
    ASSERT_FALSE(storedPin.empty());
    for (const std::string& secret : {std::string("held.user"), std::string("2580"), storedPin}) {
        EXPECT_EQ(std::string::npos, report.find(secret)) << secret << "\n" << report;
    }
}

// A run as a user who may not administer the printer: the printer's data, its device options and
// the administrator's rows stay as they were, and the report lists what was left out.
TEST_F(SettingsCommand, AnOrdinaryUsersImportLeavesThePrinterAsItWas)
{
    ASSERT_EQ(0, Run({"export", "--printer", kPrinter, "--user", "--root", "printer", "--locks", "lock-document",
                      "--out", File("printer.xml")}))
        << err.str();
    std::string document = Read("printer.xml");
    // Three edits to the exported text, each in a different part that needs the right to
    // administer: a device option, a tray's form and an account tracking value.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"<HardDisk value=\"Installed\"", "<HardDisk value=\"NotInstalled\""},
             {"<Tray2Settings value=\"A4\"", "<Tray2Settings value=\"Letter\""},
             {"<AccountTrackUserName value=\"printroom\"", "<AccountTrackUserName value=\"somebody\""}}) {
        // The search text ends at the value's closing quote, so the rest of the element, its lock
        // word included, stays as exported.
        const std::size_t at = document.find(from);
        // Stops the test if the sample no longer has the expected value; going on would call
        // replace with a position past the end, which throws.
        ASSERT_NE(std::string::npos, at) << from << "\n" << document;
        document.replace(at, from.size(), to);
    }
    Write("changed.xml", document);
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--user", "--root", "printer", "--in", File("changed.xml"),
                      "--lock-aware", "--job-out", File("job2.json"), "--printer-out", File("printer2.json")}))
        << err.str();
    const std::string report = out.str();
    // The two headings have to follow each other at the very start of the report; a single change
    // would stand between them.
    EXPECT_EQ(0u, report.find("changed:\nignored:\n")) << report;  // nothing changed
    // The report names the part that was left out and not the element that was edited: HardDisk
    // belongs to InstallableOptions and AccountTrackUserName to AccountTrackingQuota.
    for (const char* row : {"InstallableOptions", "FormToTrayAssignment", "AccountTrackingQuota"}) {
        EXPECT_NE(std::string::npos, report.find(std::string("  ") + row + ": left out: the run may not administer"))
            << row << "\n" << report;
    }
    const nlohmann::json printer = Json("printer2.json");
    EXPECT_EQ("Installed", printer["settings"]["HardDisk"]);
    // The document's Tray2Settings element is the selection Tray2PaperSize in the description.
    EXPECT_EQ("A4", printer["settings"]["Tray2PaperSize"]);
    std::ifstream in(kPrinter);
    EXPECT_EQ(Entries(nlohmann::json::parse(in)["printerData"]), Entries(printer["printerData"]));

    // The same document from a user who may administer it changes the disk.
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--root", "printer", "--in", File("changed.xml"),
                      "--lock-aware", "--job-out", File("job3.json")}))
        << err.str();
    // The control for the checks above: with the same document taken here, the refusal was due to
    // the user's rights and not to something in the document.
    EXPECT_NE(std::string::npos, out.str().find("selection HardDisk: Installed -> NotInstalled")) << out.str();
}

TEST_F(SettingsCommand, AnOrdinaryUsersDocumentImportLeavesOutBinNamesAndClearsNoLock)
{
    // The watermark pages are locked (lock id 80); an import that is not lock-aware keeps the lock and the value.
    const nlohmann::json job = {{"document", "Locked"},
                                {"pages", nlohmann::json::array({{{"calls", nlohmann::json::array()}}})},
                                {"private", {{"WatermarkOn", 1}, {"WatermarkPages", 2}, {"GlobalLocks", {80}}}}};
    Write("job.json", job.dump());
    // The "unlocked" words ask for the lock to be cleared, but without --lock-aware the import
    // does not act on them. Lock 80 therefore still holds when the value of WatermarkPages is
    // considered.
    Write("doc.xml",
          "<DocumentSettings><Watermark><WatermarkOn value=\"False\" locked=\"unlocked\"/>"
          "<WatermarkPages value=\"All\" locked=\"unlocked\"/></Watermark>"
          "<BinNames><Bin1 value=\"Mine\"/></BinNames></DocumentSettings>");
    ASSERT_EQ(0, Run({"import", "--printer", kPrinter, "--user", "--job", File("job.json"), "--in", File("doc.xml"),
                      "--job-out", File("job2.json"), "--printer-out", File("printer2.json")}))
        << err.str();
    const std::string report = out.str();
    // A lock that was set or cleared would be reported with its number, as in "global lock 19:
    // set".
    EXPECT_EQ(std::string::npos, report.find("lock 80")) << report;
    EXPECT_EQ(std::string::npos, report.find("printer data")) << report;
    // One search text spans the heading and both rows, so WatermarkOn, which comes first in the
    // document and is not locked, must not be listed ahead of them. The reasons differ: the
    // watermark pages are held back by a lock, the bin names by the user's rights alone.
    EXPECT_NE(std::string::npos,
              report.find("ignored:\n  WatermarkPages: left out: locked globally by the administrator, and the run "
                          "may not administer the printer\n  BinNames: left out: the run may not administer the printer"))
        << report;
    const nlohmann::json result = Json("job2.json")["private"];
    EXPECT_EQ(nlohmann::json::array({80}), result["GlobalLocks"]);
    // Still the job's 2, although the document asked for "All".
    EXPECT_EQ(2, result["WatermarkPages"]);
}

// One faulty import and what it should say. The name also becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores, as GoogleTest requires.
struct BadRun {
    const char* name;
    std::string document;             // written to doc.xml; empty: not written
    std::vector<std::string> extra;   // more arguments
    std::string message;              // a part of what the tool says
};

// GoogleTest finds this by its name and parameter types when it prints a test's parameter; without
// it the output would show the struct's raw bytes.
void PrintTo(const BadRun& run, std::ostream* os) { *os << run.name; }

// Joins the command fixture to a BadRun parameter. Each case gets its own folder this way, so a
// file left by one case cannot be mistaken for the output of another.
class SettingsCommandFaults : public SettingsCommand, public ::testing::WithParamInterface<BadRun> {};

TEST_P(SettingsCommandFaults, SayWhatAndWriteNothing)
{
    const BadRun& bad = GetParam();
    // With no text the file is not made, and --in then names a file that does not exist, which is
    // what the NoDocument case needs.
    if (!bad.document.empty()) {
        Write("doc.xml", bad.document);
    }
    std::vector<std::string> args = {"import", "--printer", kPrinter, "--in", File("doc.xml"), "--job-out",
                                      File("job2.json"), "--printer-out", File("printer2.json")};
    // The extra arguments go last, after the usual ones. BadPrinter relies on this: it gives
    // --printer a second time, and the message it expects is about the second file.
    args.insert(args.end(), bad.extra.begin(), bad.extra.end());
    EXPECT_EQ(1, Run(args));
    EXPECT_NE(std::string::npos, err.str().find(bad.message)) << err.str();
    // Neither output may appear, even when the fault lies behind settings that were read without
    // trouble, so nothing may be written until the whole document has been accepted.
    EXPECT_FALSE(std::filesystem::exists(File("job2.json")));
    EXPECT_FALSE(std::filesystem::exists(File("printer2.json")));
}

// Builds the deeply nested input below; a count of zero gives an empty string.
std::string Repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// A valid setting that some cases put ahead of their fault, to show that an import which began
// well still writes nothing.
const std::string kLandscape = "<PageOrientation><Orientation value=\"Landscape\"/></PageOrientation>";

INSTANTIATE_TEST_SUITE_P(
    Inputs, SettingsCommandFaults,
    ::testing::Values(
        BadRun{"NotWellFormed", "<DocumentSettings>" + kLandscape, {}, "doc.xml: the document is not well-formed"},
        // Where and why: the line and the character on it.
        BadRun{"MismatchedTag", "<DocumentSettings>\n<Copies></Copie>\n</DocumentSettings>", {},
               "doc.xml: the document is not well-formed XML at line 2, column "},
        BadRun{"NulCharacter", std::string("<DocumentSettings>\n<Copies>") + '\0' + "</Copies>\n</DocumentSettings>", {},
               "doc.xml: the document is not well-formed XML at line 2, column 9: a NUL character, which XML does not "
               "allow"},
        BadRun{"NestedTooDeep", "<DocumentSettings>" + Repeated("<a>", 256) + Repeated("</a>", 256) + "</DocumentSettings>",
               {}, ": elements nest more than 256 deep"},
        BadRun{"LongUnknownOption", "<DocumentSettings/>", {"--" + std::string(100000, 'c'), "x"},
               "unknown option \"--" + std::string(38, 'c') + "...\" for import"},
        BadRun{"WrongRoot", "<QualitySettings/>", {}, "not <DocumentSettings>"},
        BadRun{"DocumentType", "<!DOCTYPE DocumentSettings><DocumentSettings/>", {}, "document type declaration"},
        BadRun{"OverFourMiB", "<DocumentSettings><!--" + std::string(4u << 20, 'x') + "--></DocumentSettings>", {},
               "larger than 4 MiB"},
        BadRun{"CopiesOutOfRange", "<DocumentSettings>" + kLandscape + "<Copies><NumCopies value=\"1000\"/></Copies>"
               "</DocumentSettings>", {}, "NumCopies: \"1000\" is outside 1..999"},
        BadRun{"ThreeHundredZeros", "<DocumentSettings>" + kLandscape + "<Copies><NumCopies value=\"" +
               std::string(300, '0') + "\"/></Copies></DocumentSettings>", {}, "NumCopies"},
        BadRun{"NoDocument", "", {}, "doc.xml: cannot be read"},
        BadRun{"BadPrinter", "<DocumentSettings/>", {"--printer", (kSource / "README.md").string()}, "README.md"},
        BadRun{"UnknownOption", "<DocumentSettings/>", {"--colour", "red"}, "unknown option \"--colour\""},
        BadRun{"UnknownRoot", "<DocumentSettings/>", {"--root", "finishing"}, "--root finishing"},
        BadRun{"RFIDDataTooLong", "<DocumentSettings><BinNames><Bin5 value=\"x\"/></BinNames><RFID><RFIDData "
               "value=\"" + std::string(25, '7') + "\"/></RFID></DocumentSettings>", {}, "RFIDData: "},
        BadRun{"PrinterUserNameTooLong", "<PrinterSettings><InstallableOptions><HardDisk value=\"NotInstalled\"/>"
               "</InstallableOptions><AccountTrackingQuota><AccountTrackUserName value=\"" + std::string(65, 'u') +
               "\"/></AccountTrackingQuota></PrinterSettings>", {"--root", "printer", "--lock-aware"},
               "AccountTrackUserName: "},
        BadRun{"PrinterDocumentAsDocumentSettings", "<PrinterSettings/>", {}, "not <DocumentSettings>"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return info.param.name; });

// Asking for help is a success, whereas a run with no command, or with an export that names no
// printer, fails with status 1.
TEST_F(SettingsCommand, HelpNamesEveryOption)
{
    EXPECT_EQ(0, Run({"--help"}));
    for (const char* option : {"export", "import", "--printer", "--job", "--root", "--locks", "--out", "--in",
                               "--lock-aware", "--user", "--job-out", "--printer-out", "layout-duplex",
                               "lock-document"}) {
        EXPECT_NE(std::string::npos, out.str().find(option)) << option;
    }
    EXPECT_EQ(1, Run({}));
    EXPECT_EQ(1, Run({"export"}));
    // Each run empties the streams first, so this text comes from the export without a printer and
    // not from the runs before it.
    EXPECT_NE(std::string::npos, err.str().find("--printer")) << err.str();
}

}  // namespace

namespace {

// The same round trip below the tool, byte for byte: the second sample printer's core helper and
// snapshot, a DEVMODE with settings of every kind, exported and imported into the defaults.
TEST(SettingsRoundTrip, EveryByteAndSelectionComesBackButTheStatedOnes)
{
    const host::PrinterDescription printer = host::ReadPrinterDescription(kPrinter);
    // A copy is changed and the printer's own settings are left alone, because the second context
    // below is built from them as the starting point for the import.
    std::map<std::string, std::string> settings = printer.settings;
    settings["Orientation"] = "LANDSCAPE_CC270";
    settings["JobNUpAllDocumentsContiguously"] = "4";
    settings["JobNUpBorders"] = "Solid";
    settings["JobRGBSaturation"] = "-2";
    settings["PagePoster"] = "9";
    settings["JobPQPresets"] = "PQLEVEL3";
    settings["Resolution"] = "Qnd1200dpi";
    settings["JobEnhanceFineLines"] = "ON";
    host::SettingsCoreContext context(printer.snapshot, settings, nullptr);

    DEVMODEW publicDevmode = host::DefaultPublicDevmode(static_cast<WORD>(sizeof(PrivateDevmode)));
    auto record = std::make_unique<PrivateDevmode>();
    WritePrivateDevmodeDefaults(&publicDevmode, *record);
    // The defaults are kept before any field is changed; the import later starts again from these
    // copies.
    const DEVMODEW publicDefaults = publicDevmode;
    const auto privateDefaults = std::make_unique<PrivateDevmode>(*record);
    publicDevmode.dmCopies = 12;
    publicDevmode.dmScale = 250;
    record->PageLayoutFlags = 0x02;  // the n-up layout
    // Agrees with the four pages per sheet chosen in the selections above: the layout is held both
    // there and in the private DEVMODE.
    record->NUpPagesPerSheetSetting = 4;
    record->NUpLockIsMinimum = 1;
    record->JobColorBalance = 1;
    record->JobCbGrnMag = 5;
    record->JobCbWhtBlk = -5;
    record->JobImageCompression = 0;
    record->JobImageCompressionQualityValue = 0;
    // Sets locks of both kinds by their ids. The lock bits are part of the private DEVMODE, so the
    // byte comparison at the end covers them too.
    SetFeatureLockState(record.get(), 63, u"global");
    SetFeatureLockState(record.get(), 32, u"local");
    SetFeatureLockState(record.get(), 146, u"global");

    SettingsDocumentRun run;
    run.publicDevmode = &publicDevmode;
    run.privateDevmode = record.get();
    run.coreHelper = &context;
    // Has the export take its lock words from the DEVMODE, where the three locks have just been
    // set.
    run.lockStatesFromDevmode = 1;
    std::u16string document;
    ASSERT_EQ(S_OK, ExportSettingsDocument(run, document).status);
    // Taken after the export and not before, so the state expected back is the DEVMODE as the
    // export left it.
    const DEVMODEW publicExported = publicDevmode;
    const auto privateExported = std::make_unique<PrivateDevmode>(*record);
    const auto selectionsExported = context.helper().Selections();

    // The new context knows only the printer's own settings, so the selections changed above can
    // reach it only through the document.
    host::SettingsCoreContext fresh(printer.snapshot, printer.settings, nullptr);
    // The defaults are copied into the same two objects because run still points at them; only the
    // core helper has to be pointed elsewhere.
    publicDevmode = publicDefaults;
    *record = *privateDefaults;
    run.coreHelper = &fresh;
    const SettingsDocumentResult result = ImportSettingsDocument(run, document, TRUE);
    ASSERT_EQ(S_OK, result.status) << result.error;

    // Only the watermark records differ here (n-up 4 is no one-up, and a poster of 9 tiles is
    // written as it is): a watermark name element clears its record before it loads the named
    // one, so the unnamed default records come back zeroed.
    EXPECT_EQ(selectionsExported, fresh.helper().Selections());
    EXPECT_EQ(0, std::memcmp(&publicExported, &publicDevmode, sizeof(DEVMODEW)));
    const WatermarkRecord cleared{};
    EXPECT_EQ(0, std::memcmp(&cleared, &record->Watermark1, sizeof(WatermarkRecord)));
    EXPECT_EQ(0, std::memcmp(&cleared, &record->Watermark2, sizeof(WatermarkRecord)));
    // The expected copy gets the same cleared records, so the loop below can compare the whole
    // structure without skipping a range.
    privateExported->Watermark1 = cleared;
    privateExported->Watermark2 = cleared;
    const auto* expected = reinterpret_cast<const BYTE*>(privateExported.get());
    const auto* actual = reinterpret_cast<const BYTE*>(record.get());
    // Compared byte by byte instead of in one call, so that a failure gives the offset, from which
    // the field can be found. It stops at the first difference.
    for (std::size_t i = 0; i < sizeof(PrivateDevmode); ++i) {
        ASSERT_EQ(expected[i], actual[i]) << "private byte " << i;
    }
}

}  // namespace

namespace {

// The quality branch's preset check after an import, on the second sample's presets (Level2 is
// Resolution 600 dpi with fine lines "AUTO").
TEST(SettingsQualityPreset, AChangedMemberSelectsTheCustomPresetUnlessThePresetIsLocked)
{
    const host::PrinterDescription printer = host::ReadPrinterDescription(kPrinter);
    struct Case {
        const char16_t* resolution;
        bool presetLocked;
        const char* preset;
    };
    // At 600 dpi the document agrees with Level2 and the preset stays. At 1200 dpi it no longer
    // does, so the preset becomes the custom one, except in the last case, where the lock keeps
    // Level2 although the resolution asked for is another.
    for (const Case& c : {Case{u"600dpi", false, "PQLEVEL2"}, Case{u"1200dpi", false, "PQCUSTOM"},
                          Case{u"1200dpi", true, "PQLEVEL2"}}) {
        // The context and the DEVMODE are made anew for each case, since an import changes the
        // selections and one case would otherwise start from the result of the one before.
        host::SettingsCoreContext context(printer.snapshot, printer.settings, nullptr);
        DEVMODEW publicDevmode = host::DefaultPublicDevmode(static_cast<WORD>(sizeof(PrivateDevmode)));
        auto record = std::make_unique<PrivateDevmode>();
        WritePrivateDevmodeDefaults(&publicDevmode, *record);
        // 118 is the id of the preset's own lock; the resolution is not locked in any of the
        // cases.
        if (c.presetLocked) {
            SetFeatureLockState(record.get(), 118, u"global");
        }
        SettingsDocumentRun run;
        run.publicDevmode = &publicDevmode;
        run.privateDevmode = record.get();
        run.coreHelper = &context;
        const std::u16string document = u"<DocumentSettings><Quality><Resolution value=\"" +
                                        std::u16string(c.resolution) + u"\"/></Quality></DocumentSettings>";
        ASSERT_EQ(S_OK, ImportSettingsDocument(run, document, FALSE).status);
        // Three characters are enough to tell the cases apart in a failure message, "600" from
        // "120", and as plain digits they can be narrowed to char one by one.
        EXPECT_EQ(c.preset, context.helper().Selections().at("JobPQPresets"))
            << std::string(c.resolution, c.resolution + 3) << (c.presetLocked ? " locked" : "");
    }
}

}  // namespace

namespace {

// The parameter is the word given to --root.
class SettingsCommandRoots : public SettingsCommand, public ::testing::WithParamInterface<const char*> {};

// Exports one root, finds its element in the text, imports the document under the same root, and
// then tries it under a different one.
TEST_P(SettingsCommandRoots, EachRootGoesOutUnderItsElementAndComesBackIn)
{
    const std::string root = GetParam();
    ASSERT_EQ(0, Run({"export", "--printer", kPrinter, "--root", root, "--out", File("doc.xml")})) << err.str();
    const std::string document = Read("doc.xml");
    // The text shows how much of the sample's document each root covers: the layout and quality
    // roots have to open directly with their own branch. The printer entry has no closing bracket,
    // so attributes may follow the name.
    const std::map<std::string, std::string> elements = {{"document", "<DocumentSettings>"},
                                                         {"printer", "<PrinterSettings"},
                                                         {"layout-duplex", "<LayoutDuplexSettings><PageLayout>"},
                                                         {"quality", "<QualitySettings><Quality>"}};
    // A root without an entry in the table makes at throw, so a root added to the list of values
    // below needs a line there too.
    EXPECT_NE(std::string::npos, document.find(elements.at(root))) << document;
    EXPECT_EQ(0, Run({"import", "--printer", kPrinter, "--root", root, "--in", File("doc.xml"), "--job-out",
                      File("job.json")}))
        << err.str();
    // Another root's document is refused.
    EXPECT_EQ(1, Run({"import", "--printer", kPrinter, "--root", root == "quality" ? "document" : "quality", "--in",
                      File("doc.xml"), "--job-out", File("other.json")}));
    // The quality document is tried as "document" and the other three as "quality", so the root
    // asked for never matches the one in the file, and the refusal has to come before the job is
    // written.
    EXPECT_FALSE(std::filesystem::exists(File("other.json")));
}

INSTANTIATE_TEST_SUITE_P(Roots, SettingsCommandRoots, ::testing::Values("document", "printer", "layout-duplex", "quality"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest does not accept a dash in a test's name, so
                             // "layout-duplex" becomes "layoutduplex"; the names have to stay
                             // distinct once the dashes are gone.
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
