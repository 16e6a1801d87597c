// Security descriptors given as SDDL: the conversion, what CreateDirectoryW records, the write
// test they decide, and the ANSI-code-page fopen that is held to the same rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "standin/file_security.h"
#include "standin/files.h"
#include "standin/identity.h"
#include "support/paths.h"
#include "win/crt_files.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/sddl.h"

namespace {

// SY and BA get full control, AU only read and execute, and OICI passes each entry on to files and
// subfolders. There is no P flag, so the folder is not cut off from its parent: the write test
// below gives an ordinary user different answers as the descriptor on C:\ProgramData changes.
constexpr const WCHAR* kDriverFolderSddl = u"D:(A;OICI;GA;;;SY)(A;OICI;GA;;;BA)(A;OICI;GRGX;;;AU)";

class PlatformFilesSecurity : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetFiles();
        standin::ResetIdentity();
        ASSERT_TRUE(standin::SetFileRoot(root_.path()));
        ASSERT_TRUE(CreateDirectoryW(u"C:\\ProgramData", nullptr));
    }
    void TearDown() override
    {
        standin::ResetFiles();
        standin::ResetIdentity();
    }

    // The record of the new folder has to outlive the descriptor, which is freed before this
    // returns. Callers read GetLastError afterwards, so nothing between CreateDirectoryW and the
    // return may change it.
    BOOL CreateWithSddl(LPCWSTR path, LPCWSTR sddl)
    {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
        SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
        const BOOL created = CreateDirectoryW(path, &attributes);
        LocalFree(descriptor);
        return created;
    }

    // CREATE_NEW also fails on an existing file, so a successful probe deletes its file and the
    // same name can be tried again. A refusal counts only as ERROR_ACCESS_DENIED; a missing folder
    // would otherwise pass for a denial.
    bool CanCreateFileIn(LPCWSTR file)
    {
        HANDLE handle = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
            return false;
        }
        CloseHandle(handle);
        DeleteFileW(file);
        return true;
    }

    testsupport::TempDir root_;
};

TEST_F(PlatformFilesSecurity, SddlTextIsCheckedAgainstItsGrammar)
{
    for (LPCWSTR good : {kDriverFolderSddl, u"D:(A;OICI;GA;;;BG)(A;OICI;GA;;;AU)(A;OICI;GA;;;BA)",
                         u"O:BAG:SYD:PAI(A;;FA;;;S-1-5-32-544)(D;CIIO;0x1200a9;;;WD)", u"D:", u"S:(AU;SA;FA;;;WD)"}) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ULONG size = 0;
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(good, SDDL_REVISION_1, &descriptor, &size))
            << std::string(good, good + std::char_traits<char16_t>::length(good));
        EXPECT_GT(size, 0u);
        LocalFree(descriptor);
    }
    // One fault per text, among them an unknown component X, an ACE of five fields instead of six,
    // an unknown type, right and trustee, a second owner, a missing bracket and an unknown DACL
    // flag.
    for (LPCWSTR bad : {u"", u"X:(A;;GA;;;BA)", u"D:(A;;GA;;)", u"D:(Q;;GA;;;BA)", u"D:(A;;ZZ;;;BA)",
                        u"D:(A;;GA;;;Nobody)", u"O:BAO:BA", u"D:(A;;GA;;;BA", u"D:X(A;;GA;;;BA)"}) {
        // Seeded with a non-null value, so the null check below proves that the failing call
        // cleared it.
        PSECURITY_DESCRIPTOR descriptor = reinterpret_cast<PSECURITY_DESCRIPTOR>(1);
        SetLastError(0);
        EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(bad, SDDL_REVISION_1, &descriptor, nullptr))
            << std::string(bad, bad + std::char_traits<char16_t>::length(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(descriptor, nullptr);
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Good text, so only the revision can be the reason for the refusal.
    EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(kDriverFolderSddl, 2, &descriptor, nullptr));
}

