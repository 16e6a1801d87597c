#include "settings_command.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "run/device_setup.h"
#include "descriptions/devmode_fields.h"
#include "descriptions/input_file.h"
#include "descriptions/job_description.h"
#include "descriptions/json_fields.h"
#include "driver/plugin_loader.h"
#include "descriptions/printer_description.h"
#include "driver/public_selections.h"
#include "plugin/entry/xl_render_plugin.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_document_run.h"
#include "settings_core_context.h"
#include "settings_outputs.h"
#include "settings_stored_values.h"
#include "settings/files/vendor_names.h"
#include "standin/files.h"
#include "standin/identity.h"
#include "run/standin_session.h"
#include "descriptions/utf_text.h"
#include "win/spooler.h"
#include "win/wstring.h"

namespace host {

namespace {

// This text is not derived from the code: the option lists in ParseOptions, the words that
// ParseRoot and --locks accept and the document's size limit have to be kept in step with it by
// hand.
constexpr const char* kHelp =
    "usage:\n"
    "  parvex-settings export --printer P [--job J] [--root ROOT] [--locks LOCKS] [--user] [--out FILE|-]\n"
    "  parvex-settings import --printer P [--job J] --in FILE [--root ROOT] [--lock-aware] [--user]\n"
    "                         --job-out J2 [--printer-out P2]\n"
    "  parvex-settings --help\n"
    "\n"
    "export writes the settings of printer P (and job J) as a settings document.\n"
    "import takes a settings document into the same settings and writes the job description that\n"
    "results (and, with --printer-out, the printer description whose selections result), in the\n"
    "formats parvex-print reads; it prints what changed: DEVMODE fields, lock bits, selections,\n"
    "printer data, registry values and the PostScript memory, and what the document gave that was\n"
    "left out. The values of the held job's PIN and user name (and of the printer's default PIN) are\n"
    "never printed: the report says only that they changed; the job description keeps them.\n"
    "The public DEVMODE and the selections it decides (Orientation, PaperSize, Resolution, Duplex,\n"
    "Collate, InputBin) are kept in step: the selections start from the DEVMODE, and a selection that\n"
    "the import changes moves its DEVMODE field (the paper its form name too), as the universal\n"
    "driver does.\n"
    "\n"
    "options:\n"
    "  --printer P       the printer description (JSON, as parvex-print reads it)\n"
    "  --job J           a job description whose DEVMODE fields and selections apply first\n"
    "                    (one of --printer, --job and --in may be -, standard input)\n"
    "  --root ROOT       document (default), printer, layout-duplex or quality: which settings\n"
    "                    (printer: the printer's installable options, tray papers, account tracking,\n"
    "                    language and the like; an import writes the printer's data only when the\n"
    "                    printer can be opened to administer it)\n"
    "  --locks LOCKS     export: none (default), devmode (lock words from the DEVMODE's lock maps)\n"
    "                    or lock-document (lock words from the printer's PrinterLockSettings)\n"
    "  --out FILE|-      export: where the document goes; - (default) is standard output\n"
    "  --in FILE         import: the document (UTF-8, at most 4 MiB, elements nested at most 256\n"
    "                    deep, no document type declaration)\n"
    "  --lock-aware      import: the document's lock words are taken into the DEVMODE's lock maps,\n"
    "                    and its values are taken over the DEVMODE's locks; with --root printer the\n"
    "                    lock states are the printer's lock document's, and the administrator's\n"
    "                    settings (tray papers, account tracking, ...) are taken\n"
    "  --user            run as a user who may not administer the printer: the printer is opened\n"
    "                    for use only, so an import writes no printer data, changes no device option\n"
    "                    and takes none of the administrator's settings; what it left out for lack of\n"
    "                    rights is listed under \"ignored:\"\n"
    "  --job-out J2      import: where the resulting job description goes\n"
    "  --printer-out P2  import: where the printer description that results goes: its selections,\n"
    "                    printer data and registry values (the user's recent lists among them)\n"
    "                    and the PostScript memory the printer keeps\n"
    "\n"
    "Every output goes to a temporary file first, and all of them are put in place only when the\n"
    "run succeeded: a file is replaced whole (keeping its permissions) or not at all, a symbolic\n"
    "link's file is replaced and the link kept, a named pipe or a device is written into. A folder,\n"
    "a folder that does not exist, one file named by two outputs, and an output that is the\n"
    "document or the other description read are refused before anything runs (--job-out may be\n"
    "the --job file, --printer-out the --printer file).\n"
    "Descriptions are read up to 16 MiB (a printer) and 256 MiB (a job), a snapshot up to 256 MiB;\n"
    "a named pipe is read once, up to the same limits.\n"
    "\n"
    "A bad document or description is reported with its file and fault (a document that is not\n"
    "well-formed XML with the line and column); the exit status is then 1 and nothing is written.\n"
    "A failed write to standard output is exit status 1 too; SIGINT, SIGTERM or SIGHUP remove the\n"
    "run's temporary files and end it with 128 + the signal.\n";

// A fault to report: the message names the file.
struct CommandError {
    std::string message;
};

// The command line after parsing. `values` holds the options that take a value, keyed by name
// without the dashes: "--root printer" becomes values["root"] = "printer".
struct Options {
    std::string command;
    std::map<std::string, std::string> values;
    bool lockAware = false;
    bool user = false;  // a run as a user who may not administer the printer

