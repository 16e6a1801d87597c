// A device for the font download tests: the plug-in's record with its page buffer, font table
// and an adapter whose driver helper answers the TrueTypeFormat option; fonts of the stand-in
// engine opened from the installed DejaVu files; and the page buffer read back as PCL XL.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/stream/xl_output_buffer.h"
#include "plugin/device/xl_pdev.h"
#include "plugin_fake_driver_helper.h"
#include "pxl/xl_stream_parser.h"
#include "standin/gdi_fonts.h"
#include "truetype_test_fonts.h"
#include "xl_read_back.h"

namespace fontstest {

using Bytes = std::vector<BYTE>;

inline const std::filesystem::path kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
inline const std::filesystem::path kDejaVuSans = kDejaVuFolder / "DejaVuSans.ttf";
inline const std::filesystem::path kDejaVuSerif = kDejaVuFolder / "DejaVuSerif.ttf";
inline const std::filesystem::path kDejaVuSansMono = kDejaVuFolder / "DejaVuSansMono.ttf";

inline Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::unique_ptr<standin::GdiFont> OpenFont(const std::filesystem::path& file, LONG emHeight = 40,
                                                  FLONG simulations = 0)
{
    standin::GdiFontRequest request;
    request.file = file;
    request.emHeight = emHeight;
    request.simulations = simulations;
    std::string error;
    auto font = standin::GdiFont::Open(request, error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

// Makes the stand-in's font look like one of a DBCS character set, for the DBCS code paths.
inline void MarkAsDbcs(standin::GdiFont& font, BYTE charSet = SHIFTJIS_CHARSET)
{
    font.Metrics()->jWinCharSet = charSet;
}

class FontDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.pdevOEM = &pdev;
        adapter = new DriverHelperAdapter();
        adapter->SetUnidrvHelper(&helper);
        pdev.adapter = adapter;
        ASSERT_TRUE(XlBufferCreate(pdev));
        pdev.fontTable = CreateFontSlotTable();
        ASSERT_NE(pdev.fontTable, nullptr);
        pdev.nextFontId = kFirstFontIdBase;
        pdev.currentFontId = kNoCurrentFont;
        pdev.pageNumber = 1;
        pdev.resolutionDpi = 600;
        helper.settings["TrueTypeFormat"] = "TRUETYPE";
    }
    void TearDown() override
    {
        FreeFontTable(pdev);
        XlBufferFree(pdev);
        adapter->Release();
    }

    void SetFormat(const std::string& option) { helper.settings["TrueTypeFormat"] = option; }

    Bytes Pending() const { return Bytes(pdev.xlBuffer, pdev.xlBuffer + pdev.xlBufferLength); }
    void ClearPending() { pdev.xlBufferLength = 0; }

    // The page buffer read back; a reading fault, or bytes left over, fail the test.
    std::vector<pxl::Operator> Operators() const { return reader_.Read(Pending()); }

    // The embedded data of an operator from the last Operators() call.
    Bytes DataOf(const pxl::Operator& op) const { return reader_.DataOf(op); }

    static std::string Names(const std::vector<pxl::Operator>& operators)
    {
        return xlreadback::OperatorNames(operators);
    }

    static std::vector<const pxl::Operator*> Named(const std::vector<pxl::Operator>& operators, std::string_view name)
    {
        return xlreadback::OperatorsNamed(operators, name);
    }

    static std::string Text(const pxl::Operator& op, const char* attribute)
    {
        const pxl::Attribute* found = op.Find(attribute);
        return found != nullptr ? found->value.Text() : std::string("<none>");
    }

    static std::int64_t Int(const pxl::Operator& op, const char* attribute)
    {
        const pxl::Attribute* found = op.Find(attribute);
        return found != nullptr ? found->value.Int() : -1;
    }

    // The CharCode of each ReadChar.
    std::vector<std::int64_t> CharCodes(const std::vector<pxl::Operator>& operators) const
    {
        std::vector<std::int64_t> codes;
        for (const pxl::Operator* op : Named(operators, "ReadChar")) {
            codes.push_back(Int(*op, "CharCode"));
        }
        return codes;
    }

    // The glyph number `at` bytes into each ReadChar's character data; 0xFFFFFFFF where the data
    // is shorter.
    std::vector<unsigned> CharGlyphsAt(const std::vector<pxl::Operator>& operators, std::size_t at) const
    {
        std::vector<unsigned> glyphs;
        for (const pxl::Operator* op : Named(operators, "ReadChar")) {
            const Bytes data = DataOf(*op);
            glyphs.push_back(data.size() >= at + 2 ? GetBe16(data, at) : 0xFFFFFFFF);
        }
        return glyphs;
    }

    FontSlot& Slot(WORD index) { return FontSlots(pdev.fontTable)[index]; }

    XlPdev pdev{};
    DEVOBJ device{};
    plugintest::FakeDriverHelper helper;
    DriverHelperAdapter* adapter = nullptr;

private:
    mutable xlreadback::OperatorReader reader_;
};

}  // namespace fontstest
