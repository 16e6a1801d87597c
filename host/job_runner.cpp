/*
 * Carries a described job from printer setup to spooled bytes. RunJob prepares the session, the
 * printer handle, optional spooling to a file and the plug-in, then hands them to a JobRun. That
 * enables a device, drives the document, page and draw calls through the hook table and disables
 * the device at the end. A DC reset in mid-job enables a further device from the settings gathered
 * so far and makes it the current one. The JobRun must end before the loader is unloaded and the
 * handle closed, because its destructor may still call DisablePDEV.
 */
#include "job_runner.h"

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ddi_dispatch.h"
#include "device_setup.h"
#include "job_calls.h"
#include "standin_session.h"
#include "standin/files.h"
#include "standin/gdi_objects.h"
#include "standin/modules.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/spooler_forms.h"
#include "standin/spooler_printers.h"
#include "utf_text.h"
#include "win/spooler.h"

namespace host {

namespace {


// One enabled device: the universal driver's side, its DEVMODE and the plug-in's record.
struct EnabledDevice {
    // The DEVOBJ inside this object receives raw pointers into `devmode` below. Enabled devices
    // are therefore held by unique_ptr, so their addresses stay fixed when the list of devices
    // grows.
    std::unique_ptr<UnidrvDevice> unidrv;
    JobDevmode devmode;
    PageGeometry geometry;
    // Declared last, so it is destroyed first, while the DEVOBJ it was created on still exists.
    std::unique_ptr<standin::GdiSurface> surface;
};

// Keeps references to the printer, job, loader and result, so the caller must keep these alive
// longer than the run. The settings and device lists only grow, so one object serves one Run.
class JobRun {
public:
    JobRun(const PrinterDescription& printer, const JobDescription& job, PluginLoader& loader, HANDLE handle,
           JobResult& result)
        : printer_(printer), job_(job), loader_(loader), handle_(handle), result_(result)
    {
    }
    ~JobRun()
    {
        // Covers the early returns in Run and an exception thrown out of it. Devices that are
        // already disabled are skipped by Disable itself.
        for (auto& device : devices_) {
            Disable(*device);
        }
    }

    bool Run(std::string& error)
    {
        // The job's own settings form the base; ResetDc appends to them. After two resets the list
        // holds three entries, in the order they were asked for.
        changes_.push_back(&job_.devmode);
        // There is no earlier device to take over from, so null makes Enable skip ResetPDEV.
        auto device = Enable(nullptr, error);
        if (!device) {
            return false;
        }
        devices_.push_back(std::move(device));
        const DdiDispatch ddi = BuildDdiDispatch(loader_.info().hooks, UnidrvDdiFunctions());
        DOC_INFO_1W info{};
        // front() requires at least one document in the description. The name is copied to a local
        // string because pDocName takes a pointer to writable characters.
        std::u16string firstName = job_.documents.front().name.value_or(u"");
        info.pDocName = firstName.data();
        // One spooler job spans the documents: it starts once before the loop, and each
        // DrvStartDoc gets the same job id.
        const DWORD jobId = StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&info));
        for (std::size_t d = 0; d < job_.documents.size(); ++d) {
            const DocumentDescription& document = job_.documents[d];
            std::u16string name = document.name.value_or(u"");
            const std::string which = "document " + std::to_string(d + 1);
            // A document without a name passes null here, not the empty string that value_or
            // supplied.
            if (!ddi.startDoc(Current().surface->get(), document.name ? name.data() : nullptr, jobId)) {
                error = which + ": DrvStartDoc failed";
                return false;
            }
            // Counted once started, whereas a page counts only after DrvSendPage succeeds. A run
            // that fails in the second page of its first document reports one document and one
            // page.
            ++result_.documents;
            for (std::size_t p = 0; p < document.pages.size(); ++p) {
                const PageDescription& page = document.pages[p];
                const std::string where = which + ", page " + std::to_string(p + 1);
                if (page.resetDc && !ResetDc(*page.resetDc, error)) {
                    error = where + ": " + error;
                    return false;
                }
                // Must be read after the reset above, which replaces the current device; a
                // reference taken earlier would name the disabled one.
                EnabledDevice& current = Current();
                SURFOBJ* surface = current.surface->get();
                if (!ddi.startPage(surface)) {
                    error = where + ": DrvStartPage failed";
                    return false;
                }
                // The rectangle is the printable area with its origin at 0,0, while the surface
                // itself was made with the physical size.
                const CallContext context{ddi, surface,
                                          RECTL{0, 0, current.geometry.printable.cx, current.geometry.printable.cy},
                                          current.geometry.dpiX, fonts_};
                for (const DrawCall& call : page.calls) {
                    if (!MakeDrawCall(context, call, error)) {
                        return false;
                    }
                }
                if (!ddi.sendPage(surface)) {
                    error = where + ": DrvSendPage failed";
                    return false;
                }
                ++result_.pages;
            }
            // Current() is asked again because a page of this document may have reset the DC and
            // changed the surface.
            if (!UnidrvEndDoc(Current().surface->get(), 0)) {
                error = which + ": the document's end failed";
                return false;
            }
        }
        // The device is disabled while the spooler's job is still open, so DisablePDEV runs before
        // the job is ended.
        Disable(Current());
        EndDocPrinter(handle_);
        return true;
    }

private:
    EnabledDevice& Current() { return *devices_.back(); }

