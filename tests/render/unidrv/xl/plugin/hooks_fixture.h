// A device as the hook tests use it: the plug-in object's EnablePDEV run with a table of stand-in
// Unidrv functions that record each call (and, for the page tests, write marks into the spool
// stream), the device's surface, and the spool writes of the driver helper.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "recording_driver_helper.h"
#include "win/gdi_engine.h"
#include "xl_test_device.h"
#include "xl_test_snapshot.h"

namespace hookstest {

// One call that reached a stand-in Unidrv function, with what the tests look at.
struct UnidrvCall {
    std::string function;
    // This and the other pointers are kept as the caller gave them. They serve for comparing
    // addresses and may dangle once the hook has returned, so what must be read later is copied.
    SURFOBJ* source = nullptr;         // Blt hooks
    const POINTL* sourcePoint = nullptr;
    const RECTL* destination = nullptr;
    const LINEATTRS* line = nullptr;   // path hooks: the record passed, and a copy of it
    LINEATTRS lineCopy{};
    LONG lineWidth = 0;                // cosmetic width, or the geometric width cut to an integer
    FLOATL geometricWidth = 0;
    ULONG foreColor = 0;               // DrvTextOut: the foreground brush's device colour
    ULONG escape = 0;                  // DrvEscape: the code, and for QUERYESCSUPPORT the code asked about
    ULONG queried = 0;
    ULONG type = 0;                    // DrvQueryDeviceSupport
};

struct UnidrvStand {
    std::vector<UnidrvCall> calls;
    BOOL answer = TRUE;
    // Differs from both TRUE and 0, so a test can tell that the value itself was passed through.
    ULONG escapeAnswer = 77;
    // When set, page and document boundaries write these bytes into the spool stream.
    xltest::RecordingDriverHelper* stream = nullptr;
    PDEVOBJ device = nullptr;
    std::vector<BYTE> startDocBytes;
    std::vector<BYTE> startPageBytes;
    std::vector<BYTE> sendPageBytes;

    // Gives the names in the order of the calls, so that one comparison checks which functions
    // ran, how often and in what order.
    std::vector<std::string> Functions() const
    {
        std::vector<std::string> names;
        for (const UnidrvCall& call : calls) {
            names.push_back(call.function);
        }
        return names;
    }
};

inline UnidrvStand& Unidrv()
{
    static UnidrvStand stand;
    return stand;
}

inline UnidrvCall& Record(const char* function)
{
    Unidrv().calls.push_back(UnidrvCall{});
    Unidrv().calls.back().function = function;
    return Unidrv().calls.back();
}

inline void WriteMark(const std::vector<BYTE>& bytes)
{
    // With no bytes set nothing is written at all, not even an empty block, so tests that count
    // the helper's writes see those of the hooks alone.
    if (Unidrv().stream != nullptr && !bytes.empty()) {
        DWORD written = 0;
        Unidrv().stream->DrvWriteSpoolBuf(Unidrv().device, const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size()), &written);
    }
}

inline void RecordLine(UnidrvCall& call, const LINEATTRS* line)
{
    call.line = line;
    // A null line leaves the copy and both widths at zero. For a geometric 2.5 the integer width
    // becomes 2 and the float width 2.5; for a cosmetic line the float width stays 0.
    if (line != nullptr) {
        call.lineCopy = *line;
        call.lineWidth = (line->fl & LA_GEOMETRIC) != 0 ? static_cast<LONG>(line->elWidth.e) : line->elWidth.l;
        call.geometricWidth = (line->fl & LA_GEOMETRIC) != 0 ? line->elWidth.e : 0;
    }
}

