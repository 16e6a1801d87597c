// A machine for the model selection: the application-data folders of the cache tests, Parvex's
// module in C:\Drivers with the printer database and the bidirectional DLL beside it (the DLL's
// scenario and call log beside the DLL), the family snapshot as the driver's shipped snapshot, and
// questions the tests ask of the patched document.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../settings/appdata_environment.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/cache/snapshot_cache_file.h"
#include "capability/snapshot/core_helper_context.h"
#include "settings/text/printer_data_latch.h"
#include "standin/spooler_printers.h"
#include "snapshot_layer_fixture.h"
#include "support/paths.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace modeltest {

using namespace appdatatest;

inline constexpr const WCHAR* kDatabasePath = u"C:\\Drivers\\QDXLRDDB.txt";
inline constexpr const WCHAR* kBidiPath = u"C:\\Drivers\\QDXLRDBD.dll";
inline const std::u16string kScenarioPath = std::u16string(kBidiPath) + u".scenario";
inline const std::u16string kLogPath = std::u16string(kBidiPath) + u".log";

// The cache file of a model in the common driver folder.
inline std::u16string CommonCacheFile(const std::u16string& model)
{
    return std::u16string(kCommonDriverFolder) + u"\\" + model + u".gdl";
}
inline std::u16string UserCacheFile(const std::u16string& model)
{
    return std::u16string(kUserDriverFolder) + u"\\" + model + u".gdl";
}

inline std::string ReadSource(const char* relative)
{
    std::ifstream file(std::filesystem::path(PARVEX_SOURCE_DIR) / "tests/render/unidrv/xl/capability/model/data" /
                           relative,
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::string DatabaseText() { return ReadSource("printer_database.xml"); }
inline std::string FamilySnapshotText() { return ReadSource("family_snapshot.gdl"); }

// The text with the first occurrence of `from` replaced.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class ModelSelection : public AppDataEnvironment {
protected:
    void SetUp() override
    {
        AppDataEnvironment::SetUp();
        ResetPrinterDataLatchForTesting();
        WriteFile(kShippedSnapshot, FamilySnapshotText());
        WriteFile(kDatabasePath, DatabaseText());
        MapBidi(BIDI_STANDIN_FULL);
    }

    void TearDown() override
    {
        snapshot_.reset();
        ResetPrinterDataLatchForTesting();
        AppDataEnvironment::TearDown();
    }

    static void MapBidi(const char* hostFile) { standin::MapLibrary(kBidiPath, hostFile); }

    // The DLL's scenario, one "key=value" a line.
    static void Scenario(const std::string& lines) { WriteFile(kScenarioPath, lines); }

    // The DLL's calls so far, one a line.
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> lines;
        std::istringstream text(ReadFile(kLogPath).value_or(""));
        std::string line;
        while (std::getline(text, line)) {
            lines.push_back(line);
        }
        return lines;
    }

    static void ClearCalls() { WriteFile(kLogPath, ""); }

    // A new snapshot object for the printer, loaded with model selection requested.
    GdlSnapshot& Select(HANDLE printer, HRESULT* result = nullptr) { return Load(printer, TRUE, FALSE, result); }

    // A new snapshot object for the printer, loaded in the document layer as asked.
    GdlSnapshot& Load(HANDLE printer, BOOL selectModel, BOOL freshFromDriverFile, HRESULT* result = nullptr)
    {
        snapshot_ = std::make_unique<GdlSnapshot>();
        snapshot_->printer = printer;
        snapshot_->cacheFile->printer = printer;
        snapshot_->ownerContext = owner_;
        const HRESULT loaded = snapshot_->LoadSnapshot(selectModel, freshFromDriverFile, FALSE, FALSE, nullptr);
        if (result != nullptr) {
            *result = loaded;
        }
        return *snapshot_;
    }

    GdlSnapshot& Current() { return *snapshot_; }

    // The owner context that the following loads attach (null: none). Not owned.
    void AttachOwner(CoreHelperContext* owner) { owner_ = owner; }

    // A new snapshot object for the printer holding the text in the given layer.
    GdlSnapshot& Hold(HANDLE printer, const std::u16string& text, snapshottest::Layer layer = snapshottest::Layer::Document)
    {
        snapshot_ = std::make_unique<GdlSnapshot>();
        snapshot_->printer = printer;
        snapshot_->cacheFile->printer = printer;
        snapshottest::HoldText(*snapshot_, layer, text);
        return *snapshot_;
    }

    static std::optional<standin::PrinterDataValue> Data(const std::u16string& name)
    {
        return standin::PrinterData(kPrinterName, name);
    }

    // A 1-byte or 4-byte value; nullopt when missing.
    static std::optional<DWORD> Number(const std::u16string& name)
    {
        const auto value = Data(name);
        if (!value) {
            return std::nullopt;
        }
        DWORD number = 0;
        std::copy(value->bytes.begin(), value->bytes.begin() + std::min<size_t>(value->bytes.size(), 4),
                  reinterpret_cast<BYTE*>(&number));
        return number;
    }

    // The text of the first node that the expression selects in the snapshot's document;
    // nullopt when nothing matches.
    std::optional<std::u16string> Text(const std::u16string& expression)
    {
        if (snapshot_ == nullptr || snapshot_->document == nullptr) {
            return std::nullopt;
        }
        ScopedBstr query(expression.c_str());
        IXMLDOMNode* node = nullptr;
        if (snapshot_->document->selectSingleNode(query.get(), &node) != S_OK) {
            return std::nullopt;
        }
        ScopedBstr text;
        node->get_text(text.receive());
        node->Release();
        return std::u16string(text.get() != nullptr ? text.get() : u"", text.length());
    }

    LONG Count(const std::u16string& expression)
    {
        if (snapshot_ == nullptr || snapshot_->document == nullptr) {
            return -1;
        }
        ScopedBstr query(expression.c_str());
        IXMLDOMNodeList* list = nullptr;
        if (snapshot_->document->selectNodes(query.get(), &list) != S_OK) {
            return -1;
        }
        LONG length = 0;
        list->get_length(&length);
        list->Release();
        return length;
    }

    static std::u16string Feature(const std::u16string& feature)
    {
        return u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='" + feature + u"']";
    }
    static std::u16string Option(const std::u16string& feature, const std::u16string& option)
    {
        return Feature(feature) + u"/gdl:CONSTRUCT[@Instance='" + option + u"']";
    }
    static std::u16string FeatureAttribute(const std::u16string& feature, const std::u16string& name)
    {
        return Feature(feature) + u"/gdl:GDL_ATTRIBUTE[@Name='" + name + u"']";
    }
    static std::u16string RootAttribute(const std::u16string& name)
    {
        return u"//gdl:SnapshotRoot/gdl:GDL_ATTRIBUTE[@Name='" + name + u"']";
    }

    bool Has(const std::u16string& expression) { return Count(expression) > 0; }

private:
    std::unique_ptr<GdlSnapshot> snapshot_;
    CoreHelperContext* owner_ = nullptr;
};

}  // namespace modeltest
