#include "run/job_runner.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <memory>
#include <system_error>

#include "driver/ddi_dispatch.h"
#include "run/device_setup.h"
#include "run/host_copies.h"
#include "run/job_calls.h"
#include "descriptions/input_file.h"
#include "descriptions/json_fields.h"
#include "descriptions/secret_settings.h"
#include "driver/public_selections.h"
#include "plugin/escapes/private_escape_codes.h"
#include "settings/devmode/private_devmode.h"
#include "run/standin_session.h"
#include "standin/files.h"
#include "standin/gdi_objects.h"
#include "standin/modules.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "standin/spooler_forms.h"
#include "standin/spooler_printers.h"
#include "descriptions/utf_text.h"
#include "win/gdi_escape.h"
#include "win/spooler.h"

namespace host {

namespace {

// Why the plug-in may have found no snapshot to load, as far as the host can see: ": the
// snapshot FILE is empty" and the like; empty when the snapshot looks whole.
std::string SnapshotReason(const PrinterDescription& printer)
{
    if (printer.snapshot.empty()) {
        return ": the printer description names no snapshot (driver.snapshot)";
    }
    const std::string name = ": the snapshot " + printer.snapshot.string();
    std::error_code failed;
    if (!std::filesystem::exists(printer.snapshot, failed)) {
        return name + " is missing";
    }
    std::string text;
    std::string error;
    if (!ReadInputFile(printer.snapshot, kSnapshotInput, text, error)) {
        return ": " + error;
    }
    if (text.empty()) {
        return name + " is empty";
    }
    if (text.find("SnapshotRoot") == std::string::npos) {
        return name + " is not a snapshot (no SnapshotRoot)";
    }
    return {};
}

// The snapshot's features; none when the snapshot cannot be read (the plug-in, which reads it
// too, says why).
SnapshotFeatures SnapshotFeaturesOf(const PrinterDescription& printer)
{
    if (printer.snapshot.empty()) {
        return {};
    }
    try {
        return ReadSnapshotFeatures(printer.snapshot);
    } catch (const DescriptionError&) {
        return {};
    }
}

// One enabled device: the universal driver's side, its DEVMODE and the plug-in's record.
struct EnabledDevice {
    std::unique_ptr<UnidrvDevice> unidrv;
    JobDevmode devmode;
    PageGeometry geometry;
    std::unique_ptr<standin::GdiSurface> surface;
};

using PageUse = std::function<bool(std::size_t, const PageDescription&)>;

// Where a job's pages come from.
struct PageSource {
    // Hands each page of the job to `use` (with its document's index) in order, until `use`
    // answers false.
    std::function<bool(const PageUse& use)> all;
    // The same for the pages of one document again, for the copies that the host plays.
    std::function<bool(std::size_t document, const PageUse& use)> again;
};

class JobRun {
public:
    JobRun(const PrinterDescription& printer, const SnapshotFeatures& snapshot, const JobDescription& job,
           PluginLoader& loader, HANDLE handle, JobResult& result, CallRecords records)
        : printer_(printer), job_(job), loader_(loader), handle_(handle), result_(result), records_(records),
          snapshot_(snapshot), ddi_(BuildDdiDispatch(loader.info().hooks, UnidrvDdiFunctions()))
    {
    }
    ~JobRun()
    {
        for (auto& device : devices_) {
            Disable(*device);
        }
    }

    bool Run(const PageSource& pages, std::string& error)
    {
        changes_.push_back(job_.devmode);
        auto device = Enable(nullptr, error);
        if (!device) {
            return false;
        }
        devices_.push_back(std::move(device));
        pages_ = &pages;
        const bool ran = pages.all([&](std::size_t document, const PageDescription& page) {
            return ToDocument(document, error) && RunPage(page, error);
        });
        if (!ran || !ToDocument(job_.documents.size(), error)) {
            return false;
        }
        Disable(Current());
        return true;
    }

private:
    // Ends the open document and starts those up to `document` (the documents without pages in
    // between start and end too); `document` past the last ends them all.
    bool ToDocument(std::size_t document, std::string& error)
    {
        if (open_ && document + 1 == next_) {
            return true;
        }
        if (open_ && !(PlayCollatedCopies(error) && EndDocument(error))) {
            return false;
        }
        while (next_ < document && next_ < job_.documents.size()) {
            if (!StartDocument(error) || !EndDocument(error)) {
                return false;
            }
        }
        return document >= job_.documents.size() || StartDocument(error);
    }

