// Private DEVMODE fields chosen by a fuzzer's input, as a stored DEVMODE could hold them, for the
// targets that start from a record of any content.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "descriptions/devmode_fields.h"
#include "settings/devmode/private_devmode.h"

namespace fuzz {

// Writes the input's value into one field of the record that the input picks: any byte values,
// texts of one-byte units mostly (the texts users type) or of two-byte units when the input says so.
inline void SetPrivateField(FuzzedDataProvider& input, PrivateDevmode& record)
{
    const std::vector<host::DevmodeField>& fields = host::PrivateDevmodeFields();
    const host::DevmodeField& field = fields[input.ConsumeIntegralInRange<std::size_t>(0, fields.size() - 1)];
    BYTE* at = reinterpret_cast<BYTE*>(&record) + field.offset;
    switch (field.spec.kind) {
    case host::FieldKind::U8:
    case host::FieldKind::I8:
        *at = input.ConsumeIntegral<BYTE>();
        return;
    case host::FieldKind::U16:
    case host::FieldKind::I16: {
        const WORD value = input.ConsumeIntegral<WORD>();
        std::memcpy(at, &value, sizeof value);
        return;
    }
    case host::FieldKind::U32: {
        const DWORD value = input.ConsumeIntegral<DWORD>();
        std::memcpy(at, &value, sizeof value);
        return;
    }
    case host::FieldKind::LockBits: {
        const std::vector<BYTE> bytes = input.ConsumeBytes<BYTE>(field.spec.capacity);
        if (!bytes.empty()) {
            std::memcpy(at, bytes.data(), bytes.size());
        }
        return;
    }
    case host::FieldKind::WideText:
    case host::FieldKind::RecordName: {
        const bool wide = input.ConsumeBool();
        const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, field.spec.capacity - 1);
        std::vector<WCHAR> text(field.spec.capacity, 0);
        for (std::size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
            text[i] = wide ? input.ConsumeIntegral<WCHAR>() : static_cast<WCHAR>(input.ConsumeIntegral<BYTE>());
        }
        std::memcpy(at, text.data(), text.size() * sizeof(WCHAR));
        return;
    }
    }
}

}  // namespace fuzz
