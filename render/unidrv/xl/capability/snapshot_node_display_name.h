// The display text of a feature or option node, as the device getters need it in each layer.
// A name can be literal text or a string of one of the driver's resource DLLs.
#pragma once

#include <string>

#include "win/errors.h"
#include "win/types.h"

class GdlSnapshot;
class GdlSnapshotBase;
class GdlAttributeMap;
struct IXMLDOMNode;

// Buffer of the document layer's display texts, in characters.
inline constexpr DWORD kNodeDisplayNameChars = 260;

// Tree: the first non-empty of the node's "*UniresValue", its "*UniresID" string, its "*Name" and
// its "*rcNameID" string; empty when none gives one. attributes are the node's own.
std::u16string TreeNodeDisplayName(GdlSnapshot& snapshot, const GdlAttributeMap& attributes);

// Tree: the resource string that the three parts of an "*rcNameID" value name (the feature and
// option whose "*Name" is the DLL's file name, and the string's identifier); empty on any failure.
std::u16string TreeResolveRcNameId(GdlSnapshot& snapshot, const std::u16string& feature, const std::u16string& option,
                                   const std::u16string& resourceId);

// Document: S_OK with the node's "*UniresValue" text or its "*UniresID" string in buffer
// (kNodeDisplayNameChars characters); E_FAIL when the node has neither or the string is missing.
HRESULT DocumentNodeUniresName(GdlSnapshotBase& snapshot, IXMLDOMNode* node, WCHAR* buffer);

// Document: S_OK with the node's "*Name" text or its "*rcNameID" string in buffer, cut to
// bufferChars; E_FAIL when neither gives one.
HRESULT DocumentNodeDisplayName(GdlSnapshotBase& snapshot, IXMLDOMNode* node, WCHAR* buffer, DWORD bufferChars);
