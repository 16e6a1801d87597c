// The page-layout selection of the settings import: the document may switch several of the five
// layouts on (normal, pages per sheet, booklet, poster, mirror) and the administrator may have
// locked one; after the page-layout branch is imported exactly one layout is chosen and applied
// to the PageLayoutFlags and to the GPD options that carry it.
#pragma once

#include "settings/document/settings_schema.h"
#include "win/types.h"

inline constexpr int kPageLayoutCount = 5;

// The layout that the PrivateDevmode locks while it is selected, or kPageLayoutNone; also none
// without a context, DEVMODE context, PrivateDevmode or core helper.
LONG GetLockedPageLayout(const SettingsXmlContext* context);

// The on-flag ("On", any case) and lock state ("global" 1, "local" 2, any case) of one layout
// element; off and unlocked without an element.
void ReadLayoutElementState(IXMLDOMElement* element, BYTE* on, BYTE* lockState);
// The five layouts' states below the page-layout element, in layout order.
void ReadPageLayoutElements(IXMLDOMElement* pageLayout, BYTE on[kPageLayoutCount], BYTE lockState[kPageLayoutCount]);

// Lock-aware choice: on and locked global, then on and locked local, then on, then unlocked in
// the document, else normal. Applied with SetPageLayoutType.
void PickPageLayoutWithLocks(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName);
// Choice against the PrivateDevmode's locks: on and not locked, then not locked, else normal.
void PickUnlockedPageLayout(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName);

// Makes the layout the only one selected.
void SetPageLayoutType(const SettingsXmlContext* context, LONG layoutType);
