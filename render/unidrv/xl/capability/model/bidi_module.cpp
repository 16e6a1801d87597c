// The bidirectional DLL that asks the attached printer for its model. It is loaded only by the
// full path beside Parvex (never by a bare name, which the search order could resolve to another
// file), with its own folder for its dependencies, and is always freed with every instance.
#include <cstring>

#include "capability/model/printer_database.h"
#include "capability/snapshot/gdl_snapshot_base.h"
#include "settings/files/sibling_files.h"
#include "win/errors.h"
#include "win/modules.h"

namespace {

// Both null and INVALID_HANDLE_VALUE stand for "no printer".
bool IsUsablePrinter(HANDLE printer) { return printer != nullptr && printer != INVALID_HANDLE_VALUE; }

// "X:\..." or "\\server\...".
bool IsFullPath(std::u16string_view path)
{
    // The length is tested first so that the three characters can be indexed. "C:\x" passes;
    // "C:x", which depends on the drive's current folder, does not.
    const bool drive = path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
                       path[1] == u':' && path[2] == u'\\';
    // The third character must begin a server name, which keeps out the "\\?\" and "\\.\"
    // prefixes.
    const bool share = path.size() >= 3 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\' && path[2] != u'?' &&
                       path[2] != u'.';
    return drive || share;
}

template <typename Proc>
Proc LookUp(HMODULE module, const char* name)
{
    FARPROC address = GetProcAddress(module, name);
    if (address == nullptr) {
        return nullptr;
    }
    Proc proc = nullptr;
    static_assert(sizeof(proc) == sizeof(address));
    // The pointer's bytes are copied instead of cast between unrelated function types; the
    // assertion above keeps the two sizes equal.
    std::memcpy(&proc, &address, sizeof(proc));
    return proc;
}

// The DLL's text copied at once: at most kMaxBidiNameChars characters before the terminator;
// a longer or unterminated text counts as none.
std::optional<std::u16string> CopyBidiText(const WCHAR* text)
{
    if (text == nullptr) {
        return std::nullopt;
    }
    // The bound is inclusive so that a text of exactly kMaxBidiNameChars characters still has its
    // terminator found. Nothing past that index is read. An empty text gives an empty string, not
    // none.
    for (size_t i = 0; i <= kMaxBidiNameChars; ++i) {
        if (text[i] == u'\0') {
            return std::u16string(text, i);
        }
    }
    return std::nullopt;
}

}  // namespace

// Comes first: the exports are resolved from the module loaded here, and the queries use the
// instance created here. A second call does nothing while a module is held.
void PrinterDatabase::LoadBidiModule()
{
    if (bidiModule != nullptr || !IsUsablePrinter(printer)) {
        return;
    }
    WCHAR path[kModelNameBufferChars] = {};
    DWORD needed = 0;
    if (GetModuleSiblingFilePath(SiblingBidiDll, path, kModelNameBufferChars, &needed) != S_OK || path[0] == u'\0' ||
        !IsFullPath(path)) {
        return;
    }
    bidiModule = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (bidiModule == nullptr) {
        return;
    }
    // The module stays loaded even when the export is missing or no instance results; ReportedText
    // then gives none, and UnloadBidiModule still frees the library.
    const auto getInstance = LookUp<GetBidiInstanceProc>(bidiModule, "GetBidiInstance");
    if (getInstance != nullptr) {
        const ULONG_PTR context =
            snapshot != nullptr && snapshot->ownerContext != nullptr ? reinterpret_cast<ULONG_PTR>(snapshot->ownerContext)
                                                                     : 0;
        bidiInstance = getInstance(printer, context);
    }
}

// An export that the DLL lacks leaves its pointer null, which the queries test before calling.
void PrinterDatabase::ResolveBidiExports()
{
    if (bidiModule == nullptr) {
        return;
    }
    getPrinterModel = LookUp<GetBidiTextProc>(bidiModule, "GetPrinterModel");
    getPrinterSeries = LookUp<GetBidiTextProc>(bidiModule, "GetPrinterSeries");
    isColorPrinter = LookUp<GetBidiFlagProc>(bidiModule, "IsColorPrinter");
    isBidiAvailable = LookUp<GetBidiFlagProc>(bidiModule, "IsBidiAvailable");
}

std::optional<std::u16string> PrinterDatabase::ReportedText()
{
    if (bidiInstance == 0) {
        return std::nullopt;
    }
    // The series is preferred to the model. An empty series text is still returned and ends the
    // search, whereas an empty model counts as none.
    if (getPrinterSeries != nullptr) {
        std::optional<std::u16string> series = CopyBidiText(getPrinterSeries(bidiInstance));
        if (series) {
            return series;
        }
    }
    if (getPrinterModel != nullptr) {
        std::optional<std::u16string> model = CopyBidiText(getPrinterModel(bidiInstance));
        if (model && !model->empty()) {
            return model;
        }
    }
    return std::nullopt;
}

bool PrinterDatabase::PrinterAnswers()
{
    // Only an answer of exactly 1 counts as yes; other non-zero values do not.
    return isBidiAvailable != nullptr && isBidiAvailable(bidiInstance) == 1;
}

void PrinterDatabase::UnloadBidiModule()
{
    if (bidiModule == nullptr) {
        return;
    }
    // The instance has to be freed while the DLL's code is still mapped, so this precedes
    // FreeLibrary. Afterwards the export pointers would lead into unloaded code, so they are
    // cleared, and the null module lets LoadBidiModule start afresh.
    const auto freeInstance = LookUp<FreeBidiInstanceProc>(bidiModule, "FreeBidiInstance");
    if (freeInstance != nullptr && bidiInstance != 0) {
        freeInstance(bidiInstance);
    }
    bidiInstance = 0;
    FreeLibrary(bidiModule);
    bidiModule = nullptr;
    getPrinterModel = nullptr;
    getPrinterSeries = nullptr;
    isColorPrinter = nullptr;
    isBidiAvailable = nullptr;
}
