// GetPrinterW (levels 2, 4 and 5) and GetPrinterA (level 2).
#include <algorithm>

#include "spooler/info_call.h"
#include "spooler/info_packer.h"
#include <shared_mutex>

#include "spooler/spooler_state.h"
#include "win/errors.h"
#include "win/text.h"

using namespace standin;
using namespace standin::detail;

namespace {

using Wide = std::optional<std::u16string>;
using Narrow = std::optional<std::string>;

// Jobs that have ended can still be in the list, so its size would count too many.
DWORD ActiveJobs(const Printer& printer)
{
    return static_cast<DWORD>(std::count_if(printer.jobs.begin(), printer.jobs.end(),
                                            [](const SpoolJob& job) { return !job.ended; }));
}

// The first conversion only measures and the second one fills. The explicit length leaves the
// terminator out of the count, since std::string keeps its own. Empty text measures 0 and skips
// the second call.
std::string ToAnsi(const std::u16string& text)
{
    const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(length, 0)), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), out.data(), length, nullptr,
                            nullptr);
    }
    return out;
}

// Absent text stays absent, so the packer gives a null pointer and not an empty string.
Narrow ToAnsi(const Wide& text) { return text ? Narrow(ToAnsi(*text)) : std::nullopt; }

// Fills what the wide and the ANSI structure have in common. `convert` turns an optional wide
// string into an optional string of the structure's character type; members that are always
// present are wrapped in Wide to fit it. The order of the Add calls decides where each string lies
// in the buffer, and every Add counts toward the size.
template <typename Info, typename Convert>
void FillLevel2(Info& info, InfoPacker& packer, const Printer& printer, Convert convert)
{
    const PrinterDetails& details = printer.extras.details;
    info.pServerName = packer.Add(convert(details.serverName));
    info.pPrinterName = packer.Add(convert(Wide(printer.definition.name)));
    info.pShareName = packer.Add(convert(details.shareName));
    info.pPortName = packer.Add(convert(Wide(details.portName)));
    info.pDriverName = packer.Add(convert(printer.definition.driver.name));
    info.pComment = packer.Add(convert(details.comment));
    info.pLocation = packer.Add(convert(details.location));
    info.pSepFile = packer.Add(convert(details.sepFile));
    info.pPrintProcessor = packer.Add(convert(Wide(details.printProcessor)));
    info.pDatatype = packer.Add(convert(Wide(details.datatype)));
    info.pParameters = packer.Add(convert(details.parameters));
    info.pSecurityDescriptor = nullptr;
    info.Attributes = details.attributes;
    info.Priority = details.priority;
    info.DefaultPriority = details.defaultPriority;
    info.StartTime = details.startTime;
    info.UntilTime = details.untilTime;
    info.Status = details.status;
    info.cJobs = ActiveJobs(printer);
    info.AveragePPM = details.averagePpm;
}

std::size_t PackWide2(const Printer& printer, BYTE* buffer)
{
    InfoPacker packer(sizeof(PRINTER_INFO_2W), buffer);
    PRINTER_INFO_2W info{};
    FillLevel2(info, packer, printer, [](const Wide& text) { return text; });
    // Added after the strings and padded to an 8-byte offset: strings ending at offset 302 put the
    // block at (302 + 7) / 8 * 8 = 304. Without DEVMODE bytes the pointer is null and no space is
    // used.
    info.pDevMode = static_cast<DEVMODEW*>(packer.AddBlock(printer.extras.details.devmode));
    // Stored last, because the Add calls above supply the pointers that the structure carries.
    packer.Store(info);
    return packer.Size();
}

// The strings are converted in the counting pass as well, since their ANSI length can differ from
// the wide one. No DEVMODE is packed, so the size has no room for one.
std::size_t PackAnsi2(const Printer& printer, BYTE* buffer)
{
    InfoPacker packer(sizeof(PRINTER_INFO_2A), buffer);
    PRINTER_INFO_2A info{};
    FillLevel2(info, packer, printer,
                                             [](const Wide& text) { return ToAnsi(text); });
    info.pDevMode = nullptr;
    packer.Store(info);
    return packer.Size();
}

// The name is packed before the server, whatever the order of the structure's members. A printer
// without a server name gets a null pServerName.
std::size_t PackWide4(const Printer& printer, BYTE* buffer)
{
    InfoPacker packer(sizeof(PRINTER_INFO_4W), buffer);
    PRINTER_INFO_4W info{};
    info.pPrinterName = packer.Add(printer.definition.name);
    info.pServerName = packer.Add(printer.extras.details.serverName);
    info.Attributes = printer.extras.details.attributes;
    packer.Store(info);
    return packer.Size();
}

std::size_t PackWide5(const Printer& printer, BYTE* buffer)
{
    InfoPacker packer(sizeof(PRINTER_INFO_5W), buffer);
    PRINTER_INFO_5W info{};
    const PrinterDetails& details = printer.extras.details;
    info.pPrinterName = packer.Add(printer.definition.name);
    info.pPortName = packer.Add(details.portName);
    info.Attributes = details.attributes;
    info.DeviceNotSelectedTimeout = details.deviceNotSelectedTimeout;
    info.TransmissionRetryTimeout = details.transmissionRetryTimeout;
    packer.Store(info);
    return packer.Size();
}

using Packer = std::size_t (*)(const Printer&, BYTE*);

// Runs `pack` twice under one shared lock, once to count and once to fill, so the printer cannot
// change between the two. A null `pack` stands for a level the call does not support.
BOOL Answer(HANDLE printer, Packer pack, LPBYTE buffer, DWORD bufferSize, LPDWORD needed)
{
    auto& state = Spooler();
    std::shared_lock guard(state.lock);  // reads only
    PrinterHandle* handle = CheckInfoCall(state, printer, needed, pack != nullptr);
    // CheckInfoCall gives null for a null `pack`, and the || then stops before `pack` would be
    // called.
    if (handle == nullptr || !CallerBufferFits(pack(*handle->printer, nullptr), buffer, bufferSize, needed)) {
        return FALSE;
    }
    pack(*handle->printer, buffer);
    return TRUE;
}

}  // namespace

extern "C" BOOL GetPrinterW(HANDLE printer, DWORD level, LPBYTE printerInfo, DWORD bufferSize, LPDWORD needed)
{
    // Other levels become a null packer, so ERROR_INVALID_LEVEL is reported only after the handle
    // and size pointer have been checked.
    const Packer pack = level == 2 ? PackWide2 : level == 4 ? PackWide4 : level == 5 ? PackWide5 : nullptr;
    return Answer(printer, pack, printerInfo, bufferSize, needed);
}

extern "C" BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE printerInfo, DWORD bufferSize, LPDWORD needed)
{
    return Answer(printer, level == 2 ? PackAnsi2 : nullptr, printerInfo, bufferSize, needed);
}
