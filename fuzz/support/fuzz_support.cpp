#include "fuzz_support.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <unistd.h>

#include "plugin/callbacks/command_callbacks.h"
#include "plugin/device/xl_pdev.h"
#include "printer_description.h"
#include "plugin/entry/xl_render_plugin.h"
#include "plugin/hooks/ddi_hooks.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "standin/environment.h"
#include "standin/files.h"
#include "standin/identity.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/text.h"
#include "win/ddi.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace fuzz {

FileRoot::FileRoot()
{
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
    static FileRoot root;
    return root;
}

void FileRoot::Clear()
{
    standin::ResetFiles();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    standin::SetFileRoot(path_);
}

void FileRoot::Write(std::u16string_view windowsPath, const void* bytes, std::size_t size)
{
    const std::optional<std::filesystem::path> host = standin::HostPath(windowsPath);
    Check(host.has_value());
    std::filesystem::create_directories(host->parent_path());
    std::ofstream out(*host, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    Check(out.good());
}

std::vector<std::uint8_t> FileRoot::ReadSource(const std::string& relativePath)
{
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

// The universal driver's helper: selected options from a table, spool bytes kept.
class Device::Helper final : public IPrintOemDriverUni {
public:
    std::map<std::string, std::string> settings;
    std::vector<BYTE> spooled;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPrintOemDriverUni)) {
            *object = static_cast<IPrintOemDriverUni*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID, PCSTR feature, PVOID output, DWORD size, PDWORD needed,
                                                  PDWORD optionsReturned) override
    {
        const auto found = feature != nullptr ? settings.find(feature) : settings.end();
        if (found == settings.end()) {
            SetLastError(ERROR_NOT_FOUND);
            return E_FAIL;
        }
        const DWORD length = static_cast<DWORD>(found->second.size() + 1);
        if (needed != nullptr) {
            *needed = length;
        }
        if (output == nullptr || size < length) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return E_FAIL;
        }
        std::memcpy(output, found->second.c_str(), length);
        if (optionsReturned != nullptr) {
            *optionsReturned = 1;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ, PVOID buffer, DWORD size, DWORD* written) override
    {
        Check(size == 0 || buffer != nullptr);
        const BYTE* bytes = static_cast<const BYTE*>(buffer);
        spooled.insert(spooled.end(), bytes, bytes + size);
        if (written != nullptr) {
            *written = size;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrvXMoveTo(PDEVOBJ, INT, DWORD, INT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DrvYMoveTo(PDEVOBJ, INT, DWORD, INT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DrvGetStandardVariable(PDEVOBJ, DWORD, PVOID, DWORD, PDWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrvGetGPDData(PDEVOBJ, DWORD, PVOID, PVOID, DWORD, PDWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrvUniTextOut(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*,
                                            BRUSHOBJ*, POINTL*, MIX) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DrvWriteAbortBuf(PDEVOBJ, PVOID, DWORD, DWORD) override { return E_NOTIMPL; }
};

namespace {

// The universal driver's own functions behind the hooks: they succeed and draw nothing.
BOOL UnidrvBitBlt(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*, POINTL*,
                  ROP4)
{
    return TRUE;
}
BOOL UnidrvTextOut(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX)
{
    return TRUE;
}
BOOL UnidrvStrokePath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX) { return TRUE; }
BOOL UnidrvFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG) { return TRUE; }
BOOL UnidrvStrokeAndFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, LINEATTRS*, BRUSHOBJ*, POINTL*, MIX,
                             FLONG)
{
    return TRUE;
}
BOOL UnidrvPage(SURFOBJ*) { return TRUE; }
ULONG UnidrvEscape(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID) { return 0; }
BOOL UnidrvStartDoc(SURFOBJ*, PWSTR, DWORD) { return TRUE; }
BOOL UnidrvStretchBlt(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL*, RECTL*,
                      POINTL*, ULONG)
{
    return TRUE;
}
BOOL UnidrvCopyBits(SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*) { return TRUE; }
BOOL UnidrvStretchBltROP(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL*, RECTL*,
                         POINTL*, ULONG, BRUSHOBJ*, DWORD)
{
    return TRUE;
}
BOOL UnidrvQueryDeviceSupport(SURFOBJ*, XLATEOBJ*, XFORMOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID) { return TRUE; }

DRVFN kUnidrvFunctions[] = {
    {INDEX_DrvBitBlt, ToPfn(&UnidrvBitBlt)},
    {INDEX_DrvTextOut, ToPfn(&UnidrvTextOut)},
    {INDEX_DrvStrokePath, ToPfn(&UnidrvStrokePath)},
    {INDEX_DrvFillPath, ToPfn(&UnidrvFillPath)},
    {INDEX_DrvStrokeAndFillPath, ToPfn(&UnidrvStrokeAndFillPath)},
    {INDEX_DrvStartPage, ToPfn(&UnidrvPage)},
    {INDEX_DrvSendPage, ToPfn(&UnidrvPage)},
    {INDEX_DrvEscape, ToPfn(&UnidrvEscape)},
    {INDEX_DrvStartDoc, ToPfn(&UnidrvStartDoc)},
    {INDEX_DrvStretchBlt, ToPfn(&UnidrvStretchBlt)},
    {INDEX_DrvCopyBits, ToPfn(&UnidrvCopyBits)},
    {INDEX_DrvStretchBltROP, ToPfn(&UnidrvStretchBltROP)},
    {INDEX_DrvQueryDeviceSupport, ToPfn(&UnidrvQueryDeviceSupport)},
};

constexpr const char16_t* kDataFile = u"C:\\Drivers\\QL4200.GPD";

const host::PrinterDescription& SamplePrinter()
{
    static const host::PrinterDescription printer =
        host::ReadPrinterDescription(std::filesystem::path(PARVEX_SOURCE_DIR) / "samples/printers/ql4200dn.json");
    return printer;
}

void SetPrinterData(std::vector<standin::PrinterDataValue>& data, const standin::PrinterDataValue& value)
{
    for (standin::PrinterDataValue& held : data) {
        if (held.name == value.name) {
            held = value;
            return;
        }
    }
    data.push_back(value);
}
constexpr const char16_t* kSnapshotFile = u"C:\\Drivers\\QL4200.gdl";

}  // namespace

Device::Device(DeviceOptions options)
{
    FileRoot& files = FileRoot::Get();
    standin::PrinterDefinition printer;
    printer.name = kPrinterName;
    printer.driver.name = u"Fuzz Driver";
    if (options.sampleSnapshot) {
        static const std::vector<std::uint8_t> snapshot = FileRoot::ReadSource("samples/snapshot/quendal_ql4200dn.gdl");
        Check(!snapshot.empty());
        files.Write(kSnapshotFile, snapshot.data(), snapshot.size());
        files.Write(kDataFile, "", 0);
        printer.driver.dataFile = kDataFile;
    }
    if (options.samplePrinter) {
        printer.data = SamplePrinter().printerData;
    }
    for (const standin::PrinterDataValue& value : options.printerData) {
        SetPrinterData(printer.data, value);
    }
    Check(standin::AddPrinter(std::move(printer)));
    std::u16string name = kPrinterName;
    Check(OpenPrinterW(name.data(), &printer_, nullptr));

    publicDm_.dmSize = sizeof(DEVMODEW);
    publicDm_.dmDriverExtra = sizeof(PrivateDevmode);
    publicDm_.dmPaperSize = DMPAPER_LETTER;
    publicDm_.dmPaperWidth = 2159;
    publicDm_.dmPaperLength = 2794;
    publicDm_.dmScale = 100;
    publicDm_.dmCopies = 1;
    publicDm_.dmDuplex = DMDUP_SIMPLEX;
    publicDm_.dmOrientation = DMORIENT_PORTRAIT;
    WritePrivateDevmodeDefaults(&publicDm_, privateDm_);
    devobj_.dwSize = sizeof(DEVOBJ);
    devobj_.hPrinter = printer_;
    devobj_.pPublicDM = &publicDm_;
    devobj_.pOEMDM = &privateDm_;
    gdiInfo_.ulHorzRes = 4800;
    gdiInfo_.ulVertRes = 6400;
    gdiInfo_.ptlPhysOffset = POINTL{100, 150};

    helper_ = new Helper();
    if (options.samplePrinter) {
        helper_->settings = SamplePrinter().settings;
    }
    plugin_ = new XlRenderPlugin();
    Check(plugin_->PublishDriverInterface(helper_) == S_OK);
    DRVENABLEDATA unidrv{0, static_cast<ULONG>(std::size(kUnidrvFunctions)), kUnidrvFunctions};
    PDEVOEM record = nullptr;
    if (plugin_->EnablePDEV(&devobj_, nullptr, 0, nullptr, sizeof(GDIINFO), &gdiInfo_, sizeof(DEVINFO), &devInfo_,
                            &unidrv, &record) == S_OK) {
        devobj_.pdevOEM = record;
    }
    surface_.dhpdev = reinterpret_cast<DHPDEV>(&devobj_);
}

Device::~Device()
{
    if (devobj_.pdevOEM != nullptr) {
        plugin_->DisablePDEV(&devobj_);
    }
    plugin_->Release();
    delete helper_;
    ClosePrinter(printer_);
    ResetStandIn();
}

XlPdev& Device::pdev()
{
    return *static_cast<XlPdev*>(devobj_.pdevOEM);
}

void Device::Select(const std::string& feature, const std::string& option)
{
    helper_->settings[feature] = option;
}

BOOL Device::StartJob(const std::u16string& documentName)
{
    std::u16string name = documentName;
    DOC_INFO_1W doc{name.data(), nullptr, nullptr};
    const DWORD job = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
    if (!DrvStartDoc(&surface_, name.data(), job)) {
        return FALSE;
    }
    // Copies, paper length and width (1/1200 inch) of a letter page.
    DWORD params[] = {publicDm_.dmCopies > 0 ? static_cast<DWORD>(publicDm_.dmCopies) : 1u, 13200, 10200};
    INT result = 0;
    plugin_->CommandCallback(&devobj_, kCallbackStartJob, 3, params, &result);
    plugin_->CommandCallback(&devobj_, kCallbackBeginSession, 0, nullptr, &result);
    return TRUE;
}

BOOL Device::StartPage()
{
    if (!DrvStartPage(&surface_)) {
        return FALSE;
    }
    INT result = 0;
    for (DWORD callback : {kCallbackMediaSource, kCallbackDuplexMode, kCallbackBeginPage}) {
        plugin_->CommandCallback(&devobj_, callback, 0, nullptr, &result);
    }
    return TRUE;
}

BOOL Device::EndPage()
{
    DWORD copies[] = {1};
    INT result = 0;
    plugin_->CommandCallback(&devobj_, kCallbackEndPage, 1, copies, &result);
    return DrvSendPage(&surface_);
}

const std::vector<BYTE>& Device::spooled() const
{
    return helper_->spooled;
}

}  // namespace fuzz
