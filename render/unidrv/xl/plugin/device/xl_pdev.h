// The per-device record: the state of one device context, handed back by Unidrv as the device
// object's pdevOEM in every call after EnablePDEV. Zero-filled at creation; every pointer marked
// "owned" is freed by DisablePDEV (or moved to the next record by ResetPDEV).
#pragma once

#include <cstddef>

#include "win/ddi.h"
#include "win/types.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PageRecordNode;
struct PjlBuffer;
struct FontSlotTable;

// DDI function indices run from 0 to 102; the record keeps Unidrv's own function for each hooked
// index and leaves the others null.
inline constexpr std::size_t kDdiFunctionIndexCount = INDEX_LAST;

// Font numbers: 0xFFFF means that no font is selected in the stream; downloaded fonts are numbered
// from nextFontId + 1 upwards.
inline constexpr WORD kNoCurrentFont = 0xFFFF;
inline constexpr WORD kFirstFontIdBase = 0x4000;

// Bits of pendingDuplexFlags, set by private escapes and consumed by the duplex callback.
inline constexpr WORD kPendingDuplexBack = 0x1;
inline constexpr WORD kPendingDuplexFront = 0x2;

// A realised font's download kind (a FontDownloadKind), decided once on the device: reading the
// TrueTypeFormat option and the font's tables for every string costs more than the string's text.
struct FontKindChoice {
    ULONG fontUniq;  // the font's iUniq
    BYTE kind;
    BYTE known;
};
inline constexpr std::size_t kFontKindChoices = 8;

struct XlPdev {
    DriverHelperAdapter* adapter;  // owned, one reference
    PFN driverHooks[kDdiFunctionIndexCount];
    DWORD escapeValue0;
    DWORD pageNumber;
    DWORD jobId;
    SYSTEMTIME startTime;
    WCHAR documentName[256];
    WORD pendingDuplexFlags;
    DWORD isMono;
    DWORD resolutionDpi;
    DWORD escapeValue1;
    DWORD escapeValue2;
    DWORD escapeValue3;
    PageRecordNode* pageRecords;  // owned list
    PjlBuffer* pjlBuffer;         // owned
    GdlSnapshot* snapshot;        // owned
    BYTE* escapeString;           // owned, allocated with new[]; escapeStringSize bytes
    DWORD escapeStringSize;
    BYTE discardOutput;
    BYTE keepSizeOff;
    WCHAR accountNumber[17];
    WCHAR userName[65];
    BYTE useLoggedInUser;
    WCHAR accountId[33];
    WCHAR departmentNumber[33];
    BYTE overlayPageNumber;
    DWORD overlayPageNumberSet;
    DWORD edgeOffsetX;
    DWORD edgeOffsetY;
    DWORD physOffsetX;
    DWORD physOffsetY;
    DWORD horzRes;
    DWORD vertRes;
    WCHAR colorProfileName[260];
    DWORD escapeValue4;
    DWORD escapeValue5;
    BYTE shadingPercent;
    DWORD ownDrawing;
    WORD currentFontId;
    WORD nextFontId;
    FontSlotTable* fontTable;  // owned
    DWORD xlBufferLength;      // bytes pending in xlBuffer
    DWORD xlBufferCapacity;    // bytes allocated for xlBuffer
    BYTE* xlBuffer;            // owned, allocated with new[]
    DWORD mirroring;
    FontKindChoice fontKinds[kFontKindChoices];  // the fonts last decided, oldest replaced first
    BYTE nextFontKind;                           // the entry the next decision replaces
};

// An escape string counts as empty when there is none or its first byte is NUL.
inline bool IsEscapeStringEmpty(const XlPdev& pdev)
{
    return pdev.escapeString == nullptr || pdev.escapeStringSize == 0 || pdev.escapeString[0] == 0;
}
