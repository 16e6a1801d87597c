// Lookups and edits of the snapshot tree.
#include "capability/tree/gdl_tree.h"

// Lookups chain from feature to option to attribute through Find, which answers a miss with a
// shared empty node, so no step needs a null check. Edits go through FindMutable instead, whose
// null result becomes E_FAIL or, for a removal, no action. Edits made through the tree also set a
// flag that decides how the destructor lets go of the features.
std::u16string GdlIndentForDepth(DWORD depth) {
    // The depth is unsigned, so without the test a depth of 1 would wrap to a huge count. Depth 5
    // gives three tabs, depth 2 none.
    return depth > 2 ? std::u16string(depth - 2, u'\t') : std::u16string();
}

GdlAttribute::GdlAttribute(std::u16string attributeName, std::u16string valueText) : name(std::move(attributeName)) {
    value.text = std::move(valueText);
}

HRESULT GdlAttributeMap::Add(std::u16string name, std::u16string valueText) {
    // Insert refuses duplicates too; asking first avoids building a node only to drop it.
    if (FindMutable(name) != nullptr) {
        return E_FAIL;
    }
    return Insert(std::make_unique<GdlAttribute>(std::move(name), std::move(valueText)));
}

HRESULT GdlOptionMap::AddByName(std::u16string name) {
    if (FindMutable(name) != nullptr) {
        return E_FAIL;
    }
    return Insert(std::make_unique<GdlOption>(std::move(name)));
}

HRESULT GdlFeature::SetAttributeValue(std::u16string_view attribute, std::u16string value) {
    GdlAttribute* node = attributes.FindMutable(attribute);
    if (node == nullptr) {
        return E_FAIL;
    }
    // Only the text changes: kind, isCData and any composite value stay as they were.
    node->value.text = std::move(value);
    return S_OK;
}

const GdlAttribute& GdlFeature::FindOptionAttribute(std::u16string_view option, std::u16string_view attribute) const {
    return options.Find(option).attributes.Find(attribute);
}

GdlTree::~GdlTree() {
    // Runs before the members are destroyed. An edit may have put heap memory beneath a pooled
    // feature, and forgetting that feature would leak it, so an edited tree destroys its nodes one
    // by one.
    if (!edited) {
        features.ForgetPooledNodes();
    }
}

const GdlFeature& GdlTree::FindFeature(std::u16string_view feature) const { return features.Find(feature); }

const GdlOptionMap& GdlTree::GetFeatureOptions(std::u16string_view feature) const {
    return FindFeature(feature).options;
}

const GdlAttribute& GdlTree::FindFeatureAttribute(std::u16string_view feature, std::u16string_view attribute) const {
    return FindFeature(feature).attributes.Find(attribute);
}

const GdlOption& GdlTree::FindOption(std::u16string_view feature, std::u16string_view option) const {
    return FindFeature(feature).options.Find(option);
}

const GdlAttribute& GdlTree::FindOptionAttribute(std::u16string_view feature, std::u16string_view option,
                                                 std::u16string_view attribute) const {
    return FindFeature(feature).FindOptionAttribute(option, attribute);
}

std::u16string GdlTree::GetOptionName(std::u16string_view feature, std::u16string_view option) const {
    if (feature.empty() || option.empty()) {
        return {};
    }
    return FindOptionAttribute(feature, option, u"*Name").GetValueText();
}

HRESULT GdlTree::SetFeatureAttribute(std::u16string_view feature, std::u16string_view attribute,
                                     std::u16string value) {
    // Set before the lookup, so even a failed edit counts; that costs only the slower destruction.
    edited = true;
    GdlFeature* node = features.FindMutable(feature);
    return node == nullptr ? E_FAIL : node->SetAttributeValue(attribute, std::move(value));
}

HRESULT GdlTree::AddOptionAttribute(std::u16string_view feature, std::u16string_view option,
                                    std::u16string attribute, std::u16string value) {
    edited = true;
    GdlFeature* node = features.FindMutable(feature);
    GdlOption* target = node == nullptr ? nullptr : node->options.FindMutable(option);
    if (target == nullptr) {
        return E_FAIL;
    }
    return target->attributes.Add(std::move(attribute), std::move(value));
}

HRESULT GdlTree::AddOption(std::u16string_view feature, std::u16string option) {
    edited = true;
    GdlFeature* node = features.FindMutable(feature);
    return node == nullptr ? E_FAIL : node->options.AddByName(std::move(option));
}

void GdlTree::RemoveOption(std::u16string_view feature, std::u16string_view option) {
    edited = true;
    if (GdlFeature* node = features.FindMutable(feature)) {
        node->RemoveOption(option);
    }
}

HRESULT GdlTree::RenameFeature(std::u16string_view oldName, std::u16string_view newName) {
    edited = true;
    // The node keeps its attributes and options. Renaming a feature to its present name fails,
    // since that name exists.
    return features.Rename(oldName, newName);
}
