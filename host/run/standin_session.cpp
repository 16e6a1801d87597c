#include "run/standin_session.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "output/run_temporaries.h"
#include "run/printer_registry.h"
#include "standin/files.h"
#include "standin/modules.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/spooler_forms.h"
#include "standin/spooler_printers.h"
#include "descriptions/utf_text.h"
#include "win/modules.h"
#include "win/spooler.h"

namespace host {

StandinSession::StandinSession()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "parvex-print-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the folder's real name afterwards. When
    // it fails, root_ stays empty and the destructor has no folder to remove.
    if (mkdtemp(pattern.data()) != nullptr) {
        root_ = pattern;
        AddRunTemporary(root_);
    }
}

StandinSession::~StandinSession()
{
    standin::ResetSpooler();
    standin::ResetRegistry();
    standin::ResetFiles();
    standin::ResetModules();
    if (!root_.empty()) {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        ForgetRunTemporary(root_);
    }
}

namespace {

// A host file for a Windows path, with its folders.
bool PlaceFile(const std::u16string& windowsPath, const std::filesystem::path& from, std::string& error)
{
    const auto target = standin::HostPath(windowsPath);
    if (!target) {
        error = "the Windows path " + ToUtf8(windowsPath) + " cannot be placed";
        return false;
    }
    std::error_code failed;
    std::filesystem::create_directories(target->parent_path(), failed);
    // An empty `from` asks for a file without content, as InstallPrinter does for the data file.
    if (from.empty()) {
        std::ofstream(*target, std::ios::binary).flush();
    } else {
        std::filesystem::copy_file(from, *target, std::filesystem::copy_options::overwrite_existing, failed);
    }
    // The stream reports nothing through `failed`, so the test for the file's existence is what
    // catches an empty file that could not be made.
    if (failed || !std::filesystem::exists(*target)) {
        error = "cannot place " + ToUtf8(windowsPath) + ": " + failed.message();
        return false;
    }
    return true;
}

// Replaces the extension: "printer.gpd" gives "printer.gdl". Without a dot rfind gives npos, and
// substr keeps the whole path.
std::u16string SiblingSnapshotPath(const std::u16string& dataFile)
{
    const std::size_t dot = dataFile.rfind(u'.');
    return dataFile.substr(0, dot) + u".gdl";
}

}  // namespace

bool InstallPrinter(const PrinterDescription& printer, const std::u16string& driverPath, std::string& error)
{
    if (!PlaceFile(printer.dataFile, {}, error) ||
        (!printer.snapshot.empty() && !PlaceFile(SiblingSnapshotPath(printer.dataFile), printer.snapshot, error))) {
        return false;
    }
    standin::PrinterDefinition definition;
    definition.name = printer.name;
    definition.driver.name = printer.driverName;
    definition.driver.dataFile = printer.dataFile;
    definition.driver.driverPath = driverPath;
    definition.data = printer.printerData;
    if (!standin::AddPrinter(definition)) {
        error = "the spooler refuses printer " + ToUtf8(printer.name);
        return false;
    }
    // Details and keyed data are addressed by the printer's name, so they come after AddPrinter.
    standin::PrinterDetails details;
    details.portName = printer.port;
    standin::SetPrinterDetails(printer.name, details);
    for (const auto& [key, value] : printer.keyedPrinterData) {
        if (!standin::SetKeyedPrinterData(printer.name, key, value)) {
            error = "the spooler refuses printer data " + ToUtf8(value.name) + " under key " + ToUtf8(key);
            return false;
        }
    }
    if (!SeedRegistry(printer.registry, error)) {
        return false;
    }
    for (const PrinterForm& form : printer.forms) {
        bool known = false;
        for (const standin::FormDefinition& existing : standin::Forms()) {
            known = known || existing.name == form.name;
        }
        // A form name the spooler has already is left as it is, so several printers may list the
        // same form.
        if (!known) {
            standin::AddForm(standin::FormDefinition::Make(FORM_USER, form.name, form.width * 100, form.length * 100));
        }
    }
    return true;
}

bool SetUpPrinter(const PrinterDescription& printer, const std::u16string& driverPath, HANDLE& handle,
                  std::string& error)
{
    if (!InstallPrinter(printer, driverPath, error)) {
        return false;
    }
    std::u16string name = printer.name;
    // OpenPrinterW takes a non-const string, hence the copy. The caller closes the handle.
    if (!OpenPrinterW(name.data(), &handle, nullptr)) {
        error = "cannot open printer " + ToUtf8(printer.name);
        return false;
    }
    return true;
}

JobSession::JobSession(PluginLoadOptions load) : load_(std::move(load))
{
    // After this return held_ stays null, and Prepare refuses every printer with error_.
    if (standin_.root().empty() || !standin::SetFileRoot(standin_.root())) {
        error_ = "cannot make a folder for the job's files";
        return;
    }
    if (!load_.libraryFile.empty()) {
        standin::MapLibrary(load_.windowsPath, load_.libraryFile);
    }
    // Held for the session; a library that cannot be loaded is reported by each job's own load.
    held_ = LoadLibraryW(load_.windowsPath.c_str());
}

JobSession::~JobSession()
{
    // The body runs before the members are destroyed, so the library is given back before standin_
    // resets the module list.
    if (held_ != nullptr) {
        FreeLibrary(held_);
    }
}

bool JobSession::Prepare(const PrinterDescription& printer, std::string& error)
{
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    // The lock spans check and installation, so two jobs naming the same new printer cannot both
    // install it. A failed installation is not recorded, and the next job tries again.
    std::lock_guard<std::mutex> guard(printersLock_);
    if (printers_.count(printer.name) != 0) {
        return true;
    }
    if (!InstallPrinter(printer, load_.windowsPath, error)) {
        return false;
    }
    printers_.insert(printer.name);
    return true;
}

}  // namespace host
