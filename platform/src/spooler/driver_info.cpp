// GetPrinterDriverW: the structure of the level at the start of the caller's buffer, its strings
// packed after it. Further levels add a packer to the table below.
#include <string>

#include "core/wide_utf8.h"
#include "spooler/info_packer.h"
#include "spooler/spooler_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

std::size_t PackLevel1(const standin::DriverInfo& driver, BYTE* buffer)
{
    InfoPacker packer(sizeof(DRIVER_INFO_1W), buffer);
    DRIVER_INFO_1W info{};
    info.pName = packer.Add(driver.name);
    packer.Store(info);
    return packer.Size();
}

std::size_t PackLevel2(const standin::DriverInfo& driver, BYTE* buffer)
{
    InfoPacker packer(sizeof(DRIVER_INFO_2W), buffer);
    DRIVER_INFO_2W info{};
    info.cVersion = driver.version;
    info.pName = packer.Add(driver.name);
    info.pEnvironment = packer.Add(driver.environment);
    info.pDriverPath = packer.Add(driver.driverPath);
    info.pDataFile = packer.Add(driver.dataFile);
    info.pConfigFile = packer.Add(driver.configFile);
    packer.Store(info);
    return packer.Size();
}

using Packer = std::size_t (*)(const standin::DriverInfo&, BYTE*);

struct LevelPacker {
    DWORD level;
    Packer pack;
};

constexpr LevelPacker kLevels[] = {
    {1, PackLevel1},
    {2, PackLevel2},
};

Packer PackerFor(DWORD level)
{
    for (const auto& entry : kLevels) {
        if (entry.level == level) {
            return entry.pack;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE driverInfo,
                                  DWORD bufferSize, LPDWORD needed)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    PrinterHandle* handle = FindHandle(state, printer);
    if (handle == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (needed == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Packer pack = PackerFor(level);
    if (pack == nullptr) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    const standin::DriverInfo& driver = handle->printer->definition.driver;
    if (environment != nullptr && environment[0] != 0 &&
        !(driver.environment &&
          EqualsIgnoringAsciiCase(*driver.environment, std::u16string_view(environment, WideLength(environment))))) {
        SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
        return FALSE;
    }
    const std::size_t size = pack(driver, nullptr);
    *needed = static_cast<DWORD>(size);
    if (bufferSize < size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (driverInfo == nullptr) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    pack(driver, driverInfo);
    return TRUE;
}
