/*
 * Backs a settings run with one printer's state: option selections live in the core helper, the
 * capability tree in a parsed snapshot, and the PostScript memory in a plain field. The
 * constructor throws on an unreadable snapshot, so no half-built context exists.
 * BeginSelectionCopy must come before EndSelectionCopy, which can put selections and memory back
 * together.
 */
#include "settings_core_context.h"

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "descriptions/input_file.h"
#include "descriptions/json_fields.h"
#include "settings/forms/printer_form_list.h"
#include "descriptions/utf_text.h"
#include "win/errors.h"

namespace host {

namespace {

std::unique_ptr<GdlSnapshot> ParseSnapshot(const std::filesystem::path& file)
{
    std::unique_ptr<GdlTree> tree = GdlTree::Parse(ToUtf16(ReadInputFile(file, kSnapshotInput)));
    if (tree == nullptr) {
        throw DescriptionError(file.string() + ": the snapshot cannot be read as a GDL snapshot");
    }
    auto snapshot = std::make_unique<GdlSnapshot>();
    // The snapshot takes over the raw pointer and is flagged as its owner, so the unique_ptr has
    // to let go here.
    snapshot->tree = tree.release();
    snapshot->ownsTree = 1;
    return snapshot;
}

}  // namespace

SettingsCoreContext::SettingsCoreContext(const std::filesystem::path& snapshot,
                                         const std::map<std::string, std::string>& settings, HANDLE printer,
                                         DWORD postScriptMemory)
    : helper_(CoreHelper::FromSnapshot(snapshot, settings)),
      snapshot_(ParseSnapshot(snapshot)),
      postScriptMemory_(postScriptMemory)
{
    // Without a printer handle forms_ stays null, and GetPrinterFormList then returns null.
    if (printer != nullptr) {
        forms_ = std::make_unique<PrinterFormList>();
        forms_->includeBuiltInForms = true;
        forms_->Load(printer, nullptr, nullptr, 0);
    }
}

// Defined here, where PrinterFormList is complete, because unique_ptr needs the full type to
// delete it.
SettingsCoreContext::~SettingsCoreContext() = default;

HRESULT SettingsCoreContext::BuildSharedTree(std::u16string_view)
{
    return E_NOTIMPL;
}

HRESULT SettingsCoreContext::GetPostScriptMemory(DWORD* kilobytes)
{
    if (kilobytes == nullptr) {
        return E_INVALIDARG;
    }
    *kilobytes = postScriptMemory_;
    // Zero means no value is known: it is still stored in the caller's variable, but the call
    // reports failure.
    return postScriptMemory_ != 0 ? S_OK : E_FAIL;
}

HRESULT SettingsCoreContext::SetPostScriptMemory(DWORD kilobytes)
{
    if (kilobytes == 0) {
        return E_INVALIDARG;
    }
    postScriptMemory_ = kilobytes;
    return S_OK;
}

HRESULT SettingsCoreContext::BeginSelectionCopy()
{
    savedSelections_ = helper_.Selections();
    savedPostScriptMemory_ = postScriptMemory_;
    return S_OK;
}

void SettingsCoreContext::EndSelectionCopy(bool keep)
{
    // Keeping the changes needs no work, since they were made in place.
    if (!keep) {
        helper_.SetSelections(savedSelections_);
        postScriptMemory_ = savedPostScriptMemory_;
    }
}

}  // namespace host
