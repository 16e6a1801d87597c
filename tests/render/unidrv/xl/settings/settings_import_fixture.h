// A settings-document run over in-memory DEVMODE parts and the in-memory core helper: the printer
// offers the features a test names, a document body is imported under the document-settings root
// element, and what changed can be compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/document/settings_document_run.h"
#include "settings_core_helper.h"
#include "settings_document_fixture.h"
#include "win/devmode.h"

namespace settingstest {

// Members are public so that tables of cases can arrange and check them.
class SettingsImportTest : public ::testing::Test {
public:
    void SetUp() override
    {
        publicDevmode.dmSize = sizeof(DEVMODEW);
        publicDevmode.dmFields = DM_SCALE | DM_COPIES;
        publicDevmode.dmScale = 100;
        publicDevmode.dmCopies = 1;
        WritePrivateDevmodeDefaults(&publicDevmode, *record);
        helper.refuseUnlistedOptions = true;
        helperContext.helper = &helper;
        helperContext.snapshot = &snapshot;
        run.publicDevmode = &publicDevmode;
        run.privateDevmode = record.get();
        run.coreHelper = &helperContext;
    }
    void TearDown() override { EXPECT_TRUE(helper.outstandingTexts.empty()) << "option texts not freed"; }

    // The printer offers the feature with these options; `selected` is its current option.
    void Offer(const std::string& feature, std::initializer_list<const char*> options, const std::string& selected)
    {
        helper.selected[feature] = selected;
        auto& list = helper.optionLists[feature];
        list.clear();
        for (const char* option : options) {
            list.push_back(option);
            snapshot.options.insert({feature, option});
        }
    }

    SettingsDocumentResult Import(const std::u16string& body, BOOL lockAware = FALSE)
    {
        return ImportSettingsDocument(run, u"<DocumentSettings>" + body + u"</DocumentSettings>", lockAware);
    }

    std::u16string Export()
    {
        std::u16string text;
        const SettingsDocumentResult result = ExportSettingsDocument(run, text);
        EXPECT_EQ(S_OK, result.status) << result.error;
        return text;
    }

    // Both DEVMODE parts as bytes, to compare before and after.
    std::vector<unsigned char> DevmodeBytes() const
    {
        std::vector<unsigned char> bytes(sizeof(DEVMODEW) + sizeof(PrivateDevmode));
        std::memcpy(bytes.data(), &publicDevmode, sizeof(DEVMODEW));
        std::memcpy(bytes.data() + sizeof(DEVMODEW), record.get(), sizeof(PrivateDevmode));
        return bytes;
    }

    DEVMODEW publicDevmode{};
    std::unique_ptr<PrivateDevmode> record = std::make_unique<PrivateDevmode>();
    TestCoreHelper helper;
    OptionSnapshot snapshot;
    TestCoreHelperContext helperContext;
    SettingsDocumentRun run;
};

}  // namespace settingstest
