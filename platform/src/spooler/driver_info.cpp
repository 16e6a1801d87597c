// GetPrinterDriverW: the structure of the level at the start of the caller's buffer, its strings
// packed after it. Further levels add a packer to the table below.
#include <string>

#include "core/wide_utf8.h"
#include "spooler/info_call.h"
#include "spooler/info_packer.h"
#include <shared_mutex>

#include "spooler/spooler_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

// A packer runs twice in a successful call: with a null buffer just to learn the size, then with
// the caller's buffer to fill it. Both runs must add the same strings, or the measured size would
// be wrong.
std::size_t PackLevel1(const standin::DriverInfo& driver, BYTE* buffer)
{
    InfoPacker packer(sizeof(DRIVER_INFO_1W), buffer);
    DRIVER_INFO_1W info{};
    info.pName = packer.Add(driver.name);
    // Stored last, once `info` holds the pointers that Add returned.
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
    // Null marks an unknown level, which GetPrinterDriverW passes on to CheckInfoCall as a failed
    // test.
    return nullptr;
}

}  // namespace

extern "C" BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE driverInfo,
                                  DWORD bufferSize, LPDWORD needed)
{
    auto& state = Spooler();
    std::shared_lock guard(state.lock);  // reads only
    const Packer pack = PackerFor(level);
    PrinterHandle* handle = CheckInfoCall(state, printer, needed, pack != nullptr);
    if (handle == nullptr) {
        return FALSE;
    }
    // A reference into the spooler's state, good while `guard` is held; the lock also keeps the
    // strings from changing between the two packing runs.
    const standin::DriverInfo& driver = handle->printer->definition.driver;
    // A null or empty environment accepts the driver as it is. A named one must equal the
    // driver's, ASCII case aside, and a driver without an environment matches none.
    if (environment != nullptr && environment[0] != 0 &&
        !(driver.environment &&
          EqualsIgnoringAsciiCase(*driver.environment, std::u16string_view(environment, WideLength(environment))))) {
        SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
        return FALSE;
    }
    // Measured before writing, so a short buffer is refused with nothing packed into it.
    if (!CallerBufferFits(pack(driver, nullptr), driverInfo, bufferSize, needed)) {
        return FALSE;
    }
    pack(driver, driverInfo);
    return TRUE;
}
