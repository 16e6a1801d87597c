/*
 * Stores and reads a lock state per setting as one bit in each of two maps in the private DEVMODE
 * part. Writing and reading share LockBitOf, so both agree on the position, and both reject ids
 * beyond the maps before indexing. The text form is built on GetFeatureLockState and inherits its
 * answer for a missing record.
 */
#include "settings/devmode/feature_lock_state.h"

#include "win/strsafe.h"

namespace {

struct LockBit {
    size_t byte;
    BYTE mask;
};

// Id 0 is the most significant bit of byte 0, id 8 that of byte 1.
constexpr LockBit LockBitOf(FeatureId id)
{
    // Id 10 gives byte 1 and mask 0x20; id 255 gives byte 31 and mask 0x01.
    return {id >> 3, static_cast<BYTE>(1u << (7 - (id & 7)))};
}

// Exact, case-sensitive comparison: the loop stops at the first difference or at the end of
// `text`, so "glob" fails against "global" when its terminator meets 'a'.
bool IsWord(const WCHAR* text, const WCHAR* word)
{
    while (*text != 0 && *text == *word) {
        ++text;
        ++word;
    }
    return *text == *word;
}

}  // namespace

void SetFeatureLockState(PrivateDevmode* record, FeatureId id, const WCHAR* stateWord)
{
    if (record == nullptr || stateWord == nullptr || id >= kLockMapIds) {
        return;
    }
    const LockBit bit = LockBitOf(id);
    // Clearing both maps first keeps an id from holding both locks and lets an unknown word mean
    // unlocked.
    record->GlobalLocks[bit.byte] &= static_cast<BYTE>(~bit.mask);
    record->LocalLocks[bit.byte] &= static_cast<BYTE>(~bit.mask);
    if (IsWord(stateWord, kLockWordGlobal)) {
        record->GlobalLocks[bit.byte] |= bit.mask;
    } else if (IsWord(stateWord, kLockWordLocal)) {
        record->LocalLocks[bit.byte] |= bit.mask;
    }
}

LockState GetFeatureLockState(const PrivateDevmode* record, FeatureId id)
{
    if (record == nullptr || id >= kLockMapIds) {
        return LockState::Unlocked;
    }
    const LockBit bit = LockBitOf(id);
    // Global is tested first, which gives it precedence if a record carries both bits.
    if ((record->GlobalLocks[bit.byte] & bit.mask) != 0) {
        return LockState::Global;
    }
    if ((record->LocalLocks[bit.byte] & bit.mask) != 0) {
        return LockState::Local;
    }
    return LockState::Unlocked;
}

HRESULT GetFeatureLockStateText(const PrivateDevmode* record, FeatureId id, WCHAR* buffer, size_t bufferLength)
{
    if (buffer == nullptr || bufferLength == 0) {
        return STRSAFE_E_INVALID_PARAMETER;
    }
    // Also the answer for a null record or an id out of range, which therefore yield "unlocked",
    // not an error.
    const WCHAR* word = kLockWordUnlocked;
    switch (GetFeatureLockState(record, id)) {
    case LockState::Global:
        word = kLockWordGlobal;
        break;
    case LockState::Local:
        word = kLockWordLocal;
        break;
    case LockState::Unlocked:
        break;
    }
    return StringCchCopyW(buffer, bufferLength, word);
}
