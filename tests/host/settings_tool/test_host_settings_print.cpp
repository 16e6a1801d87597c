// What a settings import says is what the job prints: on both sample printers, an element of the
// exported document changed to a word of its map, imported, printed by parvex-print and read back
// with the PCL XL reader; the job carries the setting (a PJL line or a page's attribute), and the
// job's own export names the word again.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "host/host_job_runs.h"
#include "pxl/listing.h"
#include "pxl/spool_reader.h"
#include "host/settings_command_runs.h"
#include "support/paths.h"

namespace {

// Where the setting shows in the job: `where` is "pjl" (a PJL line equal to `text`) or an operator
// whose listing line holds `text` (with `present` false: must not hold it).
struct Printed {
    const char* where;
    const char* text;
    // Most rows leave this out and ask for the text. With false the operator must still occur in
    // the job, so an unwanted attribute can't pass as absent just because no page was written.
    bool present = true;
};

struct PrintedSetting {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique among the rows; the printer's prefix keeps Ql4200Letter apart
    // from Ql7600Letter.
    const char* name;
    const char* printer;  // the sample printer's file name, without ".json"
    const char* element;
    // Goes into the document's attribute as it stands, without XML escaping, so it must not hold a
    // quote or markup characters.
    const char* word;
    // Each entry is looked for separately over the whole listing, so a row can ask for a PJL line
    // and an operator's attribute at once, as the resolution rows do.
    std::vector<Printed> printed;
    // Needed where the import settles on another word: DuplexType "None" on the ql7600cdn prints
    // on the long edge, and the job's export then says "Vertical".
    const char* exported = nullptr;  // the word the job's export names, when not `word`
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PrintedSetting; without it a failing row would be shown as raw bytes instead of by its name.
void PrintTo(const PrintedSetting& setting, std::ostream* os) { *os << setting.name; }

std::string PrinterFile(const char* printer)
{
    return (testsupport::SamplesDir() / "printers" / (std::string(printer) + ".json")).string();
}

// The element's value in the document, given or replaced; an element without a value gets one.
std::string WithValue(const std::string& document, const std::string& element, const std::string& word)
{
    // Right after the element's name only value, locked or the closing "/>" may follow, in that
    // order, so a search for an element never hits a longer name that starts the same way.
    // <Orientation/>, <Orientation value="Portrait"/> and <Orientation locked="..."/> all match.
    const std::regex given("<" + element + "( value=\"[^\"]*\")?( locked=\"[^\"]*\")?/>");
    std::smatch match;
    if (!std::regex_search(document, match, given)) {
        // An empty string means that the document has no such element in a form the pattern
        // accepts; callers can tell it from a changed document, which is never empty.
        return {};
    }
    // Only the first match is replaced, and the text before and after it is kept untouched. A
    // locked attribute is dropped with the old element: with the word "A4", <PaperSize
    // value="Letter" locked="..."/> becomes <PaperSize value="A4"/>.
    return match.prefix().str() + "<" + element + " value=\"" + word + "\"/>" + match.suffix().str();
}

std::string ValueOf(const std::string& document, const std::string& element)
{
    std::smatch match;
    // The first match wins, and value must be the element's first attribute. "(none)" stands for a
    // missing element as well as for one without a value; as no row expects that word, either case
    // fails the comparison and shows up in its message. The temporary regex is no danger to match,
    // which refers to the document's characters and not to the pattern.
    return std::regex_search(document, match, std::regex("<" + element + " value=\"([^\"]*)\"")) ? match[1].str()
                                                                                                : "(none)";
}

// WithParamInterface adds GetParam() to the command fixture; the two bases together let each row
// of the table run as a test of its own.
class SettingsPrint : public SettingsCommand, public ::testing::WithParamInterface<PrintedSetting> {};

// One round trip for each row: the printer's own settings are exported, one element is changed,
// the import makes a job from them, the job is printed and its spool read, and the job is exported
// again. Every step works on the file the step before it wrote, so the steps end in ASSERTs: going
// on after a failure would only report follow-up errors.
TEST_P(SettingsPrint, TheJobPrintsWhatTheImportTook)
{
    const PrintedSetting& setting = GetParam();
    const std::string printer = PrinterFile(setting.printer);
    ASSERT_EQ(0, Run({"export", "--printer", printer, "--out", File("settings.xml")})) << err.str();
    const std::string changed = WithValue(Read("settings.xml"), setting.element, setting.word);
    // Stops here when the printer's document lacks the element, before an empty file could reach
    // the import and hide the real cause.
    ASSERT_FALSE(changed.empty()) << "no <" << setting.element << "> in\n" << Read("settings.xml");
    Write("changed.xml", changed);
    ASSERT_EQ(0, Run({"import", "--printer", printer, "--in", File("changed.xml"), "--job-out", File("job.json")}))
        << err.str();
    // Copied now because the export at the end of the test also writes to out; the copy lets a
    // failed check show what the import reported.
    const std::string report = out.str();

    const hostjob::PrintRun run = hostjob::RunParvexPrint(folder, {"--printer", printer, "job.json"});
    ASSERT_EQ(0, run.status) << run.output;
    const pxl::SpoolFile spool = pxl::ReadSpool(std::span<const std::uint8_t>(run.spool.data(), run.spool.size()));
    ASSERT_TRUE(spool.Ok()) << spool.error->message;
    const std::vector<std::string> lines = pxl::ListingLines(spool);
    // The whole listing as one text, used only in the failure messages.
    std::string listing;
    for (const std::string& line : lines) {
        listing += line + "\n";
    }
    for (const Printed& printed : setting.printed) {
        const bool pjl = std::string(printed.where) == "pjl";
        // found tells whether some line carries the text, seen whether the operator occurs at all.
        // Both start afresh for each expectation, so one entry's hit can't count for the next.
        bool found = false;
        bool seen = false;
        for (const std::string& line : lines) {
            // "<offset>  <kind, 8 wide><text>"
            const std::string text = line.size() > 18 ? line.substr(18) : "";
            // The kind starts at column 10 and is 8 wide, which is why the text is cut at 18. A
            // line shorter than 18 gives an empty text, but compare() throws std::out_of_range on
            // a line shorter than 10, so the check depends on the offset column being there. A PJL
            // text must be equal as a whole: "@PJL SET RESOLUTION=300" is not met by a line that
            // merely starts with it.
            if (pjl) {
                found = found || (line.compare(10, 3, "pjl") == 0 && text == printed.text);
            } else if (line.compare(10, 2, "op") == 0 && text.rfind(std::string(printed.where) + " ", 0) == 0) {
                // rfind with position 0 tests the start of the text only, and the added space ends
                // the operator's name, so an operator with a longer name isn't taken for this one.
                seen = true;
                // One page with the text is enough for a wanted attribute, while an unwanted one
                // must be missing from every page. As this is a substring search, "PageMode="
                // covers both SimplexPageMode and DuplexPageMode, which the rows that leave duplex
                // to the printer rely on.
                found = found || text.find(printed.text) != std::string::npos;
            }
        }
        // Without this, a row with present set to false would pass on a job that has no such
        // operator. PJL entries are exempt, since seen is set for operators only.
        EXPECT_TRUE(pjl || seen) << "no " << printed.where << "\n" << listing;
        // An EXPECT, so the row's other entries are still checked after a miss.
        EXPECT_EQ(printed.present, found) << (printed.present ? "missing: " : "unwanted: ") << printed.where << " "
                                          << printed.text << "\nimport:\n" << report << "job:\n" << listing;
    }

    // The job's export names what it prints.
    ASSERT_EQ(0, Run({"export", "--printer", printer, "--job", File("job.json")})) << err.str();
    // The export names the selection, which can differ from what went to the printer: "Tray3" on
    // the ql4200dn sends no MediaSource and "BothSides" prints one-sided there, yet both words
    // must come back. ValueOf returns a std::string, so the comparison is by content and not by
    // pointer.
    EXPECT_EQ(setting.exported != nullptr ? setting.exported : setting.word, ValueOf(out.str(), setting.element));
}

// Paper sizes in tenths of a millimetre; media sources and orientations as the PCL XL enumerations
// number them (1 auto, 3 multipurpose, 4 upper, 5 lower, 6 envelope feeder; 0 portrait, 1
// landscape, 3 reversed landscape).
const Printed kNoMediaSource{"BeginPage", "MediaSource=", false};

// Each row gives the case name, printer, element, word, what the job must show and, if it differs,
// the exported word. An inch is 254 tenths of a millimetre: Letter is 8.5 x 254 = 2159 by 11 x 254
// = 2794, and Executive's 7.25 x 254 = 1841.5 is expected as 1841, cut and not rounded up. The
// number in ubyte_array[...] is the length of the printed name, which may differ from the word:
// "RoughEnvelope" prints as "Rough Envelope", 14 characters with the space. The lambda at the end
// names the tests.
INSTANTIATE_TEST_SUITE_P(
    SamplePrinters, SettingsPrint,
    ::testing::Values(
        PrintedSetting{"Ql4200Portrait", "ql4200dn", "Orientation", "Portrait", {{"BeginPage", "Orientation=ubyte 0"}}},
        PrintedSetting{"Ql4200Landscape", "ql4200dn", "Orientation", "Landscape",
                       {{"BeginPage", "Orientation=ubyte 1"}}},
        PrintedSetting{"Ql4200Letter", "ql4200dn", "PaperSize", "Letter",
                       {{"BeginPage", "CustomMediaSize=uint16_xy (2159, 2794)"}}},
        PrintedSetting{"Ql4200Legal", "ql4200dn", "PaperSize", "Legal",
                       {{"BeginPage", "CustomMediaSize=uint16_xy (2159, 3556)"}}},
        PrintedSetting{"Ql4200Statement", "ql4200dn", "PaperSize", "Statement",
                       {{"BeginPage", "CustomMediaSize=uint16_xy (1397, 2159)"}}},
        PrintedSetting{"Ql4200Tabloid", "ql4200dn", "PaperSize", "Tabloid",
                       {{"BeginPage", "CustomMediaSize=uint16_xy (2794, 4318)"}}},
        PrintedSetting{"Ql4200A3", "ql4200dn", "PaperSize", "A3", {{"BeginPage", "CustomMediaSize=uint16_xy (2970, 4200)"}}},
        PrintedSetting{"Ql4200A4", "ql4200dn", "PaperSize", "A4", {{"BeginPage", "CustomMediaSize=uint16_xy (2100, 2970)"}}},
        PrintedSetting{"Ql4200A5", "ql4200dn", "PaperSize", "A5", {{"BeginPage", "CustomMediaSize=uint16_xy (1480, 2100)"}}},
        PrintedSetting{"Ql4200At300", "ql4200dn", "Resolution", "300dpi",
                       {{"pjl", "@PJL SET RESOLUTION=300"}, {"BeginSession", "UnitsPerMeasure=uint16_xy (300, 300)"}}},
        PrintedSetting{"Ql4200At600", "ql4200dn", "Resolution", "600dpi",
                       {{"pjl", "@PJL SET RESOLUTION=600"}, {"BeginSession", "UnitsPerMeasure=uint16_xy (600, 600)"}}},
        PrintedSetting{"Ql4200At1200", "ql4200dn", "Resolution", "1200dpi",
                       {{"pjl", "@PJL SET RESOLUTION=1200"},
                        {"BeginSession", "UnitsPerMeasure=uint16_xy (1200, 1200)"}}},
        PrintedSetting{"Ql4200Envelope", "ql4200dn", "MediaType", "Envelope",
                       {{"BeginPage", "MediaType=ubyte_array[8] \"Envelope\""}}},
        PrintedSetting{"Ql4200RoughEnvelope", "ql4200dn", "MediaType", "RoughEnvelope",
                       {{"BeginPage", "MediaType=ubyte_array[14] \"Rough Envelope\""}}},
        PrintedSetting{"Ql4200MediaType1", "ql4200dn", "MediaType", "Type1",
                       {{"BeginPage", "MediaType=ubyte_array[13] \"Custom Type 1\""}}},
        PrintedSetting{"Ql4200Tray1", "ql4200dn", "PaperSource", "Tray1", {{"BeginPage", "MediaSource=ubyte 4"}}},
        PrintedSetting{"Ql4200Tray2", "ql4200dn", "PaperSource", "Tray2", {{"BeginPage", "MediaSource=ubyte 5"}}},
        // The third tray is not installed, and the printer has no manual feed to install.
        PrintedSetting{"Ql4200Tray3", "ql4200dn", "PaperSource", "Tray3", {kNoMediaSource}},
        PrintedSetting{"Ql4200ManualPaper", "ql4200dn", "PaperSource", "ManualPaper", {kNoMediaSource}},
        PrintedSetting{"Ql4200ManualEnvelope", "ql4200dn", "PaperSource", "ManualEnvelope", {kNoMediaSource}},
        PrintedSetting{"Ql4200MultiPurpose", "ql4200dn", "PaperSource", "MultiPurpose",
                       {{"BeginPage", "MediaSource=ubyte 3"}}},
        PrintedSetting{"Ql4200EnvelopeFeeder", "ql4200dn", "PaperSource", "EnvelopeFeeder",
                       {{"BeginPage", "MediaSource=ubyte 6"}}},
        PrintedSetting{"Ql4200SourceOfThePrinter", "ql4200dn", "PaperSource", "PrinterSetting",
                       {{"BeginPage", "MediaSource=ubyte 1"}}},
        // Without a Duplex feature the job stays one-sided; the printer's own setting writes no page mode.
        PrintedSetting{"Ql4200OneSide", "ql4200dn", "JobDuplex", "OneSide", {{"BeginPage", "SimplexPageMode=ubyte 0"}}},
        PrintedSetting{"Ql4200BothSides", "ql4200dn", "JobDuplex", "BothSides",
                       {{"BeginPage", "SimplexPageMode=ubyte 0"}}},
        PrintedSetting{"Ql4200ManualDuplex", "ql4200dn", "JobDuplex", "ManualDuplex",
                       {{"BeginPage", "SimplexPageMode=ubyte 0"}}},
        PrintedSetting{"Ql4200DuplexOfThePrinter", "ql4200dn", "JobDuplex", "PrinterSetting",
                       {{"BeginPage", "PageMode=", false}}},
        PrintedSetting{"Ql4200ColorSaverOn", "ql4200dn", "ColorSaver", "On",
                       {{"pjl", "@PJL SET LCOLORSAVER=ON"}, {"pjl", "@PJL SET ECONOMODE=ON"}}},
        PrintedSetting{"Ql4200ColorSaverOff", "ql4200dn", "ColorSaver", "Off",
                       {{"pjl", "@PJL SET LCOLORSAVER=OFF"}, {"pjl", "@PJL SET ECONOMODE=OFF"}}},
        PrintedSetting{"Ql7600Portrait", "ql7600cdn", "Orientation", "Portrait", {{"BeginPage", "Orientation=ubyte 0"}}},
        PrintedSetting{"Ql7600Landscape", "ql7600cdn", "Orientation", "Landscape",
                       {{"BeginPage", "Orientation=ubyte 1"}}},
        PrintedSetting{"Ql7600ReverseLandscape", "ql7600cdn", "Orientation", "ReverseLandscape",
                       {{"BeginPage", "Orientation=ubyte 3"}}},
        PrintedSetting{"Ql7600Letter", "ql7600cdn", "PaperSize", "Letter",
                       {{"BeginPage", "CustomMediaSize=uint16_xy (2159, 2794)"}}},
        PrintedSetting{"Ql7600Legal", "ql7600cdn", "PaperSize", "Legal",
                       {{"BeginPage", "CustomMediaSize=uint16_xy (2159, 3556)"}}},
        PrintedSetting{"Ql7600A4", "ql7600cdn", "PaperSize", "A4", {{"BeginPage", "CustomMediaSize=uint16_xy (2100, 2970)"}}},
        PrintedSetting{"Ql7600A5", "ql7600cdn", "PaperSize", "A5", {{"BeginPage", "CustomMediaSize=uint16_xy (1480, 2100)"}}},
        PrintedSetting{"Ql7600Executive", "ql7600cdn", "PaperSize", "Executive",
                       {{"BeginPage", "CustomMediaSize=uint16_xy (1841, 2667)"}}},
        PrintedSetting{"Ql7600Plain", "ql7600cdn", "MediaType", "Plain", {{"BeginPage", "MediaType=ubyte_array[5] \"Plain\""}}},
        PrintedSetting{"Ql7600Letterhead", "ql7600cdn", "MediaType", "Letterhead",
                       {{"BeginPage", "MediaType=ubyte_array[10] \"Letterhead\""}}},
        PrintedSetting{"Ql7600Labels", "ql7600cdn", "MediaType", "Labels",
                       {{"BeginPage", "MediaType=ubyte_array[6] \"Labels\""}}},
        PrintedSetting{"Ql7600Bond", "ql7600cdn", "MediaType", "Bond", {{"BeginPage", "MediaType=ubyte_array[4] \"Bond\""}}},
        PrintedSetting{"Ql7600CardStock", "ql7600cdn", "MediaType", "CardStock",
                       {{"BeginPage", "MediaType=ubyte_array[10] \"Card Stock\""}}},
        PrintedSetting{"Ql7600Transparency", "ql7600cdn", "MediaType", "Transparency",
                       {{"BeginPage", "MediaType=ubyte_array[12] \"Transparency\""}}},
        // The printer chooses the media: nothing is sent.
        PrintedSetting{"Ql7600MediaOfThePrinter", "ql7600cdn", "MediaType", "PrinterSetting",
                       {{"BeginPage", "MediaType=", false}}},
        PrintedSetting{"Ql7600Tray1", "ql7600cdn", "PaperSource", "Tray1", {{"BeginPage", "MediaSource=ubyte 4"}}},
        PrintedSetting{"Ql7600Tray2", "ql7600cdn", "PaperSource", "Tray2", {{"BeginPage", "MediaSource=ubyte 5"}}},
        PrintedSetting{"Ql7600SourceOfThePrinter", "ql7600cdn", "PaperSource", "PrinterSetting",
                       {{"BeginPage", "MediaSource=ubyte 1"}}},
        // Two-sided on the printer's duplex unit: long edge 0, short edge 1; "None" with both sides
        // asked for is the long edge.
        PrintedSetting{"Ql7600LongEdge", "ql7600cdn", "DuplexType", "Vertical",
                       {{"BeginPage", "DuplexPageMode=ubyte 0"}}},
        PrintedSetting{"Ql7600ShortEdge", "ql7600cdn", "DuplexType", "Horizontal",
                       {{"BeginPage", "DuplexPageMode=ubyte 1"}}},
        PrintedSetting{"Ql7600NoDuplexType", "ql7600cdn", "DuplexType", "None", {{"BeginPage", "DuplexPageMode=ubyte 0"}},
                       "Vertical"},
        PrintedSetting{"Ql7600OneSide", "ql7600cdn", "JobDuplex", "OneSide", {{"BeginPage", "SimplexPageMode=ubyte 0"}}},
        PrintedSetting{"Ql7600DuplexOfThePrinter", "ql7600cdn", "JobDuplex", "PrinterSetting",
                       {{"BeginPage", "PageMode=", false}}},
        PrintedSetting{"Ql7600ColorSaverOn", "ql7600cdn", "ColorSaver", "On",
                       {{"pjl", "@PJL SET LCOLORSAVER=ON"}, {"pjl", "@PJL SET ECONOMODE=ON"}}}),
    [](const ::testing::TestParamInfo<PrintedSetting>& info) { return std::string(info.param.name); });

// The public fields and the selections they decide, both ways: a job's field is what its export
// names, and an import's word is what the job description's field says.
struct DecidedField {
    const char* name;
    const char* printer;
    // The key inside the job's "public" object, spelled as the DEVMODE member.
    const char* field;
    // The field's DEVMODE number, not the PCL XL one used in the table above: landscape is 2 here
    // but 1 in a page's Orientation. For dmPrintQuality it is the resolution itself, such as 1200.
    int value;
    const char* element;
    const char* word;
};

// Same purpose as the overload for PrintedSetting: a failing row is reported by its name.
void PrintTo(const DecidedField& decided, std::ostream* os) { *os << decided.name; }

// A fixture of its own gives these tests their own table; each row runs through all three tests
// below: field to word, word to field, and there and back.
class SettingsDecidedFields : public SettingsCommand, public ::testing::WithParamInterface<DecidedField> {};

TEST_P(SettingsDecidedFields, AJobsFieldIsWhatItsExportNames)
{
    const DecidedField& decided = GetParam();
    // The smallest job that serves here: one page without drawing calls and a single public field.
    // For the short edge row the last part is {"public": {"dmDuplex": 3}}. With no other field
    // set, the exported word can only come from this field or from the printer's defaults.
    const nlohmann::json job = {{"document", "Fields"},
                                {"pages", nlohmann::json::array({{{"calls", nlohmann::json::array()}}})},
                                {"public", {{decided.field, decided.value}}}};
    Write("job.json", job.dump());
    ASSERT_EQ(0, Run({"export", "--printer", PrinterFile(decided.printer), "--job", File("job.json")})) << err.str();
    EXPECT_EQ(decided.word, ValueOf(out.str(), decided.element));
}

// The opposite direction, with no --job given: the job description is made by the import, so the
// field's value isn't carried over from an earlier job.
TEST_P(SettingsDecidedFields, AnImportedWordMovesTheField)
{
    const DecidedField& decided = GetParam();
    const std::string printer = PrinterFile(decided.printer);
    ASSERT_EQ(0, Run({"export", "--printer", printer, "--out", File("settings.xml")})) << err.str();
    Write("changed.xml", WithValue(Read("settings.xml"), decided.element, decided.word));
    ASSERT_EQ(0, Run({"import", "--printer", printer, "--in", File("changed.xml"), "--job-out", File("job.json")}))
        << err.str();
    // -1 is what a missing field reads as. No row expects it, so a field that the import left out
    // fails here like a wrong number, with the import's report in the message.
    EXPECT_EQ(decided.value, Json("job.json")["public"].value(decided.field, -1)) << out.str();
}

// The job's field is a fixed point from the first trip: exporting the job and importing that
// document back into it changes nothing.
TEST_P(SettingsDecidedFields, TheFirstTripReportsNoChange)
{
    const DecidedField& decided = GetParam();
    const std::string printer = PrinterFile(decided.printer);
    const nlohmann::json job = {{"document", "Fields"},
                                {"pages", nlohmann::json::array({{{"calls", nlohmann::json::array()}}})},
                                {"public", {{decided.field, decided.value}}}};
    Write("job.json", job.dump());
    // Unlike the import test, this exports the job's settings and not the printer's, so the
    // document already holds the word that belongs to the field.
    ASSERT_EQ(0, Run({"export", "--printer", printer, "--job", File("job.json"), "--out", File("settings.xml")}))
        << err.str();
    // The same job is both the source of the document and the base it is imported into; the result
    // goes to job2.json, which leaves job.json as it was.
    ASSERT_EQ(0, Run({"import", "--printer", printer, "--job", File("job.json"), "--in", File("settings.xml"),
                      "--job-out", File("job2.json")}))
        << err.str();
    // Compared as a whole: "wrote" directly after "changed:" means an empty list of changes, and a
    // single reported change between the two would fail the test. The path must be spelled just as
    // it was passed to --job-out.
    EXPECT_EQ("changed:\nwrote " + File("job2.json") + "\n", out.str());
}

// DEVMODE values: orientation 1 portrait, 2 landscape; paper 1 Letter, 5 Legal, 9 A4, 11 A5; duplex
// 1 simplex, 2 long edge, 3 short edge; collation 0 off, 1 on; paper source 1 the first tray, 14
// the multipurpose tray.
INSTANTIATE_TEST_SUITE_P(
    SamplePrinters, SettingsDecidedFields,
    ::testing::Values(DecidedField{"Ql4200Landscape", "ql4200dn", "dmOrientation", 2, "Orientation", "Landscape"},
                      DecidedField{"Ql4200Portrait", "ql4200dn", "dmOrientation", 1, "Orientation", "Portrait"},
                      DecidedField{"Ql4200Legal", "ql4200dn", "dmPaperSize", 5, "PaperSize", "Legal"},
                      DecidedField{"Ql4200A5", "ql4200dn", "dmPaperSize", 11, "PaperSize", "A5"},
                      DecidedField{"Ql4200At1200", "ql4200dn", "dmPrintQuality", 1200, "Resolution", "1200dpi"},
                      DecidedField{"Ql4200At300", "ql4200dn", "dmPrintQuality", 300, "Resolution", "300dpi"},
                      DecidedField{"Ql4200CollateOn", "ql4200dn", "dmCollate", 1, "Collate", "On"},
                      DecidedField{"Ql4200CollateOff", "ql4200dn", "dmCollate", 0, "Collate", "Off"},
                      DecidedField{"Ql4200MultiPurpose", "ql4200dn", "dmDefaultSource", 14, "PaperSource",
                                   "MultiPurpose"},
                      DecidedField{"Ql7600Landscape", "ql7600cdn", "dmOrientation", 2, "Orientation", "Landscape"},
                      DecidedField{"Ql7600Letter", "ql7600cdn", "dmPaperSize", 1, "PaperSize", "Letter"},
                      DecidedField{"Ql7600A4", "ql7600cdn", "dmPaperSize", 9, "PaperSize", "A4"},
                      DecidedField{"Ql7600At1200", "ql7600cdn", "dmPrintQuality", 1200, "Resolution", "1200dpi"},
                      DecidedField{"Ql7600At300", "ql7600cdn", "dmPrintQuality", 300, "Resolution", "300dpi"},
                      DecidedField{"Ql7600ShortEdge", "ql7600cdn", "dmDuplex", 3, "DuplexType", "Horizontal"},
                      DecidedField{"Ql7600LongEdge", "ql7600cdn", "dmDuplex", 2, "DuplexType", "Vertical"},
                      DecidedField{"Ql7600CollateOff", "ql7600cdn", "dmCollate", 0, "Collate", "Off"},
                      DecidedField{"Ql7600CollateOn", "ql7600cdn", "dmCollate", 1, "Collate", "On"},
                      DecidedField{"Ql7600Tray1", "ql7600cdn", "dmDefaultSource", 1, "PaperSource", "Tray1"}),
    [](const ::testing::TestParamInfo<DecidedField>& info) { return std::string(info.param.name); });

}  // namespace