    // Null when the option was not given. The pointer is into `values`, so it holds only as long
    // as the Options object does.
    const std::string* Get(const std::string& name) const
    {
        const auto found = values.find(name);
        return found != values.end() ? &found->second : nullptr;
    }
    const std::string& Need(const std::string& name) const
    {
        const std::string* value = Get(name);
        if (value == nullptr) {
            throw CommandError{command + " needs --" + name};
        }
        return *value;
    }
};

// Each option is checked against the command's own list, so --in with export is refused as unknown
// and not silently ignored. An option given twice keeps its last value, and whatever follows an
// option is taken as its value, even when it begins with dashes.
Options ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    if (args.empty()) {
        throw CommandError{"no command given (export or import; --help explains them)"};
    }
    options.command = args[0];
    if (options.command != "export" && options.command != "import") {
        throw CommandError{"unknown command \"" + ShortText(options.command) + "\" (export or import)"};
    }
    const std::vector<std::string> exportOptions = {"printer", "job", "root", "locks", "out"};
    const std::vector<std::string> importOptions = {"printer", "job", "root", "in", "job-out", "printer-out"};
    const auto& known = options.command == "export" ? exportOptions : importOptions;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options.command == "import" && arg == "--lock-aware") {
            options.lockAware = true;
            continue;
        }
        if (arg == "--user") {
            options.user = true;
            continue;
        }
        // An argument without leading dashes gets an empty name and is refused below, together
        // with a bare "--".
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2) : "";
        if (name.empty() || std::find(known.begin(), known.end(), name) == known.end()) {
            throw CommandError{"unknown option \"" + ShortText(arg) + "\" for " + options.command};
        }
        if (i + 1 >= args.size()) {
            throw CommandError{arg + " needs a value"};
        }
        options.values[name] = args[++i];
    }
    int fromStandardInput = 0;
    for (const char* input : {"printer", "job", "in"}) {
        const std::string* file = options.Get(input);
        // The comparison adds 0 or 1, so the sum counts the inputs given as "-". Standard input
        // can be read to its end only once, so two inputs could not share it.
        fromStandardInput += file != nullptr && *file == "-";
    }
    if (fromStandardInput > 1) {
        throw CommandError{"only one of --printer, --job and --in can come from standard input"};
    }
    return options;
}

// A missing --root means the whole document, like the word itself. Export and Import call this
// after OpenSettings, so a fault in a description is reported before an unknown root.
SettingsRoot ParseRoot(const std::string* text)
{
    if (text == nullptr || *text == "document") {
        return SettingsRoot::Document;
    }
    if (*text == "printer") {
        return SettingsRoot::Printer;
    }
    if (*text == "layout-duplex") {
        return SettingsRoot::LayoutDuplex;
    }
    if (*text == "quality") {
        return SettingsRoot::Quality;
    }
    throw CommandError{"--root " + ShortText(*text) + ": not document, printer, layout-duplex or quality"};
}

