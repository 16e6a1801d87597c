// Reading the snapshot text through the cache: which source a read mode and the module's family
// take, what each file state gives, and which folders a damaged file deletes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "capability/cache/snapshot_cache_file.h"
#include "common/text/utf8_strings.h"
#include "snapshot_cache_environment.h"
#include "support/case_names.h"

namespace {

using namespace cachetest;

// One row: the files that exist, the read asked for, and what must come of it.
struct ReadCase {
    const char* what;
    bool familyU;
    // 1 reads for the tree, 0 for the document.
    DWORD mode;
    File user;
    File common;
    // Whether the shipped file exists. Only a tree read outside family U falls back to it.
    bool shipped;
    HRESULT result;
    const char* source;  // whose snapshot the text holds; null for no text
    bool gdlPrefix;      // the text still starts with "GDL-"
    bool foldersDeleted;
};

// Found by gtest when it prints a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

std::string Utf8Of(const SnapshotText& text) { return WideStringToUtf8(std::u16string(text.View())); }

// The user file is tried first. Without a usable one, a tree read outside family U goes to the
// shipped file, and the other reads go to the common file and never to the shipped one. An empty
// file counts as absent. A wrong version, a byte-order mark or a size over 64 MiB counts as damage
// and deletes both folders, whereas a good header without "GDL-" only fails. The prefix stays on
// in one case: a user file read for the tree outside family U.
const ReadCase kReadCases[] = {
    {"tree, other family: the user text keeps its prefix", false, 1, File::Good, File::Good, true, S_OK, "UserCache",
     true, false},
    {"tree, family U: the user text loses its prefix", true, 1, File::Good, File::Good, true, S_OK, "UserCache",
     false, false},
    {"document: the user text loses its prefix", false, 0, File::Good, File::Good, true, S_OK, "UserCache", false,
     false},
    {"tree, other family: no user file reads the shipped file, not the common one", false, 1, File::Absent, File::Good,
     true, S_OK, "Shipped", false, false},
    {"tree, other family: a damaged common file is not even read", false, 1, File::Absent, File::Bad, true, S_OK,
     "Shipped", false, false},
    {"tree, family U: no user file reads the common one", true, 1, File::Absent, File::Good, true, S_OK,
     "CommonCache", false, false},
    {"document: no user file reads the common one", false, 0, File::Absent, File::Good, true, S_OK, "CommonCache",
     false, false},
    {"document: no cache file at all", false, 0, File::Absent, File::Absent, true, E_FAIL, nullptr, false, false},
    {"family U: no cache file at all", true, 1, File::Absent, File::Absent, true, E_FAIL, nullptr, false, false},
    {"a user file of version 2.0 deletes both folders, then the shipped file", false, 1, File::Bad, File::Good, true,
     S_OK, "Shipped", false, true},
    {"a user file of version 2.0, family U: the common file went with its folder", true, 1, File::Bad, File::Good,
     true, E_FAIL, nullptr, false, true},
    {"a user file behind a byte-order mark is damaged", false, 0, File::Bom, File::Absent, true, E_FAIL, nullptr,
     false, true},
    {"a user file over 64 MiB is damaged", false, 1, File::Oversize, File::Absent, true, S_OK, "Shipped", false,
     true},
    {"an empty user file is absent", false, 1, File::Empty, File::Good, true, S_OK, "Shipped", false, false},
    {"an empty user file is absent, family U", true, 1, File::Empty, File::Good, true, S_OK, "CommonCache", false,
     false},
    {"an empty common file is absent", false, 0, File::Absent, File::Empty, true, E_FAIL, nullptr, false, false},
    {"a damaged common file deletes both folders", false, 0, File::Absent, File::Bad, true, E_FAIL, nullptr, false,
     true},
    {"a common file over 64 MiB is damaged", true, 1, File::Absent, File::Oversize, true, E_FAIL, nullptr, false,
     true},
    {"a good header without GDL- fails after the check", false, 0, File::NotGdl, File::Good, true, E_FAIL, nullptr,
     false, false},
    {"tree, other family: no user file and no shipped file", false, 1, File::Absent, File::Good, false, E_FAIL,
     nullptr, false, false},
};

class SnapshotCacheRead : public CacheEnvironment, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SnapshotCacheRead, TakesTheSourceOfItsModeAndFamily)
{
    const ReadCase& c = GetParam();
    SnapshotCacheFile cache;
    cache.printer = Arrange(c.familyU, c.user, c.common, c.shipped);
    SnapshotText text;
    EXPECT_EQ(cache.ReadSnapshot(text, c.mode), c.result);
    // The rows without a source are those that fail, and what a failed read leaves in the text is
    // not checked.
    if (c.source != nullptr) {
        const std::string expected = (c.gdlPrefix ? "GDL-" : "") + SourceSnapshot(c.source);
        EXPECT_EQ(Utf8Of(text), expected);
    }
    // The two folders go or stay together, whichever of the two files was damaged. That is why a
    // damaged user file also costs family U its good common file, while the shipped file can still
    // be read afterwards.
    EXPECT_EQ(UserFolderKept(), !c.foldersDeleted);
    EXPECT_EQ(CommonFolderKept(), !c.foldersDeleted);
}

INSTANTIATE_TEST_SUITE_P(ModesAndFamilies, SnapshotCacheRead, ::testing::ValuesIn(kReadCases),
                                                              testsupport::PrintedName());