inline BOOL StandBitBlt(SURFOBJ*, SURFOBJ* psoSrc, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL* prclTrg, POINTL* pptlSrc,
                        POINTL*, BRUSHOBJ*, POINTL*, ROP4)
{
    UnidrvCall& call = Record("DrvBitBlt");
    call.source = psoSrc;
    call.sourcePoint = pptlSrc;
    call.destination = prclTrg;
    return Unidrv().answer;
}
inline BOOL StandTextOut(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ* pboFore, BRUSHOBJ*, POINTL*,
                         MIX)
{
    // The marker for a missing brush is not zero, so it cannot be mistaken for black.
    Record("DrvTextOut").foreColor = pboFore != nullptr ? pboFore->iSolidColor : 0xDEADu;
    return Unidrv().answer;
}
inline BOOL StandStrokePath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS* plineattrs, MIX)
{
    RecordLine(Record("DrvStrokePath"), plineattrs);
    return Unidrv().answer;
}
inline BOOL StandFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG)
{
    Record("DrvFillPath");
    return Unidrv().answer;
}
inline BOOL StandStrokeAndFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, LINEATTRS* plineattrs,
                                   BRUSHOBJ*, POINTL*, MIX, FLONG)
{
    RecordLine(Record("DrvStrokeAndFillPath"), plineattrs);
    return Unidrv().answer;
}
inline BOOL StandStartPage(SURFOBJ*)
{
    Record("DrvStartPage");
    if (Unidrv().answer) {
        WriteMark(Unidrv().startPageBytes);
    }
    return Unidrv().answer;
}
inline BOOL StandSendPage(SURFOBJ*)
{
    Record("DrvSendPage");
    WriteMark(Unidrv().sendPageBytes);
    return Unidrv().answer;
}
inline ULONG StandEscape(SURFOBJ*, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG, PVOID)
{
    UnidrvCall& call = Record("DrvEscape");
    call.escape = iEsc;
    // The queried code is read only from a buffer that exists and holds at least the 4 bytes of a
    // DWORD; otherwise it stays 0.
    if (iEsc == QUERYESCSUPPORT && cjIn >= 4 && pvIn != nullptr) {
        call.queried = *static_cast<const DWORD*>(pvIn);
    }
    return Unidrv().escapeAnswer;
}
inline BOOL StandStartDoc(SURFOBJ*, PWSTR, DWORD)
{
    Record("DrvStartDoc");
    WriteMark(Unidrv().startDocBytes);
    return Unidrv().answer;
}
inline BOOL StandStretchBlt(SURFOBJ*, SURFOBJ* psoSrc, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                            RECTL* prclDest, RECTL*, POINTL*, ULONG)
{
    UnidrvCall& call = Record("DrvStretchBlt");
    call.source = psoSrc;
    call.destination = prclDest;
    return Unidrv().answer;
}
inline BOOL StandCopyBits(SURFOBJ*, SURFOBJ* psoSrc, CLIPOBJ*, XLATEOBJ*, RECTL* prclDest, POINTL* pptlSrc)
{
    UnidrvCall& call = Record("DrvCopyBits");
    call.source = psoSrc;
    call.sourcePoint = pptlSrc;
    call.destination = prclDest;
    return Unidrv().answer;
}
inline BOOL StandStretchBltROP(SURFOBJ*, SURFOBJ* psoSrc, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                               RECTL* prclDest, RECTL*, POINTL*, ULONG, BRUSHOBJ*, DWORD)
{
    UnidrvCall& call = Record("DrvStretchBltROP");
    call.source = psoSrc;
    call.destination = prclDest;
    return Unidrv().answer;
}
inline BOOL StandQueryDeviceSupport(SURFOBJ*, XLATEOBJ*, XFORMOBJ*, ULONG iType, ULONG, PVOID, ULONG, PVOID)
{
    Record("DrvQueryDeviceSupport").type = iType;
    return Unidrv().answer;
}

inline std::vector<DRVFN> UnidrvFunctions(std::initializer_list<ULONG> leaveOut)
{
    const std::vector<DRVFN> all = {
        {INDEX_DrvBitBlt, ToPfn(&StandBitBlt)},
        {INDEX_DrvTextOut, ToPfn(&StandTextOut)},
        {INDEX_DrvStrokePath, ToPfn(&StandStrokePath)},
        {INDEX_DrvFillPath, ToPfn(&StandFillPath)},
        {INDEX_DrvStrokeAndFillPath, ToPfn(&StandStrokeAndFillPath)},
        {INDEX_DrvStartPage, ToPfn(&StandStartPage)},
        {INDEX_DrvSendPage, ToPfn(&StandSendPage)},
        {INDEX_DrvEscape, ToPfn(&StandEscape)},
        {INDEX_DrvStartDoc, ToPfn(&StandStartDoc)},
        {INDEX_DrvStretchBlt, ToPfn(&StandStretchBlt)},
        {INDEX_DrvCopyBits, ToPfn(&StandCopyBits)},
        {INDEX_DrvStretchBltROP, ToPfn(&StandStretchBltROP)},
        {INDEX_DrvQueryDeviceSupport, ToPfn(&StandQueryDeviceSupport)},
    };
    std::vector<DRVFN> table;
    for (const DRVFN& entry : all) {
        bool skip = false;
        for (ULONG index : leaveOut) {
            skip = skip || entry.iFunc == index;
        }
        if (!skip) {
            table.push_back(entry);
        }
    }
    return table;
}


