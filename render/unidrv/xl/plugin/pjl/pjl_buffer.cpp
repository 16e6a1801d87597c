/*
 * Puts one text on the spool stream in two steps, formatting it into the fixed buffer and then
 * sending it. A failed format leaves the buffer empty and an empty buffer sends nothing, so a text
 * that is too long drops out whole.
 */
#include "plugin/pjl/pjl_buffer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "plugin/device/driver_helper_adapter.h"
#include "win/strsafe.h"

bool PjlBufferFormat(PjlBuffer& buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The stand-in's formatter ignores the process locale, so a decimal point stays a point.
    const HRESULT hr = StringCchVPrintfA(buffer.text, sizeof buffer.text, format, args);
    va_end(args);
    if (FAILED(hr)) {
        // On overflow the formatter leaves a shortened text behind; clearing it keeps a later send
        // from passing on half a line.
        buffer.text[0] = '\0';
        return false;
    }
    return true;
}

// The text goes in as an argument, so a percent sign in it is copied and not taken as a format.
bool PjlBufferCopy(PjlBuffer& buffer, const char* text) { return PjlBufferFormat(buffer, "%s", text); }

HRESULT PjlBufferSend(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const PjlBuffer& buffer)
{
    // Tested before the length, so a missing adapter is an error even when there is nothing to
    // send.
    if (adapter == nullptr) {
        return E_FAIL;
    }
    const std::size_t length = strnlen(buffer.text, sizeof buffer.text);
    if (length == 0) {
        return S_OK;
    }
    DWORD written = 0;
    return adapter->DrvWriteSpoolBuf(pdevobj, const_cast<char*>(buffer.text), static_cast<DWORD>(length), &written);
}