// Every output of the run checked and its temporary made, before the run does anything else.
void OpenOutputs(const Options& options, SettingsOutputs& outputs)
{
    std::string error;
    if (!outputs.Open(options.command, options.values, error)) {
        throw CommandError{error};
    }
}

// The outputs' texts, then every output in place: all or none.
void WriteOutputs(SettingsOutputs& outputs, const std::vector<std::pair<const char*, std::string>>& texts)
{
    std::string error;
    for (const auto& [option, text] : texts) {
        if (!outputs.Write(option, text, error)) {
            throw CommandError{error};
        }
    }
    // Reached only when every text has been written, so a failed Write replaces no output.
    if (!outputs.Commit(error)) {
        throw CommandError{error};
    }
}

// Everything one run works on: the stand-in's printer, the DEVMODE and the core-helper context.
struct Settings {
    PrinterDescription printer;
    nlohmann::json printerJson;  // as read
    std::optional<JobDescription> job;
    nlohmann::json jobJson;
    // Members are destroyed in reverse order, so the context, declared further down, is gone
    // before the session resets the spooler and removes its folder.
    std::unique_ptr<StandinSession> session;
    HANDLE handle = nullptr;
    DEVMODEW publicDevmode{};
    // One record for the whole run: OpenSettings fills it, the document code works on it through
    // the pointer that MakeRun passes, and Import reads the result from it.
    std::unique_ptr<PrivateDevmode> record = std::make_unique<PrivateDevmode>();
    std::map<std::string, std::string> printerSelections;  // the printer's own, before the job
    std::unique_ptr<SettingsCoreContext> context;
    SnapshotFeatures snapshotFeatures;
    std::optional<bool> administratorBefore;  // set while the run is an ordinary user's

    ~Settings()
    {
        if (handle != nullptr) {
            ClosePrinter(handle);
        }
        if (administratorBefore) {
            standin::SetUserIsAdministrator(*administratorBefore);
        }
    }
};

// The plug-in object whose DevMode builds the DEVMODE, as the universal driver asks it; the tool
// is linked with the plug-in's code, so it makes the object itself.
struct PluginRelease {
    // The object is reference counted, so the pointer gives up its reference through Release and
    // does not delete the object itself.
    void operator()(XlRenderPlugin* plugin) const { plugin->Release(); }
};
std::unique_ptr<XlRenderPlugin, PluginRelease> MergingPlugin()
{
    return std::unique_ptr<XlRenderPlugin, PluginRelease>(new XlRenderPlugin());
}

