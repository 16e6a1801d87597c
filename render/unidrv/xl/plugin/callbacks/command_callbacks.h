// The GPD command callbacks: the ids Unidrv calls CommandCallback with, and their handlers.
#pragma once

#include "win/devmode.h"
#include "win/printoem.h"
#include "win/types.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PjlBuffer;
struct PrivateDevmode;
struct XlPdev;

enum CommandCallbackId : DWORD {
    kCallbackStartJob = 1001,
    kCallbackEndPage = 1003,
    kCallbackDuplexMode = 1004,
    kCallbackBeginPage = 1007,
    kCallbackMediaSource = 1011,
    kCallbackBeginSession = 1012,
};

// Everything a handler works with; CommandCallback makes sure that each part exists.
struct CallbackContext {
    PDEVOBJ pdevobj;
    XlPdev& pdev;
    DriverHelperAdapter* adapter;
    GdlSnapshot& snapshot;
    PjlBuffer& pjl;
    PrivateDevmode& pdm;
    DEVMODEW& dm;
    DWORD paramCount;
    const DWORD* params;  // null when paramCount is 0

    bool HasParams(DWORD n) const { return params != nullptr && paramCount >= n; }
    bool IsThirdPartyModel() const;
    // Formats a PJL text into the device's buffer and sends it at once.
    void SendPjl(const char* text) const;
};

void CallbackStartJob(const CallbackContext& ctx);
// The custom paper lines of the job start, from the command's height and width in 1/1200 inch.
bool FormatCustomPaperPjl(PjlBuffer& buffer, DWORD height, DWORD width);
void CallbackEndPage(const CallbackContext& ctx);
void CallbackDuplexMode(const CallbackContext& ctx);
void CallbackBeginPage(const CallbackContext& ctx);
void CallbackMediaSource(const CallbackContext& ctx);
void CallbackBeginSession(const CallbackContext& ctx);
