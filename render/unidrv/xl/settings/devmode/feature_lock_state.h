// Per-setting lock states kept in the private DEVMODE part: two 256-bit maps, GlobalLocks and
// LocalLocks, indexed by the setting's FeatureId. The bit of id n is bit 7 - n mod 8 of byte
// n div 8 (id 0 is the most significant bit of byte 0).
#pragma once

#include <cstddef>

#include "settings/devmode/private_devmode.h"
#include "win/types.h"

// A setting's row in the feature table, also its lock bit.
using FeatureId = DWORD;

// How many ids the lock maps hold.
inline constexpr FeatureId kLockMapIds = 256;

enum class LockState : DWORD {
    Unlocked = 0,
    Global = 1,  // wins when both bits are set
    Local = 2,   // counts only where LocalLocksApply is true
};

// Words of the lock states in the settings document.
inline constexpr const WCHAR* kLockWordGlobal = u"global";
inline constexpr const WCHAR* kLockWordLocal = u"local";
inline constexpr const WCHAR* kLockWordUnlocked = u"unlocked";

// Clears the id's bit in both maps, then sets it in GlobalLocks for exactly "global" or in
// LocalLocks for exactly "local"; any other word leaves the setting unlocked. Without a record
// or a word, or for an id of 256 and above: nothing.
void SetFeatureLockState(PrivateDevmode* record, FeatureId id, const WCHAR* stateWord);

// Unlocked without a record or for an id of 256 and above.
LockState GetFeatureLockState(const PrivateDevmode* record, FeatureId id);

// The state's word into `buffer` (`bufferLength` wide characters, 500 in the settings document):
// S_OK, or STRSAFE_E_INSUFFICIENT_BUFFER with the word cut and terminated. STRSAFE_E_INVALID_PARAMETER
// without a buffer or with a length of 0.
HRESULT GetFeatureLockStateText(const PrivateDevmode* record, FeatureId id, WCHAR* buffer, size_t bufferLength);

// Whether a local lock counts in this process: the host process's path contains "Explorer.exe"
// (any case), or `flags` has bit 0x40.
bool LocalLocksApply(DWORD flags);

// The flag of LocalLocksApply that makes local locks count everywhere.
inline constexpr DWORD kLocalLocksApplyFlag = 0x40;
