/*
 * Checks string resources from registration to lookup, both through LoadStringW and through the
 * find, load and lock calls beneath it. Strings are held per language in blocks of sixteen: string
 * id belongs to block id / 16 + 1 at entry id % 16, and an entry is a 16-bit length followed by
 * that many units. Language choice, missing strings, damaged data and replacement all depend on
 * this layout. The user interface languages are shared settings, so the fixture resets them along
 * with the modules.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "standin/modules.h"
#include "standin/resource_modules.h"
#include "standin/text.h"
#include "win/errors.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

constexpr const WCHAR* kPath = u"C:\\Drivers\\QDRES1.DLL";
constexpr LANGID kEnglishUs = 0x409;
constexpr LANGID kGerman = 0x407;
constexpr LANGID kJapanese = 0x411;

class PlatformResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::ResetModules();
        standin::ResetTextSettings();
    }
    void TearDown() override
    {
        standin::ResetModules();
        standin::ResetTextSettings();
    }

    // LoadStringW into a roomy buffer.
    static std::u16string Load(HMODULE module, UINT id)
    {
        WCHAR buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        const int length = LoadStringW(module, id, buffer, 64);
        // The returned length must agree with the text up to its terminator. This also covers a
        // failed load, which has to give 0 and an empty string.
        EXPECT_EQ(std::u16string(buffer).size(), static_cast<size_t>(length));
        return std::u16string(buffer);
    }
};

TEST_F(PlatformResources, ARegisteredModuleLoadsByPathOrNameWithoutCode)
{
    HMODULE module = standin::RegisterResourceModule(kPath, {{kEnglishUs, 1, u"One"}});
    ASSERT_NE(module, nullptr);

    EXPECT_EQ(LoadLibraryW(kPath), module);
    EXPECT_EQ(LoadLibraryW(u"qdres1.dll"), module);
    EXPECT_EQ(LoadLibraryExW(u"C:\\Drivers\\QDRES1.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE), module);
    EXPECT_EQ(LoadLibraryExW(kPath, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE), module);
    EXPECT_EQ(GetProcAddress(module, "DllMain"), nullptr);
    // Registering counts as one load, and the four loads above bring the count to 5. The loop
    // below frees six times, one more than that.
    EXPECT_EQ(standin::ModuleLoadCount(module), 5);

    // Freeing never unloads it: the strings stay readable.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(FreeLibrary(module));
    }
    EXPECT_EQ(Load(module, 1), u"One");

    SetLastError(0);
    EXPECT_EQ(LoadLibraryExW(u"C:\\Drivers\\QDRES2.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    standin::ResetModules();
    EXPECT_EQ(LoadLibraryW(kPath), nullptr);
}

TEST_F(PlatformResources, LoadStringCopiesCutsAndReportsMissingStrings)
{
    // Ids 0, 3 and 15 share block 1, and 16 opens block 2. Id 0xFFFF is the last possible one:
    // block 4096, entry 15.
    HMODULE module = standin::RegisterResourceModule(
        kPath, {{kEnglishUs, 0, u"Zero"}, {kEnglishUs, 15, u"Fifteen"}, {kEnglishUs, 16, u"Sixteen"},
                {kEnglishUs, 0xFFFF, u"Last"}, {kEnglishUs, 3, u"old"}, {kEnglishUs, 3, u"Three"}});
    ASSERT_NE(module, nullptr);

    struct Case {
        UINT id;
        const char16_t* text;
        DWORD error;  // when the text is empty
    };
    // The last case has a trap: 0x10003 cut to 16 bits is 3, which exists here, so an empty answer
    // shows that the id is not cut.
    const Case cases[] = {
        {0, u"Zero", 0},
        {3, u"Three", 0},  // the later string of the same id wins
        {15, u"Fifteen", 0},
        {16, u"Sixteen", 0},  // first string of the second block
        {0xFFFF, u"Last", 0},
        {4, u"", ERROR_RESOURCE_NAME_NOT_FOUND},      // in a block, but absent
        {40, u"", ERROR_RESOURCE_NAME_NOT_FOUND},     // no such block
        {0x10000, u"", ERROR_RESOURCE_NAME_NOT_FOUND},  // would wrap onto block 1
        {0x10003, u"", ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetLastError(0);
        EXPECT_EQ(Load(module, c.id), c.text);
        // A successful load is not checked for an error code, as 0 in the table only marks the
        // rows with text.
        if (c.error != 0) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }

    WCHAR small[4] = {u'#', u'#', u'#', u'#'};
    // Four units hold three characters and the terminator; the result counts the characters
    // copied, not the seven of the whole string.
    EXPECT_EQ(LoadStringW(module, 15, small, 4), 3);
    EXPECT_EQ(std::u16string(small), u"Fif");

    // A size of 0 hands out the string in place, unterminated.
    const WCHAR* inPlace = nullptr;
    // With a size of 0 the buffer argument is taken as the address of a pointer, which is set to
    // the stored text. The returned length is the only way to know where it ends.
    EXPECT_EQ(LoadStringW(module, 16, reinterpret_cast<LPWSTR>(&inPlace), 0), 7);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(std::u16string(inPlace, 7), u"Sixteen");

    SetLastError(0);
    EXPECT_EQ(LoadStringW(module, 0, nullptr, 10), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(LoadStringW(module, 0, small, -1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // A handle that is no module, and the host process, have no strings.
    EXPECT_EQ(Load(nullptr, 0), u"");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    // The address of a local buffer serves as a handle that names no module.
    EXPECT_EQ(Load(reinterpret_cast<HMODULE>(small), 0), u"");
}

TEST_F(PlatformResources, LoadStringPicksTheLanguageOfTheUserInterface)
{
    // German has only id 40, which lies in block 3 (40 / 16 + 1). Block 1, where id 1 is, holds
    // just Japanese and English, so a German user falls through to another language there.
    HMODULE both = standin::RegisterResourceModule(
        kPath, {{kJapanese, 1, u"Japanese"}, {kEnglishUs, 1, u"English"}, {kGerman, 40, u"German"}});
    HMODULE german = standin::RegisterResourceModule(u"C:\\Drivers\\QDRES2.DLL",
                                                     {{kGerman, 1, u"Deutsch"}, {0x40C, 1, u"Francais"}});
    HMODULE neutral = standin::RegisterResourceModule(u"C:\\Drivers\\QDRES3.DLL",
                                                      {{kJapanese, 1, u"Japanese"}, {0, 1, u"Neutral"}});
    HMODULE split = standin::RegisterResourceModule(u"C:\\Drivers\\QDRES4.DLL",
                                                    {{kEnglishUs, 1, u"English"}, {kGerman, 2, u"German"}});

    struct Case {
        LANGID user;
        LANGID system;
        HMODULE module;
        UINT id;
        const char16_t* text;
    };
    // Each row sets user and system language, then loads one string. In the last row both
    // languages have block 1 and German wins it for the user; its entry 1 is empty, so the result
    // is empty although English has the string.
    const Case cases[] = {
        {kEnglishUs, kEnglishUs, both, 1, u"English"},
        {kJapanese, kEnglishUs, both, 1, u"Japanese"},     // the user's language first
        {kGerman, kJapanese, both, 1, u"Japanese"},        // then the system's
        {kGerman, kGerman, both, 1, u"English"},           // then English (United States)
        {kEnglishUs, kEnglishUs, both, 40, u"German"},     // then what the block has
        {kEnglishUs, kEnglishUs, german, 1, u"Deutsch"},   // the first language given
        {kJapanese, kJapanese, neutral, 1, u"Neutral"},    // neutral strings come before all
        // The language is chosen per block of sixteen strings, not per string.
        {kEnglishUs, kEnglishUs, split, 2, u""},
        {kGerman, kEnglishUs, split, 2, u"German"},
        {kGerman, kEnglishUs, split, 1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.user << " " << c.system << " id " << c.id);
        // Both are set for each row, so no language carries over from the row before.
        standin::SetUserUILanguage(c.user);
        standin::SetSystemUILanguage(c.system);
        EXPECT_EQ(Load(c.module, c.id), c.text);
    }
}

TEST_F(PlatformResources, StringTableBlocksAreFoundPerLanguageAndHoldSixteenCountedStrings)
{
    // 17 / 16 + 1 and 30 / 16 + 1 are both 2, so the two strings share block 2, at entries 1 and
    // 14.
    HMODULE module = standin::RegisterResourceModule(kPath, {{kJapanese, 17, u"Hi"}, {kJapanese, 30, u"A"}});

    HRSRC resource = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(2), kJapanese);
    ASSERT_NE(resource, nullptr);
    HGLOBAL data = LoadResource(module, resource);
    ASSERT_NE(data, nullptr);
    const auto* block = static_cast<const BYTE*>(LockResource(data));
    ASSERT_NE(block, nullptr);
    // Entry 1 is "Hi", entry 14 is "A", the other fourteen are empty: 16 lengths and 3 units.
    ASSERT_EQ(SizeofResource(module, resource), 38u);
    // 38 bytes are 19 words: sixteen lengths, two units for "Hi" and one for "A".
    std::vector<WORD> words(19);
    std::memcpy(words.data(), block, 38);
    // Entry 0 is empty, then comes 2 with its two units, twelve zero lengths for entries 2 to 13,
    // 1 with its unit, and a last zero for entry 15.
    const std::vector<WORD> expected = {0, 2, u'H', u'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, u'A', 0};
    EXPECT_EQ(words, expected);

    struct Miss {
        HMODULE module;
        LPCWSTR type;
        WORD name;
        WORD language;
        DWORD error;
    };
    // The search goes from module to type to name to language, and the error tells at which of
    // these steps it ended. An exact language is not replaced by another one the block has.
    const Miss misses[] = {
        {module, RT_STRING, 2, kEnglishUs, ERROR_RESOURCE_LANG_NOT_FOUND},  // exactly that language
        {module, RT_STRING, 3, kJapanese, ERROR_RESOURCE_NAME_NOT_FOUND},
        {module, RT_RCDATA, 2, kJapanese, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {nullptr, RT_STRING, 2, kJapanese, ERROR_RESOURCE_DATA_NOT_FOUND},
        {module, u"STRINGS", 2, kJapanese, ERROR_RESOURCE_TYPE_NOT_FOUND},  // text names are not held
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(testing::Message() << m.name << " " << std::hex << m.language);
        SetLastError(0);
        EXPECT_EQ(FindResourceExW(m.module, m.type, MAKEINTRESOURCEW(m.name), m.language), nullptr);
        EXPECT_EQ(GetLastError(), m.error);
    }

    // Neutral asks for the best the module has.
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(2), RT_STRING), resource);
    EXPECT_EQ(FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(2), 0), resource);

    // A resource of another module is not this one's.
    HMODULE other = standin::RegisterResourceModule(u"C:\\Drivers\\QDRES2.DLL", {{kJapanese, 17, u"Hi"}});
    SetLastError(0);
    // The resource handle is valid, but only together with the module it was found in.
    EXPECT_EQ(LoadResource(other, resource), nullptr);
    EXPECT_EQ(SizeofResource(other, resource), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(PlatformResources, ADamagedBlockIsReadOnlyWithinItsBytes)
{
    // The good string is there first so that the next call overwrites block 1 of a working module.
    HMODULE module = standin::RegisterResourceModule(kPath, {{kEnglishUs, 1, u"Fine"}});
    // Entry 0 claims 40 units in a block of 6 bytes.
    ASSERT_TRUE(standin::SetModuleResource(module, 6, 1, kEnglishUs, {40, 0, u'x', 0, u'y', 0}));
    // Block 2 ends after its third entry (16 empty, 17 "z", 18 empty).
    ASSERT_TRUE(standin::SetModuleResource(module, 6, 2, kEnglishUs, {0, 0, 1, 0, u'z', 0, 0, 0}));

    // Entries have no index and are reached by adding up the lengths before them. The bad length
    // of entry 0 thus makes ids 0, 1 and 15 unreadable, while in block 2 the ids 16 to 18 can be
    // read and 19 and 31 lie past the end.
    for (const UINT id : {0u, 1u, 15u, 16u, 17u, 18u, 19u, 31u}) {
        SCOPED_TRACE(id);
        SetLastError(0);
        // The first unit is not zero, so the check below proves that a failed load writes an empty
        // string.
        WCHAR buffer[8] = {u'#'};
        const int length = LoadStringW(module, id, buffer, 8);
        if (id == 17) {
            EXPECT_EQ(length, 1);
            EXPECT_EQ(std::u16string(buffer), u"z");
        } else {
            EXPECT_EQ(length, 0);
            EXPECT_EQ(buffer[0], 0);
            // An entry that can be read but is empty counts as a missing string; one that cannot
            // be reached counts as missing data.
            const bool readable = id == 16 || id == 18;
            EXPECT_EQ(GetLastError(), readable ? static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)
                                               : static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
        }
    }
    EXPECT_FALSE(standin::SetModuleResource(reinterpret_cast<HMODULE>(&module), 6, 1, kEnglishUs, {0, 0}));
}

TEST_F(PlatformResources, RegisteringAgainReplacesTheStringsOfTheSameModule)
{
    HMODULE module = standin::RegisterResourceModule(kPath, {{kEnglishUs, 1, u"First"}, {kEnglishUs, 2, u"Two"}});
    HRSRC resource = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(1), kEnglishUs);
    const auto* oldBlock = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    ASSERT_NE(oldBlock, nullptr);

    EXPECT_EQ(standin::RegisterResourceModule(u"c:\\drivers\\qdres1.dll", {{kEnglishUs, 1, u"Second"}}), module);
    EXPECT_EQ(Load(module, 1), u"Second");
    // The new registration replaces the whole set of strings: id 2 was not given again, so it is
    // gone.
    EXPECT_EQ(Load(module, 2), u"");
    // Data loaded before stays readable.
    WORD length = 0;
    // Entry 0 is empty and takes two bytes, so the length of entry 1 starts at offset 2. It is
    // still 5 for "First"; "Second" would give 6.
    std::memcpy(&length, oldBlock + 2, sizeof length);
    EXPECT_EQ(length, 5);

    SetLastError(0);
    // Lengths are stored in 16 bits, so 0x10000 units cannot be expressed and the registration is
    // refused. The 0xFFFF units used further down are the longest string that fits.
    EXPECT_EQ(standin::RegisterResourceModule(kPath, {{kEnglishUs, 1, std::u16string(0x10000, u'x')}}), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Load(module, 1), u"Second");  // a refused registration changes nothing
    EXPECT_NE(standin::RegisterResourceModule(kPath, {{kEnglishUs, 1, std::u16string(0xFFFF, u'x')}}), nullptr);
}

}  // namespace
