// The check that both layers of one snapshot text lock alike: the same lock maps, owner
// selections and lock document go to an object holding the tree and to one holding the document;
// the page-layout lock, the preset lock state and, after the setting and device locks are applied,
// every feature's "*DisableInUI?" word must be the same in both. Every print-quality preset of the
// snapshot (and none) is tried as the selected preset under each lock scenario.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "common/text/utf8_strings.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_locks_fixture.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace locklayers {

struct LockScenario {
    const char* name;
    std::vector<std::pair<FeatureId, const WCHAR*>> locks;  // "global" or "local"
    DWORD flags = 0;
    BYTE nUpLockIsMinimum = 0;
    BYTE pageLayoutFlags = 0;
    std::map<std::string, std::string> selected;  // the owner's options besides the preset
    unsigned seed = 0;                             // non-zero: every FeatureId gets a random word
};

inline std::vector<std::pair<FeatureId, const WCHAR*>> Every(std::initializer_list<FeatureId> ids, const WCHAR* word)
{
    std::vector<std::pair<FeatureId, const WCHAR*>> locks;
    for (FeatureId id : ids) {
        locks.emplace_back(id, word);
    }
    return locks;
}

// The preset members' FeatureIds.
inline constexpr std::initializer_list<FeatureId> kMemberIds = {44, 40, 41, 42, 43, 37, 27, 28,
                                                               29, 30, 23, 24, 25, 26, 141};

inline const std::vector<LockScenario>& Scenarios()
{
    static const std::vector<LockScenario> scenarios = [] {
        std::vector<LockScenario> all;
        all.push_back({"NoLocks", {}, 0, 0, 0, {}, 0});
        all.push_back({"PresetLockedGlobally", {{118, u"global"}}, 0, 0, 0, {}, 0});
        all.push_back({"PresetLockedLocally", {{118, u"local"}}, 0, 0, 0, {}, 0});
        all.push_back({"MembersLockedGlobally", Every(kMemberIds, u"global"), 0, 0, 0, {}, 0});
        all.push_back({"MembersLockedLocallyWhereLocalLocksApply", Every(kMemberIds, u"local"), 0x40, 0, 0, {}, 0});
        all.push_back({"ResolutionLockedGlobally", {{44, u"global"}}, 0, 0, 0, {}, 0});
        all.push_back({"MirrorLayoutLocked", Every({125, 127, 124, 75, 123}, u"global"), 0, 0, 0x01,
                       {{"Mirror", "ON"}}, 0});
        all.push_back({"PosterLayoutLockedLocally", {{75, u"local"}}, 0x40, 0, 0x00, {{"PagePosterEnabled", "ON"}}, 0});
        all.push_back({"NUpAsMinimum", {{63, u"global"}, {127, u"global"}}, 0, 1, 0x02, {}, 0});
        all.push_back({"TextAsBlack", {{39, u"global"}, {0, u"global"}}, 0, 0, 0, {}, 0});
        all.push_back({"Random1", {}, 0, 0, 0x01, {{"JobBindAllDocuments", "Fold"}}, 1});
        all.push_back({"Random2WhereLocalLocksApply", {}, 0x40, 0, 0x03, {}, 2});
        all.push_back({"Random3", {}, 0, 1, 0x00, {{"Mirror", "ON"}}, 3});
        std::vector<std::pair<FeatureId, const WCHAR*>> everything;
        for (FeatureId id = 0; id <= 146; ++id) {
            everything.emplace_back(id, u"global");
        }
        all.push_back({"EverythingGlobal", everything, 0, 0, 0, {}, 0});
        return all;
    }();
    return scenarios;
}

// The administrator's lock document of the printer the objects use.
inline constexpr const char16_t* kLockDocument =
    u"<?xml version='1.0' encoding='UTF-16'?><PrinterLocks>"
    u"<InstallableOptions><Trays><Tray2 locked='global'/><Tray3 locked='local'/></Trays>"
    u"<DuplexUnit locked='global'/><HardDisk locked='global'/></InstallableOptions>"
    u"<PageProtect locked='global'/><Language locked='global'/>"
    u"</PrinterLocks>";

inline std::unique_ptr<PrivateDevmode> LockSource(const LockScenario& scenario)
{
    std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
    if (scenario.seed != 0) {
        std::mt19937 random(scenario.seed);
        const WCHAR* const words[] = {u"unlocked", u"unlocked", u"global", u"local"};
        for (FeatureId id = 0; id <= 146; ++id) {
            SetFeatureLockState(record.get(), id, words[random() % 4]);
        }
    }
    for (const auto& [id, word] : scenario.locks) {
        SetFeatureLockState(record.get(), id, word);
    }
    record->NUpLockIsMinimum = scenario.nUpLockIsMinimum;
    record->PageLayoutFlags = scenario.pageLayoutFlags;
    return record;
}

// Every feature's word, read from the store the object holds: "none" for a feature without the
// attribute.
inline std::map<std::u16string, std::u16string> TreeWords(const GdlSnapshot& snapshot)
{
    std::map<std::u16string, std::u16string> words;
    for (const auto& feature : snapshot.tree->Features()) {
        const GdlAttribute& attribute = snapshot.tree->FindFeatureAttribute(feature->name, u"*DisableInUI?");
        words[feature->name] = std::u16string(attribute.name).empty() ? u"none" : attribute.GetValueText();
    }
    return words;
}

