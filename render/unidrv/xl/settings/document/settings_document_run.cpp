#include "settings/document/settings_document_run.h"

#include <memory>

#include "capability/snapshot/core_helper_context.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/private_devmode.h"
#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_handler_support.h"
#include "settings/document/settings_pending_writes.h"
#include "settings/document/settings_root_tables.h"
#include "settings/raised_error.h"
#include "win/com.h"
#include "win/devmode.h"
#include "win/msxml.h"
#include "win/oleauto.h"
#include "win/spooler.h"
#include "win/wstring.h"

namespace {

// COM for the whole run: the lock document's element outlives the COM of its own loader.
class ComForRun {
public:
    ComForRun() : result_(CoInitialize(nullptr)) {}
    ~ComForRun()
    {
        if (result_ == S_OK || result_ == S_FALSE) {
            CoUninitialize();
        }
    }
    ComForRun(const ComForRun&) = delete;
    ComForRun& operator=(const ComForRun&) = delete;

private:
    HRESULT result_;
};

// The snapshot's owner context and lock source for the run, put back afterwards.
class SnapshotOwnerForRun {
public:
    SnapshotOwnerForRun(CoreHelperContext* owner, PrivateDevmode* lockSource)
        : snapshot_(owner != nullptr ? owner->GetGdlSnapshot() : nullptr)
    {
        if (snapshot_ != nullptr) {
            previousOwner_ = snapshot_->ownerContext;
            previousLockSource_ = snapshot_->lockSource;
            snapshot_->ownerContext = owner;
            snapshot_->lockSource = lockSource;
        }
    }
    ~SnapshotOwnerForRun()
    {
        if (snapshot_ != nullptr) {
            snapshot_->ownerContext = previousOwner_;
            snapshot_->lockSource = previousLockSource_;
        }
    }
    SnapshotOwnerForRun(const SnapshotOwnerForRun&) = delete;
    SnapshotOwnerForRun& operator=(const SnapshotOwnerForRun&) = delete;

private:
    GdlSnapshot* snapshot_;
    CoreHelperContext* previousOwner_ = nullptr;
    PrivateDevmode* previousLockSource_ = nullptr;
};

// The printer of the run: the caller's handle, or the printer the run opens by name, to
// administer it where the user may and otherwise for use.
class PrinterForRun {
public:
    explicit PrinterForRun(const SettingsDocumentRun& run) : handle_(run.printer)
    {
        if (handle_ != nullptr || run.printerName.empty()) {
            return;
        }
        std::u16string name = run.printerName;
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (OpenPrinterW(name.data(), &handle_, &administer) && handle_ != nullptr) {
            administrator_ = true;
        } else {
            PRINTER_DEFAULTSW use{nullptr, nullptr, PRINTER_ACCESS_USE};
            if (!OpenPrinterW(name.data(), &handle_, &use)) {
                handle_ = nullptr;
            }
        }
        owned_ = handle_ != nullptr;
    }
    ~PrinterForRun()
    {
        if (owned_) {
            ClosePrinter(handle_);
        }
    }
    PrinterForRun(const PrinterForRun&) = delete;
    PrinterForRun& operator=(const PrinterForRun&) = delete;

    HANDLE handle() const { return handle_; }
    bool administrator() const { return administrator_; }
    // A name was given and the printer could not be opened at all.
    bool missing(const SettingsDocumentRun& run) const { return handle_ == nullptr && !run.printerName.empty(); }

private:
    HANDLE handle_ = nullptr;
    bool owned_ = false;
    bool administrator_ = false;
};

DomRef<IXMLDOMDocument2> NewDocument()
{
    DomRef<IXMLDOMDocument2> document;
    CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                     reinterpret_cast<void**>(document.receive()));
    return document;
}