class SnapshotCacheFiles : public CacheEnvironment {};

TEST_F(SnapshotCacheFiles, TheShippedFileIsNeverHeaderChecked)
{
    SnapshotCacheFile cache;
    cache.printer = Arrange(false, File::Absent, File::Absent, false);
    // In a user or common file this version would count as damage. Here the whole content must
    // come back, header and prefix included, and both folders must survive.
    WriteFile(kShippedSnapshot, "Version-2.0,GDL-" + SourceSnapshot("Shipped"));
    SnapshotText text;
    // Called directly, which skips the user file; with the tree mode and a printer outside family
    // U it leads to the shipped file.
    ASSERT_EQ(cache.ReadCommonOrDriverFile(text, kSnapshotReadForTree), S_OK);
    EXPECT_EQ(Utf8Of(text), "Version-2.0,GDL-" + SourceSnapshot("Shipped"));
    EXPECT_TRUE(UserFolderKept());
    EXPECT_TRUE(CommonFolderKept());
}

TEST_F(SnapshotCacheFiles, AModelNameThatIsNoPlainFileNameHasNoCacheFile)
{
    // Files planted where the name would lead.
    WriteFile(std::u16string(kUserAppData) + u"\\evil.gdl", "Version-1.0,GDL-" + SourceSnapshot("Planted"));
    WriteFile(u"C:\\ProgramData\\evil.gdl", "Version-1.0,GDL-" + SourceSnapshot("Planted"));
    struct Case {
        bool familyU;
        DWORD mode;
        HRESULT result;
    };
    // The first case succeeds only because a tree read outside family U can fall back to the
    // shipped file. The other two have no such fallback and fail.
    for (const Case& c : {Case{false, 1, S_OK}, Case{true, 1, E_FAIL}, Case{false, 0, E_FAIL}}) {
        SCOPED_TRACE(c.mode);
        SnapshotCacheFile cache;
        // With this model name the user cache path would climb one folder up and end at the
        // planted evil.gdl. The planted files have good headers, so they would be accepted if they
        // were reached.
        cache.printer = Arrange(c.familyU, File::Absent, File::Absent, true, u"..\\evil");
        SnapshotText text;
        EXPECT_EQ(cache.ReadSnapshot(text, c.mode), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(Utf8Of(text), SourceSnapshot("Shipped"));
        }
    }
    // The planted file must not be deleted either.
    EXPECT_TRUE(Exists(std::u16string(kUserAppData) + u"\\evil.gdl"));
}

TEST_F(SnapshotCacheFiles, TheTextEndsAtItsFirstZeroByte)
{
    SnapshotCacheFile cache;
    cache.printer = Arrange(false, File::Absent, File::Absent);
    // The length has to be given, as a plain literal would end at the zero inside it. It counts 20
    // bytes before the zero, the zero, 4 bytes after it and the literal's own terminator: 26.
    WriteFile(kUserCacheFile, std::string("Version-1.0,GDL-<a/>\0<b/>", 26));
    SnapshotText text;
    ASSERT_EQ(cache.ReadUserFile(text), S_OK);
    // ReadUserFile takes off the header only; the "GDL-" prefix is removed later, in ReadSnapshot,
    // where mode and family call for it.
    EXPECT_EQ(text.View(), u"GDL-<a/>");
}

TEST_F(SnapshotCacheFiles, APrefixWithNothingAfterItIsNoSnapshot)
{
    // The check for an empty text follows the removal of the prefix. With "GDL-" removed nothing
    // is left and the read fails, while one more character is enough to succeed. A tree read
    // outside family U removes nothing, so its text of four characters is not empty.
    struct Case {
        const char* what;
        const char* file;
        bool familyU;
        DWORD mode;
        HRESULT result;
        const char16_t* text;  // with S_OK
    };
    const Case cases[] = {
        {"document: nothing after the prefix", "Version-1.0,GDL-", false, 0, E_FAIL, nullptr},
        {"family U: nothing after the prefix", "Version-1.0,GDL-", true, 1, E_FAIL, nullptr},
        // The tree reader gets the text as read and finds no root in it.
        {"tree, other family: the text as read", "Version-1.0,GDL-", false, 1, S_OK, u"GDL-"},
        {"document: one character after the prefix", "Version-1.0,GDL-x", false, 0, S_OK, u"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnapshotCacheFile cache;
        // No shipped file, so the tree case can get its text from the user file alone.
        cache.printer = Arrange(c.familyU, File::Absent, File::Absent, false);
        WriteFile(kUserCacheFile, c.file);
        SnapshotText text;
        EXPECT_EQ(cache.ReadSnapshot(text, c.mode), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(text.View(), c.text);
        }
        // The header is good: nothing is deleted.
        EXPECT_TRUE(UserFolderKept());
        EXPECT_TRUE(CommonFolderKept());
    }
}

TEST_F(SnapshotCacheFiles, WithoutAPrinterNothingIsRead)
{
    SnapshotCacheFile cache;
    // The returned printer is dropped on purpose. Both cache files are good, so the failure can
    // only come from the cache having no printer.
    Arrange(false, File::Good, File::Good);
    SnapshotText text;
    EXPECT_EQ(cache.ReadSnapshot(text, kSnapshotReadForDocument), E_FAIL);
    EXPECT_TRUE(UserFolderKept());
    EXPECT_TRUE(CommonFolderKept());
}

}  // namespace
