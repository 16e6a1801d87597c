#include "settings/devmode/private_devmode_convert.h"

#include <algorithm>
#include <cstring>

#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"

namespace {

struct StoredHeader {
    DWORD dwSize;
    DWORD dwSignature;
    DWORD dwVersion;
};
static_assert(sizeof(StoredHeader) == 12);

// Trays and media types left at 0 follow the public DEVMODE.
void FillUnsetExtraPaperSources(const DEVMODEW& publicDevmode, PrivateDevmode& record)
{
    const WORD bin = static_cast<WORD>(publicDevmode.dmDefaultSource);
    for (WORD* field : {&record.FrontCoverInputBin, &record.FirstPageInputBin, &record.LastPageInputBin,
                        &record.BackCoverInputBin, &record.BookletCoverInputBin}) {
        if (*field == 0) {
            *field = bin;
        }
    }
    for (DWORD* field : {&record.FrontCoverMediaType, &record.FirstPageMediaType, &record.LastPageMediaType,
                         &record.BackCoverMediaType, &record.BookletCoverMediaType}) {
        if (*field == 0) {
            *field = publicDevmode.dmMediaType;
        }
    }
}

// An empty long fax comment takes the short one of the stored record. Only the units of the short
// comment that lay within the copied bytes are read, and never more than its own capacity.
void CarryShortFaxComment(size_t copiedBytes, PrivateDevmode& record)
{
    constexpr size_t start = offsetof(PrivateDevmode, FaxCommentsShort);
    if (record.FaxComments[0] != 0 || copiedBytes <= start) {
        return;
    }
    const size_t readable = std::min(kFaxCommentsShortCapacity, (copiedBytes - start) / sizeof(WCHAR));
    size_t length = 0;
    while (length < readable && record.FaxCommentsShort[length] != 0) {
        ++length;
    }
    if (length == 0) {
        return;
    }
    std::memset(record.FaxComments, 0, sizeof record.FaxComments);
    std::memcpy(record.FaxComments, record.FaxCommentsShort, length * sizeof(WCHAR));
}

}  // namespace

BOOL ConvertPrivateDevmode(const DEVMODEW* publicDevmode, const void* input, size_t inputSize, void* output,
                           size_t outputSize)
{
    if (input == nullptr || output == nullptr || outputSize < sizeof(PrivateDevmode)) {
        return FALSE;
    }
    // Everything is assembled in a copy and written out at the end, so the input stays readable
    // while the output takes shape even when both are the same buffer.
    PrivateDevmode record;
    std::memcpy(&record, output, sizeof record);

    StoredHeader stored{};
    if (inputSize >= sizeof stored) {
        std::memcpy(&stored, input, sizeof stored);
    }
    if (stored.dwSignature != kPrivateDevmodeSignature || stored.dwVersion != kPrivateDevmodeVersion) {
        // Another plug-in's or another version's record is never copied.
        WritePrivateDevmodeDefaults(publicDevmode, record);
        std::memcpy(output, &record, sizeof record);
        return TRUE;
    }

    const size_t copied = std::min({static_cast<size_t>(stored.dwSize), inputSize, sizeof(PrivateDevmode)});
    if (copied < sizeof(PrivateDevmode)) {
        WritePrivateDevmodeDefaults(publicDevmode, record);
    }
    std::memcpy(&record, input, copied);
    record.dwSize = kPrivateDevmodeSize;
    record.dwSignature = kPrivateDevmodeSignature;
    record.dwVersion = kPrivateDevmodeVersion;

    if (publicDevmode != nullptr) {
        FillUnsetExtraPaperSources(*publicDevmode, record);
    }
    CarryShortFaxComment(copied, record);

    std::memcpy(output, &record, sizeof record);
    return TRUE;
}