// Builds what a run works on, in an order that matters: descriptions, file root, printer, the
// user's rights, the core-helper context, and last the DEVMODE, which needs the printer handle and
// the context's selections. A fault on the way raises an exception, and the half-built Settings
// cleans up through its destructor.
std::unique_ptr<Settings> OpenSettings(const Options& options)
{
    auto settings = std::make_unique<Settings>();
    // Each description is read once: standard input and a pipe read only once.
    const std::string& printerFile = options.Need("printer");
    settings->printerJson = ReadJsonFile(printerFile, kPrinterDescriptionInput);
    settings->printer = ParsePrinterDescription(settings->printerJson, printerFile);
    // InstallPrinter would accept a description without a snapshot, but the context and the
    // feature table below are read from it.
    if (settings->printer.snapshot.empty()) {
        throw CommandError{DescriptionFileName(printerFile) + ": the printer description names no snapshot"};
    }
    if (const std::string* job = options.Get("job")) {
        // One read serves two forms: the JSON, which Import writes back with some parts replaced,
        // and the parsed job. ParseJsonText has to come first, because the text is moved away on
        // the next step.
        std::string text = ReadInputFile(*job, kJobDescriptionInput);
        settings->jobJson = ParseJsonText(text, *job);
        settings->job = ReadJobDescription(DescriptionText(*job, std::move(text)));
    }
    settings->session = std::make_unique<StandinSession>();
    // The file root has to be set before SetUpPrinter, which places the driver's files by their
    // Windows paths.
    if (settings->session->root().empty() || !standin::SetFileRoot(settings->session->root())) {
        throw CommandError{"cannot make a folder for the printer's files"};
    }
    std::string error;
    if (!SetUpPrinter(settings->printer, kDefaultPluginWindowsPath, settings->handle, error)) {
        throw CommandError{DescriptionFileName(printerFile) + ": " + error};
    }
    if (options.user) {
        // The printer is installed as set up; from here on the user may only use it.
        settings->administratorBefore = standin::UserIsAdministrator();
        standin::SetUserIsAdministrator(false);
    }
    // The job's selections are laid over the printer's feature by feature. If the printer has
    // Duplex at NONE and the job gives VERTICAL, the result is VERTICAL; features the job does not
    // name keep the printer's option.
    std::map<std::string, std::string> selections = settings->printer.settings;
    if (settings->job) {
        for (const auto& [feature, option] : settings->job->settings) {
            selections[feature] = option;
        }
    }
    settings->context =
        std::make_unique<SettingsCoreContext>(settings->printer.snapshot, selections, settings->handle,
                                              settings->printer.postScriptMemoryKb);
    settings->snapshotFeatures = ReadSnapshotFeatures(settings->printer.snapshot);
    // The printer's selections alone, as the core helper resolves them without the job's. Import
    // compares the result with them to decide which selections the job description has to carry.
    settings->printerSelections = CoreHelper(settings->snapshotFeatures, settings->printer.settings).Selections();

    // The DEVMODE as parvex-print builds it: the plug-in's defaults, the fields the selections
    // decide, the job's fields, then the plug-in's merge, whose validation the universal driver
    // runs on every DEVMODE it is handed, so that the settings start from what the job prints.
    // The paper's size stays as the fields give it: the settings name the paper by its number.
    std::vector<const DevmodeSettings*> changes;
    // At most one entry: without a job the DEVMODE comes from the defaults and the selections
    // alone.
    if (settings->job) {
        changes.push_back(&settings->job->devmode);
    }
    JobDevmode built;
    if (!BuildJobDevmode(MergingPlugin().get(), settings->handle, changes, settings->printer.forms,
                         settings->context->helper().Selections(), settings->snapshotFeatures, built, error,
                         PaperSizeFill::AsGiven)) {
        // The fault is reported against the job file when there is one, and against the printer
        // file otherwise.
        throw CommandError{DescriptionFileName(settings->job ? options.Need("job") : printerFile) + ": " + error};
    }
    // The copy below takes exactly one record: a shorter part would be read past its end, and a
    // longer one cut off.
    if (built.privatePart.size() != sizeof(PrivateDevmode)) {
        throw CommandError{"the plug-in's DEVMODE part is not the private DEVMODE record"};
    }
    settings->publicDevmode = built.dm;
    std::memcpy(settings->record.get(), built.privatePart.data(), sizeof(PrivateDevmode));
    // The selections that a public field decides follow the DEVMODE, as the universal driver's do.
    Selections seeded = settings->context->helper().Selections();
    // This has to wait until the DEVMODE is final, since the job's fields and the plug-in's merge
    // can move a public field away from the selection it started from.
    SelectFromDevmode(settings->publicDevmode, settings->snapshotFeatures, seeded);
    settings->context->helper().SetSelections(std::move(seeded));
    return settings;
}

// The run keeps plain pointers into `settings`, which therefore has to outlive it. What an import
// changes in the DEVMODE, the record or the selections is changed in these very objects, and no
// result needs copying back.
SettingsDocumentRun MakeRun(Settings& settings, SettingsRoot root)
{
    SettingsDocumentRun run;
    run.root = root;
    // The run opens the printer itself, to administer it where the user may.
    run.printerName = settings.printer.name;
    run.publicDevmode = &settings.publicDevmode;
    run.privateDevmode = settings.record.get();
    run.coreHelper = settings.context.get();
    return run;
}

