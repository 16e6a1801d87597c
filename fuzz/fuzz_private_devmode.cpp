// Arbitrary bytes and sizes as the private DEVMODE part that a job or a stored setting brings: the
// conversion into the current record, the validation of a merge, and the plug-in's DevMode method
// with its four modes, each on buffers of exactly the size given so that any read or write past
// them shows. After a conversion or merge the record carries our header and its texts end inside
// their fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "plugin/entry/xl_render_plugin.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_convert.h"
#include "settings/devmode/private_devmode_validation.h"
#include "win/devmode.h"
#include "win/printoem.h"

namespace {

template <std::size_t N>
bool Terminated(const WCHAR (&text)[N])
{
    return std::find(text, text + N, WCHAR{0}) != text + N;
}

void CheckHeader(const PrivateDevmode& record)
{
    fuzz::Check(record.dwSize == kPrivateDevmodeSize);
    fuzz::Check(record.dwSignature == kPrivateDevmodeSignature);
    fuzz::Check(record.dwVersion == kPrivateDevmodeVersion);
}

void CheckValidated(const PrivateDevmode& record)
{
    CheckHeader(record);
    fuzz::Check(Terminated(record.PrintAndHoldUserName) && Terminated(record.Pin) &&
                Terminated(record.AccountNumber) && Terminated(record.FitToPageSizeName) &&
                Terminated(record.CustomFormName) && Terminated(record.AccountTrackUserName) &&
                Terminated(record.AccountTrackAccountNumber) && Terminated(record.AccountTrackDeptNumber) &&
                Terminated(record.FaxDestinationNumber) && Terminated(record.FaxComments));
}

DEVMODEW PublicDevmode(FuzzedDataProvider& input)
{
    DEVMODEW dm{};
    const std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(sizeof dm);
    if (!bytes.empty()) {
        std::memcpy(&dm, bytes.data(), bytes.size());
    }
    return dm;
}

// The conversion and the validation called directly, with any input size.
void Direct(FuzzedDataProvider& input)
{
    const bool withPublic = input.ConsumeBool();
    DEVMODEW dm = PublicDevmode(input);
    const std::size_t outputSize = input.ConsumeBool() ? kPrivateDevmodeSize
                                                       : input.ConsumeIntegralInRange<std::size_t>(0, 2 * kPrivateDevmodeSize);
    const std::vector<std::uint8_t> stored = input.ConsumeRemainingBytes<std::uint8_t>();
    // The stored part in a buffer of its own size, so that a read beyond it is caught.
    std::vector<std::uint8_t> in(stored);
    std::vector<std::uint8_t> out(outputSize, 0xA5);
    const BOOL converted = ConvertPrivateDevmode(withPublic ? &dm : nullptr, in.empty() ? nullptr : in.data(),
                                                 in.size(), out.empty() ? nullptr : out.data(), out.size());
    if (outputSize < kPrivateDevmodeSize || in.empty()) {
        fuzz::Check(!converted);
        return;
    }
    fuzz::Check(converted);
    PrivateDevmode record;
    std::memcpy(&record, out.data(), sizeof record);
    CheckHeader(record);

    // The merge validation on the stored bytes taken as a whole record, whatever they hold.
    PrivateDevmode raw;
    std::memset(&raw, 0, sizeof raw);
    std::memcpy(&raw, stored.data(), std::min(stored.size(), sizeof raw));
    fuzz::Check(ValidatePrivateDevmode(&raw, withPublic ? &dm : nullptr));
    CheckValidated(raw);
    fuzz::Check(ValidatePrivateDevmode(&record, &dm));
    CheckValidated(record);
}

// The plug-in's DevMode method as the core driver calls it: both private parts of the size that
// the caller gives, which is OEMDM_SIZE's answer unless the bytes say otherwise.
void ThroughPlugin(FuzzedDataProvider& input)
{
    XlRenderPlugin* plugin = new XlRenderPlugin();
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    fuzz::Check(plugin->DevMode(OEMDM_SIZE, &param) == S_OK && param.cbBufSize == kPrivateDevmodeSize);

    const DWORD mode = input.ConsumeIntegralInRange<DWORD>(0, 5);
    const DWORD size = input.ConsumeBool() ? kPrivateDevmodeSize
                                           : input.ConsumeIntegralInRange<DWORD>(0, 2 * kPrivateDevmodeSize);
    DEVMODEW publicIn = PublicDevmode(input);
    DEVMODEW publicOut = PublicDevmode(input);
    std::vector<std::uint8_t> in = input.ConsumeBytes<std::uint8_t>(size);
    in.resize(size, 0);
    std::vector<std::uint8_t> out(size, 0x5A);
    const bool nullIn = input.ConsumeBool() && input.ConsumeBool();
    param.cbBufSize = size;
    param.pPublicDMIn = &publicIn;
    param.pPublicDMOut = &publicOut;
    param.pOEMDMIn = nullIn || in.empty() ? nullptr : in.data();
    param.pOEMDMOut = out.empty() ? nullptr : out.data();
    const HRESULT hr = plugin->DevMode(mode, &param);
    if (mode == OEMDM_SIZE) {
        fuzz::Check(hr == S_OK && param.cbBufSize == kPrivateDevmodeSize);
    } else if (SUCCEEDED(hr) && mode >= OEMDM_DEFAULT && mode <= OEMDM_MERGE) {
        fuzz::Check(size >= kPrivateDevmodeSize);
        PrivateDevmode record;
        std::memcpy(&record, out.data(), sizeof record);
        if (mode == OEMDM_MERGE) {
            CheckValidated(record);
        } else {
            CheckHeader(record);
        }
    }
    fuzz::Check(plugin->DevMode(mode, nullptr) == E_FAIL);
    plugin->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4 * kPrivateDevmodeSize) {
        return 0;
    }
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        Direct(input);
    } else {
        ThroughPlugin(input);
    }
    return 0;
}
