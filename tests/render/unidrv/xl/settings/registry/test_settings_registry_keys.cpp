/*
 * Checks how registry keys for a printer's settings are named, opened and read. GetPrinterKeyName
 * turns printer, server and install names into a key name; the openers create the keys they are
 * asked for below the vendor's part of HKEY_CURRENT_USER; GetProcessConfig reads one value either
 * from there or from the printer's data. The tests arrange printers and registry contents first
 * and then check returned values and resulting keys, and several also check that no registry
 * handle stays open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "settings/registry/printer_keys.h"
#include "settings/registry/process_config.h"
#include "settings/raised_error.h"
#include "settings_registry_fixture.h"
#include "win/errors.h"

namespace {

using SettingsRegistryKeys = SettingsRegistryTest;

std::u16string KeyNameOf(HANDLE printer)
{
    WCHAR name[MAX_PATH];
    // The non-zero filling means that an empty result can only come from a terminator the function
    // wrote itself.
    std::memset(name, 0xEE, sizeof name);
    GetPrinterKeyName(printer, name);
    return name;
}

TEST_F(SettingsRegistryKeys, ThePrinterKeyNameTable)
{
    const std::u16string long261(261, u'i');  // fills the 261-character buffer without a terminator
    struct Case {
        const char* what;
        std::u16string printerName;
        std::optional<std::u16string> installName;  // stored without its terminator
        std::optional<std::u16string> serverName;
        std::u16string expected;
    };
    // The result buffer holds 260 characters with the terminator. An install name of 261 is still
    // read and cut to 259; one of 262 is not read, and the printer name is used. For the remote
    // printer the server and its backslash take 6 places, which leaves 253 of the 258 j's. Blanks
    // alone count as no install name, but blanks in front of text are kept.
    const Case cases[] = {
        {"no install name", u"Office XL", std::nullopt, std::nullopt, u"Office XL"},
        {"install name", u"Office XL", u"Hall", std::nullopt, u"Hall"},
        {"install name kept with its blanks", u"Office XL", u"  Hall", std::nullopt, u"  Hall"},
        {"only blanks", u"Office XL", u"   ", std::nullopt, u"Office XL"},
        {"empty", u"Office XL", u"", std::nullopt, u"Office XL"},
        {"remote printer", u"\\\\srv\\Office XL", u"Hall", u"\\\\srv", u"\\\\srv\\Hall"},
        {"remote without install name", u"\\\\srv\\Office XL", std::nullopt, u"\\\\srv", u"\\\\srv\\Office XL"},
        {"internet printer", u"http://srv/printers/xl/.printer", u"Hall", std::nullopt,
         u"http://srv/printers/xl/.printer"},
        {"longest readable install name, cut to the buffer", u"Office XL", long261, std::nullopt,
         std::u16string(259, u'i')},
        {"install name too long to read", u"Office XL", long261 + u"i", std::nullopt, u"Office XL"},
        {"remote, cut to 260 in all", u"\\\\srv\\Office XL", std::u16string(258, u'j'), u"\\\\srv",
         u"\\\\srv\\" + std::u16string(253, u'j')},
    };
    for (const Case& c : cases) {
        // Several rows share a printer name, so each starts afresh and cannot pick up an earlier
        // install name.
        Reset();
        std::vector<standin::PrinterDataValue> data;
        if (c.installName) {
            data.push_back(standin::PrinterDataValue::String(u"InstallPrinterName", *c.installName, false));
        }
        HANDLE printer = AddAndOpen(c.printerName, u"C:\\Drivers\\QDXL64.gdl", data);
        standin::PrinterDetails details;
        details.serverName = c.serverName;
        ASSERT_TRUE(standin::SetPrinterDetails(c.printerName, details));
        EXPECT_EQ(KeyNameOf(printer), c.expected) << c.what;
    }
    EXPECT_EQ(KeyNameOf(reinterpret_cast<HANDLE>(0x99)), u"");  // nothing readable
}

TEST_F(SettingsRegistryKeys, RemotePrintersFileTheirSettingsUnderServerAndInstallName)
{
    Reset();
    HANDLE printer = AddAndOpen(u"\\\\srv\\Office XL", u"C:\\Drivers\\QDXL64.gdl",
                                {standin::PrinterDataValue::String(u"InstallPrinterName", u"Hall")});
    standin::PrinterDetails details;
    details.serverName = u"\\\\srv";
    ASSERT_TRUE(standin::SetPrinterDetails(u"\\\\srv\\Office XL", details));
    HKEY key = OpenPrinterSettingsKey(nullptr, printer);
    ASSERT_NE(key, nullptr);
    RegCloseKey(key);
    // The key name \\srv\Hall loses its two leading backslashes, and the remaining one splits it
    // into the levels srv and Hall.
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, u"Software\\Quendal\\PCLPlugIn\\srv\\Hall"));
}

TEST_F(SettingsRegistryKeys, EveryOpenerCreatesItsKeyAlsoWhenAskedOnlyToRead)
{
    struct Case {
        const char* what;
        std::u16string path;
        // One signature serves all rows: lambdas without captures convert to this pointer type and
        // adapt the openers' different parameters.
        HKEY (*open)(HANDLE, DWORD*);
        bool writable;
        bool reportsStatus;
    };
    const Case cases[] = {
        {"settings", kSettingsKey, [](HANDLE p, DWORD* s) { return OpenPrinterSettingsKey(s, p); }, true, true},
        {"watermarks", std::u16string(kSettingsKey) + u"\\Watermarks",
         [](HANDLE p, DWORD*) { return OpenWatermarksKey(p); }, false, false},
        {"custom forms", std::u16string(kSettingsKey) + u"\\CustomForms",
         [](HANDLE p, DWORD* s) { return OpenCustomFormsKey(s, p); }, false, true},
        {"printers, read", kPrintersKey, [](HANDLE p, DWORD* s) { return OpenVendorPrintersKey(s, KEY_READ, p); },
         false, true},
    };
    for (const Case& c : cases) {
        // The first pass must find no key and create it; the second pass then opens the key the
        // first one made.
        standin::ResetRegistry();
        for (const DWORD expectedStatus : {REG_CREATED_NEW_KEY, REG_OPENED_EXISTING_KEY}) {
            DWORD status = 0;
            HKEY key = c.open(printer_, &status);
            ASSERT_NE(key, nullptr) << c.what;
            EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, c.path)) << c.what;
            if (c.reportsStatus) {
                EXPECT_EQ(status, expectedStatus) << c.what;
            }
            const DWORD value = 1;
            // Writing a probe value reveals the access of the handle: one opened only for reading
            // refuses it.
            EXPECT_EQ(RegSetValueExW(key, u"Probe", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) ==
                          ERROR_SUCCESS,
                      c.writable)
                << c.what;  // the access the opener asked for
            RegCloseKey(key);
        }
    }
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 0u);
}

TEST_F(SettingsRegistryKeys, OpenersRaiseEFailWithoutAVendorOrAPrinterKeyName)
{
    HANDLE noVendor = AddAndOpen(u"No vendor", u"QDXL64.gdl", {});  // a data file path without a folder
    HANDLE noDriver = AddAndOpen(u"No driver", std::nullopt, {});
    HANDLE unknown = reinterpret_cast<HANDLE>(0x99);
    // The first printer's data file path gives no vendor, the second has no data file path, and
    // the third handle names no printer. Each opener has to answer all three with the same error.
    for (HANDLE printer : {noVendor, noDriver, unknown}) {
        for (int opener = 0; opener < 4; ++opener) {
            try {
                HKEY key = opener == 0   ? OpenPrinterSettingsKey(nullptr, printer)
                           : opener == 1 ? OpenWatermarksKey(printer)
                           : opener == 2 ? OpenCustomFormsKey(nullptr, printer)
                                         : OpenVendorPrintersKey(nullptr, KEY_READ, printer);
                ADD_FAILURE() << "opener " << opener << " gave " << key;
            } catch (const RaisedError& error) {
                EXPECT_EQ(error.code, E_FAIL) << "opener " << opener;
            }
        }
    }
    // The openers must fail before they create anything: not even part of a key path may remain.
    EXPECT_TRUE(standin::RegistrySubKeys(HKEY_CURRENT_USER, u"Software").empty());
}

TEST_F(SettingsRegistryKeys, ProcessConfigComesFromTheChosenSource)
{
    // The registry choice on a printer without a settings key creates the key and answers 0.
    EXPECT_EQ(GetProcessConfig(printer_, 0), 0u);
    EXPECT_TRUE(standin::RegistryKeyExists(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_EQ(GetProcessConfig(printer_, 1), 0u);  // no printer data

    // Different numbers in the two sources, 5 and 9, show which one answered: 0 selects the
    // registry and 1 the printer data.
    standin::SetRegistryValue(HKEY_CURRENT_USER, kSettingsKey, standin::RegistryValue::Dword(u"ProcessConfig", 5));
    DWORD nine = 9;
    ASSERT_EQ(SetPrinterDataW(printer_, const_cast<LPWSTR>(u"ProcessConfig"), REG_DWORD,
                              reinterpret_cast<BYTE*>(&nine), 4),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetProcessConfig(printer_, 0), 5u);
    EXPECT_EQ(GetProcessConfig(printer_, 1), 9u);

    // A value that does not fit 4 bytes is not read.
    standin::SetRegistryValue(HKEY_CURRENT_USER, kSettingsKey,
                              standin::RegistryValue::Binary(u"ProcessConfig", {1, 0, 0, 0, 0}));
    // The answer is 0 and not 1, which the first four of the five bytes would give.
    EXPECT_EQ(GetProcessConfig(printer_, 0), 0u);

    HKEY key = OpenPrinterSettingsKey(nullptr, printer_);
    DWORD size = 0;
    DWORD type = 0;
    // With a null data pointer the query reports only type and size, so a value that
    // GetProcessConfig does not accept can still be examined.
    EXPECT_TRUE(QueryProcessConfigValue(key, &type, nullptr, &size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    RegCloseKey(key);
    EXPECT_EQ(standin::OpenRegistryHandleCount(), 0u);
}

TEST_F(SettingsRegistryKeys, TheDriverNameIsCopiedOrLeftAlone)
{
    // Unlike GetPrinterKeyName, which empties the buffer for the same handle, a failed
    // GetDriverName writes nothing, so a caller has to give the buffer a value beforehand.
    WCHAR name[MAX_PATH] = u"untouched";
    GetDriverName(reinterpret_cast<HANDLE>(0x99), name);
    EXPECT_EQ(std::u16string(name), u"untouched");
    GetDriverName(printer_, name);
    EXPECT_EQ(std::u16string(name), u"Parvex XL Driver");
}

}  // namespace
