/*
 * Builds PJL texts and sends them to the spool stream through one buffer that the caller supplies.
 * OpenPjlWriter must succeed first: it fills the writer with borrowed pointers, which Write and
 * the snapshot questions then use without owning them. Write formats into the shared buffer and
 * sends it at once, so each call replaces the text of the one before. PjlQuotedText prepares
 * values that can be passed to Write as arguments.
 */
#include "plugin/pjl/pjl_writer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/pjl/pjl_buffer.h"
#include "common/text/wide_field.h"
#include "settings/text/pjl_text.h"
#include "win/devmode.h"

bool PjlWriter::HasFeature(const char* feature) const
{
    return snapshot != nullptr && snapshot->FeatureExists(feature) == S_OK;
}

bool PjlWriter::HasOption(const char* feature, const char* option) const
{
    return snapshot != nullptr && snapshot->OptionExists(feature, option, 0) == S_OK;
}

bool PjlWriter::UsesUtf8() const { return snapshot != nullptr && snapshot->IsStringCodeSetSupported() != FALSE; }

// The arguments must not point into buffer->text, because vsnprintf may not read from the memory
// it is writing.
bool PjlWriter::Write(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    // Integers only go through %d here, which no locale setting changes.
    const int n = std::vsnprintf(buffer->text, sizeof buffer->text, format, args);
    va_end(args);
    // vsnprintf returns the length without the terminator, so a result equal to the buffer size is
    // already cut: 10 characters need 11 bytes.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer->text) {
        buffer->text[0] = '\0';
        return false;
    }
    return SUCCEEDED(PjlBufferSend(pdevobj, adapter, *buffer));
}

bool OpenPjlWriter(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, GdlSnapshot* snapshot, PjlBuffer* buffer,
                   PjlWriter& writer)
{
    // A null snapshot or public DEVMODE is accepted, so users of the writer must test those two.
    // On false the writer keeps its earlier contents.
    if (pdevobj == nullptr || adapter == nullptr || buffer == nullptr || pdevobj->pOEMDM == nullptr) {
        return false;
    }
    writer.pdevobj = pdevobj;
    writer.adapter = adapter;
    writer.snapshot = snapshot;
    writer.buffer = buffer;
    writer.pdm = static_cast<PrivateDevmode*>(pdevobj->pOEMDM);
    writer.dm = pdevobj->pPublicDM;
    return true;
}

std::string PjlQuotedText(const PjlWriter& writer, const WCHAR* text, std::size_t capacity, std::size_t outputBytes)
{
    if (text == nullptr || capacity == 0 || outputBytes == 0) {
        return {};
    }
    try {
        // The bounded copy is terminated, which the conversion below needs because it gets no
        // input length.
        const std::u16string bounded = WideFieldText(text, capacity);
        std::vector<char> output(outputBytes, '\0');
        WideToPjlString(bounded.c_str(), output.data(), static_cast<int>(output.size()), writer.UsesUtf8());
        output.back() = '\0';
        return std::string(output.data());
    } catch (...) {
        return {};
    }
}
