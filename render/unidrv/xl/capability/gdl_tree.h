// The plug-in's own in-memory model of a GDL snapshot: features, their options, and the attributes
// of the root, of each feature and of each option. Every lookup returns a node: a name that is not
// there yields the collection's default node, whose name is empty, so callers test the name.
// Names compare exactly (ordinal UTF-16 order, case counts).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/errors.h"
#include "win/types.h"

class GdlTokenizer;

// Tabs for a node at the given tokenizer depth: one for each level above 2. Computed on request so
// that no node carries storage sized by the nesting of the text.
std::u16string GdlIndentForDepth(DWORD depth);

struct GdlValue {
    std::u16string text;
    LONG kind = 2;
    BOOLEAN isCData = 0;
};

// The composite value that *rcNameID attributes carry as feature, option and resourceID children.
struct GdlValueParts {
    GdlValue featurePart;
    GdlValue optionPart;
    GdlValue resourceIdPart;
    DWORD level = 0;  // depth of the resourceID element

    std::u16string GetFeatureText() const { return featurePart.text; }
    std::u16string GetOptionText() const { return optionPart.text; }
    std::u16string GetResourceIdText() const { return resourceIdPart.text; }
    std::u16string Indent() const { return GdlIndentForDepth(level); }
};

struct GdlAttribute {
    GdlAttribute() = default;
    GdlAttribute(std::u16string attributeName, std::u16string valueText);

    std::u16string name;         // with its leading "*", such as "*PageWidth"
    std::u16string personality;  // read only when the element has no text value
    DWORD depth = 0;
    GdlValue value;
    GdlValueParts parts;  // filled only for a composite value

    std::u16string GetValueText() const { return value.text; }
    std::u16string GetFeaturePart() const { return parts.featurePart.text; }
    std::u16string GetOptionPart() const { return parts.optionPart.text; }
    std::u16string GetResourceIdPart() const { return parts.resourceIdPart.text; }
    GdlValueParts GetValueParts() const { return parts; }
    std::u16string Indent() const { return GdlIndentForDepth(depth); }
};

// Owning collection of named nodes in insertion order; a name is a key at most once.
template <typename Node>
class GdlNodeMap {
public:
    // defaultNode when the map is empty or the name is empty or absent.
    const Node& Find(std::u16string_view name) const {
        if (name.empty() || nodes.empty()) {
            return defaultNode;
        }
        auto it = nodes.find(name);
        return it == nodes.end() ? defaultNode : *it->second;
    }
    std::vector<std::u16string> GetNames() const { return names; }
    const std::vector<std::u16string>& Names() const { return names; }
    size_t Size() const { return names.size(); }

    // Insert a node under its name; a name that is already a key keeps the first node (E_FAIL).
    HRESULT Insert(std::unique_ptr<Node> node) {
        auto [it, inserted] = nodes.try_emplace(node->name, nullptr);
        if (!inserted) {
            return E_FAIL;
        }
        it->second = std::move(node);
        names.push_back(it->first);
        return S_OK;
    }

    Node* FindMutable(std::u16string_view name) {
        if (name.empty()) {
            return nullptr;
        }
        auto it = nodes.find(name);
        return it == nodes.end() ? nullptr : it->second.get();
    }

    // Removes the node at the first entry of names equal to name; nothing when absent.
    void Remove(std::u16string_view name) {
        if (names.empty() || name.empty()) {
            return;
        }
        for (auto entry = names.begin(); entry != names.end(); ++entry) {
            if (*entry == name) {
                auto it = nodes.find(name);
                if (it != nodes.end()) {
                    nodes.erase(it);
                    names.erase(entry);
                }
                return;
            }
        }
    }

protected:
    std::map<std::u16string, std::unique_ptr<Node>, std::less<>> nodes;
    std::vector<std::u16string> names;
    Node defaultNode;
};

class GdlAttributeMap : public GdlNodeMap<GdlAttribute> {
public:
    // S_OK after adding; E_FAIL when the name exists.
    HRESULT Add(std::u16string name, std::u16string valueText);
    // Reads one GDL_ATTRIBUTE element (the tokenizer is on its start tag); a duplicate name is read
    // and dropped. Throws GdlParseError on malformed input.
    void AddFromXml(GdlTokenizer& tokenizer);
};

