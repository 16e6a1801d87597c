// Arbitrary escapes sent to an enabled device as callers send them with ExtEscape: any code (the
// private range, QUERYESCSUPPORT, PASSTHROUGH, anything else), input and output buffers of
// exactly the sizes given or null; then a job start and a page, so that what the escapes stored
// (texts handed over, the colour profile name, page records, page numbers) reaches the PJL job
// header and the page writers; then more escapes on the started page.
//
// The job's private DEVMODE is the input's too: fields it picks, brought into range by the merge
// validation as the universal driver's merge would, so that the held-job, finishing, colour and
// quality writers of the job header see the settings users make.
//
// What must hold besides the sanitizers: every PJL line of the job header is one "@PJL" line
// whose quoted values are closed, whatever text a caller handed over.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "private_field_input.h"
#include "plugin/escapes/private_escape_codes.h"
#include "plugin/hooks/ddi_hooks.h"
#include "pxl/spool_reader.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_validation.h"
#include "standin/spooler.h"
#include "win/gdi_escape.h"

namespace {

// Sizes that the escapes' records and fields have, and their neighbours.
constexpr ULONG kSizes[] = {0, 1, 2, 3, 4, 5, 8, 12, 16, 24, 34, 66, 130, 256, 520, 522,
                            sizeof(DEVMODEW), kPrivateDevmodeSize, kPrivateDevmodeSize + 1};

// The account-tracking feature that the sample printer's snapshot lacks.
constexpr const char* kAccountTrackFeature =
    "<CONSTRUCT Name=\"*Feature\" Instance=\"AccountTrackOption\">"
    "<GDL_ATTRIBUTE Name=\"*Name\">Account Tracking</GDL_ATTRIBUTE>"
    "<CONSTRUCT Name=\"*Option\" Instance=\"AccountTrackOptionA\"><GDL_ATTRIBUTE Name=\"*Name\">A</GDL_ATTRIBUTE></CONSTRUCT>"
    "<CONSTRUCT Name=\"*Option\" Instance=\"AccountTrackOptionB\"><GDL_ATTRIBUTE Name=\"*Name\">B</GDL_ATTRIBUTE></CONSTRUCT>"
    "</CONSTRUCT>";

ULONG Size(FuzzedDataProvider& input)
{
    const std::uint8_t pick = input.ConsumeIntegral<std::uint8_t>();
    if (pick < 2 * std::size(kSizes)) {
        const ULONG size = kSizes[pick / 2];
        return pick % 2 == 0 || size == 0 ? size : size - 1;
    }
    return input.ConsumeIntegralInRange<ULONG>(0, 12000);
}

ULONG Code(FuzzedDataProvider& input)
{
    const std::uint8_t pick = input.ConsumeIntegral<std::uint8_t>();
    if (pick <= PRIVESC_LAST - PRIVESC_FIRST) {
        return PRIVESC_FIRST + pick;
    }
    if (pick < 0xC0) {
        return QUERYESCSUPPORT;
    }
    if (pick < 0xD0) {
        return PASSTHROUGH;
    }
    return input.ConsumeIntegral<ULONG>();
}

// One escape; the input bytes come from the fuzzer (a QUERYESCSUPPORT asks about a private code
// most of the time).
void Escape(fuzz::Device& device, FuzzedDataProvider& input)
{
    const ULONG code = Code(input);
    const ULONG cjIn = Size(input);
    const ULONG cjOut = Size(input);
    const std::uint8_t nulls = input.ConsumeIntegral<std::uint8_t>();
    // Buffers of exactly the given size (one byte for a size of 0, so that it is not null).
    std::unique_ptr<BYTE[]> in(new BYTE[cjIn == 0 ? 1 : cjIn]());
    std::unique_ptr<BYTE[]> out(new BYTE[cjOut == 0 ? 1 : cjOut]);
    const std::vector<BYTE> bytes = input.ConsumeBytes<BYTE>(cjIn);
    std::copy(bytes.begin(), bytes.end(), in.get());
    if (code == QUERYESCSUPPORT && cjIn >= 4 && (nulls & 4) == 0) {
        const ULONG asked = PRIVESC_FIRST + bytes.size() % (PRIVESC_LAST - PRIVESC_FIRST + 1);
        std::memcpy(in.get(), &asked, sizeof asked);
    }
    std::fill(out.get(), out.get() + cjOut, BYTE{0xEE});
    DrvEscape(device.surface(), code, cjIn, (nulls & 1) != 0 ? nullptr : in.get(), cjOut,
              (nulls & 2) != 0 ? nullptr : out.get());
}

void CheckJobHeader(const std::vector<BYTE>& spooled)
{
    const pxl::SpoolFile spool = pxl::ReadSpool(std::span<const std::uint8_t>(spooled.data(), spooled.size()));
    for (const pxl::SpoolPart& part : spool.parts) {
        if (part.kind == pxl::PartKind::XlStream) {
            break;
        }
        fuzz::Check(part.kind != pxl::PartKind::OtherLanguage);
        if (part.kind != pxl::PartKind::PjlLine) {
            continue;
        }
        if (std::getenv("FUZZ_VERBOSE") != nullptr) {
            std::fprintf(stderr, "%s\n", part.text.c_str());
        }
        fuzz::Check(part.text.rfind("@PJL", 0) == 0);
        fuzz::Check(std::count(part.text.begin(), part.text.end(), '"') % 2 == 0);
        for (const char c : part.text) {
            fuzz::Check(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\t');
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16)) {
        return 0;
    }
    FuzzedDataProvider input(data, size);
    fuzz::DeviceOptions options;
    options.sampleSnapshot = true;
    options.samplePrinter = true;
    options.snapshotFeatures = kAccountTrackFeature;
    // Account tracking on, so that the handed-over account texts are written.
    options.printerData.push_back(standin::PrinterDataValue::Binary(u"AccountTrackEnable", {input.ConsumeBool() ? BYTE{1} : BYTE{0}}));
    fuzz::Device device(options);
    if (!device.enabled()) {
        return 0;
    }
    // Which account-tracking lines the job start writes, and whether the credentials come from the
    // escapes or from the private DEVMODE.
    const std::uint8_t accounting = input.ConsumeIntegral<std::uint8_t>();
    if ((accounting & 3) != 0) {
        device.Select("AccountTrackOption", (accounting & 3) == 1 ? "AccountTrackOptionA" : "AccountTrackOptionB");
    }
    // Bit 0x10: the input also chooses DEVMODE fields.
    const int fields = (accounting & 0x10) != 0 ? input.ConsumeIntegralInRange<int>(1, 16) : 0;
    for (int i = 0; i < fields && input.remaining_bytes() > 0; ++i) {
        fuzz::SetPrivateField(input, device.privateDm());
    }
    device.privateDm().AccountTrackingOn = (accounting & 4) != 0 ? 1 : 0;
    device.privateDm().AccountTrackSource = (accounting & 8) != 0 ? 1 : 0;
    device.privateDm().SuppressOutput = 0;  // the header is what is checked
    ValidatePrivateDevmode(&device.privateDm(), &device.publicDm());
    const int before = input.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < before && input.remaining_bytes() > 0; ++i) {
        Escape(device, input);
    }
    if (device.StartJob()) {
        CheckJobHeader(device.spooled());
        device.StartPage();
        while (input.remaining_bytes() > 0) {
            Escape(device, input);
        }
        device.EndPage();
    }
    return 0;
}
