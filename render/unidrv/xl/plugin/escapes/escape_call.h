// One private escape as its handler sees it: the device's records and the caller's buffers with
// their sizes; and the rows of the code table that map codes to handlers. Every copy in or out of
// a caller's buffer goes through the helpers here, which check the buffer and its size first.
#pragma once

#include <cstring>
#include <optional>
#include <span>

#include "win/devmode.h"
#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;
struct PrivateDevmode;
struct XlPdev;

struct EscapeCall {
    PDEVOBJ pdevobj;
    XlPdev& pdev;
    PrivateDevmode& pdm;
    DEVMODEW& dm;
    DriverHelperAdapter* adapter;
    ULONG cjIn;
    const void* pvIn;
    ULONG cjOut;
    void* pvOut;

    bool HasInput(ULONG size) const { return pvIn != nullptr && cjIn >= size; }
    bool HasOutput(ULONG size) const { return pvOut != nullptr && cjOut >= size; }
};

using PrivateEscapeHandler = ULONG (*)(EscapeCall&);

// Whether the device's snapshot is created (when there is none yet) before the handler runs.
enum class EscapeSnapshot { AsItIs, CreateFirst };

struct PrivateEscapeRow {
    ULONG code;
    PrivateEscapeHandler handler;
    EscapeSnapshot snapshot = EscapeSnapshot::AsItIs;
};

// The rows of the code table, kept beside the handlers of each group; a code belongs to one
// group only.
std::span<const PrivateEscapeRow> JobStateEscapeRows();
std::span<const PrivateEscapeRow> DevmodeCopyEscapeRows();
std::span<const PrivateEscapeRow> DevmodeFieldEscapeRows();
std::span<const PrivateEscapeRow> PredicateEscapeRows();
std::span<const PrivateEscapeRow> HandoverEscapeRows();
std::span<const PrivateEscapeRow> PageRecordEscapeRows();

// Writes the value of type T that `compute` gives when the caller's buffer holds it (computing it
// only then); answers sizeof(T) either way, so that a caller without a buffer learns the size.
template <typename T, typename Compute>
ULONG AnswerValue(const EscapeCall& call, Compute compute)
{
    if (call.HasOutput(sizeof(T))) {
        const T value = static_cast<T>(compute());
        std::memcpy(call.pvOut, &value, sizeof value);
    }
    return sizeof(T);
}

template <typename Compute>
ULONG AnswerDword(const EscapeCall& call, Compute compute)
{
    return AnswerValue<DWORD>(call, compute);
}
template <typename Compute>
ULONG AnswerWord(const EscapeCall& call, Compute compute)
{
    return AnswerValue<WORD>(call, compute);
}
template <typename Compute>
ULONG AnswerByte(const EscapeCall& call, Compute compute)
{
    return AnswerValue<BYTE>(call, compute);
}

// The first 32-bit value of the input, when the caller gave at least four bytes.
inline std::optional<DWORD> InputDword(const EscapeCall& call)
{
    if (!call.HasInput(sizeof(DWORD))) {
        return std::nullopt;
    }
    DWORD value = 0;
    std::memcpy(&value, call.pvIn, sizeof value);
    return value;
}

// Hands the input's first 32-bit value to `store` when there is one; answers 4 either way.
template <typename Store>
ULONG TakeDword(const EscapeCall& call, Store store)
{
    if (const std::optional<DWORD> value = InputDword(call)) {
        store(*value);
    }
    return sizeof(DWORD);
}

// Copies `size` bytes of a record to the caller when the buffer holds them; answers the size.
inline ULONG AnswerBytes(const EscapeCall& call, const void* record, ULONG size)
{
    if (call.HasOutput(size)) {
        std::memcpy(call.pvOut, record, size);
    }
    return size;
}