struct GdlOption {
    GdlOption() = default;
    explicit GdlOption(std::u16string optionName) : name(std::move(optionName)) {}

    std::u16string name;  // the Instance attribute
    GdlAttributeMap attributes;
    DWORD depth = 0;

    std::u16string Indent() const { return GdlIndentForDepth(depth); }
};

class GdlOptionMap : public GdlNodeMap<GdlOption> {
public:
    // S_OK after adding a new empty option; E_FAIL (nothing added) when the name exists.
    HRESULT AddByName(std::u16string name);
    // Reads one option CONSTRUCT (the tokenizer is on its start tag).
    void AddFromXml(GdlTokenizer& tokenizer);
};

struct GdlFeature {
    std::u16string name;  // the Instance attribute
    GdlAttributeMap attributes;
    GdlOptionMap options;
    DWORD depth = 0;

    std::u16string Indent() const { return GdlIndentForDepth(depth); }

    // S_OK after replacing the value text; E_FAIL when the attribute is absent.
    HRESULT SetAttributeValue(std::u16string_view attribute, std::u16string value);
    // The default option's default attribute when the option is absent.
    const GdlAttribute& FindOptionAttribute(std::u16string_view option, std::u16string_view attribute) const;
    void RemoveOption(std::u16string_view option) { options.Remove(option); }
};

// A snapshot text that the readers refuse.
struct GdlParseError {
    const char* reason;
};

class GdlTree {
public:
    GdlTree() = default;
    virtual ~GdlTree() = default;
    GdlTree(const GdlTree&) = delete;
    GdlTree& operator=(const GdlTree&) = delete;

    // Builds a tree from a snapshot text. Null when the text is refused: no SnapshotRoot element, a
    // feature or option without its Name or Instance, an unexpected element inside a feature or an
    // attribute, or the end of the text before the end of SnapshotRoot. Allocation failures throw.
    static std::unique_ptr<GdlTree> Parse(std::u16string_view text);

    const GdlFeature& FindFeature(std::u16string_view feature) const;
    const GdlOptionMap& GetFeatureOptions(std::u16string_view feature) const;
    const GdlAttribute& FindFeatureAttribute(std::u16string_view feature, std::u16string_view attribute) const;
    const GdlOption& FindOption(std::u16string_view feature, std::u16string_view option) const;
    const GdlAttribute& FindOptionAttribute(std::u16string_view feature, std::u16string_view option,
                                            std::u16string_view attribute) const;
    // The value text of the option's "*Name"; empty when anything is missing.
    std::u16string GetOptionName(std::u16string_view feature, std::u16string_view option) const;

    // Edits. Nothing is ever added where a Set or Remove finds nothing.
    HRESULT SetFeatureAttribute(std::u16string_view feature, std::u16string_view attribute, std::u16string value);
    HRESULT AddOptionAttribute(std::u16string_view feature, std::u16string_view option, std::u16string attribute,
                               std::u16string value);
    void RemoveOption(std::u16string_view feature, std::u16string_view option);
    // Moves a feature to a new name, last in the feature order; E_FAIL when the old name is
    // absent or the new one exists.
    HRESULT RenameFeature(std::u16string_view oldName, std::u16string_view newName);

    // Reads one feature CONSTRUCT (the tokenizer is on its start tag).
    void AddFeature(GdlTokenizer& tokenizer);

    const std::vector<std::u16string>& FeatureNames() const { return featureNames; }

    GdlAttributeMap rootAttributes;  // GDL_ATTRIBUTE elements directly under SnapshotRoot

private:
    GdlFeature* FindFeatureMutable(std::u16string_view feature);

    std::map<std::u16string, std::unique_ptr<GdlFeature>, std::less<>> features;
    std::vector<std::u16string> featureNames;
    GdlFeature defaultFeature;
};

// A copy of a node's name (of a value, its text).
inline std::u16string CopyNodeText(const GdlFeature& node) { return node.name; }
inline std::u16string CopyNodeText(const GdlOption& node) { return node.name; }
inline std::u16string CopyNodeText(const GdlAttribute& node) { return node.name; }
inline std::u16string CopyNodeText(const GdlValue& node) { return node.text; }