// The whole document is built in memory before a byte goes out, so an export that fails leaves
// both the output file and standard output without a partial document.
int Export(const Options& options, std::ostream& out)
{
    SettingsOutputs outputs;
    OpenOutputs(options, outputs);
    std::unique_ptr<Settings> settings = OpenSettings(options);
    SettingsDocumentRun run = MakeRun(*settings, ParseRoot(options.Get("root")));
    const std::string* locks = options.Get("locks");
    // At most one of the two lock sources is switched on. With "none", or without the option, both
    // flags stay as SettingsDocumentRun starts them.
    if (locks != nullptr && *locks == "devmode") {
        run.lockStatesFromDevmode = 1;
    } else if (locks != nullptr && *locks == "lock-document") {
        run.lockStatesFromLockDocument = 1;
    } else if (locks != nullptr && *locks != "none") {
        throw CommandError{"--locks " + ShortText(*locks) + ": not none, devmode or lock-document"};
    }
    std::u16string text;
    const SettingsDocumentResult result = ExportSettingsDocument(run, text);
    if (FAILED(result.status)) {
        throw CommandError{DescriptionFileName(options.Need("printer")) + ": " + result.error};
    }
    // The text is UTF-16 until ToUtf8 converts it, so the declaration is added here, where the
    // encoding it names matches the bytes written.
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ToUtf8(text) + "\n";
    if (outputs.Has("out")) {
        WriteOutputs(outputs, {{"out", document}});
    } else {
        out << document;
    }
    return 0;
}

// The fields of one DEVMODE part that differ between two records, as "name: before -> after".
void ReportFields(const std::vector<DevmodeField>& table, const void* before, const void* after, std::size_t size,
                  const char* part, std::ostream& out)
{
    // Both records are read through the same table and compared as JSON values, so a field's kind
    // needs no comparison of its own.
    for (const DevmodeField& field : table) {
        const nlohmann::json was = GetDevmodeField(table, before, size, field.name);
        const nlohmann::json is = GetDevmodeField(table, after, size, field.name);
        if (was == is) {
            continue;
        }
        // Lock maps are reported id by id, and ids found in both lists print nothing. A change
        // from [3, 7] to [7, 9] prints lock 9 as set and then lock 3 as cleared.
        if (field.spec.kind == FieldKind::LockBits) {
            const char* which = std::strcmp(field.name, "GlobalLocks") == 0 ? "global" : "local";
            for (const nlohmann::json& id : is) {
                if (std::find(was.begin(), was.end(), id) == was.end()) {
                    out << "  " << which << " lock " << id.dump() << ": set\n";
                }
            }
            for (const nlohmann::json& id : was) {
                if (std::find(is.begin(), is.end(), id) == is.end()) {
                    out << "  " << which << " lock " << id.dump() << ": cleared\n";
                }
            }
            continue;
        }
        out << "  " << part << " " << field.name << ": ";
        // This test has to stand before the line that dumps both values, or a PIN would be printed
        // in the report.
        if (IsSecretSetting(field.name)) {
            out << "changed\n";  // the job description keeps the value; the report never shows it
            continue;
        }
        out << was.dump() << " -> " << is.dump() << "\n";
    }
}

// The fields of a record that differ from the defaults, for a description.
nlohmann::json FieldsOf(const std::vector<DevmodeField>& table, const void* defaults, const void* record,
                        std::size_t size, const nlohmann::json& given)
{
    nlohmann::json fields = nlohmann::json::object();
    for (const DevmodeField& field : table) {
        const nlohmann::json value = GetDevmodeField(table, record, size, field.name);
        // A field equal to its default is still written when `given` names it. Import relies on
        // this to keep the fields the job file had and to force those that decide selections. Only
        // the names in `given` count; its values are not read.
        if (value != GetDevmodeField(table, defaults, size, field.name) || given.contains(field.name)) {
            fields[field.name] = value;
        }
    }
    return fields;
}