    bool StartDocument(std::string& error)
    {
        const DocumentDescription& document = job_.documents[next_];
        std::u16string name = document.name.value_or(u"");
        which_ = "document " + std::to_string(next_ + 1);
        ++next_;
        page_ = 0;
        copy_ = 1;
        documentChanges_ = changes_.size();
        // Each document is a spooler job of its own, as each StartDoc of an application is.
        DOC_INFO_1W info{};
        info.pDocName = name.data();
        const DWORD jobId = StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&info));
        if (jobId == 0) {
            error = which_ + ": the spooler starts no job";
            return false;
        }
        result_.jobIds.push_back(jobId);
        if (!ddi_.startDoc(Current().surface->get(), document.name ? name.data() : nullptr, jobId)) {
            error = which_ + ": DrvStartDoc failed" + SnapshotReason(printer_);
            return false;
        }
        ++result_.documents;
        open_ = true;
        // The host's own question: what it makes reach the universal driver is not counted.
        const UnidrvCallLog made = result_.unidrv;
        copies_ = AskHostCopies(ddi_, Current().surface->get(), Current().devmode.dm);
        result_.unidrv = made;
        return true;
    }

    // The copies after the first of a collated document that the host copies: its pages once more
    // per copy, each copy starting from the DEVMODE that the document started with, as its first
    // page had it.
    bool PlayCollatedCopies(std::string& error)
    {
        if (!copies_.collated || page_ == 0) {
            return true;
        }
        const std::size_t document = next_ - 1;
        for (copy_ = 2; copy_ <= copies_.count; ++copy_) {
            if (changes_.size() != documentChanges_) {
                changes_.erase(changes_.begin() + static_cast<std::ptrdiff_t>(documentChanges_), changes_.end());
                if (!Reset(error)) {
                    error = which_ + ", copy " + std::to_string(copy_) + ": " + error;
                    return false;
                }
            }
            page_ = 0;
            const bool played =
                pages_->again(document, [&](std::size_t, const PageDescription& page) { return RunPage(page, error); });
            if (!played) {
                return false;
            }
        }
        return true;
    }

    bool EndDocument(std::string& error)
    {
        open_ = false;
        if (!UnidrvEndDoc(Current().surface->get(), 0)) {
            error = which_ + ": the document's end failed";
            return false;
        }
        if (!EndDocPrinter(handle_)) {
            error = which_ + ": the spooler cannot end its job (EndDocPrinter failed with error " +
                    std::to_string(GetLastError()) + ")";
            return false;
        }
        return true;
    }

    // The page's place for messages: "document 1, page 2", "document 1, copy 2, page 2".
    std::string PagePlace() const
    {
        return which_ + (copy_ > 1 ? ", copy " + std::to_string(copy_) : "") + ", page " + std::to_string(page_);
    }

    // The page after its ResetDC, played once, or once per copy when the host makes the copies of a
    // document that is not collated.
    bool RunPage(const PageDescription& page, std::string& error)
    {
        ++page_;
        if (page.resetDc && !ResetDc(*page.resetDc, error)) {
            error = PagePlace() + ": " + error;
            return false;
        }
        if (copies_.collated) {
            return PlayPage(page, error);
        }
        for (copy_ = 1; copy_ <= copies_.count; ++copy_) {
            if (!PlayPage(page, error)) {
                return false;
            }
        }
        copy_ = 1;
        return true;
    }