    // Builds one device in dependency order: the DEVMODE, the geometry computed from it, the
    // DEVOBJ that points at both DEVMODE parts, EnablePDEV, and the surface. Returns null with
    // `error` set on failure. The new device is not yet in `devices_`; the caller adds it.
    std::unique_ptr<EnabledDevice> Enable(EnabledDevice* previous, std::string& error)
    {
        auto device = std::make_unique<EnabledDevice>();
        if (!BuildJobDevmode(loader_.plugin(), handle_, changes_, printer_.forms, device->devmode, error)) {
            return nullptr;
        }
        SelectOrientation(*loader_.helper(), device->devmode.dm);
        device->geometry = ComputeGeometry(device->devmode.dm, printer_);
        device->unidrv = std::make_unique<UnidrvDevice>(loader_.plugin(), loader_.helper(), printer_.commands,
                                                        result_.unidrv);
        DEVOBJ& devobj = device->unidrv->devobj();
        devobj.hPrinter = handle_;
        devobj.hOEM = loader_.module();
        devobj.pPublicDM = &device->devmode.dm;
        devobj.pOEMDM = device->devmode.privatePart.data();
        DeviceVariables& variables = device->unidrv->variables();
        // dmCopies is signed, so zero and negative values become 1, while 3 stays 3.
        variables.copies = static_cast<DWORD>(device->devmode.dm.dmCopies > 0 ? device->devmode.dm.dmCopies : 1);
        variables.paperLength1200 = device->geometry.paperLength1200;
        variables.paperWidth1200 = device->geometry.paperWidth1200;
        variables.xResolution = static_cast<DWORD>(device->geometry.dpiX);
        variables.yResolution = static_cast<DWORD>(device->geometry.dpiY);

        GDIINFO gdi = MakeGdiInfo(device->geometry);
        DEVINFO devInfo{};
        // The DRVENABLEDATA points into this local vector, so the function table it describes
        // lasts only until Enable returns.
        std::vector<DRVFN> functions = UnidrvDdiFunctions();
        DRVENABLEDATA unidrv{PRINTER_OEMINTF_VERSION, static_cast<ULONG>(functions.size()), functions.data()};
        std::u16string name = printer_.name;
        PDEVOEM record = nullptr;
        const HRESULT hr = loader_.plugin()->EnablePDEV(&devobj, name.data(), 0, nullptr, sizeof gdi, &gdi,
                                                        sizeof devInfo, &devInfo, &unidrv, &record);
        // Success without a record also counts as failure, since a null pdevOEM is what marks a
        // device as not enabled.
        if (FAILED(hr) || record == nullptr) {
            error = "EnablePDEV failed";
            return nullptr;
        }
        // Set before ResetPDEV, which receives this DEVOBJ, and before the Disable on its failure
        // path, which would do nothing without it.
        devobj.pdevOEM = record;
        device->surface = standin::GdiSurface::Device(&devobj, device->geometry.physical);
        // The previous device must still be enabled here, so that the plug-in can carry state from
        // its record to the new one. If that fails, the new device is disabled on the spot,
        // because the destructor does not know it.
        if (previous != nullptr &&
            FAILED(loader_.plugin()->ResetPDEV(&previous->unidrv->devobj(), &devobj))) {
            Disable(*device);
            error = "ResetPDEV failed";
            return nullptr;
        }
        return device;
    }

