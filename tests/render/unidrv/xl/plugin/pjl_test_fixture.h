// A device for the PJL writers and the predicates: the device object with both DEVMODE parts on a
// stand-in printer, the adapter over a recording driver helper, a model whose features, options
// and attributes a test lists, the PJL buffer and the per-device record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/pjl/pjl_buffer.h"
#include "plugin/pjl/pjl_writer.h"
#include "plugin/device/xl_pdev.h"
#include "recording_driver_helper.h"
#include "standin/spooler.h"
#include "standin/text.h"
#include "win/spooler.h"
#include "xl_test_device.h"

namespace pjltest {

class PjlTestSnapshot final : public GdlSnapshot {
public:
    std::set<std::string> features;
    std::set<std::pair<std::string, std::string>> options;
    bool stringCodeSet = false;
    std::vector<std::u16string> iccFiles;
    LONG customPaperUnits = 0;
    LONG customPaperXOffset = 0;
    LONG customPaperYOffset = 0;
    LONG horizontalUnits = 0;
    LONG verticalUnits = 0;
    // PaperSize option -> {page width, page height, image width, image height}, snapshot units.
    std::map<std::string, std::vector<LONG>> paper;
    // FindOptionKeyword: wanted display name -> option keyword.
    std::map<std::u16string, std::string> optionForName;

    void AddOption(const std::string& feature, const std::string& option)
    {
        features.insert(feature);
        options.insert({feature, option});
    }

    HRESULT FeatureExists(const char* feature) override
    {
        return feature != nullptr && features.count(feature) != 0 ? S_OK : E_FAIL;
    }
    HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR) override
    {
        return feature != nullptr && option != nullptr && options.count({feature, option}) != 0 ? S_OK : E_FAIL;
    }
    BOOL IsStringCodeSetSupported() override { return stringCodeSet ? TRUE : FALSE; }
    LONG GetIccFileCount() override { return static_cast<LONG>(iccFiles.size()); }
    HRESULT GetIccFile(LONG index, WCHAR* buffer, DWORD bufferChars) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= iccFiles.size() ||
            bufferChars <= iccFiles[static_cast<std::size_t>(index)].size()) {
            return E_FAIL;
        }
        const std::u16string& name = iccFiles[static_cast<std::size_t>(index)];
        std::copy(name.begin(), name.end(), buffer);
        buffer[name.size()] = 0;
        return S_OK;
    }
    LONG GetCustomPaperUnits() override { return customPaperUnits; }
    LONG GetCustomPaperXOffset() override { return customPaperXOffset; }
    LONG GetCustomPaperYOffset() override { return customPaperYOffset; }
    LONG GetHorizontalUnits() override { return horizontalUnits; }
    LONG GetVerticalUnits() override { return verticalUnits; }
    LONG GetPageWidth(const char* option) override { return PaperValue(option, 0); }
    LONG GetPageHeight(const char* option) override { return PaperValue(option, 1); }
    LONG GetImageWidth(const char* option) override { return PaperValue(option, 2); }
    LONG GetImageHeight(const char* option) override { return PaperValue(option, 3); }
    HRESULT FindOptionKeyword(const char*, LONG, const WCHAR* wantedName, LONG, char* buffer,
                              DWORD bufferSize) override
    {
        auto it = optionForName.find(wantedName == nullptr ? u"" : wantedName);
        if (it == optionForName.end() || bufferSize <= it->second.size()) {
            return E_FAIL;
        }
        std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
        return S_OK;
    }
    // The driver's own paper sizes: none.
    HRESULT EnumOptionDisplayNames(const WCHAR*, void*, DWORD, DWORD* count, DWORD* needed) override
    {
        *count = 0;
        *needed = 0;
        return E_FAIL;
    }
    HRESULT GetPaperSizes(const WCHAR*, POINT*, DWORD, DWORD* count, DWORD* needed) override
    {
        *count = 0;
        *needed = 0;
        return E_FAIL;
    }

private:
    LONG PaperValue(const char* option, std::size_t index) const
    {
        auto it = paper.find(option == nullptr ? "" : option);
        return it == paper.end() ? 0 : it->second[index];
    }
};

// The spool text split into lines, each with its line feed.
inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

class PjlFixture : public ::testing::Test {
protected:
    PjlFixture()
    {
        adapter = new DriverHelperAdapter();
        adapter->SetUnidrvHelper(&helper);
        pdev = std::make_unique<XlPdev>();
        device.device.pdevOEM = pdev.get();
    }
    ~PjlFixture() override
    {
        adapter->Release();
        standin::ResetTextSettings();
    }

    PDEVOBJ pdevobj() { return &device.device; }
    PrivateDevmode& pdm() { return device.privateDm; }
    DEVMODEW& dm() { return device.publicDm; }

    // A writer over this device, as the job writers open it.
    PjlWriter Writer()
    {
        PjlWriter writer;
        EXPECT_TRUE(OpenPjlWriter(pdevobj(), adapter, &snapshot, &buffer, writer));
        return writer;
    }
    // Every spool write as text, one entry per DrvWriteSpoolBuf call.
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const auto& w : helper.writes) {
            writes.emplace_back(w.begin(), w.end());
        }
        return writes;
    }
    std::vector<std::string> Lines() const { return SplitLines(helper.Text()); }
    // The lines that start with this text.
    std::vector<std::string> LinesStartingWith(const std::string& start) const
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.rfind(start, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    std::string Text() const { return helper.Text(); }
    void ClearOutput() { helper.writes.clear(); }

    void Select(const std::string& feature, const std::string& option) { helper.settings[feature] = option; }

    // A fresh spooler whose one printer, the test printer, holds `data`, opened as the device's
    // printer; false when it cannot be added or opened.
    bool UseTestPrinter(std::vector<standin::PrinterDataValue> data)
    {
        standin::ResetSpooler();
        standin::PrinterDefinition printer;
        printer.name = xltest::kTestPrinterName;
        printer.driver.name = u"Parvex Test Driver";
        printer.data = std::move(data);
        if (!standin::AddPrinter(printer)) {
            return false;
        }
        std::u16string name = xltest::kTestPrinterName;
        if (!OpenPrinterW(name.data(), &device.printerHandle, nullptr)) {
            return false;
        }
        device.device.hPrinter = device.printerHandle;
        return true;
    }
    // The spool job the spooler has started by the time the job writers run; its id is the job's.
    void StartSpoolJob(std::u16string document = u"Spooled")
    {
        DOC_INFO_1W doc{document.data(), nullptr, nullptr};
        pdev->jobId = StartDocPrinterW(device.printerHandle, 1, reinterpret_cast<LPBYTE>(&doc));
    }

    xltest::RecordingDriverHelper helper;
    xltest::TestDevice device;
    DriverHelperAdapter* adapter = nullptr;
    PjlTestSnapshot snapshot;
    PjlBuffer buffer{};
    std::unique_ptr<XlPdev> pdev;
};

// Copies a wide text into a fixed field, cut to the field and terminated.
template <std::size_t N>
void SetField(WCHAR (&field)[N], const std::u16string& text)
{
    std::fill(field, field + N, WCHAR{0});
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

}  // namespace pjltest
