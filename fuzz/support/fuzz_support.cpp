#include "fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

#include "run/device_setup.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "plugin/hooks/ddi_hooks.h"
#include "descriptions/printer_description.h"
#include "standin/environment.h"
#include "standin/files.h"
#include "standin/gdi_objects.h"
#include "standin/identity.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/text.h"
#include "driver/unidrv_device.h"
#include "driver/unidrv_helper.h"
#include "win/spooler.h"

namespace fuzz {

FileRoot::FileRoot()
{
    // mkdtemp writes the unique name over the six X's in this buffer, so the string must be
    // mutable and path_ can be taken only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "parvex-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
    if (!standin::SetFileRoot(path_)) {
        std::abort();
    }
}

FileRoot::~FileRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

FileRoot& FileRoot::Get()
{
    // Static destruction removes the folder at a normal exit. A failed Check traps and runs no
    // destructors, so the folder then stays behind.
    static FileRoot root;
    return root;
}

void FileRoot::Clear()
{
    // Open handles are closed before their files are deleted. The root is set once more at the
    // end, so that it is in force after the reset.
    standin::ResetFiles();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    standin::SetFileRoot(path_);
}

void FileRoot::Write(std::u16string_view windowsPath, const void* bytes, std::size_t size)
{
    // A path that maps to no place under the root stops the run here, before anything is created.
    const std::optional<std::filesystem::path> host = standin::HostPath(windowsPath);
    Check(host.has_value());
    std::filesystem::create_directories(host->parent_path());
    std::ofstream out(*host, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    Check(out.good());
}

std::vector<std::uint8_t> FileRoot::ReadSource(const std::string& relativePath)
{
    // A stream that failed to open compares equal to the end iterator at once, so a missing file
    // gives an empty vector and no error; callers that need the file must test for that.
    std::ifstream in(std::filesystem::path(PARVEX_SOURCE_DIR) / relativePath, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ResetStandIn()
{
    standin::ResetSpooler();
    standin::ResetRegistry();
    standin::ResetTextSettings();
    standin::ResetEnvironment();
    standin::ResetIdentity();
    standin::SetFixedSystemTime(std::nullopt);
    FileRoot::Get().Clear();
}

namespace {

// Both names share a folder and the base name QL4200, which puts the snapshot beside the data file
// named in the printer's driver entry.
constexpr const char16_t* kDataFile = u"C:\\Drivers\\QL4200.GPD";
constexpr const char16_t* kSnapshotFile = u"C:\\Drivers\\QL4200.gdl";

// Parsed once and kept for the process. Device takes its page geometry and command script from
// here even when options.samplePrinter is false; that option governs only the printer data and the
// selected options.
const host::PrinterDescription& SamplePrinter()
{
    static const host::PrinterDescription printer =
        host::ReadPrinterDescription(std::filesystem::path(PARVEX_SOURCE_DIR) / "samples/printers/ql4200dn.json");
    return printer;
}

void SetPrinterData(std::vector<standin::PrinterDataValue>& data, const standin::PrinterDataValue& value)
{
    // Replacing in place keeps one entry for a name: setting B on a list of A, B, C changes the
    // second entry, while setting D appends a fourth.
    for (standin::PrinterDataValue& held : data) {
        if (held.name == value.name) {
            held = value;
            return;
        }
    }
    data.push_back(value);
}

// The job's DEVMODE as the universal driver makes it for a job without changes: the printer's
// public defaults (letter, portrait, one copy, 600 dpi, colour, simplex), the plug-in's private
// defaults and its merge of them.
void MakeJobDevmode(IPrintOemUni2* plugin, HANDLE printer, DEVMODEW& dm, std::vector<BYTE>& privatePart)
{
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    param.hPrinter = printer;
    // The first call only asks for the size of the private part. The upper limit matters because
    // the size is narrowed to a WORD below: 65536 would turn into 0.
    Check(plugin->DevMode(OEMDM_SIZE, &param) == S_OK && param.cbBufSize != 0 && param.cbBufSize <= 65535);
    dm = host::DefaultPublicDevmode(static_cast<WORD>(param.cbBufSize));
    std::vector<BYTE> defaults(param.cbBufSize, 0);
    param.pPublicDMIn = &dm;
    param.pPublicDMOut = &dm;
    param.pOEMDMOut = defaults.data();
    Check(plugin->DevMode(OEMDM_DEFAULT, &param) == S_OK);
    // The merge reads the defaults from one buffer and writes to another, so its input stays
    // intact while the result is built.
    privatePart.assign(param.cbBufSize, 0);
    param.pOEMDMIn = defaults.data();
    param.pOEMDMOut = privatePart.data();
    Check(plugin->DevMode(OEMDM_MERGE, &param) == S_OK);
}

}  // namespace

// Members are destroyed in reverse order, and that order matters: the surface was made from the
// DEVOBJ inside unidrv, and that DEVOBJ points to dm and privatePart. The helper is a raw pointer
// that the Device destructor releases.
struct Device::Parts {
    host::UnidrvHelper* helper = nullptr;  // one reference
    DEVMODEW dm{};
    std::vector<BYTE> privatePart;
    host::PageGeometry geometry;
    host::UnidrvCallLog log;
    std::unique_ptr<host::UnidrvDevice> unidrv;
    std::unique_ptr<standin::GdiSurface> surface;
};

Device::Device(DeviceOptions options) : parts_(std::make_unique<Parts>())
{
    FileRoot& files = FileRoot::Get();
    const host::PrinterDescription& sample = SamplePrinter();
    standin::PrinterDefinition printer;
    printer.name = kPrinterName;
    printer.driver.name = u"Fuzz Driver";
    if (options.sampleSnapshot) {
        // The file is read once for all Devices. Each one edits its own copy, so features inserted
        // for one input do not reach the next.
        static const std::vector<std::uint8_t> sampleSnapshot =
            FileRoot::ReadSource("samples/snapshot/quendal_ql4200dn.gdl");
        Check(!sampleSnapshot.empty());
        std::string snapshot(sampleSnapshot.begin(), sampleSnapshot.end());
        const std::size_t firstFeature = snapshot.find("<CONSTRUCT Name=\"*Feature\"");
        Check(firstFeature != std::string::npos);
        snapshot.insert(firstFeature, options.snapshotFeatures);
        files.Write(kSnapshotFile, snapshot.data(), snapshot.size());
        // The data file has no content; it gives the driver entry a file that exists and a folder
        // for the snapshot.
        files.Write(kDataFile, "", 0);
        printer.driver.dataFile = kDataFile;
    }
    if (options.samplePrinter) {
        printer.data = sample.printerData;
    }
    for (const standin::PrinterDataValue& value : options.printerData) {
        SetPrinterData(printer.data, value);
    }
    Check(standin::AddPrinter(std::move(printer)));
    // OpenPrinterW takes a non-const string, hence the copy.
    std::u16string name = kPrinterName;
    Check(OpenPrinterW(name.data(), &printer_, nullptr));

    Parts& parts = *parts_;
    parts.helper = new host::UnidrvHelper();
    if (options.samplePrinter) {
        // The options are in the helper before the plug-in receives it, so they are there for any
        // query it makes from then on.
        for (const auto& [feature, option] : sample.settings) {
            parts.helper->SetSetting(feature, option);
        }
    }
    plugin_ = new XlRenderPlugin();
    Check(plugin_->PublishDriverInterface(parts.helper) == S_OK);
    char writePrinter[] = "WritePrinter";
    // The plug-in becomes the writer only if it says that it implements WritePrinter.
    if (plugin_->GetImplementedMethod(writePrinter) == S_OK) {
        parts.helper->SetPluginWriter(plugin_);
    }
    // The geometry is computed from dm, so the DEVMODE has to be finished first.
    MakeJobDevmode(plugin_, printer_, parts.dm, parts.privatePart);
    parts.geometry = host::ComputeGeometry(parts.dm, sample);

    parts.unidrv = std::make_unique<host::UnidrvDevice>(plugin_, parts.helper, sample.commands, parts.log);
    DEVOBJ& devobj = parts.unidrv->devobj();
    devobj.hPrinter = printer_;
    devobj.pPublicDM = &parts.dm;
    // This points into the vector's storage, so privatePart must not be resized while the device
    // lives.
    devobj.pOEMDM = parts.privatePart.data();
    host::DeviceVariables& variables = parts.unidrv->variables();
    variables.paperLength1200 = parts.geometry.paperLength1200;
    variables.paperWidth1200 = parts.geometry.paperWidth1200;
    variables.xResolution = static_cast<DWORD>(parts.geometry.dpiX);
    variables.yResolution = static_cast<DWORD>(parts.geometry.dpiY);

    GDIINFO gdi = host::MakeGdiInfo(parts.geometry);
    DEVINFO devInfo{};
    std::vector<DRVFN> functions = host::UnidrvDdiFunctions();
    // The table points into the local vector of functions, which ends with this constructor.
    DRVENABLEDATA unidrv{PRINTER_OEMINTF_VERSION, static_cast<ULONG>(functions.size()), functions.data()};
    std::u16string printerName = kPrinterName;
    PDEVOEM record = nullptr;
    // Unlike the steps above, a refusal here does not stop the run: pdevOEM is left unset, which
    // enabled() reports and the destructor tests.
    if (plugin_->EnablePDEV(&devobj, printerName.data(), 0, nullptr, sizeof gdi, &gdi, sizeof devInfo, &devInfo,
                            &unidrv, &record) == S_OK) {
        devobj.pdevOEM = record;
    }
    parts.surface = standin::GdiSurface::Device(&devobj, parts.geometry.physical);
}

Device::~Device()
{
    // DisablePDEV comes first, while the DEVOBJ still has its open printer and both DEVMODE parts.
    // The printer is closed only after the plug-in and the helper are released.
    DEVOBJ& devobj = parts_->unidrv->devobj();
    if (devobj.pdevOEM != nullptr) {
        plugin_->DisablePDEV(&devobj);
        devobj.pdevOEM = nullptr;
    }
    plugin_->Release();
    parts_->helper->Release();
    parts_.reset();
    ClosePrinter(printer_);
    ResetStandIn();
}

bool Device::enabled() const { return parts_->unidrv->devobj().pdevOEM != nullptr; }
SURFOBJ* Device::surface() { return parts_->surface->get(); }
DEVOBJ* Device::devobj() { return &parts_->unidrv->devobj(); }
// Valid only while enabled() is true; otherwise there is no record to refer to.
XlPdev& Device::pdev() { return *static_cast<XlPdev*>(devobj()->pdevOEM); }
DEVMODEW& Device::publicDm() { return parts_->dm; }
// These are the bytes that the DEVOBJ's pOEMDM points to, so a target that changes a field changes
// what the plug-in reads.
PrivateDevmode& Device::privateDm() { return *reinterpret_cast<PrivateDevmode*>(parts_->privatePart.data()); }

void Device::Select(const std::string& feature, const std::string& option)
{
    parts_->helper->SetSetting(feature, option);
}

BOOL Device::StartJob(const std::u16string& documentName)
{
    std::u16string name = documentName;
    DOC_INFO_1W doc{name.data(), nullptr, nullptr};
    // The job number goes on to DrvStartDoc unchanged, including the 0 that StartDocPrinterW
    // returns on failure.
    const DWORD job = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
    return DrvStartDoc(surface(), name.data(), job);
}

BOOL Device::StartPage() { return DrvStartPage(surface()); }
BOOL Device::EndPage() { return DrvSendPage(surface()); }

std::vector<BYTE> Device::spooled() const { return standin::JobBytes(printer_); }

}  // namespace fuzz