    bool PlayPage(const PageDescription& page, std::string& error)
    {
        const std::string where = PagePlace();
        EnabledDevice& current = Current();
        SURFOBJ* surface = current.surface->get();
        if (!ddi_.startPage(surface)) {
            error = where + ": DrvStartPage failed";
            return false;
        }
        const CallContext context{ddi_, surface,
                                  RECTL{0, 0, current.geometry.printable.cx, current.geometry.printable.cy},
                                  current.geometry.dpiX, fonts_};
        for (const DrawCall& call : page.calls) {
            if (!MakeCall(context, call, error)) {
                return false;
            }
        }
        if (!ddi_.sendPage(surface)) {
            error = where + ": DrvSendPage failed";
            return false;
        }
        ++result_.pages;
        return true;
    }

    // Makes the call and counts what became of it (and, when the run keeps them, records it):
    // drawn by the plug-in, or left to the universal driver's drawing function, with the reason
    // where the plug-in's answers give one.
    bool MakeCall(const CallContext& context, const DrawCall& call, std::string& error)
    {
        const std::size_t before = result_.unidrv.total();
        const std::size_t drawnBefore = result_.unidrv.drawing();
        CallAnswer answer;
        if (!MakeDrawCall(context, call, error, answer)) {
            return false;
        }
        const bool keep = records_ == CallRecords::Kept;
        CallOutcome outcome;
        outcome.kind = call.kind;
        outcome.left = result_.unidrv.drawing() > drawnBefore;
        if (call.kind == CallKind::Escape) {
            outcome.left = result_.unidrv.total() > before;
            if (keep) {
                outcome.detail = EscapeAnswer(answer, call.escapeCode);
            }
        } else if (outcome.left && call.kind == CallKind::Jpeg) {
            // The question is the host's, not the job's: what it makes reach the universal driver
            // is not counted.
            const UnidrvCallLog made = result_.unidrv;
            outcome.detail = JpegReason(context, answer);
            result_.unidrv = made;
        } else if (outcome.left && call.kind == CallKind::Bitmap) {
            outcome.detail = BitmapReason();
        }
        if (outcome.left) {
            CountLeft(call.kind);
        }
        if (keep) {
            outcome.where = call.where;
            outcome.name = call.escapeName;
            result_.calls.push_back(std::move(outcome));
        }
        return true;
    }

    void CountLeft(CallKind kind)
    {
        auto found = std::find_if(result_.left.begin(), result_.left.end(),
                                  [&](const auto& entry) { return entry.first == kind; });
        if (found == result_.left.end()) {
            result_.left.emplace_back(kind, 1);
        } else {
            ++found->second;
        }
    }

    // The answer and the output bytes in hexadecimal. The private DEVMODE's copy holds the held
    // job's user name and PIN, which release the job at the printer: their bytes are masked.
    static std::string EscapeAnswer(const CallAnswer& answer, ULONG code)
    {
        std::string text = "answered " + std::to_string(static_cast<LONG>(answer.escapeResult));
        if (!answer.escapeOutput.empty()) {
            // The zero bytes after the answer are room the escape left unused: counted, not shown.
            const std::vector<BYTE>& output = answer.escapeOutput;
            std::size_t shown = output.size();
            while (shown > 0 && output[shown - 1] == 0) {
                --shown;
            }
            shown = std::min(output.size(), shown + 1);
            const auto secret = [code](std::size_t at) {
                return code == PRIVESC_GET_PRIVATE_DEVMODE &&
                       std::any_of(std::begin(kPrivateDevmodeSecrets), std::end(kPrivateDevmodeSecrets),
                                   [at](const SecretBytes& field) {
                                       return at >= field.offset && at < field.offset + field.size;
                                   });
            };
            text += ", output";
            bool masked = false;
            char hex[4];
            for (std::size_t i = 0; i < shown; ++i) {
                if (secret(i)) {
                    text += " **";
                    masked = true;
                    continue;
                }
                std::snprintf(hex, sizeof hex, " %02X", output[i]);
                text += hex;
            }
            if (shown < output.size()) {
                text += " and " + std::to_string(output.size() - shown) + " more zero bytes";
            }
            if (masked) {
                text += " (the held job's user name and PIN masked as **)";
            }
        }
        return text;
    }

