// The stand-in platform's state for one run of a host command: a fresh folder for the Windows file
// system, removed with everything the run left in the spooler, the registry, the files and the
// module list; and the printer of a printer description installed in it.
#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "driver/plugin_loader.h"
#include "descriptions/printer_description.h"
#include "win/types.h"

namespace host {

class StandinSession {
public:
    StandinSession();
    ~StandinSession();
    StandinSession(const StandinSession&) = delete;
    StandinSession& operator=(const StandinSession&) = delete;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Places the driver's files and adds the printer with its data, forms and registry values.
// `driverPath` is the Windows path of the plug-in's module. False with `error`.
bool InstallPrinter(const PrinterDescription& printer, const std::u16string& driverPath, std::string& error);
// InstallPrinter, then opens the printer.
bool SetUpPrinter(const PrinterDescription& printer, const std::u16string& driverPath, HANDLE& handle,
                  std::string& error);

// One session for any number of jobs, also jobs running side by side on several threads, as the
// spooler runs them in one process: the stand-in's state (a StandinSession, set up once), each
// printer installed the first time a job names it, and one load of the plug-in's library held from
// start to end, so that it stays loaded between jobs. Each job opens its own printer handle and
// makes its own plug-in object (see RunJob). The stand-in is process-wide: one session at a time,
// and every job ended before the session is.
class JobSession {
public:
    explicit JobSession(PluginLoadOptions load);
    ~JobSession();
    JobSession(const JobSession&) = delete;
    JobSession& operator=(const JobSession&) = delete;

    // Empty when the session could be set up; otherwise why not (every job then fails with it).
    const std::string& error() const { return error_; }
    // How each job loads the plug-in: the library is mapped already.
    const PluginLoadOptions& load() const { return load_; }
    // Installs the printer unless this session did so already (by its name). Safe on any thread.
    bool Prepare(const PrinterDescription& printer, std::string& error);

private:
    StandinSession standin_;
    PluginLoadOptions load_;
    std::string error_;
    HMODULE held_ = nullptr;
    std::mutex printersLock_;
    std::set<std::u16string> printers_;
};

}  // namespace host
