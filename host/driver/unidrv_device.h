// The universal driver's side of one device: its device object (which the device surface's dhpdev
// points at), the plug-in it calls, the command script it runs at document and page boundaries,
// and the count of the calls that reached it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "descriptions/printer_description.h"
#include "win/gdi_engine.h"
#include "win/printoem.h"

namespace host {

// The calls that reached the universal driver, counted by function: what the summary tells, and
// whether a call of the job reached one of the drawing functions.
class UnidrvCallLog {
public:
    void Add(std::string_view function);
    std::size_t total() const { return total_; }
    // Calls of the drawing functions (DrvBitBlt, DrvTextOut, the paths and the blits).
    std::size_t drawing() const { return drawing_; }
    // How many calls each function had, by name.
    const std::map<std::string, std::size_t, std::less<>>& counts() const { return counts_; }

private:
    std::map<std::string, std::size_t, std::less<>> counts_;
    std::size_t total_ = 0;
    std::size_t drawing_ = 0;
};

// What the command script's standard variables stand for.
struct DeviceVariables {
    DWORD copies = 1;
    DWORD paperLength1200 = 0;  // 1/1200 inch
    DWORD paperWidth1200 = 0;
    DWORD xResolution = 600;
    DWORD yResolution = 600;
};

class UnidrvDevice {
public:
    // The plug-in and helper are borrowed; calls are counted into `log`.
    UnidrvDevice(IPrintOemUni2* plugin, IPrintOemDriverUni* helper, const CommandScript& script,
                 UnidrvCallLog& log);
    ~UnidrvDevice();
    UnidrvDevice(const UnidrvDevice&) = delete;
    UnidrvDevice& operator=(const UnidrvDevice&) = delete;

    DEVOBJ& devobj() { return devobj_; }
    DeviceVariables& variables() { return variables_; }
    DWORD pagesStarted() const { return pagesStarted_; }

    // The device behind a surface, when the surface is one of this host's.
    static UnidrvDevice* FromSurface(SURFOBJ* surface);

    void Record(std::string_view function) { log_.Add(function); }
    // Runs the steps: callbacks through the plug-in's CommandCallback, bytes through the helper's
    // spool write. False when a callback or write fails (the rest still runs).
    bool RunScript(const std::vector<CommandStep>& steps);

    const CommandScript& script() const { return script_; }
    void PageStarted() { ++pagesStarted_; }

private:
    DWORD Variable(const std::string& name) const;
    // The option of a GPD feature that the helper answers as selected; none when it has none.
    std::optional<std::string> SelectedOption(const std::string& feature) const;
    bool WriteBytes(const std::vector<BYTE>& bytes);

    DEVOBJ devobj_{};
    IPrintOemUni2* plugin_;
    IPrintOemDriverUni* helper_;
    const CommandScript& script_;
    UnidrvCallLog& log_;
    DeviceVariables variables_;
    DWORD pagesStarted_ = 0;
};

// The universal driver's functions for the thirteen entry points a plug-in may hook, as it hands
// them to EnablePDEV; and its document end, which no plug-in hooks.
const std::vector<DRVFN>& UnidrvDdiFunctions();
BOOL UnidrvEndDoc(SURFOBJ* pso, FLONG fl);

}  // namespace host