TEST_F(PlatformFilesSecurity, CreateDirectoryRecordsTheDescriptorOfTheFolderItCreates)
{
    ASSERT_TRUE(CreateWithSddl(u"C:\\ProgramData\\Parvex XL", kDriverFolderSddl));
    // The lookup ignores case, and the text comes back exactly as it was given.
    EXPECT_EQ(standin::FolderSecurityDescriptor(u"c:\\programdata\\PARVEX XL"), std::u16string(kDriverFolderSddl));
    EXPECT_FALSE(standin::FolderSecurityDescriptor(u"C:\\ProgramData"));  // made without one

    // An existing folder keeps what it had; a folder made again without one has none.
    EXPECT_FALSE(CreateWithSddl(u"C:\\ProgramData\\Parvex XL", u"D:(A;;GA;;;WD)"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(standin::FolderSecurityDescriptor(u"C:\\ProgramData\\Parvex XL"), std::u16string(kDriverFolderSddl));
    ASSERT_TRUE(RemoveDirectoryW(u"C:\\ProgramData\\Parvex XL"));
    // Removal must drop the record too, or the folder made next under this name would show the old
    // text.
    EXPECT_FALSE(standin::FolderSecurityDescriptor(u"C:\\ProgramData\\Parvex XL"));
    ASSERT_TRUE(CreateDirectoryW(u"C:\\ProgramData\\Parvex XL", nullptr));
    EXPECT_FALSE(standin::FolderSecurityDescriptor(u"C:\\ProgramData\\Parvex XL"));
}

TEST_F(PlatformFilesSecurity, TheNearestDecidingDescriptorDecidesWhoWrites)
{
    ASSERT_TRUE(CreateWithSddl(u"C:\\ProgramData\\Parvex XL", kDriverFolderSddl));
    struct Case {
        bool administrator;
        bool protectedBase;  // the base folder grants ordinary users only reading
        bool writes;
    };
    // Only the last case is refused: the user is ordinary and the base grants BU no more than
    // GRGX. With an open base the same user writes, although the driver folder itself gives AU
    // only reading.
    for (const Case& c : {Case{true, false, true}, Case{false, false, true}, Case{true, true, true},
                          Case{false, true, false}}) {
        standin::SetUserIsAdministrator(c.administrator);
        // nullopt clears what the previous case left on the base.
        ASSERT_TRUE(standin::SetFolderSecurityDescriptor(
            u"C:\\ProgramData",
            c.protectedBase ? std::optional<std::u16string>(u"D:P(A;OICI;GA;;;BA)(A;OICI;GRGX;;;BU)") : std::nullopt));
        EXPECT_EQ(CanCreateFileIn(u"C:\\ProgramData\\Parvex XL\\model.gdl"), c.writes)
            << c.administrator << c.protectedBase;
        EXPECT_EQ(CreateDirectoryW(u"C:\\ProgramData\\Parvex XL\\sub", nullptr) != FALSE, c.writes);
        // The result is ignored, since in the refused case there is no folder to remove.
        RemoveDirectoryW(u"C:\\ProgramData\\Parvex XL\\sub");
    }

    // A deny ACE for everyone wins over the allow that follows it.
    standin::SetUserIsAdministrator(true);
    // The loop ends with an ordinary user under a protected base, so the administrator flag has to
    // be set before this folder can be made.
    ASSERT_TRUE(CreateWithSddl(u"C:\\ProgramData\\Closed", u"D:(D;OICI;GW;;;WD)(A;OICI;GA;;;BA)"));
    EXPECT_FALSE(CanCreateFileIn(u"C:\\ProgramData\\Closed\\x"));
}

TEST_F(PlatformFilesSecurity, TheAnsiFopenResolvesCodePagePathsLikeTheFileCalls)
{
    // A hex escape swallows every hex digit after it; this one ends properly because r is not one.
    std::FILE* file = WinFopen("C:\\ProgramData\\B\xFCro.gdl", "wb");  // 1252: u-umlaut
    ASSERT_NE(file, nullptr);
    std::fputs("<gdl/>", file);
    std::fclose(file);
    HANDLE handle = CreateFileW(u"C:\\ProgramData\\Büro.gdl", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(handle, nullptr), 6u);
    CloseHandle(handle);

    file = WinFopen("c:\\programdata\\B\xFCRO.GDL", "rb");  // names compare without regard to case
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 6u);
    std::fclose(file);

    const auto host = standin::HostPath(u"C:\\ProgramData");
    ASSERT_TRUE(host);
    // Made directly on the host. The target is a readable file in the same folder, so the refusal
    // below is due to the link itself.
    std::filesystem::create_symlink(*host / "Büro.gdl", *host / "link.gdl");
    struct Case {
        const char* path;
        const char* mode;
        DWORD error;
    };
    for (const Case& c : {Case{"C:\\ProgramData\\missing.gdl", "rb", ERROR_FILE_NOT_FOUND},
                          Case{"C:\\Nowhere\\x.gdl", "wb", ERROR_PATH_NOT_FOUND},
                          Case{"C:\\ProgramData\\link.gdl", "rb", ERROR_ACCESS_DENIED},
                          Case{"C:\\ProgramData", "rb", ERROR_ACCESS_DENIED},
                          Case{"C:\\ProgramData\\x.gdl", "q", ERROR_INVALID_PARAMETER},
                          Case{"relative.gdl", "wb", ERROR_BAD_PATHNAME}}) {
        // Cleared so that the error of the previous case cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(WinFopen(c.path, c.mode), nullptr) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }

    standin::SetUserIsAdministrator(false);
    // Read and execute for BU is all that is left, so creating a file fails while opening the
    // existing one for reading works.
    ASSERT_TRUE(standin::SetFolderSecurityDescriptor(u"C:\\ProgramData", u"D:P(A;OICI;GRGX;;;BU)"));
    EXPECT_EQ(WinFopen("C:\\ProgramData\\new.gdl", "wb"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    file = WinFopen("C:\\ProgramData\\B\xFCro.gdl", "rb");  // reading stays allowed
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

}  // namespace
