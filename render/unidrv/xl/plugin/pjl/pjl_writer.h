// What every PJL job writer works with: the device, its adapter, snapshot and PJL buffer, and the
// two DEVMODE parts; and the one way a PJL text reaches the spool stream.
#pragma once

#include <cstddef>
#include <string>

#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct DEVMODEW;
struct PjlBuffer;
struct PrivateDevmode;

struct PjlWriter {
    PDEVOBJ pdevobj = nullptr;
    DriverHelperAdapter* adapter = nullptr;
    GdlSnapshot* snapshot = nullptr;  // null: the model has no feature
    PjlBuffer* buffer = nullptr;
    PrivateDevmode* pdm = nullptr;
    DEVMODEW* dm = nullptr;  // null when the device has no public DEVMODE

    // A feature exists when the snapshot answers S_OK; an option likewise for the feature.
    bool HasFeature(const char* feature) const;
    bool HasOption(const char* feature, const char* option) const;
    // Quoted texts are UTF-8 when the model declares the string code set, else in the system
    // language's code page.
    bool UsesUtf8() const;

    // Formats one text (one or more whole lines) into the device's PJL buffer and writes it with
    // one DrvWriteSpoolBuf. A text that does not fit the buffer is left out whole; false then or
    // when the write fails.
    bool Write(const char* format, ...) const __attribute__((format(printf, 2, 3)));
};

// A writer for the device; false when the device object, adapter, buffer or private DEVMODE is
// missing (the writer then writes nothing).
bool OpenPjlWriter(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer,
                   PjlWriter& writer);

// A wide text turned into a quoted PJL value of at most outputBytes - 1 bytes: '"' and control
// characters become '*', and the code page follows UsesUtf8. The text is read up to its first NUL
// but never past `capacity` characters, so a field that fills its capacity is still safe.
std::string PjlQuotedText(const PjlWriter& writer, const WCHAR* text, std::size_t capacity, std::size_t outputBytes);

// The same for a fixed wide field, read within its own size.
template <std::size_t N>
std::string PjlQuotedField(const PjlWriter& writer, const WCHAR (&field)[N], std::size_t outputBytes)
{
    return PjlQuotedText(writer, field, N, outputBytes);
}
