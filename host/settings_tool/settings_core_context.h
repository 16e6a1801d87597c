// The core-helper context of a settings run on the host: the host's core helper for the printer,
// the printer's snapshot parsed into the plug-in's capability model, and the printer's form list.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "capability/snapshot/core_helper_context.h"
#include "driver/core_helper.h"

class GdlSnapshot;
struct PrinterFormList;

namespace host {

class SettingsCoreContext final : public CoreHelperContext {
public:
    // Raises DescriptionError naming the snapshot file when it cannot be read or parsed. The form
    // list is read from the printer when a handle is given; the PostScript memory (kilobytes, 0:
    // none) is the one the printer description keeps.
    SettingsCoreContext(const std::filesystem::path& snapshot, const std::map<std::string, std::string>& settings,
                        HANDLE printer, DWORD postScriptMemory = 0);
    ~SettingsCoreContext();
    SettingsCoreContext(const SettingsCoreContext&) = delete;
    SettingsCoreContext& operator=(const SettingsCoreContext&) = delete;

    CoreHelper& helper() { return helper_; }
    DWORD postScriptMemory() const { return postScriptMemory_; }

    bool BypassSnapshotCache() override { return false; }
    GdlTree* GetSharedTree() override { return nullptr; }
    HRESULT BuildSharedTree(std::u16string_view) override;
    IPrintCoreHelper* GetCoreHelper() override { return &helper_; }
    // The host's texts belong to the helper.
    void FreeOptionText(PCSTR) override {}
    GdlSnapshot* GetGdlSnapshot() override { return snapshot_.get(); }
    // Nothing on the host asks that its current options be kept.
    bool IsCurrentOptionRepairExempt() override { return false; }
    const PrinterFormList* GetPrinterFormList() override { return forms_.get(); }
    // The host's driver keeps no custom scaling percentage of its own.
    bool IsCustomScalingInUse() override { return false; }
    HRESULT GetPostScriptMemory(DWORD* kilobytes) override;
    HRESULT SetPostScriptMemory(DWORD kilobytes) override;
    HRESULT BeginSelectionCopy() override;
    void EndSelectionCopy(bool keep) override;

private:
    CoreHelper helper_;
    std::unique_ptr<GdlSnapshot> snapshot_;
    std::unique_ptr<PrinterFormList> forms_;
    std::map<std::string, std::string> savedSelections_;
    DWORD postScriptMemory_ = 0;
    DWORD savedPostScriptMemory_ = 0;  // the PostScript memory is part of what a refused run puts back
};

}  // namespace host
