// The description schemas: the bundled samples are valid, the schemas know every DEVMODE field the
// host can set with the field's own range, and a bad description is refused with its JSON path and
// what the place needs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "descriptions/description_schema.h"
#include "descriptions/devmode_fields.h"
#include "host/host_job_runs.h"
#include "support/paths.h"

namespace {

using host::DescriptionKind;

// The text is parsed anew at each call and returned by value, so a caller that goes on to index
// the result must keep a copy, not a reference into the temporary. Text that is not JSON makes the
// parse throw, which fails the calling test.
nlohmann::json Schema(DescriptionKind kind) { return nlohmann::json::parse(host::SchemaText(kind)); }

// The schema files in the source tree must say the same as the schema texts the checks use, so a
// change to one has to reach the other. Both sides are compared as parsed JSON values: layout and
// the order of an object's keys do not count, but the order of an array's items does.
TEST(HostSchemas, PublishedFilesAreTheOnesChecked)
{
    EXPECT_EQ(Schema(DescriptionKind::Job), hostjob::ReadJson(testsupport::SourceDir() / "schemas" / "job.schema.json"));
    EXPECT_EQ(Schema(DescriptionKind::Printer),
              hostjob::ReadJson(testsupport::SourceDir() / "schemas" / "printer.schema.json"));
}

TEST(HostSchemas, EverySampleDescriptionIsValid)
{
    // The folder alone decides which schema a sample is held against, so a printer description
    // placed among the jobs would be checked as a job and refused.
    const struct {
        const char* folder;
        DescriptionKind kind;
    } folders[] = {{"jobs", DescriptionKind::Job}, {"printers", DescriptionKind::Printer}};
    for (const auto& f : folders) {
        // Counted per folder, because a folder with no JSON in it would otherwise pass without a
        // single check.
        int checked = 0;
        // Only the folder's own entries are visited, not those of its subfolders. A folder that
        // does not exist makes the iterator throw, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::SamplesDir() / f.folder)) {
            // The comparison is exact, dot and case included: a name ending in ".JSON" is passed
            // over like any data file beside the samples.
            if (entry.path().extension() != ".json") {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            const auto fault = host::CheckAgainstSchema(hostjob::ReadJson(entry.path()), f.kind);
            // An empty result means a valid description. The fault is dereferenced only in the
            // failure message, which the macro evaluates only when the expectation fails, so there
            // is always a fault to describe by then.
            EXPECT_FALSE(fault.has_value()) << host::DescribeFault(*fault);
            ++checked;
        }
        EXPECT_GT(checked, 0) << f.folder;
    }
}

// A field the host sets but the schema refuses (or the other way round) would make a valid job
// unwritable, or let a bad one through to the host's own check.
TEST(HostSchemas, DevmodeFieldsMatchTheHostsFields)
{
    // Held by value: the schema it is taken from is a temporary that is gone at the end of this
    // statement, while the loop below keeps references into this copy.
    const nlohmann::json definitions = Schema(DescriptionKind::Job)["definitions"];
    // Each row pairs one object of the schema's definitions with the host's own table of the
    // fields it sets there, public and private apart.
    const struct {
        const char* part;
        const std::vector<host::DevmodeField>& fields;
    } parts[] = {{"publicFields", host::PublicDevmodeFields()}, {"privateFields", host::PrivateDevmodeFields()}};
    for (const auto& p : parts) {
        const nlohmann::json& properties = definitions[p.part]["properties"];
        // Equal counts here and the lookup of each host field below together show that the two
        // sets of names are the same, as long as the host's names are distinct. A key only the
        // schema knows shows up in the count; a field only the host knows shows up in the lookup
        // as well.
        EXPECT_EQ(properties.size(), p.fields.size()) << p.part;
        for (const host::DevmodeField& field : p.fields) {
            SCOPED_TRACE(field.name);
            // Fatal, because the next line indexes a const JSON value, where a missing key is
            // undefined behaviour and not an inserted null. It ends the whole test, so the fields
            // after the missing one are not looked at in that run.
            ASSERT_TRUE(properties.contains(field.name));
            const nlohmann::json& schema = properties[field.name];
            // The same holds for the keys read from here on: each property has to state its type
            // and, for a number, its minimum and maximum in place, not by a reference to another
            // definition.
            if (schema["type"] == "array") {
                continue;  // a lock map: a list of FeatureIds, read by the host's own field code
            }
            // The field's storage kind sets the bounds the schema has to give: both ends are
            // compared exactly, so a schema that is narrower than the field fails just as one that
            // is wider does.
            switch (field.spec.kind) {
            case host::FieldKind::U8:
                EXPECT_EQ(schema["minimum"], 0);
                EXPECT_EQ(schema["maximum"], 255);
                break;
            case host::FieldKind::I8:
                EXPECT_EQ(schema["minimum"], -128);
                EXPECT_EQ(schema["maximum"], 127);
                break;
            case host::FieldKind::I16:
                EXPECT_EQ(schema["minimum"], -32768);
                EXPECT_EQ(schema["maximum"], 32767);
                break;
            case host::FieldKind::U16:
                EXPECT_EQ(schema["minimum"], 0);
                EXPECT_EQ(schema["maximum"], 65535);
                break;
            case host::FieldKind::U32:
                // The range joins the signed and the unsigned reading of 32 bits, from -2^31 to
                // 2^32 - 1, so a description may write -1 as well as 4294967295. Neither a signed
                // nor an unsigned 32-bit type holds both ends, hence the 64-bit literals.
                EXPECT_EQ(schema["minimum"], -2147483648LL);
                EXPECT_EQ(schema["maximum"], 4294967295LL);
                break;
            case host::FieldKind::WideText:
            case host::FieldKind::RecordName:
                EXPECT_EQ(schema["type"], "string");
                // One place of the capacity is kept free for the terminating zero. A form name
                // field of 32 places thus takes 31 characters, which is why the bad case below
                // needs 32 of them to be refused.
                EXPECT_EQ(schema["maxLength"], field.spec.capacity - 1);
                break;
            default:
                // A kind added to the host's tables fails here until its range gets a case above.
                // The failure is not fatal, so the remaining fields are still compared.
                ADD_FAILURE() << "a kind of field the schema test does not know";
            }
        }
    }
}

// One way to spoil a valid sample and the fault it must lead to. The kind picks both the sample
// that is changed and the schema it is checked against.
struct BadCase {
    const char* what;
    DescriptionKind kind;
    // Works in place on a copy of the sample read for this case alone, so it may erase or replace
    // whatever it likes.
    std::function<void(nlohmann::json&)> change;
    // The exact path expected. It is a string object because some are put together at run time,
    // such as 40 letters and "..." for a key that is cut. An empty path stands for the description
    // as a whole, where the rule broken concerns several top-level keys.
    std::string path;
    const char* message;  // the start of the message
};

// Since the samples are valid as they stand, the single change made by a case accounts for the
// fault that is found.
TEST(HostSchemas, BadDescriptionsNameThePathAndTheFault)
{
    // The indices rely on the samples' layout: in the job's first page, call 1 is an escape with
    // inputText, call 2 a text, call 4 has points and a color, call 7 is a generated JPEG and call
    // 8 a bitmap. Reordering a sample means adjusting the cases. A wrong index need not crash:
    // indexing past the end of a JSON array grows it with nulls, and the case then fails with some
    // other path or message.
    const BadCase cases[] = {
        {"misspelt call key", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][0]["calls"][2]["colour"] = {255, 0, 0}; }, "pages[0].calls[2].colour",
         "unknown key (known here: angle, bold, call, color, font, italic, size, string, x, y)"},
        {"misspelt top-level key", DescriptionKind::Job, [](nlohmann::json& j) { j["pagez"] = nlohmann::json::array(); },
         "pagez", "unknown key"},
        {"unknown private field", DescriptionKind::Job, [](nlohmann::json& j) { j["private"]["NoSuchField"] = 1; },
         "private.NoSuchField", "unknown key"},
        {"copies given true", DescriptionKind::Job, [](nlohmann::json& j) { j["public"]["dmCopies"] = true; },
         "public.dmCopies", "needs a whole number from -32768 to 32767 (found true)"},
        {"copies of 1e20", DescriptionKind::Job, [](nlohmann::json& j) { j["public"]["dmCopies"] = 1e20; },
         "public.dmCopies", "needs a whole number from -32768 to 32767 (found 1e+20)"},
        {"byte field out of range", DescriptionKind::Job, [](nlohmann::json& j) { j["private"]["OverlayOn"] = 300; },
         "private.OverlayOn", "needs a whole number from 0 to 255 (found 300)"},
        {"form name too long", DescriptionKind::Job,
         [](nlohmann::json& j) { j["public"]["dmFormName"] = std::string(32, 'x'); }, "public.dmFormName",
         "needs a text of at most 31 characters"},
        {"unknown call", DescriptionKind::Job, [](nlohmann::json& j) { j["pages"][0]["calls"][0]["call"] = "paint"; },
         "pages[0].calls[0].call",
         "needs \"escape\", \"fillPath\", \"strokePath\", \"rectangle\", \"text\", \"jpeg\" or \"bitmap\" (found "
         "\"paint\")"},
        {"colour channel above 255", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][0]["calls"][4]["color"] = {1, 2, 256}; }, "pages[0].calls[4].color[2]",
         "needs a whole number from 0 to 255 (found 256)"},
        {"a point that is a number", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][0]["calls"][4]["points"] = {1, 2, 3}; }, "pages[0].calls[4].points[0]",
         "needs an array of 2 items: [x, y] in device pixels (found 1)"},
        {"coordinate beyond 16 bits", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][0]["calls"][2]["x"] = 40000; }, "pages[0].calls[2].x",
         "needs a whole number from -32768 to 32767 (found 40000)"},
        {"escape with both inputs", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][0]["calls"][1]["input"] = {1}; }, "pages[0].calls[1]",
         "needs input or inputText, not both"},
        {"text without its font", DescriptionKind::Job, [](nlohmann::json& j) { j["pages"][0]["calls"][2].erase("font"); },
         "pages[0].calls[2].font", "is missing"},
        {"generated JPEG without a width", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][0]["calls"][7].erase("width"); }, "pages[0].calls[7].width", "is missing"},
        {"JPEG file with a size of its own", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][0]["calls"][7]["file"] = "photo.jpg"; }, "pages[0].calls[7]",
         "needs no width, height or gray beside a file"},
        {"bitmap of 16 bits", DescriptionKind::Job, [](nlohmann::json& j) { j["pages"][0]["calls"][8]["bits"] = 16; },
         "pages[0].calls[8].bits", "needs 24 or 32 (found 16)"},
        {"no document name", DescriptionKind::Job, [](nlohmann::json& j) { j.erase("document"); }, "document",
         "is missing"},
        {"documents beside pages", DescriptionKind::Job,
         [](nlohmann::json& j) { j["documents"] = {{{"document", nullptr}, {"pages", nlohmann::json::array()}}}; }, "",
         "needs documents, or document and pages, not both"},
        {"ResetDC with a misspelt field", DescriptionKind::Job,
         [](nlohmann::json& j) { j["pages"][1]["resetDC"] = {{"public", {{"dmCopie", 2}}}}; },
         "pages[1].resetDC.public.dmCopie", "unknown key"},
        {"option keyword that is a number", DescriptionKind::Job, [](nlohmann::json& j) { j["settings"]["Duplex"] = 2; },
         "settings.Duplex", "needs a text (found 2)"},
        {"misspelt printer key", DescriptionKind::Printer, [](nlohmann::json& p) { p["portt"] = "USB002"; }, "portt",
         "unknown key"},
        {"no command script", DescriptionKind::Printer, [](nlohmann::json& p) { p.erase("commands"); }, "commands",
         "is missing"},
        {"command script without endDoc", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["commands"].erase("endDoc"); }, "commands.endDoc", "is missing"},
        {"command step of no kind", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["commands"]["endPage"][0] = {{"wait", 1}}; }, "commands.endPage[0]",
         "needs exactly one of callback (with its params), feature (with its options), bytes and text"},
        {"misspelt key beside a callback", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["commands"]["endPage"][0]["parms"] = {1}; }, "commands.endPage[0].parms",
         "unknown key (known here: bytes, callback, feature, options, params, text)"},
        {"command step of two kinds", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["commands"]["endDoc"][0]["text"] = "x"; }, "commands.endDoc[0]",
         "needs exactly one of callback (with its params), feature (with its options), bytes and text"},
        {"callback naming no variable", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["commands"]["endPage"][0]["params"] = {"Copies"}; },
         "commands.endPage[0].params[0]", "needs a number of 0 or more, or the name of a standard variable"},
        {"callback id 0", DescriptionKind::Printer, [](nlohmann::json& p) { p["commands"]["endPage"][0]["callback"] = 0; },
         "commands.endPage[0].callback", "needs a whole number from 1 to 4294967295 (found 0)"},
        {"bytes that are not hexadecimal", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["commands"]["endDoc"][0]["bytes"] = "4G"; }, "commands.endDoc[0].bytes",
         "needs a text: bytes in hexadecimal"},
        {"option bytes that are not hexadecimal", DescriptionKind::Printer,
         [](nlohmann::json& p) {
             // "C0 0" holds nothing but hexadecimal digits and a space, yet is refused because its
             // second byte has one digit; "C0 00 F8 28" is accepted further down. The path ends in
             // the option's own key, so the message tells which option is wrong.
             p["commands"]["startPage"][0] = {{"feature", "Orientation"}, {"options", {{"PORTRAIT", "C0 0"}}}};
         },
         "commands.startPage[0].options.PORTRAIT", "needs a text: the option's bytes in hexadecimal"},
        {"unknown hive", DescriptionKind::Printer, [](nlohmann::json& p) { p["registry"][0]["hive"] = "HKCR"; },
         "registry[0].hive", "needs a text: HKCU (the user running the job) or HKLM"},
        {"registry entry that is a text", DescriptionKind::Printer, [](nlohmann::json& p) { p["registry"][0] = "HKCU"; },
         "registry[0]", "needs an object: a registry value seeded before the job"},
        {"value of two types", DescriptionKind::Printer, [](nlohmann::json& p) { p["registry"][0]["text"] = "0"; },
         "registry[0]", "needs exactly one of text, dword and binary"},
        {"dword above 32 bits", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["registry"][0]["dword"] = 4294967296LL; }, "registry[0].dword",
         "needs a whole number from 0 to 4294967295 (found 4294967296)"},
        {"form of no width", DescriptionKind::Printer, [](nlohmann::json& p) { p["forms"][0]["width"] = 0; },
         "forms[0].width", "needs a whole number from 1 to 32767 (found 0)"},
        {"margin too wide", DescriptionKind::Printer, [](nlohmann::json& p) { p["marginTenthsMm"] = 501; },
         "marginTenthsMm", "needs a whole number from 0 to 500 (found 501)"},
        // The held job's PIN and user name, and the printer's default PIN, are never shown.
        {"PIN too long", DescriptionKind::Job, [](nlohmann::json& j) { j["private"]["Pin"] = "98765432101"; },
         "private.Pin", "needs a text of at most 9 characters (value not shown)"},
        {"PIN as a number", DescriptionKind::Job, [](nlohmann::json& j) { j["private"]["Pin"] = 4111; },
         "private.Pin", "needs a text of at most 9 characters (value not shown)"},
        {"held-job user name too long", DescriptionKind::Job,
         [](nlohmann::json& j) { j["private"]["PrintAndHoldUserName"] = std::string(300, 'u'); },
         "private.PrintAndHoldUserName", "needs a text of at most 256 characters (value not shown)"},
        {"default PIN as a number", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["printerData"][0] = {{"name", "HeldJobDefaultPin"}, {"text", 98765}}; },
         "printerData[0].text", "needs a text (value not shown)"},
        {"a value that holds a PIN", DescriptionKind::Job,
         [](nlohmann::json& j) { j["settings"]["Duplex"] = {{"Pin", "1234"}}; }, "settings.Duplex",
         "needs a text (value not shown)"},
        // A key from the file is cut in the message.
        {"unknown key of a million characters", DescriptionKind::Job,
         [](nlohmann::json& j) { j[std::string(1000000, 'k')] = 1; }, std::string(40, 'k') + "...", "unknown key"},
        {"option feature of a million characters", DescriptionKind::Job,
         [](nlohmann::json& j) { j["settings"][std::string(1000000, 'f')] = 1; },
         "settings." + std::string(40, 'f') + "...", "needs a text (found 1)"},
        {"data file without a folder", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["driver"]["dataFile"] = "QL4200DN.GPD"; }, "driver.dataFile",
         "needs a text: the Windows path of the driver's data file"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again for every case, so that no change is left over to cause the fault of a later
        // one.
        nlohmann::json value = hostjob::ReadJson(c.kind == DescriptionKind::Job ? hostjob::SampleJob()
                                                                                : hostjob::SamplePrinter());
        c.change(value);
        const auto fault = host::CheckAgainstSchema(value, c.kind);
        // Fatal, as the lines below dereference the fault. A change that the schema accepts
        // therefore ends the test there, and the cases after it do not run.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->path, c.path);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected text. "unknown key" thus also fits a message that
        // goes on to list the known keys, while a case that gives "(found 300)" or "(value not
        // shown)" pins that part too.
        EXPECT_EQ(fault->message.rfind(c.message, 0), 0u) << fault->message;
    }
}

