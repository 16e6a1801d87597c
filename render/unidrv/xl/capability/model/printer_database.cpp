// The printer database object's life cycle, the database load and the model names.
#include "capability/model/printer_database.h"

#include "capability/cache/xml_stream.h"
#include "capability/document_layer/snapshot_document.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "settings/files/model_files.h"
#include "settings/files/sibling_files.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

// Loads the printer database from a file beside the module and settles which of its entries stands
// for the printer. Once loaded, the document is kept for the object's lifetime, and the name
// methods query it: DetectModelName starts from what the printer reports, and the canonicalizing
// methods turn an alias into the entry's own name. Most lookups elsewhere use modelName, so
// loading and naming come before patching. The generic-model tests compare modelName with the
// names of the two fallback models.
const XPath kPrinterEntries = XPath(kDatabaseRoot) + u"/PrinterAlias/Printer";

}  // namespace

// The snapshot is borrowed through a plain pointer, so the owner must outlive this object.
PrinterDatabase::PrinterDatabase(GdlSnapshotBase& owner) : printer(owner.printer), snapshot(&owner) {}

PrinterDatabase::~PrinterDatabase()
{
    UnloadBidiModule();
    modelName.reset();
    reportedName.reset();
    // The database is a counted reference owned by this object and is given back here. The
    // snapshot's document is not, since it belongs to the owner.
    if (database != nullptr) {
        database->Release();
        database = nullptr;
    }
}

// Returns a borrowed pointer without adding a reference, so callers must not release it. It is
// null without a snapshot.
IXMLDOMDocument2* PrinterDatabase::Document() const { return snapshot != nullptr ? snapshot->document : nullptr; }

HRESULT PrinterDatabase::LoadDatabase()
{
    if (snapshot == nullptr) {
        return E_FAIL;
    }
    DWORD needed = 0;
    // The first call has no buffer and is there to learn the size. E_OUTOFMEMORY is the expected
    // answer, and any other result means that there is no usable path.
    if (GetModuleSiblingFilePath(SiblingPrinterDatabase, nullptr, 0, &needed) != E_OUTOFMEMORY || needed == 0) {
        return E_FAIL;
    }
    std::u16string path(needed, u'\0');
    if (GetModuleSiblingFilePath(SiblingPrinterDatabase, path.data(), needed, &needed) != S_OK) {
        return E_FAIL;
    }
    // Cuts the string at the first null character, since the buffer can be longer than the path.
    // Nine characters and a terminator in a buffer of ten leave a size of nine.
    path.resize(path.find(u'\0') == std::u16string::npos ? path.size() : path.find(u'\0'));
    return LoadDatabaseFile(path);
}

HRESULT PrinterDatabase::LoadDatabaseFile(const std::u16string& path)
{
    // A loaded database is kept and the new path ignored, so repeated calls are cheap but cannot
    // switch files.
    if (database != nullptr) {
        return S_OK;
    }
    if (snapshot == nullptr) {
        return E_FAIL;
    }
    XMLStream* stream = nullptr;
    CreateSnapshotStream(&stream);
    if (stream == nullptr) {
        return E_FAIL;
    }
    stream->SetFileName(path.c_str());
    HRESULT result = CreateXmlDocument(*snapshot, &database);
    if (result == S_OK && database != nullptr) {
        // The load must be finished when load() returns, because its result and the root element
        // are checked right after it.
        database->put_async(VARIANT_FALSE);
        database->put_validateOnParse(VARIANT_FALSE);
        database->put_resolveExternals(VARIANT_FALSE);
        ScopedVariant source = ScopedVariant::FromUnknown(stream);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        // MSXML returns S_FALSE for a document that it cannot parse, so comparing the result with
        // S_OK covers that case as well.
        result = database->load(source.get(), &loaded);
    } else if (result == S_OK) {
        result = E_FAIL;
    }
    if (result == S_OK) {
        // MSXML 3 selects nodes with its older pattern language by default. The property must be
        // set before the first query, which is the root check just below.
        ScopedBstr property(u"SelectionLanguage");
        ScopedVariant language = ScopedVariant::FromString(u"XPath");
        database->setProperty(property.get(), language.get());
        // Well-formed XML of another kind is no database: taken as one, it would patch nothing
        // and still have the family snapshot cached as a generic model.
        if (!NodeExists(database, XPath(u"/PrinterDatabase"))) {
            result = E_FAIL;
        }
    }
    // A document that failed must not stay in the field, because a non-null database counts as
    // loaded and would block another attempt.
    if (result != S_OK && database != nullptr) {
        database->Release();
        database = nullptr;
    }
    stream->Release();
    return result;
}

