#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/files/folder_tree.h"
#include "standin/files.h"
#include "support/paths.h"
#include "win/files.h"

namespace fs = std::filesystem;

namespace {

class FolderTree : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(standin::SetFileRoot(temp_.path())); }
    void TearDown() override
    {
        // Give write permission back so that the temporary folder can be removed.
        std::error_code ignored;
        // The iterator does not descend into directory links by default, so the loop stays inside
        // the temporary folder.
        for (auto it = fs::recursive_directory_iterator(temp_.path(), ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored)) {
            // fs::permissions follows links, so a link would have its target changed instead of
            // itself.
            if (!it->is_symlink()) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        standin::ResetFiles();
    }

    // The host path of a Windows path below the root.
    static fs::path Host(const std::u16string& windowsPath) { return *standin::HostPath(windowsPath); }

    static void MakeFile(const std::u16string& windowsPath)
    {
        const fs::path path = Host(windowsPath);
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "data";
    }

    testsupport::TempDir temp_;
};

TEST_F(FolderTree, RemovesNestedFoldersAndFiles)
{
    MakeFile(u"C:\\Cache\\Model\\a.gdl");
    MakeFile(u"C:\\Cache\\Model\\sub\\b.gdl");
    MakeFile(u"C:\\Cache\\Model\\sub\\deeper\\c.gdl");
    fs::create_directories(Host(u"C:\\Cache\\Model\\empty"));

    EXPECT_NE(DeleteFolderTree(u"C:\\Cache\\Model"), FALSE);
    EXPECT_FALSE(fs::exists(Host(u"C:\\Cache\\Model")));
    EXPECT_TRUE(fs::exists(Host(u"C:\\Cache")));
}

TEST_F(FolderTree, MissingFolderRemovesNothing)
{
    EXPECT_EQ(DeleteFolderTree(u"C:\\Cache\\Missing"), FALSE);
    EXPECT_EQ(DeleteFolderTree(nullptr), FALSE);
}

TEST_F(FolderTree, ReadOnlyFileIsRemoved)
{
    MakeFile(u"C:\\Cache\\Model\\locked.gdl");
    ASSERT_TRUE(SetFileAttributesW(u"C:\\Cache\\Model\\locked.gdl", FILE_ATTRIBUTE_READONLY));
    // Without this check the test could pass on a file that never became read-only.
    ASSERT_NE(GetFileAttributesW(u"C:\\Cache\\Model\\locked.gdl") & FILE_ATTRIBUTE_READONLY, 0u);

    EXPECT_NE(DeleteFolderTree(u"C:\\Cache\\Model"), FALSE);
    EXPECT_FALSE(fs::exists(Host(u"C:\\Cache\\Model")));
}

TEST_F(FolderTree, LinksAreRemovedAndTheirTargetsKept)
{
    MakeFile(u"C:\\Keep\\precious.txt");
    MakeFile(u"C:\\Keep\\folder\\inner.txt");
    MakeFile(u"C:\\Cache\\Model\\a.gdl");
    fs::create_directory_symlink(Host(u"C:\\Keep\\folder"), Host(u"C:\\Cache\\Model\\folder-link"));
    fs::create_symlink(Host(u"C:\\Keep\\precious.txt"), Host(u"C:\\Cache\\Model\\file-link"));
    fs::create_directories(Host(u"C:\\Cache\\Model\\sub"));
    // This link leads to the folder that holds both kept files; a walk that followed it would
    // delete them.
    fs::create_directory_symlink(Host(u"C:\\Keep"), Host(u"C:\\Cache\\Model\\sub\\up"));

    EXPECT_NE(DeleteFolderTree(u"C:\\Cache\\Model"), FALSE);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host(u"C:\\Cache\\Model"))));
    EXPECT_TRUE(fs::exists(Host(u"C:\\Keep\\precious.txt")));
    EXPECT_TRUE(fs::exists(Host(u"C:\\Keep\\folder\\inner.txt")));
}

TEST_F(FolderTree, ChildPathBeyondTheLimitStopsTheWalk)
{
    // The folder's path fits, a child's would need more than 260 characters.
    const std::u16string folder = u"C:\\" + std::u16string(240, u'f');
    fs::create_directories(Host(folder));
    // The folder path has 3 + 240 = 243 characters; a backslash and 30 more make 274. The file is
    // created through the host path, without the Windows-style calls and their limit.
    std::ofstream(Host(folder) / std::string(30, 'n')) << "data";

    EXPECT_EQ(DeleteFolderTree(folder.c_str()), FALSE);
    EXPECT_TRUE(fs::exists(Host(folder) / std::string(30, 'n')));
}

}  // namespace
