// The plug-in's own in-memory model of a GDL snapshot: features, their options, and the attributes
// of the root, of each feature and of each option. Every lookup returns a node: a name that is not
// there yields an empty default node of its kind, whose name is empty, so callers test the name.
// Names compare exactly (ordinal UTF-16 order, case counts).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "capability/tree/gdl_node_pool.h"
#include "capability/tree/gdl_node_ptr.h"
#include "capability/tree/gdl_text.h"
#include "capability/tree/gdl_text_scan.h"
#include "win/errors.h"
#include "win/types.h"

class GdlTokenizer;

// Tabs for a node at the given tokenizer depth: one for each level above 2. Computed on request so
// that no node carries storage sized by the nesting of the text.
std::u16string GdlIndentForDepth(DWORD depth);

struct GdlValue {
    GdlText text;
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

// Memory for a collection's lists: the tree's pool for the collections of a load (freed with the
// tree, nothing freed one by one), the heap for all others.
template <typename T>
struct GdlPoolAllocator {
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    GdlPoolAllocator() noexcept = default;
    explicit GdlPoolAllocator(GdlNodePool* from) noexcept : pool(from) {}
    template <typename U>
    GdlPoolAllocator(const GdlPoolAllocator<U>& other) noexcept : pool(other.pool) {}

    T* allocate(size_t n) {
        return pool == nullptr ? std::allocator<T>().allocate(n)
                               : static_cast<T*>(pool->Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (pool == nullptr) {
            std::allocator<T>().deallocate(p, n);
        }
    }
    friend bool operator==(const GdlPoolAllocator& a, const GdlPoolAllocator& b) noexcept { return a.pool == b.pool; }

    GdlNodePool* pool = nullptr;
};

// What only an attribute without a text value carries. Most attributes have text, so this is
// kept out of line.
struct GdlCompositeValue {
    GdlText personality;  // the Personality attribute
    GdlValueParts parts;
};

struct GdlAttribute {
    GdlAttribute() = default;
    GdlAttribute(std::u16string attributeName, std::u16string valueText);

    GdlText name;  // with its leading "*", such as "*PageWidth"
    DWORD depth = 0;
    GdlValue value;
    GdlNodePtr<GdlCompositeValue> composite;  // null when the element had a text value

    std::u16string GetValueText() const { return value.text; }
    std::u16string GetPersonality() const { return composite ? composite->personality : std::u16string(); }
    std::u16string GetFeaturePart() const { return composite ? composite->parts.featurePart.text : std::u16string(); }
    std::u16string GetOptionPart() const { return composite ? composite->parts.optionPart.text : std::u16string(); }
    std::u16string GetResourceIdPart() const {
        return composite ? composite->parts.resourceIdPart.text : std::u16string();
    }
    GdlValueParts GetValueParts() const { return composite ? composite->parts : GdlValueParts(); }
    std::u16string Indent() const { return GdlIndentForDepth(depth); }
};

// Owning collection of named nodes in insertion order; a name is a key at most once. Most
// collections hold a handful of nodes and are searched in order; larger ones get a hash index of
// positions.
template <typename Node>
class GdlNodeMap {
public:
    GdlNodeMap() = default;
    GdlNodeMap(const GdlNodeMap&) = delete;
    GdlNodeMap& operator=(const GdlNodeMap&) = delete;

    // The shared empty node when the map is empty or the name is empty or absent.
    const Node& Find(std::u16string_view name) const {
        const Node* node = Lookup(name);
        return node == nullptr ? DefaultNode() : *node;
    }
    Node* FindMutable(std::u16string_view name) { return const_cast<Node*>(Lookup(name)); }

    // The names in insertion order.
    std::vector<std::u16string> GetNames() const {
        std::vector<std::u16string> names;
        names.reserve(nodes.size());
        for (const auto& node : nodes) {
            names.emplace_back(std::u16string_view(node->name));
        }
        return names;
    }
    using NodeList = std::vector<GdlNodePtr<Node>, GdlPoolAllocator<GdlNodePtr<Node>>>;

    // The nodes in insertion order.
    const NodeList& Nodes() const { return nodes; }
    size_t Size() const { return nodes.size(); }

    // Insert a node under its name; a name that is already a key keeps the first node (E_FAIL,
    // the new node is let go).
    HRESULT Insert(GdlNodePtr<Node> node) {
        if (Lookup(node->name) != nullptr) {
            return E_FAIL;
        }
        if (nodes.capacity() == 0) {
            nodes.reserve(kLinearLimit);  // one allocation for the usual handful
        }
        nodes.push_back(std::move(node));
        if (nodes.size() > kLinearLimit) {
            if (slots.size() < 2 * nodes.size()) {
                RebuildIndex();
            } else {
                Place(nodes.size() - 1);
            }
        }
        return S_OK;
    }
    HRESULT Insert(std::unique_ptr<Node> node) { return Insert(GdlNodePtr<Node>(node.release())); }

    // Puts the lists of this collection, still empty, in a tree's pool, which must outlive it.
    void UsePool(GdlNodePool* pool) {
        nodes = NodeList(GdlPoolAllocator<GdlNodePtr<Node>>(pool));
        slots = SlotList(GdlPoolAllocator<std::uint32_t>(pool));
    }

