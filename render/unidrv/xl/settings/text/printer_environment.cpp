#include "settings/text/printer_environment.h"

#include <string>
#include <vector>

#include "settings/files/spooler_printer_info.h"
#include "win/errors.h"
#include "win/modules.h"
#include "win/spooler.h"

bool CanAdministerPrinter(HANDLE printer)
{
    const std::optional<std::u16string> name = ReadPrinterName(printer);
    return name && CanOpenPrinterForAdminister(name->c_str());
}

bool CanOpenPrinterForAdminister(LPCWSTR printerName)
{
    if (printerName == nullptr) {
        return false;
    }
    std::u16string name = printerName;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    HANDLE handle = nullptr;
    if (!OpenPrinterW(name.data(), &handle, &defaults) || handle == nullptr) {
        return false;
    }
    ClosePrinter(handle);
    return true;
}

HMODULE LoadCtxPrintModule()
{
    // Only its presence counts: loaded as data, so none of its code runs in this process, and
    // searched only in the application's and the system's folders, never in the current folder
    // or along the search path.
    return LoadLibraryExW(kCtxPrintModuleName, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}
