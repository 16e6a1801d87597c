// The generic text and value sides behind the table rows of the option-keyword pairs.
#pragma once

#include <optional>
#include <span>

#include "settings/codec/option_keyword_codec.h"
#include "settings/codec/option_keyword_tables.h"
#include "win/types.h"

struct PrivateDevmode;

// A field's stored value (unsigned), and written back to its width.
DWORD ReadPairField(const PrivateDevmode& record, const PrivateDevmodeField& field);
void WritePairField(PrivateDevmode& record, const PrivateDevmodeField& field, DWORD value);

// The value of the first choice whose keyword matches `keyword`.
std::optional<DWORD> FindChoiceValue(std::span<const KeywordChoice> choices, KeywordCompare compare,
                                     const char* keyword);

// Keyword of the field's value, or the row's text for other values, formed in `local`.
void FormChoiceKeyword(const ChoicePair& pair, const PrivateDevmode& record, char (&local)[kOptionKeywordBufferSize]);
// The field set from `keyword`, or the row's rule for an unknown keyword applied.
void SetChoiceField(const ChoicePair& pair, const char* keyword, PrivateDevmode& record);

// Whole sides of a row: nothing without a record (text side: or buffer; value side: or keyword).
void ChoiceTextSide(ChoicePairId id, char* buffer, const PrivateDevmode* record);
void ChoiceValueSide(ChoicePairId id, const char* keyword, PrivateDevmode* record);
void NumberTextSide(NumberPairId id, char* buffer, const PrivateDevmode* record);
void NumberValueSide(NumberPairId id, const char* keyword, PrivateDevmode* record);
void SwitchTextSide(SwitchPairId id, char* buffer, const PrivateDevmode* record);
void SwitchValueSide(SwitchPairId id, const char* keyword, PrivateDevmode* record);
