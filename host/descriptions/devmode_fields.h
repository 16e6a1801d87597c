// DEVMODE fields by name, for job descriptions: the public DEVMODEW fields a printer job uses and
// the private DEVMODE part's fields, each with its place and kind.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings/devmode/overlay_record.h"
#include "settings/devmode/watermark_record.h"
#include "win/types.h"

namespace host {

// RecordName: an overlay or watermark record, written in a description as its name (the rest of the
// record is left as it is).
// LockBits: a lock map (one bit per FeatureId, bit 7 - id mod 8 of byte id div 8), written in a
// description as the list of locked FeatureIds.
enum class FieldKind { U8, I8, I16, U16, U32, WideText, RecordName, LockBits };

struct FieldSpec {
    FieldKind kind;
    std::size_t capacity;  // wide text: characters with the terminator; lock bits: bytes
};

template <typename T>
constexpr FieldSpec FieldKindOf()
{
    if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, BYTE>) {
        return FieldSpec{FieldKind::LockBits, std::extent_v<T>};
    } else if constexpr (std::is_array_v<T>) {
        static_assert(std::is_same_v<std::remove_extent_t<T>, WCHAR>);
        return FieldSpec{FieldKind::WideText, std::extent_v<T>};
    } else if constexpr (std::is_same_v<T, OverlayRecord>) {
        return FieldSpec{FieldKind::RecordName, sizeof(OverlayRecord::name) / sizeof(WCHAR)};
    } else if constexpr (std::is_same_v<T, WatermarkRecord>) {
        return FieldSpec{FieldKind::RecordName, sizeof(WatermarkRecord::name) / sizeof(WCHAR)};
    } else if constexpr (std::is_same_v<T, signed char>) {
        return FieldSpec{FieldKind::I8, 0};
    } else if constexpr (sizeof(T) == 1) {
        return FieldSpec{FieldKind::U8, 0};
    } else if constexpr (std::is_same_v<T, SHORT>) {
        return FieldSpec{FieldKind::I16, 0};
    } else if constexpr (sizeof(T) == 2) {
        return FieldSpec{FieldKind::U16, 0};
    } else {
        static_assert(sizeof(T) == 4);
        return FieldSpec{FieldKind::U32, 0};
    }
}

struct DevmodeField {
    const char* name;
    std::size_t offset;
    FieldSpec spec;
    DWORD dmFieldsBit = 0;  // public fields: the DM_* bit that says the field holds a value
};

const std::vector<DevmodeField>& PublicDevmodeFields();
const std::vector<DevmodeField>& PrivateDevmodeFields();

// Stores `value` (a number, or a text for text fields) into the named field of `record`, which
// is `recordSize` bytes. False with `error` for an unknown field, a value of the wrong kind, out of
// range or too long. A public field also sets its bit in dmFields when `dmFields` is given.
bool SetDevmodeField(const std::vector<DevmodeField>& table, void* record, std::size_t recordSize,
                     const std::string& name, const nlohmann::json& value, std::string& error,
                     DWORD* dmFields = nullptr);

// The named field's value as a description writes it: a number, a text, or for a lock map the list
// of locked FeatureIds. Null for an unknown field or one outside the record.
nlohmann::json GetDevmodeField(const std::vector<DevmodeField>& table, const void* record, std::size_t recordSize,
                               const std::string& name);

}  // namespace host
