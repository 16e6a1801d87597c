/*
 * Converts between keywords and fields of the private DEVMODE part, driven by table rows for
 * choices, numbers and switches. A text side reads the field, picks or formats the keyword in a
 * local array and copies it to the caller; a value side matches or parses the keyword and writes
 * the field. Both directions reach the record by the byte offset and width in the row, so a wrong
 * row touches the wrong setting. The whole sides check their pointers, while the helpers that take
 * references leave that to their caller.
 */
#include "settings/codec/option_keyword_translators.h"

#include <algorithm>
#include <cstring>

#include "settings/codec/option_keyword_codec.h"
#include "settings/codec/option_keyword_rules.h"
#include "settings/devmode/private_devmode.h"

namespace {

// The offset counts bytes from the start of the record, hence the cast to BYTE before adding.
const BYTE* FieldBytes(const PrivateDevmode& record, const PrivateDevmodeField& field)
{
    return reinterpret_cast<const BYTE*>(&record) + field.offset;
}

BYTE* FieldBytes(PrivateDevmode& record, const PrivateDevmodeField& field)
{
    return reinterpret_cast<BYTE*>(&record) + field.offset;
}

// Numbers are one byte, signed or not.
int ReadNumberField(const PrivateDevmode& record, const PrivateDevmodeField& field)
{
    const BYTE stored = *FieldBytes(record, field);
    // A stored 0xFB is -5 in a signed field and 251 in an unsigned one.
    return field.isSigned ? static_cast<signed char>(stored) : stored;
}

// A non-empty `allowed` list replaces the range altogether; minimum and maximum are then not
// consulted.
bool IsValidNumber(const NumberPair& pair, int value)
{
    if (!pair.allowed.empty()) {
        return std::find(pair.allowed.begin(), pair.allowed.end(), value) != pair.allowed.end();
    }
    return value >= pair.minimum && value <= pair.maximum;
}

bool IsListedValue(const ChoicePair& pair, DWORD value)
{
    return std::any_of(pair.choices.begin(), pair.choices.end(),
                       [value](const KeywordChoice& choice) { return choice.value == value; });
}

constexpr const char* kOn = "ON";
constexpr const char* kOff = "OFF";

}  // namespace

DWORD ReadPairField(const PrivateDevmode& record, const PrivateDevmodeField& field)
{
    // memcpy works at any offset, aligned or not. Every width other than 4 is handled as a single
    // byte.
    if (field.width == sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, FieldBytes(record, field), sizeof value);
        return value;
    }
    return *FieldBytes(record, field);
}

// A one-byte field takes the low 8 bits of `value`; the bytes beside it are not touched.
void WritePairField(PrivateDevmode& record, const PrivateDevmodeField& field, DWORD value)
{
    if (field.width == sizeof(DWORD)) {
        std::memcpy(FieldBytes(record, field), &value, sizeof value);
        return;
    }
    *FieldBytes(record, field) = static_cast<BYTE>(value);
}

std::optional<DWORD> FindChoiceValue(std::span<const KeywordChoice> choices, KeywordCompare compare,
                                     const char* keyword)
{
    // Several keywords may carry the same value; table order matters only when two keywords match
    // the same text.
    for (const KeywordChoice& choice : choices) {
        if (KeywordMatches(keyword, choice.keyword, compare)) {
            return choice.value;
        }
    }
    return std::nullopt;
}

void FormChoiceKeyword(const ChoicePair& pair, const PrivateDevmode& record, char (&local)[kOptionKeywordBufferSize])
{
    const DWORD value = ReadPairField(record, pair.field);
    // The fallback is set first and stays when no choice has the stored value, so `otherValues`
    // must not be null for a choice row.
    const char* text = pair.otherValues;
    for (const KeywordChoice& choice : pair.choices) {
        if (choice.value == value) {
            text = choice.keyword;
            break;
        }
    }
    CopyKeywordOut(local, text);
}

void SetChoiceField(const ChoicePair& pair, const char* keyword, PrivateDevmode& record)
{
    if (const std::optional<DWORD> value = FindChoiceValue(pair.choices, pair.compare, keyword)) {
        WritePairField(record, pair.field, *value);
        return;
    }
    switch (pair.unknown) {
    case UnknownKeyword::Keep:
        break;
    // With choices 0, 1 and 2 and unknownValue 0, a stored 2 survives an unknown keyword, while a
    // stored 9 is reset to 0.
    case UnknownKeyword::KeepListedValue:
        if (!IsListedValue(pair, ReadPairField(record, pair.field))) {
            WritePairField(record, pair.field, pair.unknownValue);
        }
        break;
    case UnknownKeyword::SetValue:
        WritePairField(record, pair.field, pair.unknownValue);
        break;
    }
}