// The registry keys an import may change: those the description seeds, and the user's recent
// lists under the vendor's "Printers" key.
std::vector<WatchedKey> WatchedRegistryKeys(const Settings& settings)
{
    std::vector<WatchedKey> keys;
    // Registry key names ignore case, so the same key in another spelling is added only once. Held
    // twice, it would have its values written twice into the printer description by
    // WriteStoredValues.
    const auto add = [&keys](const std::string& hive, const std::u16string& path) {
        for (const WatchedKey& key : keys) {
            if (key.hive == hive && _wcsicmp(key.path.c_str(), path.c_str()) == 0) {
                return;
            }
        }
        keys.push_back({hive, path});
    };
    for (const RegistrySeed& seed : settings.printer.registry) {
        // ReadHive accepts only these two hives, so whatever is not HKLM is HKCU.
        add(seed.hive == HKEY_LOCAL_MACHINE ? "HKLM" : "HKCU", seed.key);
    }
    WCHAR prefix[3] = {};
    WCHAR vendor[MAX_PATH] = {};
    DWORD prefixNeeded = 0;
    DWORD vendorNeeded = 0;
    // The path of the recent lists depends on the vendor's name, for instance
    // "Software\<vendor>\Printers". When the name cannot be had, only the keys from the
    // description are watched. The prefix is asked for with it but not used.
    if (GetVendorNames(prefix, 3, &prefixNeeded, vendor, MAX_PATH, &vendorNeeded, 0, settings.handle) == S_OK) {
        add("HKCU", u"Software\\" + std::u16string(vendor) + u"\\Printers");
    }
    return keys;
}

// The description's printer data and registry values as they are after the run: keyed printer
// data and key-only registry entries as they were given, every other value as stored now.
void WriteStoredValues(nlohmann::json& printerJson, const StoredValues& printerData,
                       const std::vector<WatchedKey>& keys)
{
    nlohmann::json data = nlohmann::json::array();
    // Entries with a "key" are carried over. The others are dropped here and come back from
    // `printerData` as stored now, so a value that the run removed disappears and a new one is
    // added.
    for (const nlohmann::json& item : printerJson.value("printerData", nlohmann::json::array())) {
        if (item.contains("key")) {
            data.push_back(item);
        }
    }
    for (const auto& [name, value] : printerData) {
        data.push_back(DescriptionEntry(name, value));
    }
    printerJson["printerData"] = data;

    nlohmann::json registry = nlohmann::json::array();
    for (const nlohmann::json& item : printerJson.value("registry", nlohmann::json::array())) {
        if (!item.contains("name")) {
            registry.push_back(item);
        }
    }
    // Every value found under a watched key is written, not only those the description named, so
    // that values added by the run are there when the description is used again.
    for (const WatchedKey& key : keys) {
        const HKEY hive = key.hive == "HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        for (const standin::RegistryValue& value : standin::RegistryValues(hive, key.path)) {
            nlohmann::json entry = DescriptionEntry(ToUtf8(value.name), {value.type, value.bytes});
            entry["hive"] = key.hive;
            entry["key"] = ToUtf8(key.path);
            registry.push_back(entry);
        }
    }
    printerJson["registry"] = registry;
}