// Both names start out equal. DetectModelName can part them later, when the printer reports an
// alias.
void PrinterDatabase::SetModelName(std::u16string_view name)
{
    modelName = std::u16string(name);
    reportedName = std::u16string(name);
}

// An entry's own name goes before an alias, so a name used as both finds the entry that bears it.
// The flag is set whenever no entry comes back, which includes a name that is simply unknown.
DomRef<IXMLDOMNode> PrinterDatabase::FindPrinterEntry(std::u16string_view name, bool* queryFailed)
{
    DomRef<IXMLDOMNode> entry = SelectNode(database, kPrinterEntries.With(kNameIs, name));
    if (!entry) {
        entry = SelectNode(database, kPrinterEntries.With(u"[Alias[attribute::name=%s]]", name));
    }
    if (queryFailed != nullptr) {
        *queryFailed = !entry;
    }
    return entry;
}

HRESULT PrinterDatabase::DetectModelName()
{
    if ((getPrinterSeries == nullptr && getPrinterModel == nullptr) || bidiInstance == 0 || database == nullptr) {
        return S_OK;
    }
    const std::optional<std::u16string> name = ReportedText();
    if (!name) {
        return S_OK;
    }
    // The reported name is kept even when the database does not know it, while modelName changes
    // just on a match. If the printer reports alias B of entry A, modelName becomes A, and
    // reportedName and decidingName become B.
    reportedName = *name;
    DomRef<IXMLDOMNode> entry = FindPrinterEntry(*name, nullptr);
    if (!entry) {
        return S_OK;
    }
    const std::optional<std::u16string> canonical = ReadAttribute(entry.get(), u"name");
    if (canonical) {
        modelName = *canonical;
        decidingName = *name;
    }
    return S_OK;
}

// Replaces an alias by the name of its entry. An empty name or a missing database counts as
// success and leaves the name alone; false means that no usable entry was found, and the name is
// unchanged then too.
bool PrinterDatabase::CanonicalizeModelName(std::u16string& name)
{
    if (name.empty()) {
        return true;
    }
    if (database == nullptr) {
        return true;
    }
    bool failed = false;
    DomRef<IXMLDOMNode> entry = FindPrinterEntry(name, &failed);
    if (failed) {
        return false;
    }
    const std::optional<std::u16string> canonical = ReadAttribute(entry.get(), u"name");
    // One character is reserved for the terminator: with a buffer of 64 characters, a name of 63
    // would pass and one of 64 would be refused.
    if (!canonical || canonical->size() >= kModelNameBufferChars) {
        return false;
    }
    name = *canonical;
    return true;
}

void PrinterDatabase::CanonicalizeStoredModelName()
{
    if (!modelName || database == nullptr) {
        return;
    }
    std::u16string name = *modelName;
    // A stored name that the database does not know stays in place.
    if (CanonicalizeModelName(name)) {
        modelName = name;
    }
}

// True when the database knows the generic mono model but not the generic colour one. Without a
// database both lookups succeed, so the answer is false.
bool PrinterDatabase::IsMonoOnlyDatabase()
{
    if (snapshot == nullptr) {
        return false;
    }
    if (snapshot->HasDriverCollection()) {
        LoadDatabase();
    }
    std::u16string mono(kGenericMonoModelName);
    std::u16string color(kGenericColorModelName);
    return CanonicalizeModelName(mono) && !CanonicalizeModelName(color);
}

bool PrinterDatabase::IsGenericColorModel()
{
    // With no model decided, colour is assumed unless the database has just the mono model.
    if (!modelName) {
        return !IsMonoOnlyDatabase();
    }
    return DecidedGenericModel() == GenericModel::Color;
}

PrinterDatabase::GenericModel PrinterDatabase::DecidedGenericModel()
{
    if (!modelName) {
        return GenericModel::None;
    }
    // The fallback's name, the database's name of the generic model, or the entry that the
    // database lists the fallback's name under.
    const auto names = [this](std::u16string_view fallback, std::u16string_view databaseName) {
        std::u16string canonical(fallback);
        // The result can be ignored: on failure canonical still holds the fallback's name, which
        // is compared anyway.
        CanonicalizeModelName(canonical);
        return *modelName == fallback || *modelName == databaseName || *modelName == canonical;
    };
    // Colour is tested first, so it wins if the database were to lead both fallback names to one
    // entry.
    if (names(kGenericColorModel, kGenericColorModelName)) {
        return GenericModel::Color;
    }
    if (names(kGenericMonoModel, kGenericMonoModelName)) {
        return GenericModel::Mono;
    }
    return GenericModel::None;
}
