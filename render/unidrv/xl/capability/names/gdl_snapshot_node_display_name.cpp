// Display names of tree features and options: the first non-empty of the literal
// "*UniresValue", the universal resource DLL's string "*UniresID", the literal "*Name" and the
// resource string that "*rcNameID" names.
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "win/strsafe.h"

namespace {

// The sources are tried in a fixed order and the first non-empty text wins, so an empty attribute
// falls through to the next one. Features and options share this path because both carry an
// attribute map, and GetOptionDisplayNameAt builds on it for callers that have only an index. An
// empty result means that no source gave a name.
std::u16string AttributeDisplayName(GdlSnapshot& snapshot, const GdlAttributeMap& attributes)
{
    std::u16string text = attributes.Find(u"*UniresValue").GetValueText();
    if (!text.empty()) {
        return text;
    }
    text = snapshot.LoadResourceString(u"RESDLL", u"UniresDLL", attributes.Find(u"*UniresID").GetValueText());
    if (!text.empty()) {
        return text;
    }
    text = attributes.Find(u"*Name").GetValueText();
    if (!text.empty()) {
        return text;
    }
    const GdlAttribute& composite = attributes.Find(u"*rcNameID");
    return snapshot.ResolveRcNameId(composite.GetFeaturePart(), composite.GetOptionPart(),
                                    composite.GetResourceIdPart());
}

}  // namespace

std::u16string GdlSnapshot::GetNodeDisplayName(const GdlFeature& feature)
{
    return AttributeDisplayName(*this, feature.attributes);
}

std::u16string GdlSnapshot::GetNodeDisplayName(const GdlOption& option)
{
    return AttributeDisplayName(*this, option.attributes);
}

// The index counts from 0 in the tree's option order: with three options, 0 to 2 are accepted and
// 3 fails. An option without a name also gives E_FAIL, with the buffer untouched.
HRESULT GdlSnapshot::GetOptionDisplayNameAt(WCHAR* buffer, const WCHAR* feature, LONG index)
{
    if (buffer == nullptr || feature == nullptr || tree == nullptr || index < 0) {
        return E_FAIL;
    }
    const auto& options = tree->GetFeatureOptions(feature).Nodes();
    if (static_cast<size_t>(index) >= options.size()) {
        return E_FAIL;
    }
    const std::u16string name = GetNodeDisplayName(*options[static_cast<size_t>(index)]);
    if (name.empty()) {
        return E_FAIL;
    }
    // No size is passed in, so the buffer must hold kDisplayNameChars characters; a longer name is
    // cut.
    StringCchCopyNW(buffer, kDisplayNameChars, name.c_str(), name.size());
    return S_OK;
}