// Works in four stages: copies of the state before, the import into the same objects, the
// resulting descriptions built and committed, and the report. The report comes last, so it never
// announces changes for a run whose files could not be put in place.
int Import(const Options& options, std::ostream& out)
{
    // Asked for first, so that a missing --in or --job-out ends the run before an output is
    // opened.
    const std::string& in = options.Need("in");
    const std::string& jobOut = options.Need("job-out");
    SettingsOutputs outputs;
    OpenOutputs(options, outputs);
    std::unique_ptr<Settings> settings = OpenSettings(options);
    const SettingsRoot root = ParseRoot(options.Get("root"));
    SettingsDocumentRun run = MakeRun(*settings, root);
    if (options.lockAware) {
        run.lockStatesFromDevmode = 1;
        // The printer's own settings keep their lock states in the printer's lock document.
        if (root == SettingsRoot::Printer) {
            run.lockStatesFromLockDocument = 1;
        }
    }
    const std::string bytes = ReadInputFile(in, InputLimit{kMaxSettingsDocumentBytes, "a settings document"});
    // The state before the import is kept by value. The import writes through the pointers in
    // `run`, so a reference here would show the new values on both sides of the comparison.
    const DEVMODEW publicBefore = settings->publicDevmode;
    const PrivateDevmode privateBefore = *settings->record;
    const std::map<std::string, std::string> selectionsBefore = settings->context->helper().Selections();
    // The list is fixed before the import, so that both registry readings cover the same keys and
    // can be compared.
    const std::vector<WatchedKey> watchedKeys = WatchedRegistryKeys(*settings);
    const StoredValues printerDataBefore = ReadPrinterData(settings->handle);
    const StoredValues registryBefore = ReadRegistryValues(watchedKeys);
    const DWORD postScriptMemoryBefore = settings->context->postScriptMemory();

    const SettingsDocumentResult result = ImportSettingsDocumentUtf8(run, bytes, options.lockAware);
    // A refused document ends the run before WriteOutputs, so no description is replaced. The
    // message lists each refused item on a line of its own under the error.
    if (FAILED(result.status)) {
        std::string message = DescriptionFileName(in) + ": " + result.error;
        for (const std::string& refused : result.refused) {
            message += "\n  " + refused;
        }
        throw CommandError{message};
    }
    // A selection that the import changed moves its public field, as SetOptions does on the platform.
    WriteChangedSelections(selectionsBefore, settings->context->helper().Selections(), settings->snapshotFeatures,
                           settings->printer.forms, settings->publicDevmode);

    // The job description that results.
    DEVMODEW publicDefaults = DefaultPublicDevmode(static_cast<WORD>(sizeof(PrivateDevmode)));
    // The private defaults are worked out with the public ones as input, so the two are made in
    // this order. Together they are the base against which FieldsOf decides what the job
    // description has to name.
    auto privateDefaults = std::make_unique<PrivateDevmode>();
    WritePrivateDevmodeDefaults(&publicDefaults, *privateDefaults);
    const nlohmann::json emptyPage = {{"calls", nlohmann::json::array()}};
    // A given job keeps its document name, its pages and whatever else it holds, since only
    // "public", "private" and "settings" are replaced below. Without one, the result is a job of
    // one page that makes no calls.
    nlohmann::json job = settings->job
                             ? settings->jobJson
                             : nlohmann::json{{"document", "Settings"}, {"pages", nlohmann::json::array({emptyPage})}};
    // The fields that decide selections are always written: parvex-print starts them from the selections.
    nlohmann::json givenPublic = job.value("public", nlohmann::json::object());
    // `true` is only a mark: FieldsOf looks for the name and writes the field's real value. A
    // dmDuplex that equals its default is thus still written.
    for (const char* decided : {"dmOrientation", "dmPaperSize", "dmPaperWidth", "dmPaperLength", "dmFormName",
                                "dmPrintQuality", "dmYResolution", "dmDuplex", "dmCollate", "dmDefaultSource"}) {
        givenPublic[decided] = true;
    }
    job["public"] = FieldsOf(PublicDevmodeFields(), &publicDefaults, &settings->publicDevmode, sizeof(DEVMODEW),
                             givenPublic);
    job["private"] = FieldsOf(PrivateDevmodeFields(), privateDefaults.get(), settings->record.get(),
                              sizeof(PrivateDevmode), job.value("private", nlohmann::json::object()));
    nlohmann::json jobSettings = nlohmann::json::object();
    const std::map<std::string, std::string>& selections = settings->context->helper().Selections();
    for (const auto& [feature, option] : selections) {
        const auto printerOption = settings->printerSelections.find(feature);
        // Written when the option departs from the printer's own, or when the job file named the
        // feature already. With NONE on the printer, a resulting VERTICAL is written; a resulting
        // NONE is left out unless the job had given that feature.
        if (printerOption == settings->printerSelections.end() || printerOption->second != option ||
            (settings->job && settings->job->settings.count(feature) != 0)) {
            jobSettings[feature] = option;
        }
    }
    job["settings"] = jobSettings;

    // The printer description as it was read, with the selections that result; its snapshot named
    // by an absolute path, so that the description can be written anywhere.
    const std::string* printerOut = options.Get("printer-out");
    nlohmann::json printerJson;
    if (printerOut != nullptr) {
        printerJson = settings->printerJson;
        printerJson["settings"] = selections;
        printerJson["driver"]["snapshot"] = std::filesystem::absolute(settings->printer.snapshot).string();
        WriteStoredValues(printerJson, ReadPrinterData(settings->handle), watchedKeys);
        // Removed first and set again only for a memory other than 0, so that an old figure from
        // the description does not survive a run that ends without one.
        printerJson.erase("postScriptMemoryKb");
        if (settings->context->postScriptMemory() != 0) {
            printerJson["postScriptMemoryKb"] = settings->context->postScriptMemory();
        }
    }
    // Each text goes under the name of its option, which is how the outputs opened at the start
    // are told apart.
    std::vector<std::pair<const char*, std::string>> texts = {{"job-out", job.dump(2) + "\n"}};
    if (printerOut != nullptr) {
        texts.emplace_back("printer-out", printerJson.dump(2) + "\n");
    }
    WriteOutputs(outputs, texts);

    out << "changed:\n";
    ReportFields(PublicDevmodeFields(), &publicBefore, &settings->publicDevmode, sizeof(DEVMODEW), "public", out);
    ReportFields(PrivateDevmodeFields(), &privateBefore, settings->record.get(), sizeof(PrivateDevmode), "private",
                 out);
    for (const auto& [feature, option] : selections) {
        // A feature that had no selection before the import shows "(none)" on the left of the
        // arrow.
        const auto was = selectionsBefore.find(feature);
        if (was == selectionsBefore.end() || was->second != option) {
            out << "  selection " << feature << ": " << (was == selectionsBefore.end() ? "(none)" : was->second)
                << " -> " << option << "\n";
        }
    }
    // Printer data and registry are read afresh here and set against the copies taken before the
    // import, so the report shows what is really stored and not what the document asked for.
    ReportValueChanges(printerDataBefore, ReadPrinterData(settings->handle), "printer data", out);
    ReportValueChanges(registryBefore, ReadRegistryValues(watchedKeys), "registry", out);
    // A memory of 0 before the run stands for none and is printed as "(none)".
    if (settings->context->postScriptMemory() != postScriptMemoryBefore) {
        out << "  postScriptMemoryKb: "
            << (postScriptMemoryBefore == 0 ? std::string("(none)") : std::to_string(postScriptMemoryBefore)) << " -> "
            << settings->context->postScriptMemory() << "\n";
    }
    // These items do not make the run fail: the rest of the document was taken, the files are
    // written and the status stays 0.
    if (!result.ignored.empty()) {
        out << "ignored:\n";
        for (const std::string& ignored : result.ignored) {
            out << "  " << ignored << "\n";
        }
    }
    out << "wrote " << jobOut;
    if (printerOut != nullptr) {
        out << " and " << *printerOut;
    }
    out << "\n";
    return 0;
}

}  // namespace

const char* SettingsCommandHelp()
{
    return kHelp;
}

// Answers 0 on success and 1 after a fault. A request for help wins over everything else on the
// command line: it is looked for before the options are parsed, so it works beside faulty
// arguments too.
int RunSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return 0;
        }
    }
    // The handlers run after the stack has unwound, so by the time a message is printed the
    // printer is closed, the session's folder is gone and the user's rights are back.
    try {
        const Options options = ParseOptions(args);
        return options.command == "export" ? Export(options, out) : Import(options, out);
    } catch (const CommandError& error) {
        err << "parvex-settings: " << error.message << "\n";
    } catch (const DescriptionError& error) {
        err << "parvex-settings: " << error.what() << "\n";
    }
    return 1;
}

}  // namespace host
