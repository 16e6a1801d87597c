// The stand-in's identity (computer and user names, the administrator role) and its own
// environment map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "standin/environment.h"
#include "standin/identity.h"
#include "win/environment.h"
#include "win/errors.h"
#include "win/system_names.h"

namespace {

// Resets the variables and the identity on both sides of each test, so that no test sees names
// left by an earlier one or leaves its own behind.
class PlatformEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetEnvironment();
        standin::ResetIdentity();
    }
    void TearDown() override
    {
        standin::ResetEnvironment();
        standin::ResetIdentity();
    }
};

TEST_F(PlatformEnvironment, VariablesComeOnlyFromTheMapAndFollowTheSizeProtocol)
{
    ::setenv("APPDATA", "/host/should/not/leak", 1);
    WCHAR buffer[32];
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariableW(u"APPDATA", buffer, 32), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

    // Set as AppData but read as APPDATA and appdata, because names match without regard to case.
    standin::SetEnvironmentVariable(u"AppData", u"C:\\Users\\anna\\AppData\\Roaming");  // 29 characters
    EXPECT_EQ(GetEnvironmentVariableW(u"APPDATA", nullptr, 0), 30u);
    EXPECT_EQ(GetEnvironmentVariableW(u"appdata", buffer, 29), 30u);  // no room for the terminator
    EXPECT_EQ(GetEnvironmentVariableW(u"APPDATA", buffer, 30), 29u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Users\\anna\\AppData\\Roaming");

    // The removal uses another spelling than the first call did. The lookup then finds nothing,
    // although the host's own APPDATA is still set.
    standin::SetEnvironmentVariable(u"APPDATA", std::nullopt);
    EXPECT_EQ(GetEnvironmentVariableW(u"APPDATA", buffer, 32), 0u);
    ::unsetenv("APPDATA");
}

TEST_F(PlatformEnvironment, ComputerAndUserNamesReportTheirLengthsAsThePlatformDoes)
{
    standin::SetComputerName(u"HALL-PC");
    standin::SetUserName(u"anna");
    struct Case {
        bool user;
        DWORD bufferSize;
        BOOL result;
        DWORD sizeAfter;
        DWORD error;
    };
    // The computer name reports its length without the terminator, the user name with it.
    for (const Case& c : {Case{false, 8, TRUE, 7, 0}, Case{false, 7, FALSE, 8, ERROR_BUFFER_OVERFLOW},
                          Case{true, 5, TRUE, 5, 0}, Case{true, 4, FALSE, 5, ERROR_INSUFFICIENT_BUFFER}}) {
        WCHAR buffer[16] = {};
        // The size goes in as room and comes back as a length. HALL-PC has 7 characters: room for
        // 8 succeeds and gives 7, room for 7 fails and gives the 8 needed. For anna, with 4
        // characters, both outcomes give 5.
        DWORD size = c.bufferSize;
        SetLastError(0);
        const BOOL result = c.user ? GetUserNameW(buffer, &size) : GetComputerNameW(buffer, &size);
        EXPECT_EQ(result, c.result) << c.user << " " << c.bufferSize;
        EXPECT_EQ(size, c.sizeAfter);
        if (result) {
            EXPECT_EQ(std::u16string(buffer), c.user ? u"anna" : u"HALL-PC");
        } else {
            EXPECT_EQ(GetLastError(), c.error);
            // The buffer began as zeros, so this shows that a refused call wrote no first
            // character.
            EXPECT_EQ(buffer[0], 0);
        }
    }
    // With no user name set the call fails even though 16 characters would be room enough.
    standin::SetUserName(std::nullopt);
    WCHAR buffer[16];
    DWORD size = 16;
    EXPECT_FALSE(GetUserNameW(buffer, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
}

}  // namespace
