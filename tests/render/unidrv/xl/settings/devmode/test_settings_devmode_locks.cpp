// Lock states of settings in the private DEVMODE part, and where local locks count.
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "standin/modules.h"
#include "win/strsafe.h"

namespace {

// Each map is 32 bytes, one bit for each id from 0 to 255. The global map ends at 6520 + 32 =
// 6552, exactly where the local one starts, so an index one byte too far lands in the other map.
constexpr size_t kGlobalLocksOffset = 6520;
constexpr size_t kLocalLocksOffset = 6552;

struct RecordFixture : ::testing::Test {
    // All zero means no lock bit is set in either map, so tests start with every id unlocked.
    RecordFixture() { std::memset(&record, 0, sizeof record); }
    // Gives raw access by stored offset, so tests can check or plant bits without going through
    // the functions under test.
    BYTE& Byte(size_t offset) { return reinterpret_cast<BYTE*>(&record)[offset]; }
    PrivateDevmode record;
};

using FeatureLockBits = RecordFixture;

// Bits count from the top of each byte. Id 146 gives byte 146 / 8 = 18 and remainder 2, so bit 7 -
// 2 = 5, which is mask 0x20.
TEST_F(FeatureLockBits, PlaceEachIdAtBitSevenMinusIdModEightOfByteIdDivEight)
{
    struct Case {
        FeatureId id;
        size_t byte;
        BYTE mask;
    };
    const Case cases[] = {
        {0, 0, 0x80}, {7, 0, 0x01}, {8, 1, 0x80}, {9, 1, 0x40}, {146, 18, 0x20}, {255, 31, 0x01},
    };
    for (const Case& c : cases) {
        std::memset(&record, 0, sizeof record);
        SetFeatureLockState(&record, c.id, u"global");
        // The neighbour must differ from the tested id, because setting a state clears both bits
        // of its id; using the same id would wipe the global bit just set.
        SetFeatureLockState(&record, c.id == 0 ? 1 : 0, u"local");  // a neighbour in the other map
        for (size_t i = 0; i < 32; ++i) {
            EXPECT_EQ(i == c.byte ? c.mask : 0, Byte(kGlobalLocksOffset + i)) << "id " << c.id << " byte " << i;
        }
        EXPECT_EQ(LockState::Global, GetFeatureLockState(&record, c.id)) << "id " << c.id;

        // The neighbour's local bit has to go first, or the loop over the local map would find a
        // second set bit.
        std::memset(&record, 0, sizeof record);
        SetFeatureLockState(&record, c.id, u"local");
        for (size_t i = 0; i < 32; ++i) {
            EXPECT_EQ(i == c.byte ? c.mask : 0, Byte(kLocalLocksOffset + i)) << "id " << c.id << " byte " << i;
            EXPECT_EQ(0, Byte(kGlobalLocksOffset + i)) << "id " << c.id;
        }
        EXPECT_EQ(LockState::Local, GetFeatureLockState(&record, c.id)) << "id " << c.id;
    }
}

// The setter clears the id's bit in both maps, then sets at most one. For "local" the global byte
// goes from 0xFF to 0xBF, while the local byte ends at 0xFF again. A word that is not an exact
// match, case included, therefore unlocks.
TEST_F(FeatureLockBits, SettingAStateClearsBothBitsAndTakesOnlyTheExactWords)
{
    struct Case {
        const char16_t* word;
        BYTE global;
        BYTE local;
        LockState state;
    };
    // Id 9 is bit 0x40 of byte 1; every other bit of byte 1 starts set in both maps and stays.
    const Case cases[] = {
        {u"global", 0xFF, 0xBF, LockState::Global},
        {u"local", 0xBF, 0xFF, LockState::Local},
        {u"unlocked", 0xBF, 0xBF, LockState::Unlocked},
        {u"Global", 0xBF, 0xBF, LockState::Unlocked},
        {u"LOCAL", 0xBF, 0xBF, LockState::Unlocked},
        {u"globals", 0xBF, 0xBF, LockState::Unlocked},
        {u"glob", 0xBF, 0xBF, LockState::Unlocked},
        {u"", 0xBF, 0xBF, LockState::Unlocked},
    };
    for (const Case& c : cases) {
        // Both bytes are refilled for each word, since the previous one left id 9's bit cleared in
        // at least one map.
        Byte(kGlobalLocksOffset + 1) = 0xFF;
        Byte(kLocalLocksOffset + 1) = 0xFF;
        SetFeatureLockState(&record, 9, c.word);
        const std::u16string word(c.word);
        EXPECT_EQ(c.global, Byte(kGlobalLocksOffset + 1)) << std::string(word.begin(), word.end());
        EXPECT_EQ(c.local, Byte(kLocalLocksOffset + 1)) << std::string(word.begin(), word.end());
        EXPECT_EQ(c.state, GetFeatureLockState(&record, 9)) << std::string(word.begin(), word.end());
    }
}

// Without the range check, global id 256 would hit byte 6552, the first of the local map, and
// local id 300 would hit byte 6589, inside the scaling percent at 6588.
TEST_F(FeatureLockBits, IgnoreIdsBeyondTheMapsAndMissingArguments)
{
    std::memset(&record, 0x5A, sizeof record);
    PrivateDevmode before;
    std::memcpy(&before, &record, sizeof record);
    SetFeatureLockState(&record, 256, u"global");
    SetFeatureLockState(&record, 300, u"local");
    // A null word changes nothing, unlike an empty word, which unlocks. The fill 0x5A has bit 0x40
    // set, so clearing id 9 would be noticed.
    SetFeatureLockState(&record, 9, nullptr);
    SetFeatureLockState(nullptr, 9, u"global");
    EXPECT_EQ(0, std::memcmp(&before, &record, sizeof record));

    // With every bit set, a read past a map would most likely report a lock, so Unlocked here
    // shows that the id was rejected.
    std::memset(&record, 0xFF, sizeof record);
    EXPECT_EQ(LockState::Unlocked, GetFeatureLockState(&record, 256));
    EXPECT_EQ(LockState::Unlocked, GetFeatureLockState(&record, 300));
    EXPECT_EQ(LockState::Unlocked, GetFeatureLockState(nullptr, 9));
}

TEST_F(FeatureLockBits, GlobalWinsWhenBothBitsAreSet)
{
    // The bits are planted directly because SetFeatureLockState cannot leave both set for one id.
    Byte(kGlobalLocksOffset + 1) = 0x40;
    Byte(kLocalLocksOffset + 1) = 0x40;
    EXPECT_EQ(LockState::Global, GetFeatureLockState(&record, 9));
    // Ids 8 and 10 share byte 1 with id 9 but use masks 0x80 and 0x20, so its 0x40 must not leak
    // into them.
    EXPECT_EQ(LockState::Unlocked, GetFeatureLockState(&record, 8));
    EXPECT_EQ(LockState::Unlocked, GetFeatureLockState(&record, 10));
}

TEST_F(FeatureLockBits, StateTextNamesTheStateAndCutsToTheBuffer)
{
    Byte(kGlobalLocksOffset + 0) = 0x80;  // id 0
    Byte(kLocalLocksOffset + 0) = 0x40;   // id 1
    struct Case {
        FeatureId id;
        const char16_t* word;
    };
    const Case cases[] = {{0, u"global"}, {1, u"local"}, {2, u"unlocked"}, {400, u"unlocked"}};
    for (const Case& c : cases) {
        WCHAR buffer[500];
        // The filler leaves no zero in the buffer, so the string can end only at a terminator the
        // function wrote.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(S_OK, GetFeatureLockStateText(&record, c.id, buffer, std::size(buffer))) << "id " << c.id;
        EXPECT_EQ(std::u16string(c.word), std::u16string(buffer)) << "id " << c.id;
    }

    WCHAR small[4];
    // The code is the HRESULT for an insufficient buffer. Four units hold three characters and the
    // terminator, so "global" is cut to "glo" and still terminated.
    EXPECT_EQ(MakeHresult(0x8007007Au), GetFeatureLockStateText(&record, 0, small, std::size(small)));
    EXPECT_EQ(u"glo", std::u16string(small));
    // A missing record reads as unlocked, and that word is cut in the same way.
    EXPECT_EQ(MakeHresult(0x8007007Au), GetFeatureLockStateText(nullptr, 0, small, std::size(small)));
    EXPECT_EQ(u"unl", std::u16string(small));
    // With a null buffer or a size of zero there is no room even for a terminator, so the call
    // fails outright.
    EXPECT_TRUE(FAILED(GetFeatureLockStateText(&record, 0, nullptr, 500)));
    EXPECT_TRUE(FAILED(GetFeatureLockStateText(&record, 0, small, 0)));
}

class LocalLocks : public ::testing::Test {
protected:
    void TearDown() override { standin::ResetModules(); }
};

// Either condition is enough: the host path contains "explorer.exe" in any case, or flag 0x40 is
// set. 0xFFFFFFBF has every bit but 0x40, so no other flag may count.
TEST_F(LocalLocks, ApplyInTheShellOrWithFlag0x40)
{
    struct Case {
        const char16_t* hostPath;
        DWORD flags;
        bool applies;
    };
    const Case cases[] = {
        {u"C:\\Windows\\Explorer.exe", 0, true},
        {u"C:\\WINDOWS\\EXPLORER.EXE", 0, true},
        {u"C:\\Windows\\explorer.exe", 0, true},
        {u"C:\\Tools\\Explorer.exe.old\\run.exe", 0, true},  // anywhere in the path
        {u"C:\\Windows\\Explorer.ex", 0, false},
        {u"C:\\Windows\\System32\\standin-host.exe", 0, false},
        {u"C:\\Windows\\System32\\standin-host.exe", 0x40, true},
        {u"C:\\Windows\\System32\\standin-host.exe", 0xFFFFFFBF, false},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        standin::SetHostProcessPath(cases[index].hostPath);
        EXPECT_EQ(cases[index].applies, LocalLocksApply(cases[index].flags)) << "case " << index;
    }
}

}  // namespace
