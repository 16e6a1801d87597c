// Writing a feature's "*DisableInUI?" attribute, the greying-out flag that a user interface built
// on the snapshot reads. Only an attribute that the feature already has is changed; none is added.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

class GdlSnapshotBase;
class GdlTree;
struct IXMLDOMDocument2;

// The value words of the attribute.
inline constexpr const WCHAR* kDisableInUiAttribute = u"*DisableInUI?";
inline constexpr const WCHAR* DisableInUiWord(BOOLEAN disable) { return disable != 0 ? u"TRUE" : u"FALSE"; }

// The feature keyword of a FeatureId, or null for a setting kept only in the DEVMODE (and "" for
// the table's terminator, 146). False for an id outside the feature table (0 to 146).
bool FeatureTableKeyword(LONG featureId, const char** keyword);

// Sets the attribute of the feature in the tree; nothing when the feature or attribute is absent.
void SetTreeDisableInUi(GdlTree& tree, std::u16string_view feature, BOOLEAN disable);

// Sets the attribute below the feature construct that featurePath selects (none: a keyword that
// cannot be asked for, which is absent). The HRESULT of the query or of the value update: S_FALSE
// when nothing matches.
HRESULT SetDocumentDisableInUi(IXMLDOMDocument2* document, const std::optional<std::u16string>& featurePath,
                               BOOLEAN disable);

// Where the lock rules write: through the object's ordinary operations (into its tree when it
// holds one), or always into its document.
enum class DisableTarget { Snapshot, Document };

HRESULT SetDisableInUiByIndexOn(GdlSnapshotBase& snapshot, DisableTarget target, LONG featureId, BOOLEAN disable);
HRESULT SetDisableInUiByNameOn(GdlSnapshotBase& snapshot, DisableTarget target, const WCHAR* feature,
                               BOOLEAN disable);
