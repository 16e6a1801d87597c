// The universal driver's core helper as its configuration plug-ins see it: the selected option of
// every GPD feature of the printer's snapshot, seeded from the printer description's settings (else
// the feature's default option, else its first), the feature's options in snapshot order, and the
// selection of options, which takes only options the feature has.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "win/printcore.h"

namespace host {

// A feature's option in a snapshot: its keyword and the texts of its attributes by name
// ("*DPIX" -> "600").
struct SnapshotOption {
    std::string name;
    std::map<std::string, std::string> attributes;
};

// The features of a snapshot (GPD keyword -> options in snapshot order) and their default options.
struct SnapshotFeatures {
    std::map<std::string, std::vector<SnapshotOption>> features;
    std::map<std::string, std::string> defaults;
};

// Raises DescriptionError naming the file when it cannot be read or is not well-formed XML.
SnapshotFeatures ReadSnapshotFeatures(const std::filesystem::path& snapshot);

// Each feature's default option where the feature has it, else its first option.
std::map<std::string, std::string> DefaultSelections(const SnapshotFeatures& snapshot);

class CoreHelper final : public IPrintCoreHelper {
public:
    // The snapshot's features with their default selections (DefaultSelections), then `settings`.
    // Settings for features the snapshot lacks are answered by GetOption but cannot be changed.
    CoreHelper(const SnapshotFeatures& snapshot, const std::map<std::string, std::string>& settings);

    // The snapshot's features, options and default options; raises DescriptionError naming the
    // file when it cannot be read.
    static CoreHelper FromSnapshot(const std::filesystem::path& snapshot,
                                   const std::map<std::string, std::string>& settings);

    const std::map<std::string, std::string>& Selections() const { return selected_; }
    void SetSelections(std::map<std::string, std::string> selections) { selected_ = std::move(selections); }
    bool HasFeature(const std::string& feature) const { return features_.count(feature) != 0; }
    bool HasOption(const std::string& feature, const std::string& option) const;

    // The object lives on the stack or in its owner; references are not counted.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // S_OK with the selected option (valid until the next SetOptions); E_FAIL for a feature
    // without a selection. Only the current settings are kept: a DEVMODE argument is not read.
    HRESULT STDMETHODCALLTYPE GetOption(const DEVMODEW* devmode, DWORD devmodeSize, PCSTR feature,
                                        PCSTR* option) override;
    // Each pair whose option the feature has is selected, in order; the others are refused.
    // S_OK when every pair was taken, E_INVALIDARG otherwise (*pairsWritten counts those taken).
    HRESULT STDMETHODCALLTYPE SetOptions(DEVMODEW* devmode, DWORD devmodeSize, BOOL resolveConflicts,
                                         const PRINT_FEATURE_OPTION* pairs, DWORD pairCount, DWORD* pairsWritten,
                                         DWORD* result) override;
    HRESULT STDMETHODCALLTYPE EnumOptions(const DEVMODEW* devmode, DWORD devmodeSize, PCSTR feature,
                                          PCSTR** options, DWORD* optionCount) override;

private:
    std::map<std::string, std::vector<std::string>> features_;
    std::map<std::string, std::string> selected_;
    std::vector<PCSTR> listed_;
};

}  // namespace host