    // The plug-in's own check of the JPEG, asked the way an application asks before it sends one.
    std::string JpegReason(const CallContext& context, CallAnswer& answer)
    {
        if (answer.jpeg.empty() || context.ddi.queryDeviceSupport == nullptr) {
            return {};
        }
        const BOOL taken = context.ddi.queryDeviceSupport(context.surface, nullptr, nullptr, QDS_CHECKJPEGFORMAT,
                                                          static_cast<ULONG>(answer.jpeg.size()), answer.jpeg.data(),
                                                          0, nullptr);
        return taken ? "the plug-in's JPEG check takes it" : "the plug-in's JPEG check refused it";
    }

    std::string BitmapReason()
    {
        const std::vector<BYTE>& part = Current().devmode.privatePart;
        BYTE compression = 0;
        if (part.size() >= offsetof(PrivateDevmode, JobImageCompression) + 1) {
            compression = part[offsetof(PrivateDevmode, JobImageCompression)];
        }
        if (compression == 0) {
            return "image compression is off (JobImageCompression 0)";
        }
        return "with image compression on, the plug-in sent no JPEG: as JPEG it was not smaller than the bitmap";
    }

    EnabledDevice& Current() { return *devices_.back(); }

    std::unique_ptr<EnabledDevice> Enable(EnabledDevice* previous, std::string& error)
    {
        auto device = std::make_unique<EnabledDevice>();
        std::vector<const DevmodeSettings*> changes;
        changes.reserve(changes_.size());
        for (const DevmodeSettings& change : changes_) {
            changes.push_back(&change);
        }
        if (!BuildJobDevmode(loader_.plugin(), handle_, changes, printer_.forms, loader_.helper()->Settings(), snapshot_,
                             device->devmode, error)) {
            return nullptr;
        }
        Selections selections = loader_.helper()->Settings();
        SelectFromDevmode(device->devmode.dm, snapshot_, selections);
        loader_.helper()->SetSettings(std::move(selections));
        device->geometry = ComputeGeometry(device->devmode.dm, printer_);
        const std::vector<BYTE>& part = device->devmode.privatePart;
        if (part.size() > offsetof(PrivateDevmode, SuppressOutput) && part[offsetof(PrivateDevmode, SuppressOutput)] != 0) {
            result_.outputSuppressed = true;
        }
        device->unidrv = std::make_unique<UnidrvDevice>(loader_.plugin(), loader_.helper(), printer_.commands,
                                                        result_.unidrv);
        DEVOBJ& devobj = device->unidrv->devobj();
        devobj.hPrinter = handle_;
        devobj.hOEM = loader_.module();
        devobj.pPublicDM = &device->devmode.dm;
        devobj.pOEMDM = device->devmode.privatePart.data();
        DeviceVariables& variables = device->unidrv->variables();
        variables.copies = static_cast<DWORD>(device->devmode.dm.dmCopies > 0 ? device->devmode.dm.dmCopies : 1);
        variables.paperLength1200 = device->geometry.paperLength1200;
        variables.paperWidth1200 = device->geometry.paperWidth1200;
        variables.xResolution = static_cast<DWORD>(device->geometry.dpiX);
        variables.yResolution = static_cast<DWORD>(device->geometry.dpiY);

        GDIINFO gdi = MakeGdiInfo(device->geometry);
        DEVINFO devInfo{};
        std::vector<DRVFN> functions = UnidrvDdiFunctions();
        DRVENABLEDATA unidrv{PRINTER_OEMINTF_VERSION, static_cast<ULONG>(functions.size()), functions.data()};
        std::u16string name = printer_.name;
        PDEVOEM record = nullptr;
        const HRESULT hr = loader_.plugin()->EnablePDEV(&devobj, name.data(), 0, nullptr, sizeof gdi, &gdi,
                                                        sizeof devInfo, &devInfo, &unidrv, &record);
        if (FAILED(hr) || record == nullptr) {
            error = "EnablePDEV failed";
            return nullptr;
        }
        devobj.pdevOEM = record;
        device->surface = standin::GdiSurface::Device(&devobj, device->geometry.physical);
        if (previous != nullptr &&
            FAILED(loader_.plugin()->ResetPDEV(&previous->unidrv->devobj(), &devobj))) {
            Disable(*device);
            error = "ResetPDEV failed";
            return nullptr;
        }
        return device;
    }

