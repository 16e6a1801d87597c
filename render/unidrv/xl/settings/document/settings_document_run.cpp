/*
 * Writes printer settings out as an XML document, or reads such a document back into the devmodes
 * and option selections, by running one schema table over a DOM root element. Both directions meet
 * in WalkRoot, which loads the lock document, fills the context and calls the handler of each row.
 * Export walks the caller's devmodes directly. Import first checks size, form, root name and value
 * lengths, then walks copies and hands them over only if the walk succeeded and refused nothing.
 * Scope objects hold COM, the printer handle and the snapshot's owner, so early returns undo them
 * too.
 */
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
#include "win/text.h"
#include "win/wstring.h"

namespace {

// COM for the whole run: the lock document's element outlives the COM of its own loader.
class ComForRun {
public:
    // The result is kept because the destructor needs it. The import and export functions create
    // this object before their DOM references, so those are released while COM is still up.
    ComForRun() : result_(CoInitialize(nullptr)) {}
    ~ComForRun()
    {
        // S_FALSE means that COM was already initialized on this thread, and that call too must be
        // balanced. A failure, such as a thread already in another apartment mode, must not be.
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
    // With no owner there is no snapshot, and both the constructor and the destructor then leave
    // everything alone.
    SnapshotOwnerForRun(CoreHelperContext* owner, PrivateDevmode* lockSource)
        : snapshot_(owner != nullptr ? owner->GetGdlSnapshot() : nullptr)
    {
        if (snapshot_ != nullptr) {
            // The old values are saved before they are overwritten, so a run started inside
            // another one gives the outer run its owner and lock source back.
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
    // A caller's handle is used as it is: it stays the caller's to close, and administrator()
    // remains false for it, since the rights behind it are not tested.
    explicit PrinterForRun(const SettingsDocumentRun& run) : handle_(run.printer)
    {
        if (handle_ != nullptr || run.printerName.empty()) {
            return;
        }
        // OpenPrinterW takes a pointer to writable text, so it gets a copy of the name and not the
        // run's own string.
        std::u16string name = run.printerName;
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (OpenPrinterW(name.data(), &handle_, &administer) && handle_ != nullptr) {
            administrator_ = true;
        } else {
            // Full access was denied or failed, so the printer is asked for again with the right
            // to print alone. Success here leaves administrator_ false, which WalkRoot passes on
            // as an ordinary user.
            PRINTER_DEFAULTSW use{nullptr, nullptr, PRINTER_ACCESS_USE};
            if (!OpenPrinterW(name.data(), &handle_, &use)) {
                handle_ = nullptr;
            }
        }
        // Reached only when this object opened the printer itself, so a caller's handle is not
        // marked for closing.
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
    // A failed creation leaves the reference empty, and the callers test for that instead of a
    // status. COM must already be initialized on the thread.
    CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                     reinterpret_cast<void**>(document.receive()));
    return document;
}

// The bytes of the text's UTF-8 form, counted up to the limit and one past it.
size_t Utf8Length(std::u16string_view text, size_t limit)
{
    size_t bytes = 0;
    // Counting stops once the limit is passed, so an oversized text is not scanned to its end; the
    // caller only compares the result with the limit.
    for (size_t i = 0; i < text.size() && bytes <= limit; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // A high surrogate and the unit after it form one character of four bytes, so both
            // units are consumed. D83D DE00 counts 4; without the extra step it would count 7. A
            // high surrogate at the very end falls through to 3.
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// The offset of the first byte that starts no well-formed UTF-8 character (overlong forms,
// surrogates and values past U+10FFFF included); npos when every byte is UTF-8.
size_t FirstNonUtf8Byte(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        // These bounds apply to the second byte alone; the lead byte narrows them where the full
        // range would admit an invalid character. Later bytes are held to 80 to BF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 the second byte starts at A0, since E0 A0 80 is U+0800 and anything lower
            // fits in two bytes. After ED it ends at 9F, since ED 9F BF is U+D7FF and the
            // surrogates follow.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 90 80 80 is U+10000, the first character that needs four bytes, and F4 8F BF BF
            // is U+10FFFF, the last one there is.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        // A character cut off by the end of the input is reported at its lead byte. The test also
        // keeps the loop below inside the view.
        if (i + length > bytes.size()) {
            return i;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return i;
            }
        }
        i += length;
    }
    return std::string_view::npos;
}

// The encoding that the document's XML declaration names; empty without a declaration or without
// an encoding in it.
std::string DeclaredEncoding(std::string_view bytes)
{
    // The declaration counts only at the very start, so a byte order mark must already be gone
    // when this is called.
    if (bytes.substr(0, 5) != "<?xml") {
        return {};
    }
    // Without a closing "?>" the find gives npos and the whole text is taken as the declaration.
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) {
        return {};
    }
    // Steps over the eight letters of "encoding". In encoding = 'utf-8' the spaces around the
    // equals sign are skipped, the single quote is remembered, and utf-8 is returned.
    size_t at = name + 8;
    const auto skipSpaces = [&] {
        while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t' ||
                                           declaration[at] == '\r' || declaration[at] == '\n')) {
            ++at;
        }
    };
    skipSpaces();
    if (at >= declaration.size() || declaration[at] != '=') {
        return {};
    }
    ++at;
    skipSpaces();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
        return {};
    }
    const char quote = declaration[at++];
    const size_t end = declaration.find(quote, at);
    // The value ends at the same kind of quote that opened it; if that is missing, the rest of the
    // declaration is returned.
    return std::string(declaration.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

bool IsUtf8Name(const std::string& encoding)
{
    // The length test rejects longer names that merely begin with UTF-8, because the comparison
    // looks at five characters. Case does not matter.
    return encoding.size() == 5 && _strnicmp(encoding.c_str(), "UTF-8", 5) == 0;
}

// A name from the document in a message: ASCII as it is, anything else as "?", a long one cut.
std::string Narrow(const WCHAR* text, size_t shown = 40)
{
    std::string narrow;
    for (; text != nullptr && *text != 0 && narrow.size() < shown; ++text) {
        narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    if (text != nullptr && *text != 0) {
        narrow += "...";
    }
    return narrow;
}

// Why the document did not load, where the parser says: "the document is not well-formed XML at
// line 3, column 7: <the parser's reason>".
std::string ParseFailure(IXMLDOMDocument2* document)
{
    std::string message = "the document is not well-formed XML";
    DomRef<IXMLDOMParseError> fault;
    LONG line = 0;
    LONG column = 0;
    ScopedBstr reason;
    // Position and reason are added only where the parser supplies them, so the plain sentence
    // remains when it offers nothing.
    if (document->get_parseError(fault.receive()) != S_OK || !fault) {
        return message;
    }
    if (fault->get_line(&line) == S_OK && fault->get_linepos(&column) == S_OK && line > 0) {
        message += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    if (fault->get_reason(reason.receive()) == S_OK && reason.get() != nullptr && reason.get()[0] != 0) {
        message += ": " + Narrow(reason.get(), 200);
    }
    return message;
}

// Runs every row of the root table below the root element, with the lock document loaded for
// the run. Raised allocation failures end the run with their code.
void WalkRoot(const SettingsDocumentRun& run, const PrinterForRun& printer, DevmodeContext& devmode,
              IXMLDOMElement* root, BOOL write, BOOL lockAware, SettingsImportIssues* issues,
              SettingsPendingWrites* pendingWrites, SettingsDocumentResult& result)
{
    result.administrator = printer.administrator();
    DomRef<IXMLDOMElement> lockDocument;
    // Without a printer there is no lock document, and the handlers then receive a null element
    // for it. A failed load is not an error of the run either; lockDocumentLoaded tells the caller
    // which case it was.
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
    // Without a printer both this and administrator are FALSE, so the pair has three states. A
    // handle supplied by the caller counts as an ordinary user.
    context.ordinaryUser = printer.handle() != nullptr && !printer.administrator() ? TRUE : FALSE;
    context.pendingWrites = pendingWrites;
    // Stands outside the try block, so the snapshot is restored after a normal walk and after a
    // caught error alike.
    SnapshotOwnerForRun owner(run.coreHelper, devmode.privateDevmode);
    try {
        // The table is read up to the row with a null handler. The same rows serve both
        // directions: write is TRUE for export and FALSE for import, and each handler gets it
        // along with its row's columns.
        for (const SettingSchemaEntry* row = SettingsRootTable(run.root); row->handler != nullptr; ++row) {
            row->handler(&context, root, row->elementName, row->gpdKeyword, row->valueMap, row->childTable, write,
                         row->lockId, lockAware, lockDocument.get(), row->lockPath);
        }
    } catch (const RaisedError& error) {
        // The exception stops here and becomes a status, because import still has to end the
        // selection copy and drop its pending writes afterwards.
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

// Notes every `value` attribute (its name in any case, as the handlers read it) longer than the
// handlers read whole, in document order. The walk keeps its own stack: a document's depth cannot
// exhaust the thread's.
void NoteOverlongValues(IXMLDOMElement* root, std::vector<std::string>& refused)
{
    std::vector<DomRef<IXMLDOMNode>> pending;
    DomRef<IXMLDOMNode> first;
    if (root == nullptr || FAILED(root->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(first.receive()))) ||
        !first) {
        return;
    }
    pending.push_back(std::move(first));
    while (!pending.empty()) {
        // The reference is moved out before pop_back destroys its slot. A node without an
        // attribute map skips the next block but still has its children visited.
        DomRef<IXMLDOMNode> node = std::move(pending.back());
        pending.pop_back();
        DomRef<IXMLDOMNamedNodeMap> attributes;
        LONG count = 0;
        if (SUCCEEDED(node->get_attributes(attributes.receive())) && attributes &&
            SUCCEEDED(attributes->get_length(&count))) {
            for (LONG index = 0; index < count; ++index) {
                DomRef<IXMLDOMNode> attribute;
                ScopedBstr name;
                ScopedBstr text;
                // Comparing with S_OK matters, since the DOM answers S_FALSE, which is no failure
                // code, when there is no item at the index.
                if (attributes->get_item(index, attribute.receive()) != S_OK || !attribute ||
                    FAILED(attribute->get_nodeName(name.receive())) || name.get() == nullptr ||
                    _wcsicmp(name.get(), u"value") != 0 || FAILED(attribute->get_text(text.receive()))) {
                    continue;
                }
                // A value of exactly the limit is accepted; one character more is noted. The scan
                // continues afterwards, so one run reports all such values it can read.
                if (text.length() > kSettingsMaxValueChars) {
                    ScopedBstr element;
                    node->get_nodeName(element.receive());
                    refused.push_back(Narrow(element.get()) + ": a value of " + std::to_string(text.length()) +
                                      " characters is longer than the " + std::to_string(kSettingsMaxValueChars) +
                                      " a value may hold");
                }
            }
        }
        DomRef<IXMLDOMNodeList> children;
        LONG length = 0;
        if (FAILED(node->get_childNodes(children.receive())) || !children || FAILED(children->get_length(&length))) {
            continue;
        }
        // Pushed last to first, so that the notes follow the document's order.
        for (LONG index = length - 1; index >= 0; --index) {
            DomRef<IXMLDOMNode> child;
            DOMNodeType type = NODE_INVALID;
            // Text, comments and other nodes are passed over, as only elements carry attributes.
            if (children->get_item(index, child.receive()) == S_OK && child &&
                SUCCEEDED(child->get_nodeType(&type)) && type == NODE_ELEMENT) {
                pending.push_back(std::move(child));
            }
        }
    }
}

}  // namespace

// Document leaves the switch and shares the final return, so a value outside the four cases would
// also get the document table.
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

// Must stay in step with SettingsRootTable: export gives the root this name and import demands it,
// so a mismatch would pair a document with the wrong table.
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

// The output text is assigned on success alone; after any failure it still holds what the caller
// passed in.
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
    // Writing into the document needs no issue list and no pending writes, so both are null, and
    // locks are not consulted through lockAware.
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
    // The limit is in UTF-8 bytes although the text is UTF-16: a text of 2 million units at three
    // bytes each is too large.
    if (Utf8Length(text, kMaxSettingsDocumentBytes) > kMaxSettingsDocumentBytes) {
        return Failure(E_INVALIDARG, "the document is larger than 4 MiB");
    }
    // Searches the whole text, so the same characters inside a comment or a value are refused as
    // well. Without this declaration a document cannot define entities, and its values cannot
    // expand beyond the size just checked.
    if (text.find(u"<!DOCTYPE") != std::u16string_view::npos) {
        return Failure(E_INVALIDARG, "the document has a document type declaration, which is not accepted");
    }
    ComForRun com;
    DomRef<IXMLDOMDocument2> document = NewDocument();
    if (!document) {
        return Failure(E_FAIL, "no XML document could be created");
    }
    // The whole length-counted text: a NUL inside it is a fault of the document, not its end.
    ScopedBstr xml;
    xml.reset(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    // A null string is a memory failure only if there was text to copy; an empty text goes on to
    // the parser.
    if (xml.get() == nullptr && !text.empty()) {
        return Failure(E_OUTOFMEMORY, "out of memory");
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // A parse fault comes back as S_FALSE, which SUCCEEDED would accept, so both the exact code
    // and the flag are tested.
    if (document->loadXML(xml.get(), &loaded) != S_OK || loaded != VARIANT_TRUE) {
        return Failure(E_INVALIDARG, ParseFailure(document.get()));
    }
    DomRef<IXMLDOMElement> root;
    ScopedBstr name;
    const WCHAR* expected = SettingsRootElementName(run.root);
    // The comparison respects case, as XML names do. If the name could not be read, the message
    // shows it as empty.
    if (document->get_documentElement(root.receive()) != S_OK || !root ||
        FAILED(root->get_nodeName(name.receive())) || name.get() == nullptr || wcscmp(name.get(), expected) != 0) {
        return Failure(E_INVALIDARG, "the root element is <" + Narrow(name.get()) + ">, not <" + Narrow(expected) +
                                         ">");
    }

    std::vector<std::string> overlong;
    // Done before any copy or printer is opened, so an overlong value ends the import with nothing
    // to undo.
    NoteOverlongValues(root.get(), overlong);
    if (!overlong.empty()) {
        SettingsDocumentResult result = Failure(E_INVALIDARG, "the document gives values that cannot be taken");
        result.refused = std::move(overlong);
        return result;
    }

    // The whole walk runs on copies; they replace the originals only when every value was taken.
    DEVMODEW publicCopy{};
    auto privateCopy = std::make_unique<PrivateDevmode>();
    // The pointers stay null where the caller gave no devmode, so the handlers see it as absent
    // and not as a zeroed one.
    DevmodeContext devmode{nullptr, nullptr, run.devmodeFlags};
    if (run.publicDevmode != nullptr) {
        // Copies the fixed DEVMODEW structure only; private driver data behind it is not included
        // and is carried by the separate private copy.
        publicCopy = *run.publicDevmode;
        devmode.publicDevmode = &publicCopy;
    }
    if (run.privateDevmode != nullptr) {
        *privateCopy = *run.privateDevmode;
        devmode.privateDevmode = privateCopy.get();
    }
    // From here on each way out must call EndSelectionCopy, as the missing-printer branch and the
    // end of the walk do.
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
    // The walk can finish without an error and still have refused values, which fails the import
    // as a whole. Ignored values are reported but do not prevent keeping the result.
    if (SUCCEEDED(result.status) && !result.refused.empty()) {
        result.status = E_INVALIDARG;
        result.error = "the document gives values that cannot be taken";
    }
    const bool keep = SUCCEEDED(result.status);
    // One decision governs all the state: the selections, the pending writes and both devmodes are
    // kept together or dropped together.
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

SettingsDocumentResult ImportSettingsDocumentUtf8(const SettingsDocumentRun& run, std::string_view bytes,
                                                  BOOL lockAware)
{
    // The three spare bytes leave room for a byte order mark. A document without one that uses
    // them passes here and is refused by the exact count in ImportSettingsDocument.
    if (bytes.size() > kMaxSettingsDocumentBytes + 3) {
        return Failure(E_INVALIDARG, "the document is larger than 4 MiB");
    }
    // Removed before the checks, since the declaration must be found at the start. Offsets in the
    // message below therefore count from after the mark.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    const size_t bad = FirstNonUtf8Byte(bytes);
    if (bad != std::string_view::npos) {
        return Failure(E_INVALIDARG, "the document is not UTF-8: byte " + std::to_string(bad) +
                                         " starts no UTF-8 character");
    }
    std::string encoding = DeclaredEncoding(bytes);
    // A missing encoding is accepted, because XML without one is taken as UTF-8.
    if (!encoding.empty() && !IsUtf8Name(encoding)) {
        for (char& c : encoding) {
            c = c >= 0x20 && c < 0x7F ? c : '?';
        }
        return Failure(E_INVALIDARG, "the document declares the encoding \"" + encoding +
                                         "\"; a settings document is read as UTF-8 only");
    }
    std::u16string text;
    // MultiByteToWideChar fails on a length of zero, so an empty document skips it and is left to
    // the parser.
    if (!bytes.empty()) {
        // The first call only measures; the second fills a buffer of exactly that size and must
        // report the same count. The size check above keeps the cast to int in range.
        const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                              static_cast<int>(bytes.size()), nullptr, 0);
        text.resize(static_cast<size_t>(units > 0 ? units : 0));
        if (units <= 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                              static_cast<int>(bytes.size()), text.data(), units) != units) {
            return Failure(E_INVALIDARG, "the document is not UTF-8");
        }
    }
    return ImportSettingsDocument(run, text, lockAware);
}