inline std::map<std::u16string, std::u16string> DocumentWords(const GdlSnapshot& snapshot)
{
    std::map<std::u16string, std::u16string> words;
    ScopedBstr query(u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Name='*Feature']");
    IXMLDOMNodeList* features = nullptr;
    if (snapshot.document->selectNodes(query.get(), &features) != S_OK || features == nullptr) {
        ADD_FAILURE() << "no features";
        return words;
    }
    LONG count = 0;
    features->get_length(&count);
    for (LONG i = 0; i < count; ++i) {
        IXMLDOMNode* feature = nullptr;
        features->get_item(i, &feature);
        IXMLDOMElement* element = nullptr;
        feature->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element));
        ScopedBstr instanceName(u"Instance");
        ScopedVariant instance;
        element->getAttribute(instanceName.get(), instance.receive());
        element->Release();
        ScopedBstr attributeQuery(u"gdl:GDL_ATTRIBUTE[@Name='*DisableInUI?']");
        IXMLDOMNode* attribute = nullptr;
        std::u16string word = u"none";
        if (feature->selectSingleNode(attributeQuery.get(), &attribute) == S_OK && attribute != nullptr) {
            ScopedBstr text;
            attribute->get_text(text.receive());
            word.assign(text.get() != nullptr ? text.get() : u"", text.length());
            attribute->Release();
        }
        feature->Release();
        if (instance.type() == VT_BSTR && instance.string() != nullptr) {
            words[std::u16string(instance.string(), SysStringLen(instance.string()))] = word;
        }
    }
    features->Release();
    return words;
}

struct LayerLocks {
    LONG layoutState = 0;
    LONG layout = -1;
    LONG presetState = 0;
    std::map<std::u16string, std::u16string> words;
};

// One layer's answers and words for the text under the scenario with the preset selected (empty:
// none).
inline LayerLocks Lock(attributetest::Layer layer, const std::u16string& text, const LockScenario& scenario,
                       const std::string& preset, HANDLE printer)
{
    LayerLocks result;
    const std::unique_ptr<GdlSnapshot> snapshot = attributetest::MakeSnapshot(layer, text);
    if (snapshot == nullptr) {
        ADD_FAILURE() << "the text does not load in the " << attributetest::LayerName(layer) << " layer";
        return result;
    }
    const std::unique_ptr<PrivateDevmode> record = LockSource(scenario);
    snapshot->printer = printer;
    snapshot->lockSource = record.get();
    snapshot->flags = scenario.flags;
    lockstest::Owner owner;
    owner.helper.selected = scenario.selected;
    if (!preset.empty()) {
        owner.helper.selected["JobPQPresets"] = preset;
    }
    owner.Attach(*snapshot);

    result.layoutState = snapshot->GetPageLayoutLock(&result.layout);
    result.presetState = snapshot->GetPresetLockState();
    snapshot->ApplySettingLocks();
    snapshot->ApplyPrinterLockSettings();
    result.words = layer == attributetest::Layer::Tree ? TreeWords(*snapshot) : DocumentWords(*snapshot);
    EXPECT_TRUE(owner.helper.outstandingTexts.empty());
    snapshot->ownerContext = nullptr;
    return result;
}

struct Compared {
    size_t words = 0;     // "*DisableInUI?" words compared, "none" included
    size_t disabled = 0;  // of them "TRUE"
};

// Runs every scenario with every preset of the text (and none), and with each of the further
// owner selections (8-bit text that may not be UTF-8), in both layers and compares them.
inline Compared CompareLockLayers(const std::u16string& text, HANDLE printer,
                                  const std::vector<std::string>& moreSelections = {})
{
    std::vector<std::string> presets = {""};
    {
        const std::unique_ptr<GdlSnapshot> tree = attributetest::MakeSnapshot(attributetest::Layer::Tree, text);
        if (tree == nullptr) {
            ADD_FAILURE() << "the text does not parse";
            return {};
        }
        for (const auto& option : tree->tree->GetFeatureOptions(u"JobPQPresets").Nodes()) {
            presets.push_back(WideStringToUtf8(option->name));
        }
    }
    presets.insert(presets.end(), moreSelections.begin(), moreSelections.end());
    Compared compared;
    for (const LockScenario& scenario : Scenarios()) {
        for (const std::string& preset : presets) {
            SCOPED_TRACE(std::string(scenario.name) + ", preset " + (preset.empty() ? "(none)" : preset));
            const LayerLocks tree = Lock(attributetest::Layer::Tree, text, scenario, preset, printer);
            const LayerLocks document = Lock(attributetest::Layer::Document, text, scenario, preset, printer);
            EXPECT_EQ(tree.layoutState, document.layoutState);
            EXPECT_EQ(tree.layout, document.layout);
            EXPECT_EQ(tree.presetState, document.presetState);
            EXPECT_EQ(tree.words, document.words);
            compared.words += tree.words.size();
            for (const auto& [feature, word] : tree.words) {
                compared.disabled += word == u"TRUE" ? 1 : 0;
            }
        }
    }
    return compared;
}

}  // namespace locklayers