    void Disable(EnabledDevice& device)
    {
        if (device.unidrv && device.unidrv->devobj().pdevOEM != nullptr) {
            loader_.plugin()->DisablePDEV(&device.unidrv->devobj());
            device.unidrv->devobj().pdevOEM = nullptr;
        }
    }

    // The page's changes are kept: every later reset applies on top of them.
    bool ResetDc(const DevmodeSettings& changes, std::string& error)
    {
        changes_.push_back(changes);
        return Reset(error);
    }

    // A new device with the DEVMODE of the changes kept, in place of the current one.
    bool Reset(std::string& error)
    {
        auto next = Enable(&Current(), error);
        if (!next) {
            return false;
        }
        Current().unidrv->Record("ResetDC");
        Disable(Current());
        devices_.push_back(std::move(next));
        return true;
    }

    const PrinterDescription& printer_;
    const JobDescription& job_;
    PluginLoader& loader_;
    HANDLE handle_;
    JobResult& result_;
    CallRecords records_;
    const SnapshotFeatures& snapshot_;
    DdiDispatch ddi_;
    std::size_t next_ = 0;  // the next document to start
    bool open_ = false;     // a document is open: the one before next_
    std::string which_;     // "document 2", for messages
    std::size_t page_ = 0;  // pages run of the open document (in its current copy)
    std::size_t copy_ = 1;  // the copy being played
    HostCopies copies_;     // the copies the host makes of the open document
    const PageSource* pages_ = nullptr;
    // The job's DEVMODE changes and every ResetDC's since, held here: a page that the reader has
    // dropped takes its reset's changes with it.
    std::vector<DevmodeSettings> changes_;
    std::size_t documentChanges_ = 0;  // how many of them stood when the open document started
    std::vector<std::unique_ptr<EnabledDevice>> devices_;
    // As the engine keeps them: one realisation of each font for the whole job.
    standin::GdiFontCache fonts_;
};

}  // namespace

const char* CallKindName(CallKind kind)
{
    switch (kind) {
    case CallKind::Escape:
        return "escape";
    case CallKind::FillPath:
        return "fillPath";
    case CallKind::StrokePath:
        return "strokePath";
    case CallKind::Rectangle:
        return "rectangle";
    case CallKind::Text:
        return "text";
    case CallKind::Jpeg:
        return "jpeg";
    case CallKind::Bitmap:
        return "bitmap";
    }
    return "call";
}

bool CollectSpoolJobs(HANDLE printer, JobResult& result, std::string& error)
{
    // Each document is a spooler job of its own; the output is all of them, in order.
    const std::vector<standin::SpoolJob> jobs = standin::HandleJobs(printer);
    for (const standin::SpoolJob& spooled : jobs) {
        result.spool.insert(result.spool.end(), spooled.bytes.begin(), spooled.bytes.end());
        result.spoolSize += spooled.size;
    }
    if (jobs.size() != result.jobIds.size()) {
        error = "the printer went away before the job's bytes were collected (" + std::to_string(jobs.size()) +
                " of " + std::to_string(result.jobIds.size()) + " spooler jobs left)";
        return false;
    }
    return true;
}