void ChoiceTextSide(ChoicePairId id, char* buffer, const PrivateDevmode* record)
{
    if (record == nullptr || buffer == nullptr) {
        return;
    }
    char local[kOptionKeywordBufferSize] = {};
    FormChoiceKeyword(GetChoicePair(id), *record, local);
    CopyKeywordOut(buffer, local);
}

void ChoiceValueSide(ChoicePairId id, const char* keyword, PrivateDevmode* record)
{
    if (record == nullptr || keyword == nullptr) {
        return;
    }
    SetChoiceField(GetChoicePair(id), keyword, *record);
}

void NumberTextSide(NumberPairId id, char* buffer, const PrivateDevmode* record)
{
    const NumberPair& pair = GetNumberPair(id);
    // A row without `otherValues` has no text side, so the caller's buffer stays as it was. The
    // row is fetched first because this test needs it.
    if (record == nullptr || buffer == nullptr || pair.otherValues == nullptr) {
        return;
    }
    char local[kOptionKeywordBufferSize] = {};
    const int value = ReadNumberField(*record, pair.field);
    // Zero is tested before validity, so a row can give 0 its own word even when 0 lies outside
    // its range.
    if (value == 0 && pair.zeroKeyword != nullptr) {
        CopyKeywordOut(local, pair.zeroKeyword);
    } else if (IsValidNumber(pair, value)) {
        FormatKeywordNumber(local, value);
    } else {
        CopyKeywordOut(local, pair.otherValues);
    }
    CopyKeywordOut(buffer, local);
}

void NumberValueSide(NumberPairId id, const char* keyword, PrivateDevmode* record)
{
    if (record == nullptr || keyword == nullptr) {
        return;
    }
    const NumberPair& pair = GetNumberPair(id);
    // Must precede the number parser, which would read a word without digits as 0 and then subject
    // it to the validity check.
    if (pair.zeroKeyword != nullptr && KeywordMatches(keyword, pair.zeroKeyword, KeywordCompare::Exact)) {
        WritePairField(*record, pair.field, 0);
        return;
    }
    const unsigned char read = ReadKeywordNumberByte(keyword);
    // The parser returns a raw byte, so the sign is restored before the range check: "-5" arrives
    // as 251 and is checked as -5 in a signed field.
    const int value = pair.field.isSigned ? static_cast<signed char>(read) : read;
    // The cast to BYTE stores -5 as 251, the pattern ReadNumberField turns back into -5. A number
    // that is not valid is replaced by the row's unknownValue, not clamped to the nearest limit.
    WritePairField(*record, pair.field,
                   static_cast<BYTE>(IsValidNumber(pair, value) ? value : pair.unknownValue));
}

void SwitchTextSide(SwitchPairId id, char* buffer, const PrivateDevmode* record)
{
    if (record == nullptr || buffer == nullptr) {
        return;
    }
    const SwitchPair& pair = GetSwitchPair(id);
    const DWORD stored = ReadPairField(*record, pair.field);
    // A flag pair looks at its own bit, so other bits set in the same byte do not make it "ON".
    const bool on = pair.bit == 0 ? stored != 0 : (stored & pair.bit) != 0;
    char local[kOptionKeywordBufferSize] = {};
    CopyKeywordOut(local, on ? kOn : kOff);
    CopyKeywordOut(buffer, local);
}

void SwitchValueSide(SwitchPairId id, const char* keyword, PrivateDevmode* record)
{
    if (record == nullptr || keyword == nullptr) {
        return;
    }
    const SwitchPair& pair = GetSwitchPair(id);
    const bool on = KeywordMatches(keyword, kOn, KeywordCompare::AnyCase);
    if (pair.bit == 0) {
        WritePairField(*record, pair.field, on ? 1 : 0);
        return;
    }
    // The current byte is needed to preserve the neighbouring flags: with 0x05 stored and bit
    // 0x04, "ON" leaves 0x05 and other text gives 0x01.
    const DWORD stored = ReadPairField(*record, pair.field);
    WritePairField(*record, pair.field, on ? (stored | pair.bit) : (stored & ~static_cast<DWORD>(pair.bit)));
}
