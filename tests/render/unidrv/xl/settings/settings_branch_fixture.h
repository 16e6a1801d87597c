// A run of the settings document's accounting, hold, finishing and device branches: a printer
// opened twice (to administer it, and to use it only), a PrivateDevmode with its defaults, the
// core-helper double with a snapshot of given features and options, and a document to export into
// or import from. Printer data and the process's printer-data latch start empty for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_walker.h"
#include "settings/document/settings_xml_context.h"
#include "settings/text/printer_data_latch.h"
#include "settings_core_helper.h"
#include "settings_document_fixture.h"
#include "standin/identity.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace settingstest {

// A snapshot with exactly the features, options and PIN digit bounds a test gives it.
class BranchTestSnapshot final : public GdlSnapshot {
public:
    std::set<std::string> features;
    std::set<std::pair<std::string, std::string>> options;
    LONG minimumPin = 0;
    LONG maximumPin = 9;

    HRESULT FeatureExists(const char* feature) override
    {
        return feature != nullptr && features.count(feature) != 0 ? S_OK : E_FAIL;
    }
    HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR) override
    {
        return feature != nullptr && option != nullptr && options.count({feature, option}) != 0 ? S_OK : E_FAIL;
    }
    LONG GetMinimumPinCharacter() override { return minimumPin; }
    LONG GetMaximumPinCharacter() override { return maximumPin; }
};

// One printer data value as stored: its type and bytes.
using StoredPrinterData = std::map<std::u16string, std::pair<DWORD, std::vector<BYTE>>>;

class SettingsBranchTest : public ::testing::Test {
protected:
    static constexpr const WCHAR* kPrinterName = u"Office XL";
    static constexpr const WCHAR* kPrintersKey = u"Software\\Quendal\\Printers";

    void SetUp() override
    {
        Reset();
        AddPrinter();

        WritePrivateDevmodeDefaults(nullptr, record);
        devmode.privateDevmode = &record;
        helperContext.helper = &helper;
        helperContext.snapshot = &snapshot;
        context.devmodeContext = &devmode;
        context.coreHelper = &helperContext;
        RunAsUser();
    }

    // The printer anew, without any printer data; the user's registry stays.
    void ReplacePrinter()
    {
        const bool administrator = context.administrator != FALSE;
        standin::ResetSpooler();
        AddPrinter();
        context.printer = administrator ? adminPrinter : userPrinter;
    }

    void AddPrinter()
    {
        standin::PrinterDefinition printer;
        printer.name = kPrinterName;
        printer.driver.name = u"Parvex XL Driver";
        printer.driver.dataFile = u"C:\\Drivers\\QDXL64.gdl";
        ASSERT_TRUE(standin::AddPrinter(printer));
        PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &adminPrinter, &administer));
        PRINTER_DEFAULTSW use{nullptr, nullptr, PRINTER_ACCESS_USE};
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &userPrinter, &use));
    }

    void TearDown() override
    {
        EXPECT_TRUE(helper.outstandingTexts.empty()) << "option texts not freed";
        Reset();
    }

    static void Reset()
    {
        standin::ResetSpooler();
        standin::ResetRegistry();
        standin::ResetIdentity();
        ResetPrinterDataLatchForTesting();
    }

    // An ordinary run: the printer opened for use only.
    void RunAsUser()
    {
        context.printer = userPrinter;
        context.administrator = FALSE;
    }
    // An administrator's run: opened to administer, lock states from the lock document, lock-aware.
    void RunAsAdministrator()
    {
        context.printer = adminPrinter;
        context.administrator = TRUE;
        context.lockStatesFromLockDocument = 1;
        lockAware = TRUE;
    }

    // A fresh document whose root holds what an export writes.
    DomRef<IXMLDOMElement> NewDocument() { return LoadDocumentElement(u"<Settings/>"); }

    void Walk(IXMLDOMElement* root, const WCHAR* name, const SettingSchemaEntry* table, BOOL write)
    {
        ProcessSettingsElement(&context, root, name, table, write, lockAware, lockDocument);
    }
    // The rows of a table called straight below the root, as the caller of a root table does.
    void WalkRoot(IXMLDOMElement* root, const SettingSchemaEntry* table, BOOL write)
    {
        for (const SettingSchemaEntry* row = table; row->handler != nullptr; ++row) {
            row->handler(&context, root, row->elementName, row->gpdKeyword, row->valueMap, row->childTable, write,
                         row->lockId, lockAware, lockDocument, row->lockPath);
        }
    }
    // One row's handler.
    void Row(IXMLDOMElement* parent, const SettingSchemaEntry* table, const WCHAR* name, BOOL write)
    {
        for (const SettingSchemaEntry* row = table; row->handler != nullptr; ++row) {
            if (std::u16string(row->elementName) == name) {
                row->handler(&context, parent, row->elementName, row->gpdKeyword, row->valueMap, row->childTable,
                             write, row->lockId, lockAware, lockDocument, row->lockPath);
                return;
            }
        }
        ADD_FAILURE() << "no row " << Narrow(name);
    }

    // Every printer data value of the printer, read through the spooler.
    StoredPrinterData AllPrinterData()
    {
        StoredPrinterData all;
        for (DWORD index = 0;; ++index) {
            WCHAR name[300] = {};
            BYTE data[2048] = {};
            DWORD nameBytes = 0;
            DWORD type = 0;
            DWORD dataBytes = 0;
            if (EnumPrinterDataW(adminPrinter, index, name, sizeof name, &nameBytes, &type, data, sizeof data,
                                 &dataBytes) != ERROR_SUCCESS) {
                break;
            }
            all[name] = {type, std::vector<BYTE>(data, data + dataBytes)};
        }
        return all;
    }

    void SetData(const standin::PrinterDataValue& value)
    {
        ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
                  SetPrinterDataW(adminPrinter, const_cast<LPWSTR>(value.name.c_str()), value.type,
                                  const_cast<LPBYTE>(value.bytes.data()), static_cast<DWORD>(value.bytes.size())));
    }

    std::optional<std::u16string> DataText(const WCHAR* name)
    {
        const auto value = standin::PrinterData(kPrinterName, name);
        if (!value) {
            return std::nullopt;
        }
        std::u16string text(value->bytes.size() / 2, u'\0');
        std::memcpy(text.data(), value->bytes.data(), text.size() * 2);
        return text;
    }

    std::optional<std::vector<BYTE>> DataBytes(const WCHAR* name)
    {
        const auto value = standin::PrinterData(kPrinterName, name);
        if (!value) {
            return std::nullopt;
        }
        return value->bytes;
    }

    HANDLE adminPrinter = nullptr;
    HANDLE userPrinter = nullptr;
    PrivateDevmode record{};
    DevmodeContext devmode;
    TestCoreHelper helper;
    BranchTestSnapshot snapshot;
    TestCoreHelperContext helperContext;
    SettingsXmlContext context;
    BOOL lockAware = FALSE;
    IXMLDOMElement* lockDocument = nullptr;
};

}  // namespace settingstest
