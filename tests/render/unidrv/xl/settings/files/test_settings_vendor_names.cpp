/*
 * Checks that GetVendorNames derives a two-character prefix and a vendor name from the file name
 * of a printer's data file. Both strings go out through separate buffers with separate needed
 * lengths, so one call can fill one of them and still fail for the other. The tests cover the
 * mapping, the length protocol, and the difference between failures that are returned and the one
 * that is thrown.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/raised_error.h"
#include "settings/files/vendor_names.h"
#include "settings_driver_fixture.h"
#include "win/errors.h"

namespace {

using VendorNames = DriverFilesTest;

TEST_F(VendorNames, VendorKeyNameFromTheDataFilePrefix)
{
    struct Case {
        std::u16string dataFile;
        std::u16string prefix;
        std::u16string vendor;
    };
    // The prefix is the first two characters of the file name in upper case, so X.GPD gives an X
    // and the dot. Prefixes without a vendor of their own, such as AB, fall back to Printer.
    const Case cases[] = {
        {u"C:\\Drivers\\QDXLUNIX.GPD", u"QD", u"Quendal"},
        {u"C:\\Drivers\\vrxl.gpd", u"VR", u"Vorn Printers"},
        {u"C:\\Drivers\\ZTXL.GPD", u"ZT", u"Tavix"},
        {u"C:\\Drivers\\Rw6.gpd", u"RW", u"Printer Utilities"},
        {u"C:\\Drivers\\GQXL.GPD", u"GQ", u"Printer"},
        {u"C:\\Drivers\\ABXL.GPD", u"AB", u"Printer"},
        {u"C:\\Q.D\\X.GPD", u"X.", u"Printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataFile.begin(), c.dataFile.end()));
        HANDLE printer = OpenPrinterWithDriver(c.dataFile);
        WCHAR prefix[3];
        WCHAR vendor[32];
        DWORD prefixNeeded = 0;
        DWORD vendorNeeded = 0;
        EXPECT_EQ(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 32, &vendorNeeded, 0, printer), S_OK);
        EXPECT_EQ(std::u16string(prefix), c.prefix);
        EXPECT_EQ(std::u16string(vendor), c.vendor);
        EXPECT_EQ(prefixNeeded, 3u);
        EXPECT_EQ(vendorNeeded, c.vendor.size() + 1);
    }
}

TEST_F(VendorNames, ShortBuffersReportTheNeededLengths)
{
    HANDLE printer = OpenPrinterWithDriver(u"C:\\Drivers\\QDXLUNIX.GPD");
    WCHAR prefix[3];
    WCHAR vendor[32];
    DWORD prefixNeeded = 0;
    DWORD vendorNeeded = 0;
    // Two places cannot hold QD and its terminator, yet the vendor buffer is still filled.
    EXPECT_EQ(GetVendorNames(prefix, 2, &prefixNeeded, vendor, 32, &vendorNeeded, 0, printer), E_OUTOFMEMORY);
    EXPECT_EQ(prefixNeeded, 3u);
    EXPECT_EQ(std::u16string(vendor), u"Quendal");
    // Quendal needs 7 + 1 = 8 places, so 7 is one too few.
    EXPECT_EQ(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 7, &vendorNeeded, 0, printer), E_OUTOFMEMORY);
    EXPECT_EQ(vendorNeeded, 8u);
    EXPECT_EQ(std::u16string(prefix), u"QD");
    EXPECT_EQ(GetVendorNames(nullptr, 0, &prefixNeeded, nullptr, 0, &vendorNeeded, 0, printer), E_OUTOFMEMORY);
    EXPECT_EQ(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 8, &vendorNeeded, 0, printer), S_OK);
}

TEST_F(VendorNames, Failures)
{
    DWORD prefixNeeded = 0;
    DWORD vendorNeeded = 0;
    WCHAR prefix[3];
    WCHAR vendor[32];
    HANDLE printer = OpenPrinterWithDriver(u"C:\\Drivers\\QDXLUNIX.GPD");
    EXPECT_EQ(GetVendorNames(prefix, 3, nullptr, vendor, 32, &vendorNeeded, 0, printer), E_INVALIDARG);
    EXPECT_EQ(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 32, nullptr, 0, printer), E_INVALIDARG);
    EXPECT_EQ(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 32, &vendorNeeded, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 32, &vendorNeeded, 0, INVALID_HANDLE_VALUE),
              E_INVALIDARG);

    // Three unusable paths: one without a backslash, one whose only backslash is its first
    // character, and one of 3 + 257 = 260 characters.
    for (const std::u16string& dataFile :
         {std::u16string(u"QDXL.GPD"), std::u16string(u"\\QDXL.GPD"), u"C:\\" + std::u16string(257, u'a')}) {
        EXPECT_EQ(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 32, &vendorNeeded, 0,
                                 OpenPrinterWithDriver(dataFile)),
                  E_FAIL)
            << dataFile.size();
    }

    HANDLE withoutDataFile = OpenPrinterWithDriver(std::nullopt);
    // A printer without a data file path raises an error, whereas the bad paths above come back as
    // E_FAIL.
    EXPECT_THROW(GetVendorNames(prefix, 3, &prefixNeeded, vendor, 32, &vendorNeeded, 0, withoutDataFile),
                 RaisedError);
}

}  // namespace
