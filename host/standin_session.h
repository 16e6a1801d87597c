// The stand-in platform's state for one run of a host command: a fresh folder for the Windows file
// system, removed with everything the run left in the spooler, the registry, the files and the
// module list; and the printer of a printer description installed in it.
#pragma once

#include <filesystem>
#include <string>

#include "printer_description.h"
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

// Places the driver's files, adds the printer with its data, forms and registry values, and opens
// it. `driverPath` is the Windows path of the plug-in's module. False with `error`.
bool SetUpPrinter(const PrinterDescription& printer, const std::u16string& driverPath, HANDLE& handle,
                  std::string& error);

}  // namespace host
