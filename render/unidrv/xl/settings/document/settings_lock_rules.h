// Lock rules shared by the settings document's element handlers: whether the PrivateDevmode locks
// a setting against import, which `locked` word an export writes, whether an import takes a value,
// and how a lock-aware import stores the document's lock word. Each handler family applies the
// rules its rows need.
#pragma once

#include "settings/document/settings_schema.h"
#include "win/types.h"

struct IXMLDOMElement;

// Whether the current PrivateDevmode locks the setting against import: global always; local
// always, or, with kSettingsFlagLocalLocksByProcess, only where LocalLocksApply holds for the
// DEVMODE context's flags. False without a context, DEVMODE context or PrivateDevmode, or for
// kNoLockId.
bool IsSettingLocked(const SettingsXmlContext* context, LONG lockId);

// Export: with lockStatesFromLockDocument (and a DEVMODE context), the lock document's word for
// lock path and element name ("unlocked" when either is absent); otherwise, with
// lockStatesFromDevmode and a lock id, the PrivateDevmode's word. The word is written with
// WriteLockedAttribute.
void ExportLockedAttribute(const SettingsXmlContext* context, IXMLDOMElement* element, const WCHAR* elementName,
                           LONG lockId, IXMLDOMElement* lockDocument, const WCHAR* lockPath);

// Whether the setting is one an ordinary user's run leaves as the administrator set it: the run
// is an ordinary user's and the PrivateDevmode locks the setting globally.
bool IsHeldByGlobalLock(const SettingsXmlContext* context, LONG lockId);

// Import: the value is taken by a lock-aware import whose context has either lock flag, or else
// when IsSettingLocked is false; never when IsHeldByGlobalLock.
bool MayImportSettingValue(const SettingsXmlContext* context, LONG lockId, BOOL lockAware);

// Import: a lock-aware import with lockStatesFromDevmode and a lock id stores the element's
// `locked` word in the PrivateDevmode: "global" or "local" locks, anything else (a missing
// attribute included) unlocks. A setting IsHeldByGlobalLock keeps its lock, and the element, when
// it gives a value or a lock word, is noted as left out.
void ImportLockedAttribute(const SettingsXmlContext* context, IXMLDOMElement* element, LONG lockId, BOOL lockAware);