    // A non-null pdevOEM doubles as the enabled mark. Clearing it after DisablePDEV makes a second
    // call harmless, which Run and the destructor rely on.
    void Disable(EnabledDevice& device)
    {
        if (device.unidrv && device.unidrv->devobj().pdevOEM != nullptr) {
            loader_.plugin()->DisablePDEV(&device.unidrv->devobj());
            device.unidrv->devobj().pdevOEM = nullptr;
        }
    }

    bool ResetDc(const DevmodeSettings& changes, std::string& error)
    {
        // Adds to the earlier settings instead of replacing them, so the new DEVMODE is built from
        // the job's settings plus each reset up to now.
        changes_.push_back(&changes);
        auto next = Enable(&Current(), error);
        if (!next) {
            return false;
        }
        Current().unidrv->Record("ResetDC");
        // The old device goes only after the new one is fully enabled. Until the push below,
        // Current() still means the old one, which then stays in the list, disabled.
        Disable(Current());
        devices_.push_back(std::move(next));
        return true;
    }

    const PrinterDescription& printer_;
    const JobDescription& job_;
    PluginLoader& loader_;
    HANDLE handle_;
    JobResult& result_;
    // Pointers into `job_`, not copies, so the description must not change during the run.
    std::vector<const DevmodeSettings*> changes_;
    std::vector<std::unique_ptr<EnabledDevice>> devices_;
    // As the engine keeps them: one realisation of each font for the whole job.
    standin::GdiFontCache fonts_;
};

}  // namespace

bool RunJob(const PrinterDescription& printer, const JobDescription& job, const PluginLoadOptions& load,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile)
{
    // Clears whatever the caller's result held, even if the setup below fails.
    result = JobResult{};
    StandinSession session;
    if (session.root().empty() || !standin::SetFileRoot(session.root())) {
        error = "cannot make a folder for the job's files";
        return false;
    }
    HANDLE handle = nullptr;
    if (!SetUpPrinter(printer, load.windowsPath, handle, error)) {
        return false;
    }
    // Redirected before the plug-in loads, so the job's bytes go to the file from the first one.
    if (!spoolFile.empty() && !standin::SpoolToFile(printer.name, spoolFile)) {
        error = "cannot write " + spoolFile.string();
        ClosePrinter(handle);
        return false;
    }
    bool ok = false;
    {
        // Scoped so that the loader is destroyed before ClosePrinter below.
        PluginLoader loader(load);
        if (!loader.Load()) {
            error = loader.error();
        } else {
            // Printer settings go in first and job settings second, so for a feature named in both
            // the job's option is the last one set. Both must precede Run, which enables the
            // device.
            for (const auto& [feature, option] : printer.settings) {
                loader.helper()->SetSetting(feature, option);
            }
            for (const auto& [feature, option] : job.settings) {
                loader.helper()->SetSetting(feature, option);
            }
            try {
                // Lives inside the try block so that its destructor has run before the handler and
                // before Unload, on either way out.
                JobRun run(printer, job, loader, handle, result);
                ok = run.Run(error);
            } catch (const std::exception& e) {
                error = std::string("the job stopped: ") + e.what();
            }
            // The output is collected whether or not the run succeeded, so a failed job still
            // reports the bytes it wrote.
            if (spoolFile.empty()) {
                result.spool = standin::JobBytes(handle);
                result.spoolSize = result.spool.size();
            } else {
                result.spoolFile = spoolFile;
                for (const standin::SpoolJob& spooled : standin::PrinterJobs(printer.name)) {
                    result.spoolSize += spooled.size;
                }
                // EndSpoolToFile stands first in the condition so that it is called after a failed
                // run too; the test of `ok` then keeps the run's own error from being overwritten.
                if (!standin::EndSpoolToFile(printer.name) && ok) {
                    error = "cannot write " + spoolFile.string();
                    ok = false;
                }
            }
            loader.Unload();
        }
    }
    ClosePrinter(handle);
    return ok;
}

}  // namespace host
