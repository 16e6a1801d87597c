/*
 * Checks three platform basics, one per test: the last error, the numeric result codes and the COM
 * initialisation count.
 */
#include <gtest/gtest.h>

#include <thread>

#include "win/com.h"
#include "win/errors.h"

TEST(PlatformCore, LastErrorIsPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenOnOtherThread = 1;
    // The join comes before the checks, so the thread's write is visible; starting from 1 shows
    // that the 0 was really written.
    std::thread([&] { seenOnOtherThread = GetLastError(); }).join();
    EXPECT_EQ(GetLastError(), 5u);
    EXPECT_EQ(seenOnOtherThread, 0u);
}

TEST(PlatformCore, ResultCodesHaveThePlatformValues)
{
    EXPECT_EQ(static_cast<DWORD>(E_FAIL), 0x80004005u);
    EXPECT_EQ(static_cast<DWORD>(E_OUTOFMEMORY), 0x8007000Eu);
    EXPECT_EQ(static_cast<DWORD>(E_INVALIDARG), 0x80070057u);
    EXPECT_EQ(static_cast<DWORD>(E_NOINTERFACE), 0x80004002u);
    EXPECT_EQ(static_cast<DWORD>(CLASS_E_CLASSNOTAVAILABLE), 0x80040111u);
    EXPECT_EQ(static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER)), 0x8007007Au);
}

TEST(PlatformCore, CoInitializeCountsPerThread)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    CoUninitialize();
    // S_OK instead of S_FALSE shows that two CoUninitialize calls brought the count back to zero.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}
