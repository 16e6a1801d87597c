/*
 * Checks the registry calls against an in-memory registry that the standin functions seed,
 * inspect, save and reset. Most tests work through handles from RegCreateKeyExW or RegOpenKeyExW
 * and then look at the stored state directly, so a wrong answer and a wrong side effect are caught
 * separately. The administrator setting and the failure switches change what those calls may do.
 * The fixture resets registry and identity around each test, because both are shared state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "standin/identity.h"
#include "standin/registry.h"
#include "support/paths.h"
#include "win/errors.h"
#include "win/registry.h"

namespace {

constexpr const WCHAR* kKey = u"Software\\Quendal\\PCLPlugIn\\Office";

std::vector<BYTE> Bytes(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(bytes, bytes + size);
}

class PlatformRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetRegistry();
        standin::ResetIdentity();
    }
    void TearDown() override
    {
        standin::ResetRegistry();
        standin::ResetIdentity();
    }

    // A failed creation is reported here but does not stop the test; the caller then gets the null
    // the handle started with. The caller closes the handle.
    HKEY Create(HKEY root, LPCWSTR path, REGSAM access, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, access, nullptr, &key, disposition), ERROR_SUCCESS);
        return key;
    }
};

TEST_F(PlatformRegistry, CreateReportsTheDispositionAndOpenFindsTheKeyWithoutRegardToCase)
{
    // Starts as a non-null value, so the null check below proves that a failed open clears the
    // result.
    HKEY missing = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);

    DWORD disposition = 0;
    HKEY created = Create(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, u"Software\\Quendal"));  // the way is created too

    HKEY again = Create(HKEY_CURRENT_USER, u"SOFTWARE\\quendal\\pclplugin\\OFFICE", KEY_READ, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

    HKEY opened = nullptr;
    // The trailing separator is ignored and adds no empty key name to the path.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\QUENDAL\\PclPlugIn\\office\\", 0, KEY_READ, &opened),
              ERROR_SUCCESS);
    EXPECT_EQ(standin::RegistrySubKeys(HKEY_CURRENT_USER, u"Software\\Quendal\\PCLPlugIn"),
              std::vector<std::u16string>{u"Office"});  // one key, spelt as first created
    // Handles are counted per open, not per key: all three name the same key.
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 3u);
    for (HKEY key : {created, again, opened}) {
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    // A handle is gone after its first close. The predefined root below may be closed at will and
    // is not part of the count.
    EXPECT_EQ(RegCloseKey(opened), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 0u);
}

TEST_F(PlatformRegistry, KeyPathsWithRepeatedSeparatorsNameTheSameKeyAndBadPathsAreRefused)
{
    // Four separators in a row after "A", which count as one when the key is looked up below.
    HKEY key = Create(HKEY_CURRENT_USER, u"A\\\\\\\\srv\\Hall", KEY_ALL_ACCESS);
    RegCloseKey(key);
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, u"A\\srv\\Hall"));

    // One character over the limit for a single key name; the limit applies to each part of a
    // path, not to its whole length.
    const std::u16string tooLong(REG_MAX_KEY_NAME_LENGTH + 1, u'k');
    struct Case {
        std::u16string path;
        LSTATUS error;
    };
    // Repeated separators are fine inside a path, but a leading one is refused. Creating and
    // opening must agree on the error.
    for (const Case& c : {Case{u"\\A", ERROR_INVALID_PARAMETER}, Case{u"A\\" + tooLong, ERROR_INVALID_PARAMETER}}) {
        HKEY result = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, c.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &result,
                                  nullptr),
                  c.error);
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, c.path.c_str(), 0, KEY_READ, &result), c.error);
    }
    HKEY result = nullptr;
    EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x1234), u"A", 0, KEY_READ, &result), ERROR_INVALID_HANDLE);
}

TEST_F(PlatformRegistry, ValuesKeepTheirExactBytesAndFollowTheSizeProtocol)
{
    HKEY key = Create(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS);
    const WCHAR text[] = {u'a', u'b', u'c'};  // no terminator: none is added
    ASSERT_EQ(RegSetValueExW(key, u"User Name1", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // Without a data buffer the call succeeds and only reports type and size: three units of two
    // bytes make 6.
    EXPECT_EQ(RegQueryValueExW(key, u"USER NAME1", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 6u);

    BYTE buffer[8];
    std::memset(buffer, 0xEE, sizeof buffer);
    size = 5;  // one byte short
    EXPECT_EQ(RegQueryValueExW(key, u"User Name1", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
    // The size is now the one needed, not the 5 passed in, so a caller can allocate and ask again.
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(buffer[0], 0xEE);  // untouched

    size = 6;  // exactly the data: nothing beyond it is written
    EXPECT_EQ(RegQueryValueExW(key, u"User Name1", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 8), (std::vector<BYTE>{'a', 0, 'b', 0, 'c', 0, 0xEE, 0xEE}));

    // A missing value is an error even when only its size is asked for.
    EXPECT_EQ(RegQueryValueExW(key, u"Other", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A data buffer without a size is refused, since the call could not know how much it may
    // write.
    EXPECT_EQ(RegQueryValueExW(key, u"User Name1", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);

    const DWORD number = 7;
    // Same value name in another case, with a new type and length: it overwrites the text instead
    // of adding a second value.
    ASSERT_EQ(RegSetValueExW(key, u"user name1", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_SUCCESS);
    const auto stored = standin::GetRegistryValue(HKEY_CURRENT_USER, kKey, u"User Name1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, u"User Name1");  // replaced under its first spelling
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(stored->bytes, Bytes(&number, 4));
    RegCloseKey(key);
}

TEST_F(PlatformRegistry, AccessMasksAreEnforcedPerHandle)
{
    standin::SetRegistryValue(HKEY_CURRENT_USER, kKey, standin::RegistryValue::Dword(u"ProcessConfig", 1));
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    const DWORD value = 2;
    // KEY_READ includes neither the right to set values nor the right to create subkeys, so both
    // calls on this handle fail.
    EXPECT_EQ(RegSetValueExW(readOnly, u"ProcessConfig", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    // The rights of the parent handle decide here, although the new key is asked for with KEY_READ
    // only.
    EXPECT_EQ(RegCreateKeyExW(readOnly, u"Watermarks", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);

    HKEY writeOnly = nullptr;
    // The opposite case: this handle may set values but neither query nor enumerate them.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
    DWORD size = 4;
    DWORD read = 0;
    EXPECT_EQ(RegQueryValueExW(writeOnly, u"ProcessConfig", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size),
              ERROR_ACCESS_DENIED);
    WCHAR name[16];
    DWORD nameLength = 16;
    EXPECT_EQ(RegEnumValueW(writeOnly, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    const DWORD original = 1;
    // Still 1, so the refused write of 2 did not reach the store.
    EXPECT_EQ(standin::GetRegistryValue(HKEY_CURRENT_USER, kKey, u"ProcessConfig")->bytes, Bytes(&original, 4));
    RegCloseKey(readOnly);
    RegCloseKey(writeOnly);
}

TEST_F(PlatformRegistry, AnOrdinaryUserOnlyReadsBelowTheLocalMachine)
{
    constexpr const WCHAR* kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    // Seeded directly, before the administrator right is taken away; the standin call is not bound
    // by a handle's rights.
    standin::SetRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders,
                              standin::RegistryValue::String(u"Common AppData", u"C:\\ProgramData"));
    standin::SetUserIsAdministrator(false);
    HKEY key = nullptr;
    // The same key opens with KEY_READ further down, so it is the requested access that is
    // refused, not the key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kShellFolders, 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\New", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    // The refused creation must not leave the key behind.
    EXPECT_FALSE(standin::RegistryKeyExists(HKEY_LOCAL_MACHINE, u"Software\\New"));
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kShellFolders, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    standin::SetUserIsAdministrator(true);
    // Key and access mask are the ones refused above; only the user's standing has changed.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kShellFolders, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(PlatformRegistry, EnumerationGoesInStoredOrderAndEndsWithNoMoreItems)
{
    standin::SetRegistryValue(HKEY_CURRENT_USER, kKey, standin::RegistryValue::Binary(u"Second form", {1, 2, 3}));
    // Stored second although it sorts first, so index 0 and index 1 below tell stored order from
    // alphabetical order.
    standin::SetRegistryValue(HKEY_CURRENT_USER, kKey, standin::RegistryValue::Binary(u"A", {9}));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);

    WCHAR name[12];
    DWORD nameLength = 11;  // "Second form" needs 12 with its terminator
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // The call uses this variable for input and output: the buffer size with terminator goes in,
    // the name length without it comes out. It must be set again before each call.
    nameLength = 12;
    BYTE data[2];
    DWORD size = sizeof data;
    DWORD type = 0;
    // The name fits, but the three data bytes do not fit in two. The size reports the 3 needed.
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
    nameLength = 12;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Second form");
    EXPECT_EQ(nameLength, 11u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    nameLength = 12;
    EXPECT_EQ(RegEnumValueW(key, 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"A");
    nameLength = 12;
    // Two values are stored, so index 2 is the first past the end; a caller's loop stops on this
    // code.
    EXPECT_EQ(RegEnumValueW(key, 2, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(PlatformRegistry, HandlesOfADeletedKeyAnswerKeyDeleted)
{
    HKEY key = Create(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS);
    // Deletes two levels above the open key, which takes the whole subtree with it.
    EXPECT_TRUE(standin::DeleteRegistryKey(HKEY_CURRENT_USER, u"Software\\Quendal"));
    DWORD size = 0;
    // The handle remembers that its key was deleted: the answer is not the ERROR_FILE_NOT_FOUND a
    // missing value gives. It must still be closed, and closing succeeds.
    EXPECT_EQ(RegQueryValueExW(key, u"X", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_FALSE(standin::RegistryKeyExists(HKEY_CURRENT_USER, kKey));
}

TEST_F(PlatformRegistry, FailuresOnDemandStoreAndCreateNothing)
{
    HKEY key = Create(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS);
    // The key was opened with full access before this switch was set, so the denial below can come
    // only from the switch.
    standin::SetRegistryWriteFailure(ERROR_ACCESS_DENIED);
    const DWORD value = 1;
    EXPECT_EQ(RegSetValueExW(key, u"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(standin::GetRegistryValue(HKEY_CURRENT_USER, kKey, u"V"));
    // Creation has a switch of its own, separate from the one for writing values.
    standin::SetRegistryCreateFailure(ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyExW(key, u"New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(standin::RegistryKeyExists(HKEY_CURRENT_USER, u"Software\\Quendal\\PCLPlugIn\\Office\\New"));
    RegCloseKey(key);
}

TEST_F(PlatformRegistry, TheRegistryFileKeepsBothTreesByteForByte)
{
    testsupport::TempDir folder;
    const auto file = folder.path() / "registry.json";
    standin::SetRegistryValue(HKEY_CURRENT_USER, kKey, standin::RegistryValue::String(u"Name", u"Ünïcode", false));
    // An empty value name is the key's default value. The bytes include 0 and 255, which a text
    // format would spoil if it stored them as characters.
    standin::SetRegistryValue(HKEY_LOCAL_MACHINE, u"Software\\M", standin::RegistryValue::Binary(u"", {0, 255, 16}));
    ASSERT_TRUE(standin::SaveRegistry(file));
    // Empties the registry first, so what is found below can come only from the file.
    standin::ResetRegistry();
    ASSERT_TRUE(standin::LoadRegistry(file));
    // The expected bytes are built with the same text and flag; the name given there plays no
    // part, as only the bytes are compared.
    EXPECT_EQ(standin::GetRegistryValue(HKEY_CURRENT_USER, kKey, u"Name")->bytes,
              standin::RegistryValue::String(u"", u"Ünïcode", false).bytes);
    EXPECT_EQ(standin::GetRegistryValue(HKEY_LOCAL_MACHINE, u"Software\\M", u"")->bytes,
              (std::vector<BYTE>{0, 255, 16}));

    {
        std::FILE* broken = std::fopen(file.c_str(), "wb");
        // Valid JSON, but a number stands where a tree of keys belongs. The file is closed before
        // loading so that the text is really written out.
        std::fputs("{\"HKEY_CURRENT_USER\": 1}", broken);
        std::fclose(broken);
    }
    EXPECT_FALSE(standin::LoadRegistry(file));
    // A failed load must not empty or half replace the registry that is already there.
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, kKey));  // left as it was
}

}  // namespace