// The bytes of the text's UTF-8 form, counted up to the limit and one past it.
size_t Utf8Length(std::u16string_view text, size_t limit)
{
    size_t bytes = 0;
    for (size_t i = 0; i < text.size() && bytes <= limit; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

std::string Narrow(const WCHAR* text)
{
    std::string narrow;
    for (; text != nullptr && *text != 0; ++text) {
        narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    return narrow;
}

// Runs every row of the root table below the root element, with the lock document loaded for
// the run. Raised allocation failures end the run with their code.
void WalkRoot(const SettingsDocumentRun& run, const PrinterForRun& printer, DevmodeContext& devmode,
              IXMLDOMElement* root, BOOL write, BOOL lockAware, SettingsImportIssues* issues,
              SettingsPendingWrites* pendingWrites, SettingsDocumentResult& result)
{
    result.administrator = printer.administrator();
    DomRef<IXMLDOMElement> lockDocument;
    if (printer.handle() != nullptr) {
        IXMLDOMElement* element = nullptr;
        if (LoadPrinterLockSettings(printer.handle(), &element)) {
            lockDocument.reset(element);
            result.lockDocumentLoaded = true;
        }
    }
    SettingsXmlContext context;
    context.devmodeContext = &devmode;
    context.coreHelper = run.coreHelper;
    context.lockStatesFromLockDocument = run.lockStatesFromLockDocument;
    context.lockStatesFromDevmode = run.lockStatesFromDevmode;
    context.printer = printer.handle();
    context.flags = run.flags;
    context.issues = issues;
    context.administrator = printer.administrator() ? TRUE : FALSE;
    context.pendingWrites = pendingWrites;
    SnapshotOwnerForRun owner(run.coreHelper, devmode.privateDevmode);
    try {
        for (const SettingSchemaEntry* row = SettingsRootTable(run.root); row->handler != nullptr; ++row) {
            row->handler(&context, root, row->elementName, row->gpdKeyword, row->valueMap, row->childTable, write,
                         row->lockId, lockAware, lockDocument.get(), row->lockPath);
        }
    } catch (const RaisedError& error) {
        result.status = static_cast<HRESULT>(error.code);
        result.error = "the settings could not be processed (error " + std::to_string(error.code) + ")";
    } catch (const std::bad_alloc&) {
        result.status = E_OUTOFMEMORY;
        result.error = "out of memory";
    }
}

SettingsDocumentResult Failure(HRESULT status, std::string error)
{
    SettingsDocumentResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

}  // namespace

const SettingSchemaEntry* SettingsRootTable(SettingsRoot root)
{
    switch (root) {
    case SettingsRoot::Printer:
        return PrinterSettingsSchema;
    case SettingsRoot::LayoutDuplex:
        return LayoutDuplexSettingsSchema;
    case SettingsRoot::Quality:
        return QualitySettingsSchema;
    case SettingsRoot::Document:
        break;
    }
    return DocumentSettingsSchema;
}

const WCHAR* SettingsRootElementName(SettingsRoot root)
{
    switch (root) {
    case SettingsRoot::Printer:
        return u"PrinterSettings";
    case SettingsRoot::LayoutDuplex:
        return u"LayoutDuplexSettings";
    case SettingsRoot::Quality:
        return u"QualitySettings";
    case SettingsRoot::Document:
        break;
    }
    return u"DocumentSettings";
}

SettingsDocumentResult ExportSettingsDocument(const SettingsDocumentRun& run, std::u16string& text)
{
    ComForRun com;
    DomRef<IXMLDOMDocument2> document = NewDocument();
    if (!document) {
        return Failure(E_FAIL, "no XML document could be created");
    }
    ScopedBstr rootName(SettingsRootElementName(run.root));
    DomRef<IXMLDOMElement> root;
    if (document->createElement(rootName.get(), root.receive()) != S_OK || !root ||
        FAILED(document->appendChild(root.get(), nullptr))) {
        return Failure(E_FAIL, "the root element could not be created");
    }
    PrinterForRun printer(run);
    if (printer.missing(run)) {
        return Failure(E_FAIL, "the printer cannot be opened");
    }
    DevmodeContext devmode{run.publicDevmode, run.privateDevmode, run.devmodeFlags};
    SettingsDocumentResult result;
    WalkRoot(run, printer, devmode, root.get(), TRUE, FALSE, nullptr, nullptr, result);
    if (FAILED(result.status)) {
        return result;
    }
    ScopedBstr xml;
    if (FAILED(document->get_xml(xml.receive())) || xml.get() == nullptr) {
        return Failure(E_FAIL, "the document text could not be made");
    }
    text = xml.get();
    return result;
}

SettingsDocumentResult ImportSettingsDocument(const SettingsDocumentRun& run, std::u16string_view text,
                                              BOOL lockAware)
{
    if (Utf8Length(text, kMaxSettingsDocumentBytes) > kMaxSettingsDocumentBytes) {
        return Failure(E_INVALIDARG, "the document is larger than 4 MiB");
    }
    if (text.find(u"<!DOCTYPE") != std::u16string_view::npos) {
        return Failure(E_INVALIDARG, "the document has a document type declaration, which is not accepted");
    }
    ComForRun com;
    DomRef<IXMLDOMDocument2> document = NewDocument();
    if (!document) {
        return Failure(E_FAIL, "no XML document could be created");
    }
    const std::u16string copy(text);
    ScopedBstr xml(copy.c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (document->loadXML(xml.get(), &loaded) != S_OK || loaded != VARIANT_TRUE) {
        return Failure(E_INVALIDARG, "the document is not well-formed XML");
    }
    DomRef<IXMLDOMElement> root;
    ScopedBstr name;
    const WCHAR* expected = SettingsRootElementName(run.root);
    if (document->get_documentElement(root.receive()) != S_OK || !root ||
        FAILED(root->get_nodeName(name.receive())) || name.get() == nullptr || wcscmp(name.get(), expected) != 0) {
        return Failure(E_INVALIDARG, "the root element is <" + Narrow(name.get()) + ">, not <" + Narrow(expected) +
                                         ">");
    }

    // The whole walk runs on copies; they replace the originals only when every value was taken.
    DEVMODEW publicCopy{};
    auto privateCopy = std::make_unique<PrivateDevmode>();
    DevmodeContext devmode{nullptr, nullptr, run.devmodeFlags};
    if (run.publicDevmode != nullptr) {
        publicCopy = *run.publicDevmode;
        devmode.publicDevmode = &publicCopy;
    }
    if (run.privateDevmode != nullptr) {
        *privateCopy = *run.privateDevmode;
        devmode.privateDevmode = privateCopy.get();
    }
    if (run.coreHelper != nullptr && FAILED(run.coreHelper->BeginSelectionCopy())) {
        return Failure(E_FAIL, "the option selections could not be copied");
    }
    PrinterForRun printer(run);
    if (printer.missing(run)) {
        if (run.coreHelper != nullptr) {
            run.coreHelper->EndSelectionCopy(false);
        }
        return Failure(E_FAIL, "the printer cannot be opened");
    }
    // Printer data and the user's recent lists are written only once the run is kept.
    SettingsImportIssues issues;
    SettingsPendingWrites pendingWrites;
    SettingsDocumentResult result;
    WalkRoot(run, printer, devmode, root.get(), FALSE, lockAware, &issues, &pendingWrites, result);
    result.refused = std::move(issues.refused);
    result.ignored = std::move(issues.ignored);
    if (SUCCEEDED(result.status) && !result.refused.empty()) {
        result.status = E_INVALIDARG;
        result.error = "the document gives values that cannot be taken";
    }
    const bool keep = SUCCEEDED(result.status);
    if (run.coreHelper != nullptr) {
        run.coreHelper->EndSelectionCopy(keep);
    }
    if (keep) {
        pendingWrites.Apply();
        if (run.publicDevmode != nullptr) {
            *run.publicDevmode = publicCopy;
        }
        if (run.privateDevmode != nullptr) {
            *run.privateDevmode = *privateCopy;
        }
    } else {
        pendingWrites.Drop();
    }
    return result;
}
