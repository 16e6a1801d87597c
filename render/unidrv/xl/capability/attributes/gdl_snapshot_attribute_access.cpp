// Attribute text of the tree layer: a global attribute, a feature's or an option's, as UTF-8
// through the two-call size protocol. Without a tree the document layer answers.
#include <cstring>
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "win/errors.h"

namespace {

// The converted text into the caller's buffer; a text that does not convert is not found.
HRESULT DeliverTreeText(const std::u16string& text, const AttributeTextBuffer& target, DWORD* dataType, DWORD* size)
{
    const std::optional<std::string> converted = TreeTextToUtf8(text);
    if (!converted) {
        return E_FAIL;
    }
    return DeliverAttributeText(*converted, target, dataType, size);
}

}  // namespace

// The base class answers when there is no tree, and it checks the arguments itself, so they are
// passed on untested. With a tree, an attribute without value text counts as found and empty,
// where GetFeatureAttribute would fail.
HRESULT GdlSnapshot::GetGlobalAttribute(const char* name, DWORD* dataType, BYTE** buffer, DWORD* size)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetGlobalAttribute(name, dataType, buffer, size);
    }
    if (name == nullptr || dataType == nullptr || buffer == nullptr || size == nullptr) {
        return E_FAIL;
    }
    // Comes after the null checks because both pointers are handed on here. The target it returns
    // is what the later delivery writes through, so it has to be taken first.
    const AttributeTextBuffer target = TakeAttributeTextBuffer(buffer, size);
    const std::u16string text = tree->rootAttributes.Find(MakeAttributeName(name)).GetValueText();
    if (text.empty()) {
        return DeliverEmptyAttributeText(dataType, size);
    }
    return DeliverTreeText(text, target, dataType, size);
}

// Differs from the other two lookups in how it treats an empty text: the caller gets E_FAIL
// instead of an empty string.
HRESULT GdlSnapshot::GetFeatureAttribute(const char* feature, const char* name, DWORD* dataType, BYTE** buffer,
                                         DWORD* size)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetFeatureAttribute(feature, name, dataType, buffer, size);
    }
    if (feature == nullptr || name == nullptr || dataType == nullptr || buffer == nullptr || size == nullptr) {
        return E_FAIL;
    }
    const AttributeTextBuffer target = TakeAttributeTextBuffer(buffer, size);
    // The lookup returns a reference, so there is no null to test for; the text obtained from it
    // alone decides between success and failure. The name comparison below is case-sensitive, and
    // for "rcNameID" the joined parts replace the value text altogether, with no fallback to it.
    const GdlAttribute& attribute = tree->FindFeatureAttribute(TreeKeyword(feature), MakeAttributeName(name));
    // A feature's resource name is asked for as its three parts.
    const std::u16string text =
        std::strcmp(name, "rcNameID") == 0 ? JoinValueParts(attribute) : attribute.GetValueText();
    if (text.empty()) {
        return E_FAIL;
    }
    return DeliverTreeText(text, target, dataType, size);
}

HRESULT GdlSnapshot::GetOptionAttribute(const char* feature, const char* option, const char* name, DWORD* dataType,
                                        BYTE** buffer, DWORD* size)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOptionAttribute(feature, option, name, dataType, buffer, size);
    }
    if (feature == nullptr || option == nullptr || name == nullptr || dataType == nullptr || buffer == nullptr ||
        size == nullptr) {
        return E_FAIL;
    }
    const AttributeTextBuffer target = TakeAttributeTextBuffer(buffer, size);
    const GdlAttribute& attribute =
        tree->FindOptionAttribute(TreeKeyword(feature), TreeKeyword(option), MakeAttributeName(name));
    // The value text has priority and the joined parts are only a fallback, tried for every
    // attribute name. A feature joins parts for "rcNameID" alone.
    std::u16string text = attribute.GetValueText();
    if (text.empty()) {
        text = JoinValueParts(attribute);
    }
    // Reached with an empty text only when both forms are empty; that is still a successful, empty
    // answer.
    if (text.empty()) {
        return DeliverEmptyAttributeText(dataType, size);
    }
    return DeliverTreeText(text, target, dataType, size);
}