// What the additions to the formats look like: each is valid as written.
TEST(HostSchemas, FormsThatAreValid)
{
    // The counterpart of the bad cases: forms that the samples need not use themselves, each made
    // from a sample by a change that must leave it valid.
    const struct {
        const char* what;
        DescriptionKind kind;
        std::function<void(nlohmann::json&)> change;
    } cases[] = {
        {"several documents", DescriptionKind::Job,
         [](nlohmann::json& j) {
             // The pages are copied into the first document before the top-level keys are erased.
             // The other way round, indexing the erased key would put a null in its place. The
             // second document shows that a null name and an empty list of pages are both
             // accepted.
             j["documents"] = {{{"document", "A"}, {"pages", j["pages"]}}, {{"document", nullptr}, {"pages", nlohmann::json::array()}}};
             // Both keys have to go, because documents beside document and pages is refused as a
             // mixture of the two forms.
             j.erase("document");
             j.erase("pages");
         }},
        {"a JPEG file", DescriptionKind::Job,
         [](nlohmann::json& j) {
             // The call is replaced as a whole: adding a file to the sample's generated JPEG would
             // leave its width beside the file, which the schema refuses.
             j["pages"][0]["calls"][7] = {{"call", "jpeg"}, {"file", "photo.jpg"}, {"rect", {0, 0, 10, 10}}};
         }},
        {"a key-only registry entry", DescriptionKind::Printer,
         [](nlohmann::json& p) { p["registry"] = {{{"hive", "HKLM"}, {"key", "Software\\Printer"}}}; }},
        {"option bytes of a feature", DescriptionKind::Printer,
         [](nlohmann::json& p) {
             // Appended behind the sample's own steps, which shows that a feature step may stand
             // in the same list as they do. One step may give bytes for several options.
             p["commands"]["startPage"].push_back(
                 {{"feature", "Orientation"}, {"options", {{"PORTRAIT", "C0 00 F8 28"}, {"LANDSCAPE_CC90", "C0 01 F8 28"}}}});
         }},
        {"a printer without snapshot, forms or data", DescriptionKind::Printer,
         [](nlohmann::json& p) {
             // These three may be left out, unlike the command script, whose absence is a fault.
             // Erasing a key that is not there does nothing, so the case also holds for a sample
             // without them.
             p["driver"].erase("snapshot");
             p.erase("forms");
             p.erase("printerData");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json value = hostjob::ReadJson(c.kind == DescriptionKind::Job ? hostjob::SampleJob()
                                                                                : hostjob::SamplePrinter());
        c.change(value);
        const auto fault = host::CheckAgainstSchema(value, c.kind);
        // Not fatal, unlike the check for a fault in the bad cases: nothing after it needs the
        // result, so one form that is refused does not hide the others.
        EXPECT_FALSE(fault.has_value()) << host::DescribeFault(*fault);
    }
}

}  // namespace
