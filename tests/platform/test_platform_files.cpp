/*
 * Runs the Windows file and system time calls and checks their results, their last errors and what
 * they leave on the host. The file tests share a fixture that makes a temporary folder the root,
 * with drive C: as its subfolder C. They prepare and inspect files there through the standard
 * library, so that a mistake in the path mapping cannot hide itself. Many cases run from tables,
 * often with the last error set beforehand so that an old value cannot pass for a new one. The
 * time tests at the end use no fixture and compare times as 64-bit tick counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "standin/files.h"
#include "support/paths.h"
#include "win/errors.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes without the calls under test. A file that cannot be opened also gives an empty
// string, so a caller that expects "" has to check separately that the file exists.
std::string ReadHostFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the missing parent folders, then creates or empties the file. The unnamed stream is
// destroyed at the end of its statement, which flushes and closes it before the test goes on.
void WriteHostFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetFiles();
        // A fatal failure in SetUp keeps the test body from running, so no test starts without a
        // root.
        ASSERT_TRUE(standin::SetFileRoot(root_.path()));
    }
    void TearDown() override { standin::ResetFiles(); }

    // The host side of C:\..., built here rather than asked of the code under test.
    fs::path OnC(const fs::path& relative) const { return root_.path() / "C" / relative; }

    testsupport::TempDir root_;
    testsupport::TempDir outside_;  // a folder that the stand-in must never reach
};

// Keeps the fields that the tests compare, because the search reuses a single WIN32_FIND_DATAW for
// its entries. The reparse tag comes from dwReserved0.
struct FoundEntry {
    std::u16string name;
    DWORD attributes;
    DWORD reparseTag;
    DWORD sizeLow;
};

// Runs a search to its end and returns the entries in the order reported. If the search cannot
// start, the list is empty and the error goes to the caller that asked for it. Otherwise *error is
// left alone, so callers set it to 0 first.
std::vector<FoundEntry> FindAll(const WCHAR* pattern, DWORD* error = nullptr)
{
    std::vector<FoundEntry> found;
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) {
        if (error != nullptr) {
            *error = GetLastError();
        }
        return found;
    }
    do {
        found.push_back({data.cFileName, data.dwFileAttributes, data.dwReserved0, data.nFileSizeLow});
    } while (FindNextFileW(search, &data));
    // Checked before FindClose, which might change the last error. It tells a search that reached
    // its end from one that broke off.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return found;
}

TEST_F(PlatformFiles, WindowsPathsMapBelowTheRootByDriveAndNames)
{
    struct Case {
        const WCHAR* windows;
        fs::path relative;
    };
    // In the second case the drive letter becomes upper case, the doubled slash collapses and "."
    // drops out, which leaves C/a/b/c. In the third, ".." takes back the name before it. The test
    // creates none of these files, so the mapping has to work for paths that do not exist.
    for (const Case& c : {Case{u"C:\\ProgramData\\x", "C/ProgramData/x"}, Case{u"c:/a//b\\.\\c", "C/a/b/c"},
                          Case{u"C:\\a\\..\\b", "C/b"}, Case{u"D:\\y.txt", "D/y.txt"}, Case{u"C:\\", "C"},
                          Case{u"\\\\?\\C:\\long\\form", "C/long/form"}}) {
        auto host = standin::HostPath(c.windows);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(host) << fs::path(std::u16string(c.windows));
        EXPECT_EQ(*host, root_.path() / c.relative);
    }
}

TEST_F(PlatformFiles, PathsThatWouldLeaveTheRootOrAreNoDrivePathsAreRefused)
{
    struct Case {
        std::u16string path;
        DWORD error;
    };
    // The error tells the kind of refusal. Climbing above the drive is ERROR_ACCESS_DENIED, a path
    // that does not start with a drive and a separator is ERROR_BAD_PATHNAME, and a forbidden
    // character is ERROR_INVALID_NAME. The last path has 3 + 257 = 260 characters, one more than
    // the limit.
    const Case cases[] = {
        {u"C:\\..\\escape", ERROR_ACCESS_DENIED},
        {u"C:\\a\\..\\..\\escape", ERROR_ACCESS_DENIED},
        {u"C:/../escape", ERROR_ACCESS_DENIED},
        {u"escape", ERROR_BAD_PATHNAME},
        {u"..\\escape", ERROR_BAD_PATHNAME},
        {u"\\escape", ERROR_BAD_PATHNAME},
        {u"/tmp/escape", ERROR_BAD_PATHNAME},
        {u"\\\\server\\share\\escape", ERROR_BAD_PATHNAME},
        {u"C:escape", ERROR_BAD_PATHNAME},
        {u"C:\\bad<name", ERROR_INVALID_NAME},
        {u"C:\\bad:stream", ERROR_INVALID_NAME},
        {u"C:\\wild*card", ERROR_INVALID_NAME},
        {u"C:\\" + std::u16string(257, u'x'), ERROR_FILENAME_EXCED_RANGE},
    };
    // With this folder in place, C:\a\..\..\escape can only be refused for leaving the drive, not
    // for a missing folder.
    fs::create_directories(OnC("a"));
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryW(c.path.c_str(), nullptr)) << fs::path(c.path);
        EXPECT_EQ(GetLastError(), c.error) << fs::path(c.path);
        EXPECT_EQ(GetFileAttributesW(c.path.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), c.error) << fs::path(c.path);
        EXPECT_FALSE(standin::HostPath(c.path));
    }
    // One ".." too many would lead from C into the root itself; the second check looks one level
    // higher.
    EXPECT_FALSE(fs::exists(root_.path() / "escape"));
    EXPECT_FALSE(fs::exists(root_.path().parent_path() / "escape"));
    // 259 characters are still a path.
    const std::u16string parent = u"C:\\" + std::u16string(128, u'x');
    // 3 + 128 + 1 + 127 makes 259. The length is spread over two names because host file systems
    // commonly allow no more than 255 bytes in one.
    const std::u16string longest = parent + u"\\" + std::u16string(127, u'y');
    ASSERT_EQ(longest.size(), 259u);
    // The parent has to come first, since CreateDirectoryW makes only the last folder of a path.
    EXPECT_TRUE(CreateDirectoryW(parent.c_str(), nullptr));
    EXPECT_TRUE(CreateDirectoryW(longest.c_str(), nullptr));
}

TEST_F(PlatformFiles, WithoutARootNothingIsFound)
{
    // Takes away the root that SetUp chose, after which even the drive's own folder is not found.
    standin::ResetFiles();
    EXPECT_EQ(GetFileAttributesW(u"C:\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(standin::HostPath(u"C:\\x"));
}

TEST_F(PlatformFiles, ASearchListsTheFolderWithAttributesAndDotEntries)
{
    WriteHostFile(OnC("dir/a.txt"), "12345");
    WriteHostFile(OnC("dir/B.dat"), "");
    fs::create_directories(OnC("dir/sub"));
    WriteHostFile(OnC("dir/ro.txt"), "r");
    // Clearing the write bits of owner, group and others is what makes ro.txt appear as read-only
    // below.
    fs::permissions(OnC("dir/ro.txt"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const auto found = FindAll(u"C:\\dir\\*");
    // Fatal, because the checks below index up to found[5]: two dot entries and four names.
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[0].name, u".");
    EXPECT_EQ(found[1].name, u"..");
    EXPECT_EQ(found[0].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // The order counts as well. B.dat stands between a.txt and ro.txt, so the listing is sorted
    // without regard to case; by character code the capital B would come first.
    const std::vector<std::pair<std::u16string, DWORD>> expected = {
        {u"a.txt", FILE_ATTRIBUTE_NORMAL},
        {u"B.dat", FILE_ATTRIBUTE_NORMAL},
        {u"ro.txt", FILE_ATTRIBUTE_READONLY},
        {u"sub", FILE_ATTRIBUTE_DIRECTORY},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i + 2].name, expected[i].first);
        EXPECT_EQ(found[i + 2].attributes, expected[i].second) << fs::path(expected[i].first);
    }
    EXPECT_EQ(found[2].sizeLow, 5u);

    // A drive's root has no dot entries.
    for (const auto& entry : FindAll(u"C:\\*")) {
        EXPECT_NE(entry.name, u".");
        EXPECT_NE(entry.name, u"..");
    }
}

TEST_F(PlatformFiles, SearchPatternsAndTheirErrors)
{
    WriteHostFile(OnC("dir/a.txt"), "");
    WriteHostFile(OnC("dir/b.TXT"), "");
    WriteHostFile(OnC("dir/noext"), "");
    struct Case {
        const WCHAR* pattern;
        std::set<std::u16string> names;
        DWORD error;
    };
    // Letter case does not matter, and *.* also matches a name without a dot, such as noext. A
    // pattern without wildcards finds the entry itself, so C:\dir gives dir and not its contents.
    // If the folder exists but nothing matches, the error is ERROR_FILE_NOT_FOUND; if the folder
    // is missing or is really a file, it is ERROR_PATH_NOT_FOUND.
    const Case cases[] = {
        {u"C:\\dir\\*.txt", {u"a.txt", u"b.TXT"}, 0},
        {u"C:\\dir\\?.txt", {u"a.txt", u"b.TXT"}, 0},
        {u"C:\\dir\\*.*", {u".", u"..", u"a.txt", u"b.TXT", u"noext"}, 0},
        {u"C:\\dir\\NOEXT", {u"noext"}, 0},
        {u"C:\\dir", {u"dir"}, 0},
        {u"C:\\dir\\*.gdl", {}, ERROR_FILE_NOT_FOUND},
        {u"C:\\dir\\", {}, ERROR_FILE_NOT_FOUND},
        {u"C:\\missing\\*", {}, ERROR_PATH_NOT_FOUND},
        {u"C:\\dir\\a.txt\\*", {}, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // FindAll writes this only on failure, so it stays 0 for the patterns that match.
        DWORD error = 0;
        // A set, because these cases settle which names match and not their order.
        std::set<std::u16string> names;
        for (const auto& entry : FindAll(c.pattern, &error)) {
            names.insert(entry.name);
        }
        EXPECT_EQ(names, c.names) << fs::path(std::u16string(c.pattern));
        EXPECT_EQ(error, c.error) << fs::path(std::u16string(c.pattern));
    }
    WIN32_FIND_DATAW data;
    EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Deletes each file while the search that listed it is still open, as the removal of a folder's
// contents does. Both names must still be reported after the first file is gone.
TEST_F(PlatformFiles, ASearchSurvivesTheRemovalOfWhatItListed)
{
    WriteHostFile(OnC("dir/a"), "");
    WriteHostFile(OnC("dir/b"), "");
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(u"C:\\dir\\?", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int seen = 0;
    do {
        const std::u16string name = data.cFileName;
        // In a do loop, continue goes to the condition, so the search still moves on to the next
        // entry.
        if (name == u"." || name == u"..") {
            continue;  // '?' matches "." as well
        }
        const std::u16string path = u"C:\\dir\\" + name;
        EXPECT_TRUE(DeleteFileW(path.c_str()));
        ++seen;
    } while (FindNextFileW(search, &data));
    FindClose(search);
    EXPECT_EQ(seen, 2);
    // Works only on an empty folder, so it also confirms that both files are gone.
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\dir"));
}

TEST_F(PlatformFiles, SymbolicLinksAreReportedAndRemovedButNeverFollowed)
{
    WriteHostFile(outside_.path() / "secret.txt", "keep");
    fs::create_directories(OnC("dir"));
    // Both links lead out of the root, one to a folder and one to a file in it. The file's text
    // and write permission are checked later to show that no call went through them.
    fs::create_directory_symlink(outside_.path(), OnC("dir/folderlink"));
    fs::create_symlink(outside_.path() / "secret.txt", OnC("dir/filelink"));

    const auto found = FindAll(u"C:\\dir\\*link");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, u"filelink");
    // A link to a file reports the reparse attribute by itself, without FILE_ATTRIBUTE_NORMAL; a
    // link to a folder adds the directory attribute.
    EXPECT_EQ(found[0].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_EQ(found[0].reparseTag, IO_REPARSE_TAG_SYMLINK);
    EXPECT_EQ(found[1].name, u"folderlink");
    EXPECT_EQ(found[1].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesW(u"C:\\dir\\filelink"), static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT));

    // Nothing is reached through a link.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(u"C:\\dir\\folderlink\\secret.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileW(u"C:\\dir\\folderlink\\secret.txt"));
    // Empty because the search is refused at the start: a folder that was listed would give at
    // least its dot entries.
    EXPECT_EQ(FindAll(u"C:\\dir\\folderlink\\*").size(), 0u);
    EXPECT_EQ(CreateFileW(u"C:\\dir\\filelink", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // If the link were followed, CREATE_ALWAYS would empty secret.txt, and the comparison with
    // "keep" further down would fail.
    EXPECT_EQ(CreateFileW(u"C:\\dir\\filelink", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr),
              INVALID_HANDLE_VALUE);
    // The call reports success on the link, yet the target must keep its owner's write bit.
    EXPECT_TRUE(SetFileAttributesW(u"C:\\dir\\filelink", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(fs::status(outside_.path() / "secret.txt").permissions() & fs::perms::owner_write,
              fs::perms::owner_write);

    // The links themselves go; what they point at stays.
    EXPECT_FALSE(RemoveDirectoryW(u"C:\\dir\\filelink"));
    // A link to a file does not count as a folder, so DeleteFileW has to take it. The folder link
    // goes the other way, through RemoveDirectoryW, even though the folder it points at is not
    // empty.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_TRUE(DeleteFileW(u"C:\\dir\\filelink"));
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\dir\\folderlink"));
    // symlink_status looks at the link itself; a plain fs::exists on the path would follow it and
    // report on the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(OnC("dir/filelink"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(OnC("dir/folderlink"))));
    EXPECT_EQ(ReadHostFile(outside_.path() / "secret.txt"), "keep");
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\dir"));
}

TEST_F(PlatformFiles, DeleteFileRefusesFoldersAndReadOnlyFiles)
{
    WriteHostFile(OnC("dir/ro.txt"), "x");
    ASSERT_TRUE(SetFileAttributesW(u"C:\\dir\\ro.txt", FILE_ATTRIBUTE_READONLY));
    struct Case {
        const WCHAR* path;
        DWORD error;
    };
    // Folders, the drive's root among them, give the same error as a read-only file. A missing
    // name in an existing folder is ERROR_FILE_NOT_FOUND, while a missing folder on the way is
    // ERROR_PATH_NOT_FOUND.
    for (const Case& c : {Case{u"C:\\dir\\ro.txt", ERROR_ACCESS_DENIED}, Case{u"C:\\dir", ERROR_ACCESS_DENIED},
                          Case{u"C:\\", ERROR_ACCESS_DENIED}, Case{u"C:\\dir\\missing", ERROR_FILE_NOT_FOUND},
                          Case{u"C:\\nodir\\x", ERROR_PATH_NOT_FOUND}}) {
        SetLastError(0);
        EXPECT_FALSE(DeleteFileW(c.path)) << fs::path(std::u16string(c.path));
        EXPECT_EQ(GetLastError(), c.error) << fs::path(std::u16string(c.path));
    }
    EXPECT_TRUE(fs::exists(OnC("dir/ro.txt")));
    // HIDDEN alone clears read-only; then the file can go.
    EXPECT_TRUE(SetFileAttributesW(u"C:\\dir\\ro.txt", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(DeleteFileW(u"C:\\dir\\ro.txt"));
    EXPECT_FALSE(fs::exists(OnC("dir/ro.txt")));
}

TEST_F(PlatformFiles, RemoveDirectoryTakesOnlyEmptyFolders)
{
    WriteHostFile(OnC("full/f.txt"), "x");
    fs::create_directories(OnC("empty"));
    struct Case {
        const WCHAR* path;
        DWORD error;
    };
    // The drive's root has contents here too but gives ERROR_ACCESS_DENIED instead of
    // ERROR_DIR_NOT_EMPTY, so being a root decides before being full does.
    for (const Case& c : {Case{u"C:\\full", ERROR_DIR_NOT_EMPTY}, Case{u"C:\\full\\f.txt", ERROR_DIRECTORY},
                          Case{u"C:\\missing", ERROR_FILE_NOT_FOUND}, Case{u"C:\\", ERROR_ACCESS_DENIED}}) {
        SetLastError(0);
        EXPECT_FALSE(RemoveDirectoryW(c.path)) << fs::path(std::u16string(c.path));
        EXPECT_EQ(GetLastError(), c.error) << fs::path(std::u16string(c.path));
    }
    // The folder was created as empty, so this also covers removal under another spelling.
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\EMPTY"));
    EXPECT_FALSE(fs::exists(OnC("empty")));
}

TEST_F(PlatformFiles, ReadOnlyIsTheHostsWriteBits)
{
    WriteHostFile(OnC("f.txt"), "x");
    fs::create_directories(OnC("dir"));
    EXPECT_EQ(GetFileAttributesW(u"C:\\f.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(u"C:\\dir"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesW(u"C:\\"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

    // The archive attribute is accepted but does not come back: the next check reads
    // FILE_ATTRIBUTE_READONLY alone.
    ASSERT_TRUE(SetFileAttributesW(u"C:\\f.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesW(u"C:\\f.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    EXPECT_EQ(fs::status(OnC("f.txt")).permissions() & writeBits, fs::perms::none);
    ASSERT_TRUE(SetFileAttributesW(u"C:\\f.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(u"C:\\f.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    // Only the owner's bit is required after the way back; the test leaves open what happens to
    // those of group and others.
    EXPECT_EQ(fs::status(OnC("f.txt")).permissions() & fs::perms::owner_write, fs::perms::owner_write);

    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(u"C:\\missing"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Here the folder is missing as well as the file, which changes the error from
    // ERROR_FILE_NOT_FOUND to ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(SetFileAttributesW(u"C:\\nodir\\missing", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(PlatformFiles, CreateDirectoryNeedsTheParentAndANewName)
{
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    // The test makes no C folder on the host first, so drive C: has to be usable as soon as the
    // root is set. Drive Q: below is not.
    EXPECT_TRUE(CreateDirectoryW(u"C:\\ProgramData", &security));
    EXPECT_TRUE(fs::is_directory(OnC("ProgramData")));
    struct Case {
        const WCHAR* path;
        DWORD error;
    };
    // A name that differs only in case counts as taken. For C:\a\b the parent is missing, and
    // nothing is created in its place.
    for (const Case& c : {Case{u"C:\\ProgramData", ERROR_ALREADY_EXISTS}, Case{u"C:\\programdata", ERROR_ALREADY_EXISTS},
                          Case{u"C:\\a\\b", ERROR_PATH_NOT_FOUND}, Case{u"Q:\\x", ERROR_PATH_NOT_FOUND}}) {
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryW(c.path, nullptr)) << fs::path(std::u16string(c.path));
        EXPECT_EQ(GetLastError(), c.error) << fs::path(std::u16string(c.path));
    }
}

TEST_F(PlatformFiles, NamesMatchWithoutRegardToCase)
{
    WriteHostFile(OnC("Data/File.txt"), "abc");
    HANDLE file = CreateFileW(u"c:\\DATA\\file.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 3u);
    CloseHandle(file);
    // Replacing under another spelling replaces the file rather than adding a second one.
    file = CreateFileW(u"C:\\data\\FILE.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(ReadHostFile(OnC("Data/File.txt")), "");
    // An empty string would also fit a missing file, so the count shows that exactly one entry is
    // left.
    EXPECT_EQ(std::distance(fs::directory_iterator(OnC("Data")), fs::directory_iterator()), 1);
}

TEST_F(PlatformFiles, ReadWriteSeekAndSize)
{
    HANDLE file = CreateFileW(u"C:\\f.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 0u);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file, "hello world", 11, &done, nullptr));
    EXPECT_EQ(done, 11u);
    // Starts at 99 so that the 0 below proves that the high part was written.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(file, &high), 11u);
    EXPECT_EQ(high, 0u);

    struct Seek {
        LONG distance;
        DWORD method;
        DWORD position;
    };
    // The rows build on each other with 11 bytes in the file: 0 + 6 = 6, 6 - 2 = 4, 11 - 5 = 6, 11
    // + 3 = 14, then back to 0 for the read. Position 14 lies past the end, which is allowed and
    // does not lengthen the file, as the contents at the end show.
    for (const Seek& s : {Seek{6, FILE_BEGIN, 6}, Seek{-2, FILE_CURRENT, 4}, Seek{-5, FILE_END, 6},
                          Seek{3, FILE_END, 14}, Seek{0, FILE_BEGIN, 0}}) {
        EXPECT_EQ(SetFilePointer(file, s.distance, nullptr, s.method), s.position);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    }
    char text[16] = {};
    ASSERT_TRUE(ReadFile(file, text, 5, &done, nullptr));
    EXPECT_EQ(std::string(text, done), "hello");

    // A position before the start is refused and the position stays.
    EXPECT_EQ(SetFilePointer(file, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // Moving by 0 asks for the position. Reading "hello" left it at 5, and the refused move to 5 -
    // 6 = -1 did not change it.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
    // 7 is none of the three move methods.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // With the high part the distance is 64-bit.
    LONG distanceHigh = -1;
    // High and low parts of -1 together make the 64-bit distance -1, so the result is 11 - 1 = 10
    // with a high part of 0. Without a high part of -1, the low part would count as 4294967295.
    EXPECT_EQ(SetFilePointer(file, -1, &distanceHigh, FILE_END), 10u);
    EXPECT_EQ(distanceHigh, 0);

    // Reading at the end succeeds with nothing read.
    SetFilePointer(file, 0, nullptr, FILE_END);
    // Set to 77 so that the 0 below must come from ReadFile.
    done = 77;
    EXPECT_TRUE(ReadFile(file, text, sizeof(text), &done, nullptr));
    EXPECT_EQ(done, 0u);
    EXPECT_TRUE(CloseHandle(file));
    // Once closed, the handle is no longer accepted, neither for a second close nor for its size.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(ReadHostFile(OnC("f.bin")), "hello world");
}

TEST_F(PlatformFiles, CreationDispositions)
{
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD lastError;
        std::string contentAfter;  // "-" for no file
    };
    // CREATE_ALWAYS and OPEN_ALWAYS succeed on an existing file and still set
    // ERROR_ALREADY_EXISTS, which lets a caller tell an opened file from a new one. CREATE_ALWAYS
    // and TRUNCATE_EXISTING empty the old contents; OPEN_ALWAYS keeps them.
    const Case cases[] = {
        {CREATE_NEW, false, true, NO_ERROR, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, NO_ERROR, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "-"},
        {OPEN_EXISTING, true, true, NO_ERROR, "old"},
        {OPEN_ALWAYS, false, true, NO_ERROR, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "-"},
        {TRUNCATE_EXISTING, true, true, NO_ERROR, ""},
    };
    for (const Case& c : cases) {
        // Each row starts without the file left by the one before; removing a file that is not
        // there is no error.
        fs::remove(OnC("f.txt"));
        if (c.exists) {
            WriteHostFile(OnC("f.txt"), "old");
        }
        // No row expects this value, so NO_ERROR in the table means that a successful CreateFileW
        // resets the last error itself.
        SetLastError(12345);
        HANDLE file = CreateFileW(u"C:\\f.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        // Read at once, before CloseHandle or the checks can change it.
        const DWORD error = GetLastError();
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.disposition << " " << c.exists;
        EXPECT_EQ(error, c.lastError) << c.disposition << " " << c.exists;
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
        // Existence is tested first because ReadHostFile gives "" for a missing file too.
        EXPECT_EQ(fs::exists(OnC("f.txt")) ? ReadHostFile(OnC("f.txt")) : "-", c.contentAfter)
            << c.disposition << " " << c.exists;
    }
}

TEST_F(PlatformFiles, AccessRightsAndSharingAreEnforced)
{
    WriteHostFile(OnC("f.txt"), "data");
    fs::create_directories(OnC("dir"));
    HANDLE reader = CreateFileW(u"C:\\f.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    // The reader shares reading only: a writer is refused, another reader is not.
    struct Case {
        DWORD access;
        DWORD share;
        bool opens;
    };
    // Sharing has to agree both ways. The first row fails because the reader does not share
    // writing; the second fails because the newcomer does not share the reading that is already
    // going on.
    for (const Case& c : {Case{GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
                          Case{GENERIC_READ, FILE_SHARE_WRITE, false}, Case{GENERIC_READ, FILE_SHARE_READ, true}}) {
        HANDLE second = CreateFileW(u"C:\\f.txt", c.access, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.opens) << c.access << " " << c.share;
        if (second != INVALID_HANDLE_VALUE) {
            CloseHandle(second);
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        }
    }
    EXPECT_FALSE(DeleteFileW(u"C:\\f.txt"));  // open without FILE_SHARE_DELETE
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // The writer below shares nothing, so it can open the file only after this handle is closed.
    CloseHandle(reader);

    HANDLE writer = CreateFileW(u"C:\\f.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    char byte = 0;
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(writer);

    ASSERT_TRUE(SetFileAttributesW(u"C:\\f.txt", FILE_ATTRIBUTE_READONLY));
    // CREATE_ALWAYS has to be refused before it empties the file, since the last check of this
    // test still expects "data".
    for (DWORD disposition : {static_cast<DWORD>(OPEN_EXISTING), static_cast<DWORD>(CREATE_ALWAYS)}) {
        EXPECT_EQ(CreateFileW(u"C:\\f.txt", GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(CreateFileW(u"C:\\dir", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadHostFile(OnC("f.txt")), "data");
}

TEST_F(PlatformFiles, MoveFileExReplacesInOneStepOnlyWhenAsked)
{
    WriteHostFile(OnC("new.tmp"), "new");
    WriteHostFile(OnC("cache.bin"), "old");
    fs::create_directories(OnC("dir"));

    EXPECT_FALSE(MoveFileExW(u"C:\\new.tmp", u"C:\\cache.bin", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadHostFile(OnC("cache.bin")), "old");
    // The replace flag does not extend to folders: an existing folder as the target is refused.
    EXPECT_FALSE(MoveFileExW(u"C:\\new.tmp", u"C:\\dir", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(MoveFileExW(u"C:\\missing", u"C:\\x", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The target goes through the same path check as other calls. All refusals leave new.tmp in
    // place, which the move below depends on.
    EXPECT_FALSE(MoveFileExW(u"C:\\new.tmp", u"C:\\..\\escape", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    EXPECT_TRUE(MoveFileExW(u"C:\\new.tmp", u"C:\\cache.bin", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadHostFile(OnC("cache.bin")), "new");
    EXPECT_FALSE(fs::exists(OnC("new.tmp")));
    // No flag is needed when the new name is free, even in another folder.
    EXPECT_TRUE(MoveFileExW(u"C:\\cache.bin", u"C:\\dir\\moved.bin", 0));
    EXPECT_EQ(ReadHostFile(OnC("dir/moved.bin")), "new");
}

// Pairs a UTC time with its count of 100-nanosecond ticks since the start of 1601.
struct TimeCase {
    SYSTEMTIME time;
    unsigned long long ticks;
};

// Widens the high half before shifting, because shifting a 32-bit value by 32 bits is undefined. A
// high half of 1 and a low half of 0 give 4294967296.
unsigned long long TicksOf(const FILETIME& time)
{
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// From 1601 to 1970 there are 369 years with 89 leap days, or 134774 days. Times 86400 seconds and
// 10000000 ticks, that gives the 116444736000000000 of the second row.
TEST(PlatformSystemTime, SystemTimeConvertsToFileTimeAndBack)
{
    // wDayOfWeek: 1601-01-01 a Monday, 1970-01-01 a Thursday, 2000-02-29 a Tuesday.
    const TimeCase cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0ULL},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
        {{2000, 2, 2, 29, 12, 34, 56, 789}, 125963012967890000ULL},
        {{2024, 12, 2, 31, 23, 59, 59, 999}, 133801631999990000ULL},
    };
    for (const TimeCase& c : cases) {
        FILETIME fileTime{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.time, &fileTime)) << c.time.wYear;
        EXPECT_EQ(TicksOf(fileTime), c.ticks) << c.time.wYear;
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back));
        // Compares all eight 16-bit fields at once, the day of the week included, so the table
        // must hold the right weekday for each date.
        EXPECT_EQ(std::memcmp(&back, &c.time, sizeof(SYSTEMTIME)), 0) << c.time.wYear;
    }
}

TEST(PlatformSystemTime, OutOfRangeFieldsAreRefused)
{
    // Each row has one thing wrong, mostly a field just past its range, such as hour 24 or
    // millisecond 1000. The last is a valid date but lies before 1601, where file times begin.
    const SYSTEMTIME bad[] = {
        {2001, 2, 0, 29, 0, 0, 0, 0},   // no 29 February in 2001
        {1900, 2, 0, 29, 0, 0, 0, 0},   // nor in 1900
        {2000, 13, 0, 1, 0, 0, 0, 0},  {2000, 0, 0, 1, 0, 0, 0, 0},  {2000, 1, 0, 0, 0, 0, 0, 0},
        {2000, 1, 0, 1, 24, 0, 0, 0},  {2000, 1, 0, 1, 0, 60, 0, 0}, {2000, 1, 0, 1, 0, 0, 60, 0},
        {2000, 1, 0, 1, 0, 0, 0, 1000}, {1600, 12, 0, 31, 0, 0, 0, 0},
    };
    for (const SYSTEMTIME& time : bad) {
        FILETIME fileTime{};
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&time, &fileTime)) << time.wYear << "-" << time.wMonth << "-" << time.wDay;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // This was a Tuesday, yet the day of the week is given as 0 and the conversion must succeed,
    // so that field is not checked.
    const SYSTEMTIME leap{2000, 2, 0, 29, 0, 0, 0, 0};
    FILETIME fileTime{};
    EXPECT_TRUE(SystemTimeToFileTime(&leap, &fileTime));
}

TEST(PlatformSystemTime, TheClockIsUtcNowUnlessFixed)
{
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // Taking off the ticks up to 1970 and dividing by 10000000 gives Unix seconds. The two clocks
    // are read one after the other, hence the tolerance of 5 seconds.
    const long long seconds = static_cast<long long>((TicksOf(now) - 116444736000000000ULL) / 10000000ULL);
    EXPECT_LE(std::llabs(seconds - unixSeconds), 5);

    // The same moment as in the conversion test, 2000-02-29 12:34:56.789, split into its low and
    // high 32 bits.
    standin::SetFixedSystemTime(FILETIME{static_cast<DWORD>(125963012967890000ULL & 0xFFFFFFFFu),
                                         static_cast<DWORD>(125963012967890000ULL >> 32)});
    SYSTEMTIME fixed{};
    GetSystemTime(&fixed);
    EXPECT_EQ(fixed.wYear, 2000);
    EXPECT_EQ(fixed.wMonth, 2);
    EXPECT_EQ(fixed.wDay, 29);
    EXPECT_EQ(fixed.wHour, 12);
    EXPECT_EQ(fixed.wMilliseconds, 789);
    // Lets the clock run again; there is no fixture here to do it, and later tests would otherwise
    // still find themselves in 2000.
    standin::SetFixedSystemTime(std::nullopt);
}

}  // namespace
