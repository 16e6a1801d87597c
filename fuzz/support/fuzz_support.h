// What the fuzz targets share: a check that stops the run, a scratch file root for the stand-in
// file system, the reset of the stand-in between inputs, and an enabled device of the plug-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/devmode/private_devmode.h"
#include "standin/spooler.h"
#include "win/devmode.h"
#include "win/gdi_engine.h"
#include "win/printoem.h"

class XlRenderPlugin;
struct XlPdev;

namespace fuzz {

// Stops the run with the input kept: for what must hold whatever the bytes were.
inline void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// A folder of the machine's temporary folder, the stand-in's file root for the whole process and
// removed at its exit. Every Windows path of the stand-in lives below it.
class FileRoot {
public:
    // The root, set up at the first call.
    static FileRoot& Get();

    const std::filesystem::path& path() const { return path_; }
    // Removes every file and folder below the root and closes the stand-in's open handles.
    void Clear();
    // Writes `bytes` as the file of a Windows path ("C:\\Drivers\\x.gdl"), creating its folders.
    void Write(std::u16string_view windowsPath, const void* bytes, std::size_t size);
    // A file of the source tree (samples/..., fuzz/corpus/...), read whole; empty when missing.
    static std::vector<std::uint8_t> ReadSource(const std::string& relativePath);

    ~FileRoot();

private:
    FileRoot();
    std::filesystem::path path_;
};

// Forgets what an input left in the stand-in: printers and their jobs, registry, files, text and
// environment settings, the identity, the fixed clock. The file root stays set (and empty).
void ResetStandIn();

// The printer that Device adds to the stand-in spooler.
inline constexpr const char16_t* kPrinterName = u"Fuzz Printer";

struct DeviceOptions {
    // The sample snapshot beside the printer's driver data file, so that a job start loads a real
    // capability model; without it the job start finds no model and fails.
    bool sampleSnapshot = false;
    // Features written into the sample snapshot before its first one (GDL CONSTRUCT elements), for
    // paths that need a feature the sample lacks.
    std::string snapshotFeatures;
    // The sample printer's selected GPD options and printer data (samples/printers/ql4200dn.json).
    bool samplePrinter = false;
    // More printer data, after the sample's (a value of the same name replaces it).
    std::vector<standin::PrinterDataValue> printerData;
};

// An enabled device of the plug-in as the host's universal driver holds it (host/): its helper
// (selected options from a table, spool bytes through the plug-in's WritePrinter to the stand-in
// spooler), the job's DEVMODE made with the plug-in's defaults and merge, the universal driver's
// hook functions, which run the sample printer's command script at document and page boundaries,
// and the device surface. Disabled and taken down by the destructor, the stand-in reset.
class Device {
public:
    explicit Device(DeviceOptions options = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // False when EnablePDEV failed; nothing else is usable then.
    bool enabled() const;
    SURFOBJ* surface();
    DEVOBJ* devobj();
    XlPdev& pdev();
    XlRenderPlugin& plugin() { return *plugin_; }
    DEVMODEW& publicDm();
    PrivateDevmode& privateDm();
    // The selected option of a GPD feature, as the driver helper answers it.
    void Select(const std::string& feature, const std::string& option);

    // A spool job of the stand-in printer and DrvStartDoc with the document name: the job's
    // capability model, the PJL job start, then the universal driver's document commands (the
    // job settings and the PCL XL session). What DrvStartDoc answered.
    BOOL StartJob(const std::u16string& documentName = u"Fuzz document");
    // DrvStartPage, which runs the page commands (media source, duplex, page set-up).
    BOOL StartPage();
    // DrvSendPage, which runs the page end command.
    BOOL EndPage();
    // Every byte of the current spool job so far.
    std::vector<BYTE> spooled() const;

    struct Parts;

private:
    XlRenderPlugin* plugin_ = nullptr;
    HANDLE printer_ = nullptr;
    std::unique_ptr<Parts> parts_;
};

}  // namespace fuzz