    // Lets go of the nodes in a pool without destroying them (see GdlNodePtr::ForgetPooled); nodes
    // on the heap stay.
    void ForgetPooledNodes() noexcept {
        for (auto& node : nodes) {
            node.ForgetPooled();
        }
    }

    // Removes the named node; nothing when absent.
    void Remove(std::u16string_view name) { Take(name); }

    // Gives a node a new name and moves it last; E_FAIL when the old name is absent or the new one
    // exists.
    HRESULT Rename(std::u16string_view oldName, std::u16string_view newName) {
        if (newName.empty() || Lookup(newName) != nullptr) {
            return E_FAIL;
        }
        GdlNodePtr<Node> node = Take(oldName);
        if (node == nullptr) {
            return E_FAIL;
        }
        node->name = std::u16string(newName);
        return Insert(std::move(node));
    }

private:
    static constexpr size_t kLinearLimit = 8;
    static constexpr std::uint32_t kEmptySlot = 0;

    static const Node& DefaultNode() {
        static const Node node;
        return node;
    }

    static size_t Hash(std::u16string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char16_t unit : name) {
            hash = (hash ^ unit) * 16777619u;
        }
        return hash;
    }

    const Node* Lookup(std::u16string_view name) const {
        if (name.empty()) {
            return nullptr;
        }
        if (!slots.empty()) {
            const size_t mask = slots.size() - 1;
            for (size_t at = Hash(name) & mask; slots[at] != kEmptySlot; at = (at + 1) & mask) {
                const Node* node = nodes[slots[at] - 1].get();
                if (gdlscan::SameText(node->name, name)) {
                    return node;
                }
            }
            return nullptr;
        }
        for (const auto& node : nodes) {
            if (gdlscan::SameText(node->name, name)) {
                return node.get();
            }
        }
        return nullptr;
    }

    // Slots hold positions in nodes plus one; the table is at least twice the nodes' count.
    void Place(size_t position) {
        const size_t mask = slots.size() - 1;
        size_t at = Hash(nodes[position]->name) & mask;
        while (slots[at] != kEmptySlot) {
            at = (at + 1) & mask;
        }
        slots[at] = static_cast<std::uint32_t>(position + 1);
    }

    void RebuildIndex() {
        slots.clear();
        if (nodes.size() <= kLinearLimit) {
            slots.shrink_to_fit();
            return;
        }
        size_t size = 16;
        while (size < 4 * nodes.size()) {
            size *= 2;
        }
        slots.assign(size, kEmptySlot);
        for (size_t position = 0; position < nodes.size(); ++position) {
            Place(position);
        }
    }

    GdlNodePtr<Node> Take(std::u16string_view name) {
        const Node* found = Lookup(name);
        if (found == nullptr) {
            return nullptr;
        }
        auto it = std::find_if(nodes.begin(), nodes.end(), [found](const auto& node) { return node.get() == found; });
        GdlNodePtr<Node> node = std::move(*it);
        nodes.erase(it);
        if (!slots.empty()) {
            RebuildIndex();  // positions after the removed node moved
        }
        return node;
    }

    using SlotList = std::vector<std::uint32_t, GdlPoolAllocator<std::uint32_t>>;

    NodeList nodes;
    SlotList slots;  // empty while the nodes are searched in order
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
    explicit GdlOption(std::u16string optionName) : name(optionName) {}

    GdlText name;  // the Instance attribute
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
    GdlText name;  // the Instance attribute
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
    // Memory of the nodes a load reads, freed with the tree. Declared first, so that it is
    // destroyed after every collection that holds such nodes.
    GdlNodePool pool;

public:
    GdlTree() {
        rootAttributes.UsePool(&pool);
        features.UsePool(&pool);
    }
    virtual ~GdlTree();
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
    // Adds an empty option to the feature; E_FAIL when the feature is absent or has the option.
    HRESULT AddOption(std::u16string_view feature, std::u16string option);
    void RemoveOption(std::u16string_view feature, std::u16string_view option);
    // Moves a feature to a new name, last in the feature order; E_FAIL when the old name is
    // absent or the new one exists.
    HRESULT RenameFeature(std::u16string_view oldName, std::u16string_view newName);

    // Reads one feature CONSTRUCT (the tokenizer is on its start tag).
    void AddFeature(GdlTokenizer& tokenizer);

    // Feature names in document order (a renamed feature last).
    std::vector<std::u16string> FeatureNames() const { return features.GetNames(); }
    const GdlNodeMap<GdlFeature>::NodeList& Features() const { return features.Nodes(); }

    GdlAttributeMap rootAttributes;  // GDL_ATTRIBUTE elements directly under SnapshotRoot

private:
    GdlNodeMap<GdlFeature> features;
    // Set by every edit above. Until then everything under the features lies in the pool (a load
    // puts nothing on the heap), so that the tree lets go of them with the pool instead of
    // destroying each node.
    bool edited = false;
};

// A copy of a node's name (of a value, its text).
inline std::u16string CopyNodeText(const GdlFeature& node) { return node.name; }
inline std::u16string CopyNodeText(const GdlOption& node) { return node.name; }
inline std::u16string CopyNodeText(const GdlAttribute& node) { return node.name; }
inline std::u16string CopyNodeText(const GdlValue& node) { return node.text; }