namespace {

bool RunJobPages(JobSession& session, const PrinterDescription& printer, const JobDescription& job,
                 const PageSource& pages, JobResult& result, std::string& error,
                 const std::filesystem::path& spoolFile, CallRecords records)
{
    result = JobResult{};
    if (!session.Prepare(printer, error)) {
        return false;
    }
    // The job's own handle: its jobs, its spool file and its bytes are its own, whatever other jobs
    // run on the same printer meanwhile.
    HANDLE handle = nullptr;
    std::u16string name = printer.name;
    if (!OpenPrinterW(name.data(), &handle, nullptr)) {
        error = "cannot open printer " + ToUtf8(printer.name);
        return false;
    }
    if (!spoolFile.empty() && !standin::SpoolToFile(handle, spoolFile)) {
        error = "cannot write " + spoolFile.string() + ": " + std::strerror(errno);
        ClosePrinter(handle);
        return false;
    }
    bool ok = false;
    {
        PluginLoader loader(session.load());
        if (!loader.Load()) {
            error = loader.error();
        } else {
            // As the universal driver's, every feature of the snapshot has a selection: its default
            // option unless the printer or the job selects another.
            // The snapshot is read once for the job: the run's DEVMODEs and selections use it too.
            const SnapshotFeatures snapshot = SnapshotFeaturesOf(printer);
            loader.helper()->SetSettings(DefaultSelections(snapshot));
            for (const auto& [feature, option] : printer.settings) {
                loader.helper()->SetSetting(feature, option);
            }
            for (const auto& [feature, option] : job.settings) {
                loader.helper()->SetSetting(feature, option);
            }
            try {
                JobRun run(printer, snapshot, job, loader, handle, result, records);
                ok = run.Run(pages, error);
            } catch (const DescriptionError& e) {
                error = e.what();  // a page's fault in the description, named by its place
            } catch (const std::exception& e) {
                error = std::string("the job stopped: ") + e.what();
            }
            loader.Unload();
        }
    }
    std::string collecting;
    if (!CollectSpoolJobs(handle, result, collecting) && ok) {
        error = collecting;
        ok = false;
    }
    if (!spoolFile.empty()) {
        result.spoolFile = spoolFile;
        if (!standin::EndSpoolToFile(handle) && ok) {
            error = std::string("the job's bytes cannot be written: ") + std::strerror(errno);
            ok = false;
        }
    }
    ClosePrinter(handle);
    return ok;
}

}  // namespace

bool RunJob(JobSession& session, const PrinterDescription& printer, const JobDescription& job, JobResult& result,
            std::string& error, const std::filesystem::path& spoolFile, CallRecords records)
{
    PageSource pages;
    pages.again = [&](std::size_t document, const PageUse& use) {
        for (const PageDescription& page : job.documents[document].pages) {
            if (!use(document, page)) {
                return false;
            }
        }
        return true;
    };
    pages.all = [&](const PageUse& use) {
        for (std::size_t d = 0; d < job.documents.size(); ++d) {
            if (!pages.again(d, use)) {
                return false;
            }
        }
        return true;
    };
    return RunJobPages(session, printer, job, pages, result, error, spoolFile, records);
}

bool RunJob(JobSession& session, const PrinterDescription& printer, const JobDescriptionReader& job,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile, CallRecords records)
{
    PageSource pages;
    pages.all = [&](const PageUse& use) {
        return job.ForEachPage([&](std::size_t document, PageDescription& page) { return use(document, page); });
    };
    pages.again = [&](std::size_t document, const PageUse& use) {
        return job.ForEachPageOf(document, [&](std::size_t at, PageDescription& page) { return use(at, page); });
    };
    return RunJobPages(session, printer, job.head(), pages, result, error, spoolFile, records);
}

bool RunJob(const PrinterDescription& printer, const JobDescription& job, const PluginLoadOptions& load,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile, CallRecords records)
{
    JobSession session(load);
    return RunJob(session, printer, job, result, error, spoolFile, records);
}

bool RunJob(const PrinterDescription& printer, const JobDescriptionReader& job, const PluginLoadOptions& load,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile, CallRecords records)
{
    JobSession session(load);
    return RunJob(session, printer, job, result, error, spoolFile, records);
}

}  // namespace host
