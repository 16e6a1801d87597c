/*
 * Carries out the copies behind the handler templates, from a source DEVMODE to a destination one.
 * Public fields move as raw bytes once both sizes are checked, private ones between two records
 * whose headers are checked, and keyword pairs through a text buffer. GPD options are handed on
 * under the keyword that the mode selects.
 */
#include "settings/features/feature_copy_families.h"

#include <cstring>

#include "settings/codec/option_keyword_codec.h"

namespace {

constexpr std::size_t kFieldsEnd = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);

// Whether the DEVMODE's public part holds dmFields and every one of `fields`.
bool HoldsFields(const DEVMODEW& devmode, std::span<const PublicDevmodeField> fields)
{
    // dmFields ends at byte 76 (offset 72 plus 4), so a smaller dmSize means that even the bits
    // cannot be read.
    if (devmode.dmSize < kFieldsEnd) {
        return false;
    }
    return std::all_of(fields.begin(), fields.end(), [&](const PublicDevmodeField& field) {
        // A field may end exactly at dmSize: dmScale, 2 bytes at offset 84, needs a dmSize of at
        // least 86.
        return field.offset + field.size <= devmode.dmSize;
    });
}

bool HeaderIsOurs(const PrivateDevmode& record)
{
    return record.dwSize == kPrivateDevmodeSize && record.dwSignature == kPrivateDevmodeSignature &&
           record.dwVersion == kPrivateDevmodeVersion;
}

}  // namespace

void CopyPublicDevmodeFields(const FeatureCopyContext* context, DWORD fieldBits,
                             std::span<const PublicDevmodeField> fields)
{
    if (context == nullptr || context->sourceDevmode == nullptr || context->destDevmode == nullptr) {
        return;
    }
    const DEVMODEW& source = *context->sourceDevmode;
    DEVMODEW& dest = *context->destDevmode;
    if (!HoldsFields(source, fields) || !HoldsFields(dest, fields)) {
        return;
    }
    // With source bits 0x0110, fieldBits 0x0010 and destination bits 0x0001, the destination ends
    // with 0x0011.
    dest.dmFields |= source.dmFields & fieldBits;
    for (const PublicDevmodeField& field : fields) {
        std::memcpy(reinterpret_cast<BYTE*>(&dest) + field.offset,
                    reinterpret_cast<const BYTE*>(&source) + field.offset, field.size);
    }
}

bool GetFeatureCopyRecords(const FeatureCopyContext* context, FeatureCopyRecords& records)
{
    if (context == nullptr || context->sourcePrivate == nullptr || context->destPrivate == nullptr ||
        !HeaderIsOurs(*context->sourcePrivate) || !HeaderIsOurs(*context->destPrivate)) {
        return false;
    }
    records = {context->sourcePrivate, context->destPrivate};
    return true;
}

void CopyRecordText(const WCHAR* source, WCHAR* dest, std::size_t capacity)
{
    if (capacity == 0) {
        return;
    }
    std::size_t i = 0;
    // The i + 1 keeps room for the terminator: "ABCD" with capacity 4 gives "ABC" and a 0 at index
    // 3. The capacity test comes first, so the source is never read beyond that.
    for (; i + 1 < capacity && source[i] != 0; ++i) {
        dest[i] = source[i];
    }
    dest[i] = 0;
}

void RunKeywordPair(const FeatureCopyContext* context, KeywordTextSide textSide, KeywordValueSide valueSide)
{
    FeatureCopyRecords records{};
    if (!GetFeatureCopyRecords(context, records)) {
        return;
    }
    // The callbacks are given no size, so a text side must fit its text and terminator into this
    // buffer.
    char keyword[kOptionKeywordBufferSize] = {};
    textSide(keyword, records.source);
    valueSide(keyword, records.dest);
}

void CopyGpdOptionOfMode(const FeatureCopyContext* context, const char* keyword, const char* alternative)
{
    if (context == nullptr) {
        return;
    }
    switch (context->mode) {
    case kFeatureCopyModeGpd:
    case kFeatureCopyModeGpdToo:
        CopyDevmodeFeatureOption(context, keyword, nullptr);
        break;
    case kFeatureCopyModeAlternative:
        CopyDevmodeFeatureOption(context, alternative, nullptr);
        break;
    default:
        break;
    }
}