// Owns the device, helper, surface and plug-in for one test. Set-up publishes the helper, enables
// the device and links the surface to it, after which hooks can be called directly; tear-down
// undoes this in reverse.
class HookTest : public ::testing::Test {
protected:

    void SetUp() override
    {
        // The shared state outlives a test, so calls, answers and bytes left by an earlier one are
        // dropped first.
        Unidrv() = UnidrvStand{};
        plugin_ = new XlRenderPlugin();
        // The helper is published before EnablePDEV runs. It is a member of the fixture, so it is
        // still alive when TearDown releases the plug-in.
        ASSERT_EQ(plugin_->PublishDriverInterface(&helper_), S_OK);
        Enable();
    }
    void TearDown() override
    {
        // The device must be disabled while the plug-in object still exists, because DisablePDEV
        // is called on it.
        Disable();
        plugin_->Release();
        // Also drops the stream and device pointers, which refer to members of a fixture about to
        // be destroyed.
        Unidrv() = UnidrvStand{};
    }
    // Enables the device with Unidrv's table less the given indices (the set-up enables it with
    // every one).
    void Enable(std::initializer_list<ULONG> leaveOut = {})
    {
        // Lets a test enable again with another table without leaving the earlier record behind;
        // with no record present this does nothing.
        Disable();
        // Kept in the fixture because the table's address is handed to EnablePDEV, and its storage
        // then lasts beyond this method. The DRVENABLEDATA around it is local.
        table_ = UnidrvFunctions(leaveOut);
        DRVENABLEDATA unidrv{0, static_cast<ULONG>(table_.size()), table_.data()};
        PDEVOEM record = nullptr;
        // A failure here ends Enable before the record is stored, so pdevOEM stays null and a
        // later Disable has nothing to do.
        ASSERT_EQ(plugin_->EnablePDEV(&device_.device, nullptr, 0, nullptr, sizeof(GDIINFO), &device_.gdiInfo,
                                      sizeof(DEVINFO), &device_.devInfo, &unidrv, &record),
                  S_OK);
        // EnablePDEV hands the record back, and the fixture puts it where the hooks look: from the
        // surface's dhpdev to the device object, and from there to pdevOEM.
        device_.device.pdevOEM = record;
        surface_.dhpdev = reinterpret_cast<DHPDEV>(&device_.device);
        Unidrv().stream = &helper_;
        Unidrv().device = &device_.device;
    }
    void Disable()
    {
        if (device_.device.pdevOEM != nullptr) {
            plugin_->DisablePDEV(&device_.device);
            // Clearing the pointer makes a second Disable harmless, which matters because both
            // Enable and TearDown call it.
            device_.device.pdevOEM = nullptr;
        }
    }

    // Valid only while the device is enabled. A reference taken before Enable is called again
    // refers to the earlier record.
    XlPdev& pdev() { return *static_cast<XlPdev*>(device_.device.pdevOEM); }
    // Returns the fixture's own record whatever pOEMDM holds, so settings can be changed even
    // while a test has that pointer set to null.
    PrivateDevmode& pdm() { return device_.privateDm; }
    SURFOBJ* surface() { return &surface_; }
    // Makes the model one of another vendor (a snapshot that has "IsThirdPartyModel") or the
    // plug-in's own (a snapshot without it).
    void SetSnapshot(bool foreign)
    {
        auto* snapshot = new xltest::TestSnapshot();
        if (foreign) {
            snapshot->features.insert("IsThirdPartyModel");
        }
        // The device record holds one snapshot at a time, so the old one is deleted before its
        // pointer is overwritten. Deleting null is allowed, which covers a record that has none
        // yet.
        delete pdev().snapshot;
        pdev().snapshot = snapshot;
    }

    xltest::TestDevice device_;
    xltest::RecordingDriverHelper helper_;
    XlRenderPlugin* plugin_ = nullptr;
    SURFOBJ surface_{};
    std::vector<DRVFN> table_;
};

}  // namespace hookstest
