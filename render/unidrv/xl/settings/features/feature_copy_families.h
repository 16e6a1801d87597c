// The kinds of copy that the feature table's handlers are made of: public DEVMODE fields with
// their dmFields bits, private record fields, texts and flag bits, option-keyword pairs, and GPD
// options. A handler is one of these templates named after its row, or a rule of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>

#include "settings/features/feature_copy_context.h"
#include "settings/features/feature_option_copy.h"
#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"
#include "win/types.h"

// ---- public DEVMODE fields --------------------------------------------------------------------

// A public field by place: several live in unions, which member pointers cannot reach.
struct PublicDevmodeField {
    std::size_t offset;
    std::size_t size;
};

#define PUBLIC_DEVMODE_FIELD(name) \
    PublicDevmodeField { offsetof(DEVMODEW, name), sizeof(DEVMODEW::name) }

// The destination gains the source's `fieldBits` that the source has (none is cleared), and the
// fields are copied whatever the source's bits say. Nothing unless both DEVMODEs are given and
// each one's dmSize holds dmFields and every field: beyond dmSize lie the private parts.
void CopyPublicDevmodeFields(const FeatureCopyContext* context, DWORD fieldBits,
                             std::span<const PublicDevmodeField> fields);

template <DWORD FieldBits, PublicDevmodeField... Fields>
BOOL CopyPublicFields(const FeatureCopyContext* context)
{
    static constexpr PublicDevmodeField kFields[] = {Fields...};
    CopyPublicDevmodeFields(context, FieldBits, kFields);
    return TRUE;
}

// ---- private record fields --------------------------------------------------------------------

// Both private records of the context, when each is given and carries this build's header (size,
// signature and version): a shorter or foreign record may not hold the fields at their offsets.
struct FeatureCopyRecords {
    const PrivateDevmode* source;
    PrivateDevmode* dest;
};

bool GetFeatureCopyRecords(const FeatureCopyContext* context, FeatureCopyRecords& records);

// At most capacity - 1 units of `source` (fewer when it ends sooner) and a terminator.
void CopyRecordText(const WCHAR* source, WCHAR* dest, std::size_t capacity);

// A byte, word or dword of the record.
template <auto Member>
BOOL CopyRecordField(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        records.dest->*Member = records.source->*Member;
    }
    return TRUE;
}

// A text field, cut to its capacity.
template <auto Member>
BOOL CopyRecordTextField(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        auto& dest = records.dest->*Member;
        CopyRecordText(records.source->*Member, dest, std::size(dest));
    }
    return TRUE;
}

// One bit of a flag byte made equal to the source's; the other bits stay.
template <auto Member, BYTE Bit>
BOOL CopyRecordFlagBit(const FeatureCopyContext* context)
{
    FeatureCopyRecords records{};
    if (GetFeatureCopyRecords(context, records)) {
        BYTE& flags = records.dest->*Member;
        flags = static_cast<BYTE>((flags & ~Bit) | (records.source->*Member & Bit));
    }
    return TRUE;
}

// ---- option-keyword pairs ---------------------------------------------------------------------

using KeywordTextSide = void (*)(char* buffer, const PrivateDevmode* record);
using KeywordValueSide = void (*)(const char* keyword, PrivateDevmode* record);

// The pair's text side on the source record into a cleared buffer, then its value side on the
// destination record with that text, without a printer model.
void RunKeywordPair(const FeatureCopyContext* context, KeywordTextSide textSide, KeywordValueSide valueSide);

template <KeywordTextSide TextSide, KeywordValueSide ValueSide>
BOOL CopyKeywordPair(const FeatureCopyContext* context)
{
    RunKeywordPair(context, TextSide, ValueSide);
    return TRUE;
}

// ---- GPD options ------------------------------------------------------------------------------

// A GPD keyword as a template argument.
template <std::size_t N>
struct GpdKeyword {
    char text[N];
    constexpr GpdKeyword(const char (&keyword)[N]) { std::copy_n(keyword, N, text); }
};

template <GpdKeyword Feature>
BOOL CopyGpdOption(const FeatureCopyContext* context)
{
    CopyDevmodeFeatureOption(context, Feature.text, nullptr);
    return TRUE;
}

// `keyword` in modes 0 and 2, `alternative` in mode 1, nothing in the other modes.
void CopyGpdOptionOfMode(const FeatureCopyContext* context, const char* keyword, const char* alternative);

template <GpdKeyword Feature, GpdKeyword Alternative>
BOOL CopyGpdOptionByMode(const FeatureCopyContext* context)
{
    CopyGpdOptionOfMode(context, Feature.text, Alternative.text);
    return TRUE;
}
